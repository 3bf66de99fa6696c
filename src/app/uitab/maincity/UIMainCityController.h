#pragma once
// The main city's controller, as far as the screen stack and the router need
// it: on entering it becomes the main city of the screen globals and loads
// its resource bar, menu bars and chat bar over the next frames, after
// which the main city counts as loaded; it plays the main city's music.
// From entry to exit it watches the server date and starts each new day
// (CrossDayCheck). Its buildings, partners, markers and other timers come
// with the main city itself.
#include <memory>

#include "app/UIControl.h"
#include "app/models/achieve/AchievementForPower.h"
#include "app/uitab/maincity/CrossDayCheck.h"
#include "app/uitab/maincity/MainCityChat.h"
#include "app/uitab/maincity/MainCityMailLoad.h"
#include "app/uitab/maincity/MainCityMines.h"
#include "app/uitab/maincity/MainCitySweep.h"
#include "app/uitab/maincity/MainCityWorldBoss.h"
#include "app/uitab/maincity/MainCityEvil.h"
#include "app/uitab/maincity/MainCityShop.h"

namespace orv::app {

class UIMainCityController : public UIController {
 public:
  static constexpr const char* kClassName = "UIMainCityController";
  static constexpr const char* kMusic = "res/common/sounds/bg/mainCity_1.mp3";
  static constexpr double kMusicVolume = 0.2;

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  void onResume() override;
  // The main city's background music, looping, with the main city's screen as key.
  void playMusic() override;
  // Whether the bars have all been loaded once.
  bool loaded() const { return loaded_; }
  // The server-date watch while the city is entered, else none.
  CrossDayCheck* crossDayCheck() const { return crossDay_.get(); }
  // The mailbox's load while the city is entered, else none.
  MainCityMailLoad* mailLoad() const { return mailLoad_.get(); }
  // The arena-power tracker the chat poll reads while the city is entered.
  AchievementForPower* powerTracker() const { return powerTracker_.get(); }
  // The sweep replies' handling while the city is entered, else none.
  MainCitySweep* sweep() const { return sweep_.get(); }

 private:
  bool loaded_ = false;
  std::unique_ptr<CrossDayCheck> crossDay_;
  std::unique_ptr<MainCityChat> chat_;
  std::unique_ptr<MainCityMailLoad> mailLoad_;
  std::shared_ptr<AchievementForPower> powerTracker_;
  std::unique_ptr<MainCitySweep> sweep_;
  std::unique_ptr<MainCityWorldBoss> worldBoss_;
  std::unique_ptr<MainCityMines> mines_;
  std::unique_ptr<MainCityEvil> evil_;
  // The mystery shop's pushes, countdown and guard query.
  std::unique_ptr<MainCityShop> shop_;
};

}  // namespace orv::app
