#pragma once
// The money-tree screen over a fresh set of models and a scripted loopback
// game server: a running money-tree activity from the server's activity
// table, its progress and shake records, the screen opened through the
// router, and what the screen put on its layer.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "support/ScreenFixture.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityMoneyTree.h"
#include "app/uitab/altar/moneytree/UIMoneyTreeController.h"
#include "support/ChildrenOf.h"

namespace orv::app::moneytree_host {

inline BuildConfig treeLanguage(const char* language) {
  BuildConfig c = config();
  c.ORVANE_LANGUAGE = language;
  return c;
}

class MoneyTreeScreenHost : public models_test::ScreenFixture {
 protected:
  static constexpr int64_t kActId = 8, kDay = 86400;

  explicit MoneyTreeScreenHost(engine::HeadlessOptions options = {}) : ScreenFixture(options) {
    connect();
    now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    ActivityM->init(nlohmann::json::object());
    ActivityM->addNetWorkListener(&owner);
  }
  ~MoneyTreeScreenHost() override {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
  }

  // The server's activity table with the money tree running until `endIn`
  // seconds from now, and the shake records of the enter-game block.
  void running(int64_t endIn = kDay, const nlohmann::json& records = nlohmann::json::array()) {
    const nlohmann::json row = {{"ActID", kActId},
                                {"Idx", 1},
                                {"ShowOrder", 1},
                                {"ActKind", 0},
                                {"ActDays", 7},
                                {"ActType", luaDefine::ACT_Money_Tree},
                                {"DailyFlag", 1},
                                {"StartTime", now - kDay},
                                {"EndTime", now + endIn},
                                {"ActTitle", "Tree"},
                                {"EncIf", {{"EncInfo", nlohmann::json::array()}}}};
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                nlohmann::json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", {row}}}.dump());
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    const int before = ActivityM->markerUpdates();
    ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
    if (!records.empty()) ActivityM->initActReceivedIf(nlohmann::json{{"MTreeLst", records}});
    ASSERT_TRUE(tree());
  }
  ActivityObjMoneytree* tree() const {
    return dynamic_cast<ActivityObjMoneytree*>(ActivityM->getDataObjByActivityType(luaDefine::ACT_Money_Tree));
  }
  // The tree's progress: today's shakes (the last one a minute ago), the
  // total and the box flags.
  void progress(int64_t today, int64_t total, nlohmann::json flags = {0, 0, 0, 0}) {
    tree()->setReceivedData({{"ActType", luaDefine::ACT_Money_Tree},
                             {"ActCond",
                              {{"CurOpenNum", today},
                               {"AllOpenNum", total},
                               {"LstOpenT", now - 60},
                               {"IdxLst", std::move(flags)},
                               {"BoxIDLst", {21841, 21842, 21843, 21844}}}}});
    tree()->checkCanReceived();
  }

  moneytree::UIMoneyTreeController& open() {
    screen = MenuM->clickMoneyTree({{"ActivityType", luaDefine::ACT_Money_Tree}, {"ActivityID", kActId}});
    EXPECT_TRUE(screen);
    controller = moneytree::moneyTreeScreenOf(screen.get());
    EXPECT_TRUE(controller);
    settle(0.25);
    return *controller;
  }
  bool screenOpen() const { return ScenesM && !ScenesM->realNamesOf(moneytree::UIMoneyTreeController::kName).empty(); }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }

  template <class T>
  size_t countOnLayer() const {
    return orv::test::countChildrenOf<T>(screen ? screen->getLayer().get() : nullptr);
  }

  // A shake record of the server's broadcast.
  static nlohmann::json shake(int64_t player, const std::string& nick, int kind, int64_t amount, int64_t goods = 0,
                              int64_t xNum = 1, int64_t at = 0) {
    return {{"PlayerIf", {{"PlayerID", player}, {"Nickname", nick}}},
            {"EncIf", {{"ID", kind}, {"Param1", amount}, {"Param2", goods}}},
            {"XNum", xNum},
            {"GetTime", at}};
  }

  int64_t now = 0;
  int version = 0;
  std::shared_ptr<moneytree::UIMoneyTreeController> controller;
  UIControlPtr screen;
};

}  // namespace orv::app::moneytree_host
