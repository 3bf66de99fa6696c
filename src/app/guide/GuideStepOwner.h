#pragma once
// What the step display asks of the tutorial engine that runs a step list.
// The engine implements it; tests give their own.
#include <string>

#include "app/props/core/GuideStepRecord.h"

namespace orv::app {

class GuideStepOwner {
 public:
  virtual ~GuideStepOwner() = default;

  // The running guide is a battle guide (its steps show over a battle).
  virtual bool battleGuide() const = 0;
  // The running list is the guide's main-city list.
  virtual bool mainCityList() const = 0;

  // The step is done: its layers go and the list moves on.
  virtual void stepDone() = 0;
  // The guide counts as done and ends (a missing or unreachable target, a
  // tap beside a step that is not forced).
  virtual void recordAndClose() = 0;

  // The running battle, for battle guides (both safe at any time).
  virtual void pauseBattle() = 0;
  virtual void resumeBattle() = 0;
  // The battle block of a step that keeps touches off the battle, and
  // whether it swallows the touch under way.
  virtual void showBattleBlock(const props::GuideStep& step) = 0;
  virtual void setBattleBlockSwallows(bool swallows) = 0;

  // Scrolls the main city to a side ("left", "right", "top", "bottom") so
  // a building can be pointed at.
  virtual void setMainCityAlign(const std::string& side) = 0;
};

}  // namespace orv::app
