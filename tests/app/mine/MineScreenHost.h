#pragma once
// The mine screen over a fresh set of models and a scripted loopback game
// server, on the virtual clock: the mine model filled from an enter-game
// MineIf with its handlers registered (as the main city does), the screen
// opened through the router, frames with the session polled, the requests
// the server saw, the toast on show and builders of own mines and rob
// targets as the server sends them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/events/MineEvents.h"
#include "app/mine/MineFixture.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/mineInfo/mineStatusItem.h"
#include "app/uitab/mine/minePage.h"

namespace orv::app::mine_screen_host {

class MineScreenHost : public models_test::MineFixture {
 protected:
  // Seconds of a mine of time type 1 in the shipped table.
  static constexpr int64_t kHourMine = 3600;
  // Above the mines' unlock level.
  static constexpr int kPlayerLevel = 40;

  MineScreenHost() {
    connect();
    NetworkM->hooks().openErrorPrompt = [this](std::optional<int> code, std::function<void()> fn) {
      prompts.push_back(code.value_or(-1));
      promptCallbacks.push_back(std::move(fn));
    };
    record({MINE_LIST_UPDATE, MINE_FINISH, "remove_plunder_mine"});
    Player->setLvl(kPlayerLevel);
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Aster", 10}; };
  }
  ~MineScreenHost() override {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
  }

  // Fills the model from that MineIf and registers its handlers.
  void fill(const nlohmann::json& mineIf) {
    mineM->init(mineIf);
    mineM->setListenNetWork(&owner);
  }
  // A MineIf with these own mines (PerMineIf records) and, when given, a
  // rob target ({MineInfo, StartBtT}).
  nlohmann::json blockWith(const std::vector<nlohmann::json>& mines,
                           const std::optional<nlohmann::json>& rob = std::nullopt) const {
    nlohmann::json b = block();
    b["MNum"] = mines.size();
    b["MLst"] = nlohmann::json(mines);
    if (rob) {
      b["MineInfo"] = (*rob)["MineInfo"];
      b["StartBtT"] = (*rob)["StartBtT"];
    }
    return b;
  }
  // An own gold (1) or reputation (2) mine of an hour started `ago` seconds
  // ago, the player alone in slot 0.
  nlohmann::json ownMine(int64_t own, int type, int64_t ago) const {
    return perMine(own, 1, serverNow(-ago), heroes({{11, 1}}), type);
  }
  // A rob target of that mine type: an NPC owner and a helper, the rob
  // started `ago` seconds ago.
  nlohmann::json robTarget(int type, int64_t ago = 10) const {
    return {{"MineInfo", mineInfo(1, {position(0, 0, serverNow(-600)), position(1, 7001, serverNow(-300))}, type)},
            {"StartBtT", serverNow(-ago)}};
  }

  // Opens the screen through the router.
  mineUi::UIMineController& open() {
    screen = MenuM->clickMine();
    EXPECT_TRUE(screen);
    controller = screen ? mineUi::mineScreenOf(screen.get()) : nullptr;
    EXPECT_TRUE(controller);
    settle(0.1);
    return *controller;
  }
  void close() {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
    controller.reset();
    settle(0.1);
  }
  // Frames of `step` seconds of virtual time for `seconds`, the server clock
  // moving with them and the session polled between them.
  // The screen fixture's settle leaves the server clock where it is.
  void settle(double seconds, double step = 1.0 / 24) {
    double carried = 0;
    for (double t = 0; t < seconds - 1e-9; t += step) {
      frame(step);
      carried += step;
      while (carried >= 1.0 - 1e-9) {
        carried -= 1.0;
        advance(1);
      }
      pump();
    }
  }
  bool settleUntil(const std::function<bool()>& done, double seconds = 5) {
    for (double t = 0; t < seconds; t += 1.0 / 24) {
      if (done()) return true;
      settle(1.0 / 24);
    }
    return done();
  }
  // Sends a frame of that message from the server and lets it arrive.
  bool serverSends(const std::string& name, const nlohmann::json& body, const std::function<bool()>& arrived) {
    peer.push(name, body.dump());
    return settleUntil(arrived);
  }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }
  std::optional<std::string> toast() {
    return screen && screen->getLayer() ? models_test::ready::toastTextOn(*screen->getLayer()) : std::nullopt;
  }
  // The kinds of the dots in page order.
  std::vector<int> dotKinds() const {
    std::vector<int> out;
    if (controller)
      for (const auto& dot : controller->statusItems()) out.push_back(dot ? dot->kind() : -1);
    return out;
  }

  std::shared_ptr<mineUi::UIMineController> controller;
  UIControlPtr screen;
  std::vector<std::function<void()>> promptCallbacks;
};

}  // namespace orv::app::mine_screen_host
