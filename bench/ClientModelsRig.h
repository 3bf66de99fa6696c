#pragma once
// What a benchmark of a model or a screen stands on: the client's core
// services and game models on a headless director, in a scratch folder, with
// the log quiet. A benchmark's own rig derives from it and fills the models.
#include <memory>
#include <string>

#include "BenchServices.h"
#include "ClientBenchRig.h"
#include "app/CoreServices.h"
#include "app/ScreenModels.h"
#include "app/models/GameModels.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "native/QzNetModule.h"

namespace orv::bench {

struct ClientModelsRig {
  explicit ClientModelsRig(const std::string& folder, engine::HeadlessOptions options = {})
      : rig(folder), director(std::make_unique<engine::HeadlessBackend>(options)) {
    director.runWithScene(engine::Scene::create());
    services = std::make_unique<app::CoreServices>(module);
    models = std::make_unique<app::GameModels>(app::addScreenModels);
  }
  ~ClientModelsRig() {
    models.reset();
    services.reset();
  }
  ClientModelsRig(const ClientModelsRig&) = delete;
  ClientModelsRig& operator=(const ClientModelsRig&) = delete;

  QuietLog quiet;
  ClientBenchRig rig;
  engine::Director director;
  CQzNetModule module;
  std::unique_ptr<app::CoreServices> services;
  std::unique_ptr<app::GameModels> models;
};

}  // namespace orv::bench
