#pragma once
// The squeeze-on-touch feedback of a widget and its jelly bounce.
#include <functional>
#include <memory>
#include <optional>

#include "app/uitab/common/ScreenRef.h"
#include "engine/ui/Widget.h"

namespace orv::app::BubbleEffect {

struct TouchParams {
  std::shared_ptr<engine::ui::Widget> ui;
  std::optional<ScreenRef> uiC;  // owner of the sound; no sound without it
  bool isOpen = false;           // the opening sound instead of the bubble sound
  std::function<void()> touchEventBegan, touchEventMoved, touchEventCanceled, touchEventEnded;
};
using TouchFunction = std::function<void(engine::ui::Widget&, engine::ui::TouchEventType)>;

// Makes `ui` touchable with the feedback; gives `ui` and the installed touch
// function, or nothing (logged) without `ui`.
std::optional<std::pair<std::shared_ptr<engine::ui::Widget>, TouchFunction>> touchBubble(TouchParams params);

struct BounceParams {
  std::shared_ptr<engine::ui::Widget> ui;
  std::optional<double> waitTiem;
  std::optional<float> firstVal, secondVal;
  std::optional<double> zoom1Time1, zoom2Time1, zoom1Time2, zoom2Time2;
  std::function<void()> touchEventEnded;
};
// Squeeze and release twice; the widget's parent takes no touches meanwhile.
void bubbleAction(BounceParams params);

}  // namespace orv::app::BubbleEffect
