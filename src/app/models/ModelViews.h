#pragma once
// What the models ask of the layers above them: the panels they show and the
// global notices that follow the game's entry and exit. The client installs
// its implementation with the core services; without one the models show
// nothing (a level-up goes straight to its event).
#include <cstddef>
#include <cstdint>
#include <functional>

#include "base/ServiceRef.h"

namespace orv::app {

// A squad level-up as the player record hands it to its panel.
struct LevelUpInfo {
  int oldLvl = 0;
  int nowLvl = 0;
  int64_t oldVit = 0;
  int64_t nowVit = 0;
};

class ModelViews {
 public:
  virtual ~ModelViews() = default;

  // The squad level-up panel, in front of everything; `closed` runs when the
  // player taps it away. False when there is nowhere to show it.
  virtual bool showLevelUp(const LevelUpInfo& info, std::function<void()> closed) = 0;
  // Level-up panels on the screen now.
  virtual size_t levelUpPanelsShown() const = 0;
  // Takes every level-up panel away without running its `closed`.
  virtual void removeLevelUpPanels() = 0;

  // The bus listeners of one entry into the game (the global notices' and
  // the pop-ups' that the models' events raise); the return to the login
  // screen drops every listener.
  virtual void listenForGame() = 0;
  // The return to the login screen: the notices forget what they announced.
  virtual void clearGame() = 0;
  // The campaign record arrived: the battle automations the player already
  // has count as announced.
  virtual void checkBattleSpeedOpen() = 0;
};

inline ServiceRef<ModelViews> ModelViewsM{"ModelViewsM"};

}  // namespace orv::app
