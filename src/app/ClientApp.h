#pragma once
// Everything the running client owns: the core services, the application
// object and the frame-loop wiring (session, HTTP-free audio poll, lifecycle).
// start() refuses to start when a shipped data table is broken.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"

namespace orv {
class CQzNetModule;
}
namespace orv::platform {
class Device;
class PhoneBridge;
}

namespace orv::app {

class BattleNetAdapter;
class CoreServices;
class DeviceBridge;
class GameModels;
class Http;
class Orvane;
class Reconnect;

class MyUpdate;
class ClientApp {
 public:
  // Checks the shipped tables, wipes a stale downloaded update, creates the
  // core services and the application object, and runs it. Nothing (with
  // every fault in `errors`) when the shipped data cannot be trusted.
  static std::unique_ptr<ClientApp> start(engine::Director& director, CQzNetModule& module,
                                          std::vector<std::string>& errors);
  ~ClientApp();
  ClientApp(const ClientApp&) = delete;
  ClientApp& operator=(const ClientApp&) = delete;

  CoreServices& services() { return *services_; }
  Orvane& app() { return *app_; }
  Reconnect& reconnect() { return *reconnect_; }
  // The game models, made on the first call (the login road calls it before
  // its first enter-game request) and kept for the rest of the run.
  GameModels& ensureGameModels();
  bool hasGameModels() const { return models_ != nullptr; }

 private:
  explicit ClientApp(engine::Director& director);
  engine::Director& director_;
  std::unique_ptr<platform::Device> device_;
  std::unique_ptr<platform::PhoneBridge> phone_;
  std::unique_ptr<DeviceBridge> bridge_;
  std::unique_ptr<CoreServices> services_;
  std::unique_ptr<Http> http_;
  std::unique_ptr<MyUpdate> update_;
  std::unique_ptr<Reconnect> reconnect_;
  std::unique_ptr<BattleNetAdapter> battleNet_;
  std::unique_ptr<GameModels> models_;
  std::unique_ptr<Orvane> app_;
  std::vector<engine::PollerId> pollers_;
  int reloadListener_ = 0;
};

// Registers the scene classes of the client with the scene registry.
void registerClientScenes();

}  // namespace orv::app
