#pragma once
// The main city's background services, owned by the city's controller for as
// long as the player is logged in: the requests sent on entry, the message
// handlers and bus listeners that keep the models and the city's markers
// current, and the two global one-second timers (the service tick and the
// day-change check). The timers run on the global scheduler, so they keep
// going while other screens cover the city; every deferred callback holds
// the services through an owner token and the city through a weak handle.
//
// The controller calls the entry methods in its entry order (each names the
// step it belongs to) and stop() when the city exits. Registrations made
// under the city's wrapper end with the wrapper; stop() drops the timers and
// the keyed bus listeners.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

class AchievementForPower;
class CrossDayCheck;
class MainCityMailLoad;
class MainCitySweep;
class MainCityEvil;
class MainCityInvitation;

class MainCityServices {
 public:
  static constexpr double kTickSecs = 1.0;
  static constexpr double kUnionReloadSecs = 0.5;
  // The bus key of the listeners that stop() removes.
  static constexpr const char* kListenerKey = "MainCityServices";

  // What the services show through the city's view, installed by the controller.
  struct Hooks {
    // The world-boss building's status (1 closed, 2 opening within the hour,
    // 3 open), once in every service tick.
    std::function<void(int status)> worldBossTime;
    // The main entry panel's day change, inside the new-day reply.
    std::function<void()> passToday;
  };

  // `city` is the city's wrapper: it owns every message registration.
  explicit MainCityServices(std::weak_ptr<UIControl> city);
  ~MainCityServices();
  MainCityServices(const MainCityServices&) = delete;
  MainCityServices& operator=(const MainCityServices&) = delete;

  void setHooks(Hooks hooks);

  // Step 11: the blacklist, without the spinner.
  void askBlacklist();
  // Step 12 (its end): the activity model's replies and pushes under the city.
  void registerActivities();
  // Step 14: the mailbox reply, then the request.
  void startMail();
  // Step 15: the return to the foreground (mailbox, the merchant's guard
  // while he is in the city, the demon invasion's state).
  void listenForeground();
  // Step 16: the task-change push and the mystery shop's pushes under the city.
  void registerModelPushes();
  // Step 17: the sweep bridge (button events and the sweep result), the
  // pushed model data, and the mines' pushes under the city.
  void startSweep();
  void registerModData();
  void registerMines();
  // Step 18: one service tick now; the invitations; the achievement push;
  // the arena-power check (also on every resume).
  void serviceTick();
  void registerInvitations();
  void registerAchievement();
  void checkArenaPower();
  // Step 19: the black-market shop's temporary-opening push under the city.
  void listenBlackShop();
  // Step 20: the demon invasion's push and state reply, its quiet state
  // request, the reconnect listener and the stay countdown.
  void startEvil();
  // Step 22: the level watch and the union-warehouse push.
  void startLevelWatch();
  void registerUnionWarehouse();
  // Step 23: the 1 s service timer; the float bar of gains.
  void startServiceTimer();
  void listenFloatBar();
  // Step 24: the activity table on the next frame, the union's first load
  // again after 0.5 s.
  void requestActivityTable();
  void reloadUnionLater();
  // Step 25: the 1 s day-change timer.
  void startCrossDayTimer();
  // Step 26: the world boss's state when it is open.
  void askWorldBoss();

  // The city exits: both timers and the keyed listeners stop; pending
  // delayed requests do nothing.
  void stop();

  // For the controller and tests.
  bool serviceTimerRunning() const { return serviceTimer_ != 0; }
  CrossDayCheck* crossDay() const { return crossDay_.get(); }
  MainCityMailLoad* mailLoad() const { return mail_.get(); }
  MainCitySweep* sweep() const { return sweep_.get(); }
  MainCityInvitation* invitation() const { return invitation_.get(); }
  AchievementForPower* powerTracker() const { return powerTracker_.get(); }
  std::optional<int> watchedLevel() const { return level_; }

 private:
  void onForeground();
  void onPlayerData();
  void unscheduleAll();

  std::weak_ptr<UIControl> city_;
  Hooks hooks_;
  std::unique_ptr<CrossDayCheck> crossDay_;
  std::unique_ptr<MainCityMailLoad> mail_;
  std::unique_ptr<MainCitySweep> sweep_;
  std::unique_ptr<MainCityEvil> evil_;
  std::unique_ptr<MainCityInvitation> invitation_;
  std::shared_ptr<AchievementForPower> powerTracker_;
  std::optional<int> level_;
  engine::TimerId serviceTimer_ = 0;
  engine::TimerId oneShots_[2] = {0, 0};
  uint64_t timerGeneration_ = 0;
  bool keyedListeners_ = false;
  LifeToken alive_;
};

}  // namespace orv::app
