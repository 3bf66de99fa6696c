#pragma once
// What the step display keeps of the step it shows (the display's own files
// only). The nodes are held here while the step lives; its callbacks hold
// the record weakly and check `ended` and `closed` before doing anything.
#include <memory>
#include <optional>
#include <string>

#include "app/common/MyArm.h"
#include "app/guide/GuideM.h"
#include "app/guide/GuideStepDisplay.h"
#include "app/guide/GuideStepLook.h"
#include "app/props/core/GuideStepRecord.h"
#include "engine/actions/Action.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"

namespace orv::app {

struct GuideStepDisplay::Step {
  props::GuideStep step;
  engine::Size screen;
  bool battle = false;  // the running guide is a battle guide

  engine::ui::LayoutPtr mask;              // guideLayer
  engine::ui::LayoutPtr blocker;           // guideLayerTmp
  engine::NodePtr holder;                  // clippingNode
  engine::NodePtr spotlight;               // the picture around the target
  engine::ui::LayoutPtr area;              // armLayer
  MyArmPtr finger;                         // armButton
  std::weak_ptr<engine::ui::Layout> hint;  // the hint while it plays (the mask holds it)
  engine::NodePtr portrait;
  engine::ui::LayoutPtr speech;
  engine::ui::RichTextPtr column;

  // The target control and its registration, while the area lies on it.
  std::string targetName;
  std::weak_ptr<engine::Node> control;
  std::weak_ptr<engine::Node> stencil;
  GuideClickCB clickCB;
  // The control's own touch state, put back after a touch switched it off.
  struct ControlTouch {
    bool enabled = false;
    bool swallows = true;
  };
  std::optional<ControlTouch> controlTouchOff;

  bool onPosition = false;    // the area stands on a position, not a control
  bool hitPosButton = false;  // a press has landed on the area
  bool spotlightOn = false;   // the picture has taken over the dimming
  bool placedOnce = false;    // the first placing failed and was retried
  double pollStart = 0;
  engine::ActionHandle replyTimeout;
  guide_look::SwipeTracker swipe;

  bool ended = false;   // the step has ended (once)
  bool closed = false;  // its layers are gone or going
};

}  // namespace orv::app
