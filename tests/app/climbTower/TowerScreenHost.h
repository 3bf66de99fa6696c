#pragma once
// The tower screen over a fresh set of models and a scripted loopback game
// server: a run record to open it on, the frames to let walks and waits
// pass on the virtual clock, and the session's error prompts kept with
// their callbacks so a test can close them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "support/ScreenFixture.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/uitab/climbTower/UIClimbTowerController.h"

namespace orv::app::tower_screen_host {

// A run on `floor` at `step` with the offer `offer`.
inline nlohmann::json towerHostRun(int floor, int step, nlohmann::json offer = nlohmann::json::array()) {
  return {{"LstChlgLyr", floor}, {"LstLyrStat", step}, {"SelSANum", offer.size()},         {"SelSA", offer},
          {"ResetNum", 0},       {"GetHBoxNum", 0},    {"HeroIf", nlohmann::json::array()}};
}

class TowerScreenHost : public models_test::ScreenFixture {
 protected:
  TowerScreenHost() {
    models_test::ready::readyRoster({1, 2, 3});
    connect();
    NetworkM->hooks().openErrorPrompt = [this](std::optional<int> code, std::function<void()> fn) {
      prompts.push_back(code.value_or(-1));
      promptCallbacks.push_back(std::move(fn));
    };
  }
  ~TowerScreenHost() override {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
  }
  UIClimbTowerController& open(const nlohmann::json& run) {
    ClimbTowerM->init(run);
    controller = std::make_shared<UIClimbTowerController>();
    screen = ScenesM->addCCSUI(controller, UIClimbTowerController::kLayout, UIClimbTowerController::kName);
    settle(0.1);
    return *controller;
  }
  void close() {
    if (screen) ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
    settle(0.1);
  }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }
  std::optional<std::string> toast() {
    return screen && screen->getLayer() ? models_test::ready::toastTextOn(*screen->getLayer()) : std::nullopt;
  }
  // Closes the oldest open error prompt with its button.
  void confirmPrompt() {
    ASSERT_FALSE(promptCallbacks.empty());
    auto fn = std::move(promptCallbacks.front());
    promptCallbacks.erase(promptCallbacks.begin());
    if (fn) fn();
  }

  std::shared_ptr<UIClimbTowerController> controller;
  UIControlPtr screen;
  std::vector<std::function<void()>> promptCallbacks;
};

}  // namespace orv::app::tower_screen_host
