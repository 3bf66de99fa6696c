#pragma once
// The altar screen over a fresh set of models and a scripted loopback game
// server on the virtual clock: an altar record made from times counted from
// the server's midnight, the screen opened through the router with the
// server's soul-hero answer, and what the screen put on its layer.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "support/ScreenFixture.h"
#include "app/models/altar/AltarM.h"
#include "app/uitab/altar/UIAltarController.h"
#include "app/uitab/altar/altarSouls.h"
#include "app/uitab/altar/altarTwin.h"
#include "support/ChildrenOf.h"

namespace orv::app::altar_screen_host {

class AltarScreenHost : public models_test::ScreenFixture {
 protected:
  AltarScreenHost() {
    connect();
    midnight = TimeEventM->time(2026, 3, 15, 0, 0, 0);
  }
  ~AltarScreenHost() override {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
  }

  // The server clock at `fromMidnight` seconds past the day's midnight.
  void at(int64_t fromMidnight) { ASSERT_TRUE(TimeEventM->syncSevTime(midnight + fromMidnight)); }
  int64_t now() const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  // An altar record; times from midnight, nullopt for never.
  void holdAltar(int64_t first, std::optional<int64_t> coinLast, int64_t used, std::optional<int64_t> dmdLast,
                 int64_t dmdCount = 0, int64_t soulNum = 0) {
    altarM->init(nlohmann::json{{"FirstInTime", midnight + first},
                                {"CoinFreeClNum", used},
                                {"CoinLastFreeClT", coinLast ? midnight + *coinLast : 0},
                                {"DmdLastFreeClT", dmdLast ? midnight + *dmdLast : 0},
                                {"DmdByOneNum", dmdCount},
                                {"SoulNum", soulNum}});
  }
  void money(int64_t coins, int64_t diamonds) {
    Player->setCoin(coins, false);
    Player->setGold(diamonds, false);
  }

  // Opens the screen; the server names `soulHero` (0: none).
  altar::UIAltarController& open(int64_t soulHero = 0) {
    peer.answer("msgid_P_GET_SOUL_HERO_REQ", "msgid_P_GET_SOUL_HERO_ACK",
                nlohmann::json{{"ErrCode", 0}, {"HeroID", soulHero}}.dump());
    screen = MenuM->clickAltar();
    EXPECT_TRUE(screen);
    controller = altar::altarScreenOf(screen.get());
    EXPECT_TRUE(controller);
    settle(0.25);
    return *controller;
  }
  void close() {
    if (screen) ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
    settle(0.1);
  }
  bool screenOpen() const { return ScenesM && !ScenesM->realNamesOf(altar::UIAltarController::kName).empty(); }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }

  template <class T>
  size_t countOnLayer() const {
    return orv::test::countChildrenOf<T>(screen ? screen->getLayer().get() : nullptr);
  }
  template <class T>
  T* onLayer() const {
    return orv::test::firstChildOf<T>(screen ? screen->getLayer().get() : nullptr);
  }

  altar::altarMystical& coin() const { return *controller->mystical(); }
  altar::altarEpic& diamond() const { return *controller->epic(); }
  altar::altarTwin& twin(int kind) const {
    if (kind == 1) return coin();
    return diamond();
  }

  int64_t midnight = 0;
  std::shared_ptr<altar::UIAltarController> controller;
  UIControlPtr screen;
};

}  // namespace orv::app::altar_screen_host
