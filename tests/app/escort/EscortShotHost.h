#pragma once
// The escort screen for a picture: the shot fixture's player at level 40
// and VIP 6 with 500 diamonds on the server clock of 2026-01-01 00:00 UTC,
// the escort model filled from an EscortIf, and the screen opened through
// the router.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/devworld/ShotFixture.h"
#include "app/models/Player.h"
#include "app/models/escort/EscortModel.h"
#include "app/uitab/escort/UIEscortController.h"

namespace orv::app::escort_shot_host {

class EscortShotHost : public test::ShotFixture {
 protected:
  // The server clock's seconds while the picture is taken.
  static constexpr int64_t kServerNow = 1767225600;

  explicit EscortShotHost(const nlohmann::json& escortIf) {
    TimeEventM->syncSevTime(kServerNow);
    Player->init(nlohmann::json{{"ID", 20002}, {"Nickname", "Birch"}, {"Lvl", 40}, {"Gold", 500}, {"VipLvl", 6}});
    Player->setLvl(40);
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Birch", 10}; };
    EscortM->init(escortIf);
  }
  ~EscortShotHost() override {
    if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
  }
  // Opens the screen through the router; none when it did not open.
  std::shared_ptr<escortUi::UIEscortController> openEscort() {
    ui = MenuM->clickLadder();
    runFor(0.5);
    return ui ? escortUi::escortScreenOf(ui.get()) : nullptr;
  }

  UIControlPtr ui;
};

}  // namespace orv::app::escort_shot_host
