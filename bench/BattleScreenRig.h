#pragma once
// What a benchmark of the battle screen sets up around it: a headless client
// with software drawing (its log silenced) that fights a battle fixture on
// the battle screen, read as the battle library reads its fixtures (the
// tester's --dev-battle is not in release builds). `fault` names what went
// wrong; a benchmark that finds it set skips with it.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ClientBenchRig.h"
#include "app/BattleM.h"
#include "app/ClientApp.h"
#include "app/battle/BattleFiles.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"
#include "platform/FileSystem.h"

namespace orv::bench {

class BattleScreenRig {
 public:
  struct Fight {
    const char* path;     // the fixture file
    const char* name;     // its name in fault lines
    bool withField = false;  // the fixture's field layout goes to the battle
  };

  BattleScreenRig(const std::string& folderName, const Fight& fight) : rig_(folderName) {
    previousSink_ = setLogSink([](LogLevel, std::string_view) {});
    std::vector<std::string> faults;
    client = app::ClientApp::start(director, module_, faults);
    if (!client) {
      fault = "the client did not start";
      return;
    }
    for (int i = 0; i < 40; ++i) director.stepFrame(1.0 / 32);
    client->ensureGameModels();
    auto text = fs::readFile(fight.path);
    if (!text) {
      fault = std::string(fight.path) + ": cannot be read";
      return;
    }
    std::optional<app::battle::BattleFixture> fixture = app::battle::readBattleFixture(*text, fight.name, fault);
    if (!fixture) return;
    if (!app::BattleM) {
      fault = "no battle manager runs";
      return;
    }
    app::battle::BattleSetup& setup = fixture->setup;
    app::BattleM->setSkillTables(setup.skills);
    if (fight.withField) app::BattleM->setFieldLayout(setup.field);
    app::BattleM->setSeedSource([seeds = setup.seeds] { return seeds; });
    app::BattleM->battle(std::move(setup.side1), std::move(setup.side2), std::move(setup.params));
    for (int i = 0; i < 400 && !(screen() && screen()->uiC() && app::BattleM->session().running()); ++i)
      director.stepFrame(1.0 / 32);
    if (!screen() || !app::BattleM->session().running()) fault = "the battle screen did not open";
  }
  ~BattleScreenRig() {
    client.reset();
    setLogSink(std::move(previousSink_));
  }
  BattleScreenRig(const BattleScreenRig&) = delete;
  BattleScreenRig& operator=(const BattleScreenRig&) = delete;

  std::shared_ptr<app::UIBattleController> screen() const {
    return app::BattleM ? std::dynamic_pointer_cast<app::UIBattleController>(app::BattleM->screen()) : nullptr;
  }

 private:
  ClientBenchRig rig_;
  CQzNetModule module_;

 public:
  engine::Director director{std::make_unique<engine::HeadlessBackend>(engine::HeadlessOptions{true})};
  std::unique_ptr<app::ClientApp> client;
  std::string fault;

 private:
  LogSink previousSink_;
};

}  // namespace orv::bench
