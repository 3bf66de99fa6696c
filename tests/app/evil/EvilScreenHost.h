#pragma once
// The invasion screen over a fresh set of models and a scripted loopback
// game server, on the virtual clock (the server clock follows it; frames
// and polling are the mail fixture's): the invasion model with its handlers
// registered (as the main city does) and the day's counters made, the
// screen opened through the router, builders of the invasion records the
// server sends, the requests the server saw and the toast on show.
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
#include "app/common/events/EvilEvents.h"
#include "support/ScreenFixture.h"
#include "app/models/cost/CostM.h"
#include "app/common/ClientConstants.h"
#include "app/models/evil/EvilM.h"
#include "app/uitab/evil/uiEvilController.h"

namespace orv::app::evil_screen_host {

class EvilScreenHost : public models_test::ScreenFixture {
 protected:
  static constexpr int64_t kMe = 9001;
  // Above the invasion's unlock level.
  static constexpr int kPlayerLevel = 40;

  EvilScreenHost() {
    connect();
    Player->setLvl(kPlayerLevel);
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Aster", 10}; };
    CostM->create();  // the day's counters, as the enter-game record makes them
    EvilM->init();
    EvilM->listenNetWork(owner);
    EvilM->listenEvilNT(owner);
    record({EVIL_ICON_SHOW, EVIL_REFRESH, EVIL_REMOVE, EVIL_TIME_OUT, EVIL_MAXHB_NUM_CHANGE});
  }
  ~EvilScreenHost() override {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
  }

  // ---- records as the server sends them ----
  // Server seconds now (as the server sends a time), moved by `delta`.
  int64_t serverNow(int64_t delta = 0) const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + delta; }
  // A stage: free without a taker; taken (sealF 0) or sealed (1) by `taker`.
  static nlohmann::json stage(int insID, int64_t taker = 0, int sealF = 0, const std::string& nick = "",
                              int score = 0) {
    nlohmann::json s{{"InsID", insID}, {"InsSID", 1},   {"SealPID", taker},
                     {"SealF", sealF}, {"KillNum", 12}, {"Score", score}};
    if (taker) s["PlayerIf"] = {{"PlayerID", taker}, {"Nickname", nick}, {"MID", 3}, {"Lvl", 41}};
    return s;
  }
  static nlohmann::json freeStages() { return {stage(30011), stage(30012), stage(30013)}; }
  // An invasion discovered `ago` seconds ago by `tri` with help kind `hbType`.
  nlohmann::json invasion(int64_t tri, int64_t ago, int hbType, nlohmann::json stages = freeStages()) const {
    return {{"TriPID", tri}, {"TriT", serverNow(-ago)}, {"HBType", hbType}, {"InsLst", std::move(stages)},
            {"PopFlag", 0},  {"LstSH4UT", 0},           {"LstSH4FT", 0}};
  }
  // The invasion list reply, applied as the main city's handler takes it.
  void holdList(const std::vector<nlohmann::json>& list) {
    EvilM->onOpenHBAck({{"ErrCode", 0}, {"EvilLst", nlohmann::json(list)}});
  }
  // Today's help battles used and bought.
  void helpBattles(int64_t used, int64_t bought) {
    EvilM->setLstHBTHBNum(serverNow(), used);
    CostM->setDayTotal(EVF_HelpBattleNum, bought, serverNow());
  }

  // ---- the screen ----
  evilUi::uiEvilController& open() {
    screen = MenuM->clickEvil();
    EXPECT_TRUE(screen);
    controller = screen ? evilUi::evilScreenOf(screen.get()) : nullptr;
    EXPECT_TRUE(controller);
    settle(0.1);
    return *controller;
  }
  bool screenOpen() const { return ScenesM && !ScenesM->realNamesOf(evilUi::uiEvilController::kName).empty(); }
  // The discoverers of the rows, in list order.
  std::vector<int64_t> rowOrder() const {
    std::vector<int64_t> out;
    if (controller)
      for (const auto& row : controller->rows()) out.push_back(row ? row->triPID() : -1);
    return out;
  }
  const evilUi::EvilItem* rowOf(int64_t tri) const {
    if (controller)
      for (const auto& row : controller->rows())
        if (row && row->triPID() == tri) return row.get();
    return nullptr;
  }
  evilUi::EvilItem* rowOf(int64_t tri) {
    return const_cast<evilUi::EvilItem*>(static_cast<const EvilScreenHost*>(this)->rowOf(tri));
  }

  // A tap on the middle of a widget, then a moment for its effects.
  void pressMiddle(engine::ui::Widget& w) {
    tapNode(w);
    settle(0.5);
  }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }
  std::optional<std::string> toast() {
    return screen && screen->getLayer() ? models_test::ready::toastTextOn(*screen->getLayer()) : std::nullopt;
  }
  size_t count(std::string_view name) const {
    size_t n = 0;
    for (const auto& p : posted) n += p.name == name;
    return n;
  }

  std::shared_ptr<evilUi::uiEvilController> controller;
  UIControlPtr screen;
};

}  // namespace orv::app::evil_screen_host
