#pragma once
// The sixteen long-lived services of the client, created once and in a fixed
// order (a service's init runs when every service above it exists and none
// below it does), each reachable by its global name while the set lives.
// Tests build a fresh set; the set puts the names back when it goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv {
class CQzNetModule;
}

namespace orv::app {

class ObjNotification;
class Menu;
class Network;
class GameData;
class MesPush;
class MyAudio;
class Scenes;
class Guide;
class GuidCond;
class Zone;
class TimeEvent;
class GlobalRegMsg;
class ModelViews;
class BattleViews;
class MyEffect;
class MyShader;
class ActivityViews;

class CoreServices {
 public:
  // Creates the services in order. `module` is the native session module
  // (the process one in the client, a fresh one in tests).
  explicit CoreServices(CQzNetModule& module);
  ~CoreServices();
  CoreServices(const CoreServices&) = delete;
  CoreServices& operator=(const CoreServices&) = delete;

  // The globals in the order they were created.
  const std::vector<std::string>& creationOrder() const { return order_; }

 private:
  void created(const char* name);

  std::vector<std::string> order_;
  std::vector<std::function<void()>> teardown_;
  std::unique_ptr<ObjNotification> bus_;
  std::unique_ptr<Menu> menu_;
  std::unique_ptr<Network> network_;
  std::unique_ptr<GameData> gameData_;
  std::unique_ptr<MesPush> push_;
  std::unique_ptr<MyAudio> audio_;
  std::unique_ptr<Scenes> scenes_;
  std::unique_ptr<Guide> guide_;
  std::unique_ptr<GuidCond> guideCond_;
  std::unique_ptr<Zone> zone_;
  std::unique_ptr<TimeEvent> time_;
  std::unique_ptr<GlobalRegMsg> globalMsg_;
  std::unique_ptr<ModelViews> views_;
  std::unique_ptr<BattleViews> battleViews_;
  std::unique_ptr<MyEffect> effect_;
  std::unique_ptr<MyShader> shader_;
  std::unique_ptr<ActivityViews> activityViews_;
};

}  // namespace orv::app
