#pragma once
// The card-flip screen over a fresh set of models and a scripted loopback
// game server on the virtual clock: the activity manager holding one running
// card-flip activity (hero 12 for 3 days and 5 hours more), the screen opened
// through the router, the server's start reply scripted from a deal, and
// frames that step the screen and the session together.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/MsgOwner.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityHeroCard.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/altar/heroCard/UIHeroCardController.h"
#include "app/uitab/altar/heroCard/cardInfo.h"
#include "support/ChildrenOf.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::hero_card_host {

using Json = nlohmann::json;

class HostOwner : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

class HeroCardHost : public models_test::ModelsFixture {
 protected:
  static constexpr int64_t kActId = 31, kHero = 12, kPropIdx = 6;
  static constexpr double kFrame = 0.02;

  explicit HeroCardHost(engine::HeadlessOptions options = {}) : ModelsFixture(options) {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Coin", 1000}, {"Gold", 500}});
    auto& h = NetworkM->hooks();
    h.openErrorPrompt = [this](std::optional<int> code, std::function<void()>) {
      prompts.push_back(code.value_or(-1));
    };
    EXPECT_TRUE(connectTo(peer, [this] { pump(); }));
    ActivityM->init(Json::object());
    ActivityM->addNetWorkListener(&owner);
    altar::UIHeroCardController::panelHooks().showCardResult = [this](altar::UIHeroCardController&) { ++resultsShown; };
  }
  ~HeroCardHost() override {
    altar::UIHeroCardController::panelHooks() = {};
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
  }

  void pump() { models_test::pumpWith(peer); }
  // Frames of 0.02 s with the session polled after each, for `seconds`.
  void settle(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      frame(kFrame);
      pump();
    }
  }
  bool settleUntil(const std::function<bool()>& done, double seconds = 5) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      frame(kFrame);
      pump();
    }
    return done();
  }
  static int64_t now() { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }

  // The activity table with the card-flip draw, and the game record `cond`.
  ActivityObjHeroCard* holdActivity(Json cond = Json::object(), int64_t endsIn = 3 * 86400 + 5 * 3600) {
    const Json row = {{"ActID", kActId},
                      {"Idx", kPropIdx},
                      {"ShowOrder", 1},
                      {"ActKind", 0},
                      {"ActDays", 7},
                      {"ActType", 54},
                      {"DailyFlag", 0},
                      {"StartTime", now() - 3600},
                      {"EndTime", now() + endsIn},
                      {"ActTitle", "Cards"},
                      {"EncIf", Json::object()},
                      {"Target_P1", kHero}};
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                Json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", Json::array({row})}}.dump());
    EXPECT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    const int before = ActivityM->markerUpdates();
    EXPECT_TRUE(orv::test::pollUntil([&] { return ActivityM->markerUpdates() > before; }, [this] { pump(); }));
    if (!cond.empty()) {
      ActivityM->updateOneActTypeData({{"ActType", 54}, {"ActCond", cond}});
      ActivityM->doUpdateHasMarker();
    }
    return obj();
  }
  static ActivityObjHeroCard* obj() {
    return dynamic_cast<ActivityObjHeroCard*>(ActivityM->getDataObjByActivityType(54));
  }
  // A game record: started now, these heroes dealt and shuffled, these slots opened.
  static Json game(const Json& ini, const Json& end, const Json& opened = Json::array(), int64_t played = 1) {
    return {{"IniHCLst", ini},   {"EndHCLst", end},      {"EIdxLst", opened}, {"IniHCNum", 1},
            {"LstOpenT", now()}, {"CurOpenNum", played}, {"PrayNum", 0}};
  }

  altar::UIHeroCardController& open() {
    screen = MenuM->clickHeroCard(Json{{"ActivityType", 54}, {"ActivityID", kActId}});
    EXPECT_TRUE(screen);
    controller = altar::heroCardScreenOf(screen.get());
    EXPECT_TRUE(controller);
    settle(0.1);
    return *controller;
  }
  void close() {
    if (screen) ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
    controller.reset();
    settle(0.1);
  }
  bool screenOpen() const { return ScenesM && !ScenesM->realNamesOf(altar::UIHeroCardController::kName).empty(); }
  altar::cardInfo& grid() const { return *controller->CardInfo(); }

  // Scripts the start reply with this deal.
  void serveDeal(const Json& ini, const Json& end) {
    peer.answer("msgid_P_OPEN_HEROCARD_REQ", "msgid_P_OPEN_HEROCARD_ACK",
                Json{{"ErrCode", 0}, {"ActInfo", {{"ActType", 54}, {"ActCond", game(ini, end)}}}}.dump());
  }
  // Releases the start button and runs frames until the deal begins (its t = 0).
  bool startAndDeal() {
    tapNode(*grid().startBtn());
    const int before = grid().deals();
    return settleUntil([&] { return grid().deals() > before; }, 3);
  }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }
  std::vector<Json> bodies(const std::string& name) const {
    std::vector<Json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(Json::parse(f.body));
    return out;
  }
  template <class T>
  size_t countOnLayer() const {
    return orv::test::countChildrenOf<T>(screen ? screen->getLayer().get() : nullptr);
  }

  orv::test::ScriptedTcpPeer peer;
  HostOwner owner;
  int version = 0;
  int resultsShown = 0;
  std::vector<int> prompts;
  std::shared_ptr<altar::UIHeroCardController> controller;
  UIControlPtr screen;
};

// Nine heroes with the activity hero three times, and their shuffle.
inline const Json kIni = Json::array({12, 3, 12, 4, 5, 12, 6, 7, 8});
inline const Json kEnd = Json::array({5, 12, 6, 12, 3, 7, 12, 8, 4});

}  // namespace orv::app::hero_card_host
