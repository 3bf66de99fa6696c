// The group-buy panels: rows against the server's count of recharging
// players and against the union's recharged diamonds, the strip's total,
// name and red dot, the count notice and a claim through the activity
// manager to a loopback server, the union ranking, a new run and the end.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/activity/HeroGroupPanelFixture.h"
#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityFundKinds.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/union/UnionM.h"
#include "app/models/vip/VipM.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/groupBuy/ContentGroupBuy.h"
#include "app/uitab/activity/content/groupBuy/ContentGroupBuyUnion.h"

namespace orv::app::activity_test {
namespace {

using Json = nlohmann::json;
using activityUi::ContentGroupBuy;
using activityUi::ContentGroupBuyUnion;
using activityUi::GroupBuyPanelBase;

// Checks that a group-buy row becomes claimable once a running total reaches its target, both for
// the server's count of recharging players and for a union's recharged diamonds. Where the manager
// is used, the table is served first, and the tests then read the run's start time back from the
// data object it holds, because a total counts for a run when it carries that run's start. Later
// notices or union changes reach an open panel through the marker event, which redraws it. Other
// tests give a panel a locally built data object to check its texts, the countdown or the choice
// of panel.
constexpr int64_t kAllPeople = luaDefine::ACT_Groupbuy_AllPeople, kUnion = luaDefine::ACT_Groupbuy_Union;

// The state and title helpers take GroupBuyPanelBase, so the same checks serve the server panel
// and the union panel.
class GroupBuyPanels : public HeroGroupPanelFixture {
 protected:
  // The manager's table: one row per target, server indices from 3.
  Json table(int64_t type, const std::vector<int>& targets, int64_t startIn = -kHour, int64_t endIn = kDay) const {
    Json rows = Json::array();
    int64_t idx = 3;
    // Indices follow the order of the targets: {50, 100, 200} become server rows 3, 4 and 5. A
    // claim must carry these numbers, not the row's position in the panel.
    for (int t : targets) rows.push_back(tableRow(type, idx++, t, nullptr, 0, startIn, endIn));
    return rows;
  }
  static std::vector<int> states(const GroupBuyPanelBase& p) {
    std::vector<int> out;
    for (const auto& row : p.itemArr()) out.push_back(row->getItemType());
    return out;
  }
  static std::vector<std::string> titles(const GroupBuyPanelBase& p) {
    std::vector<std::string> out;
    for (const auto& row : p.itemArr()) out.push_back(row->labTitle()->getString());
    return out;
  }
  // Gives the start time of the run the manager now holds, taken from its first row. Without an
  // object or a row it gives 0, so a caller has to serve the table before asking.
  int64_t startOf(int64_t type) const {
    const ActivityObjBase* obj = ActivityM->getDataObjByActivityType(type);
    return obj && obj->firstDataObj() ? obj->firstDataObj()->StartTime : 0;
  }
  // Opens a panel on the manager's own object and connects it to the marker event, so later pushes
  // and doUpdateHasMarker calls redraw it. A missing object is recorded as a failure but does not
  // stop the helper.
  template <typename P>
  std::shared_ptr<P> managedPanel(int64_t type) {
    ActivityObjBase* obj = ActivityM->getDataObjByActivityType(type);
    EXPECT_NE(obj, nullptr) << type;
    auto p = panelOn<P>(obj);
    forwardMarkers(p);
    return p;
  }
  // Keeps red, green and blue alone, so that a label's colour can be compared with the panel's
  // Color3B constants.
  static engine::Color3B rgb(const engine::ui::Text* t) {
    const auto c = t->getTextColor();
    return {c.r, c.g, c.b};
  }
};

TEST_F(GroupBuyPanels, ServerCountAgainstTargetsAndANoticeWhileOpen) {
  serveTable(table(kAllPeople, {50, 100, 200}));
  // Sent before the panel exists, so the first checks cover what a panel shows when it is built.
  // With 120 players, the targets 50 and 100 are reached and 200 is not.
  push("msgid_P_GROUPBUY_AP_NTF", {{"RecPNum", 120}, {"ActStartT", startOf(kAllPeople)}});
  auto panel = managedPanel<ContentGroupBuy>(kAllPeople);
  EXPECT_EQ(states(*panel), (std::vector<int>{kActRowClaimable, kActRowClaimable, kActRowNotYet}));
  EXPECT_EQ(titles(*panel), (std::vector<std::string>{"累计充值人数：50", "累计充值人数：100", "累计充值人数：200"}));
  EXPECT_EQ(panel->totalLab()->getString(), "120");
  EXPECT_EQ(panel->captionLab()->getString(), "全服充值人数：");
  // A row not reached tells so when touched.
  panel->onBtnClick(panel->itemArr()[2].get());
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"not_received"}));

  // The count reaches the last target while the panel is open.
  push("msgid_P_GROUPBUY_AP_NTF", {{"RecPNum", 200}, {"ActStartT", startOf(kAllPeople)}});
  // A total equal to the target is enough: 200 reaches the row of 200.
  EXPECT_EQ(states(*panel), (std::vector<int>{kActRowClaimable, kActRowClaimable, kActRowClaimable}));
  EXPECT_EQ(panel->totalLab()->getString(), "200");

  // A claim of the first row: the request, then the reply stamps the row.
  peer.answer(
      "msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
      Json{{"ErrCode", 0},
           {"ActLst", Json::array({{{"ActType", kAllPeople}, {"IdxLst", Json::array({{{"Idx", 3}, {"Num", 1}}})}}})},
           {"EncLst", {{"EncNum", 0}, {"EncInfo", Json::array()}}}}
          .dump());
  panel->itemArr()[0]->btnReceived()->simulateTouch(engine::ui::TouchEventType::Ended);
  // The reply comes back over a socket, so the row's state is polled instead of read straight
  // after the touch.
  ASSERT_TRUE(until([&] { return panel->itemArr()[0]->getItemType() == kActRowClaimed; }));
  EXPECT_EQ(claims(), (std::vector<Json>{{{"ActID", kActId}, {"Idx", 3}}}));
  EXPECT_TRUE(panel->itemArr()[0]->imgReceived()->isVisibleFlagSet());
  EXPECT_EQ(states(*panel), (std::vector<int>{kActRowClaimed, kActRowClaimable, kActRowClaimable}));
  // A claim changes its own row and leaves the total as it was.
  EXPECT_EQ(panel->totalLab()->getString(), "200");
}

// The notice reports 150 players but carries a start time one day before the table's, so the panel
// counts 0. The target 0 is still reached, since 0 is not below it, while 1 and 100 are not.
TEST_F(GroupBuyPanels, ACountOfAnotherRunReadsZero) {
  serveTable(table(kAllPeople, {0, 1, 100}));
  push("msgid_P_GROUPBUY_AP_NTF", {{"RecPNum", 150}, {"ActStartT", startOf(kAllPeople) - kDay}});
  auto panel = managedPanel<ContentGroupBuy>(kAllPeople);
  EXPECT_EQ(panel->totalLab()->getString(), "0");
  EXPECT_EQ(states(*panel), (std::vector<int>{kActRowClaimable, kActRowNotYet, kActRowNotYet}));
}

TEST_F(GroupBuyPanels, TheStripSitsUnderTheTopBlockAndShortensTheList) {
  serveTable(table(kAllPeople, {50}));
  auto panel = managedPanel<ContentGroupBuy>(kAllPeople);
  const float body = panel->contentUi()->getContentSize().height;
  const float top = panel->layoutTitle()->getContentSize().height;
  ASSERT_NE(panel->recLayout(), nullptr);
  EXPECT_EQ(panel->recLayout()->getContentSize(), (engine::Size{panel->contentUi()->getContentSize().width, 92}));
  // Positions are measured from the bottom, so the strip's lower edge is also the height left for
  // the list. With a body of 400 and a top block of 100, for example, both come to 208.
  EXPECT_FLOAT_EQ(panel->recLayout()->getPositionY(), body - top - 92);
  EXPECT_FLOAT_EQ(panel->listView()->getContentSize().height, body - top - 92);
  EXPECT_EQ(panel->rechargeBtn()->getContentSize(), (engine::Size{110, 45}));
  // The recharge button opens the VIP screen on its recharge tab.
  panel->rechargeBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(opened, (std::vector<OpenedScreen>{{menu_entry::Vip, Json::array({2})}}));
}

TEST_F(GroupBuyPanels, TheRedDotIsForPlayersWhoNeverRecharged) {
  serveTable(Json::array({tableRow(kAllPeople, 3, 10), tableRow(kUnion, 3, 10)}));
  for (const bool recharged : {false, true}) {
    SCOPED_TRACE(recharged);
    // Set before the panels are built, because the dot is checked on a new panel before any marker
    // event. The second pass starts with a purchase already on record.
    vipM->init(recharged ? Json{{"BuyNum", Json::array({{{"ID", 1}, {"Num", 1}}})}} : Json::object());
    ASSERT_EQ(vipM->chechHasRecharge(), recharged);
    auto all = panelOn<ContentGroupBuy>(ActivityM->getDataObjByActivityType(kAllPeople));
    auto uni = panelOn<ContentGroupBuyUnion>(ActivityM->getDataObjByActivityType(kUnion));
    EXPECT_EQ(all->redDot()->isVisibleFlagSet(), !recharged);
    EXPECT_EQ(uni->redDot()->isVisibleFlagSet(), !recharged);
    // A first recharge shows at the next marker event.
    vipM->init(Json{{"BuyNum", Json::array({{{"ID", 1}, {"Num", 1}}})}});
    // Called by hand: this panel comes from panelOn, and the test does not connect it to the
    // marker event as managedPanel does.
    all->doUpdateMarker(Json::object());
    EXPECT_FALSE(all->redDot()->isVisibleFlagSet());
    all->removeFromParent();
    uni->removeFromParent();
  }
}

// One panel stays open through the whole test while the player has no union, joins one and leaves
// it, so each check also shows that the previous texts and states were replaced.
TEST_F(GroupBuyPanels, TheUnionPanelNamesTheUnionAndItsTotal) {
  serveTable(table(kUnion, {100, 500, 1000}));
  const int64_t run = startOf(kUnion);
  auto panel = managedPanel<ContentGroupBuyUnion>(kUnion);
  EXPECT_EQ(titles(*panel),
            (std::vector<std::string>{"公会累计充值钻石：100", "公会累计充值钻石：500", "公会累计充值钻石：1000"}));
  // No union: the notice in yellow, 0, and the rows out of reach.
  EXPECT_EQ(panel->nameLab()->getString(), "您尚未加入任何公会");
  EXPECT_EQ(rgb(panel->nameLab()), activityUi::ActivityContentBase::kYellow);
  EXPECT_EQ(panel->totalLab()->getString(), "0");
  EXPECT_EQ(states(*panel), (std::vector<int>{kActRowNotYet, kActRowNotYet, kActRowNotYet}));
  panel->onBtnClick(panel->itemArr()[0].get());
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"not_received"}));

  struct Case {
    const char* what;
    Json unionRecord;  // null: not arrived yet
    const char* name;
    const char* total;
    std::vector<int> states;
  };
  // All cases use the targets 100, 500 and 1000. A total of 600 reaches two rows in this run and
  // none when the record's start is a day earlier, though the union's name still shows. A record
  // without a name gets the placeholder, yet its 1000 diamonds count and reach all three rows.
  const Case cases[] = {
      {"record not arrived", nullptr, "…", "0", {kActRowNotYet, kActRowNotYet, kActRowNotYet}},
      {"this run",
       {{"UnionName", "Dawn"}, {"LJRecGold", 600}, {"ActStartT", run}},
       "Dawn",
       "600",
       {kActRowClaimable, kActRowClaimable, kActRowNotYet}},
      {"an earlier run",
       {{"UnionName", "Dawn"}, {"LJRecGold", 600}, {"ActStartT", run - kDay}},
       "Dawn",
       "0",
       {kActRowNotYet, kActRowNotYet, kActRowNotYet}},
      {"no name",
       {{"LJRecGold", 1000}, {"ActStartT", run}},
       "…",
       "1000",
       {kActRowClaimable, kActRowClaimable, kActRowClaimable}},
  };
  // Joining a union shows at the next marker event.
  UnionM->setPerIf({{"UnionID", 12}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnionM->setUnionIf(c.unionRecord);
    // Changing the union record is followed by a recount, whose marker event makes the open panel
    // read the new values.
    ActivityM->doUpdateHasMarker();
    EXPECT_EQ(panel->nameLab()->getString(), c.name);
    EXPECT_EQ(panel->totalLab()->getString(), c.total);
    EXPECT_EQ(states(*panel), c.states);
  }
  EXPECT_EQ(rgb(panel->nameLab()), activityUi::ActivityContentBase::kGreen);
  // Leaving shows the notice again.
  UnionM->setPerIf(nullptr);
  // The last case left a total of 1000 on the panel, so the 0 below shows that leaving the union
  // resets it.
  ActivityM->doUpdateHasMarker();
  EXPECT_EQ(panel->nameLab()->getString(), "您尚未加入任何公会");
  EXPECT_EQ(panel->totalLab()->getString(), "0");
}

// No membership is set here, so the button has to open the ranking for a player outside any union.
TEST_F(GroupBuyPanels, TheUnionRankingOpensWithoutAUnion) {
  serveTable(table(kUnion, {100}));
  auto panel = managedPanel<ContentGroupBuyUnion>(kUnion);
  ASSERT_NE(panel->rankBtn(), nullptr);
  EXPECT_EQ(panel->rankBtn()->getContentSize(), (engine::Size{145, 40}));
  panel->rankBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(opened, (std::vector<OpenedScreen>{{menu_entry::RankList, Json::array({false, nullptr, 2})}}));
}

TEST_F(GroupBuyPanels, TheEndStopsTheCountdownAndTheRowsKeepTheirStates) {
  // Both rows end at the present moment, which leaves zero seconds to count from the start.
  ActivityObjGroupBuy obj(dataRows(
      {tableRow(kAllPeople, 3, 0, nullptr, 0, -kHour, 0), tableRow(kAllPeople, 4, 10, nullptr, 0, -kHour, 0)}));
  // This object is not held by the manager, so the test works out the row states itself before the
  // panel shows them. With nothing counted, the target 0 is reached and 10 is not.
  obj.checkCanReceived();
  auto panel = panelOn<ContentGroupBuy>(&obj);
  EXPECT_EQ(panel->labBottomTitle()->getString(), "剩余时间: ");
  EXPECT_EQ(panel->labBottom()->getString(), "0秒");
  EXPECT_FALSE(panel->needCountDown());
  EXPECT_EQ(states(*panel), (std::vector<int>{kActRowClaimable, kActRowNotYet}));
  // Three seconds past the end, the label must stay at zero and not go negative.
  panel->doSetCurSeconds(pushed() + 3);
  EXPECT_EQ(panel->labBottom()->getString(), "0秒");
}

TEST_F(GroupBuyPanels, EnglishStripsAndTitles) {
  // Chosen before the panels are built, since their captions and row titles are checked without a
  // later redraw.
  useLanguage("en");
  serveTable(table(kAllPeople, {50}));
  auto panel = managedPanel<ContentGroupBuy>(kAllPeople);
  EXPECT_EQ(titles(*panel), (std::vector<std::string>{"Players recharged: 50"}));
  EXPECT_EQ(panel->captionLab()->getString(), "Players recharged on the server: ");
  ActivityObjGroupBuyUnion unionObj(dataRows({tableRow(kUnion, 3, 10)}));
  auto uni = panelOn<ContentGroupBuyUnion>(&unionObj);
  EXPECT_EQ(uni->nameLab()->getString(), "You have not joined a union");
}

TEST_F(GroupBuyPanels, TheTypesGetTheirPanelsFromTheRegistry) {
  ActivityClassProp classes;
  activityUi::registerActivityPanels(classes);
  // The first entry spells out the pair type so that the list's element type can be deduced; the
  // braced entries after it convert to that type.
  for (const auto& [type, name] : {std::pair<int64_t, std::string>{6, "ContentGetSpecificHero"},
                                   {kAllPeople, "ContentGroupBuy"},
                                   {kUnion, "ContentGroupBuyUnion"}}) {
    SCOPED_TRACE(name);
    // The same data class is used for all three types, so the panel built must follow from the
    // type number passed in, not from the object's class.
    ActivityObjGroupBuy obj(dataRows({tableRow(type, 3, 10)}));
    auto panel = activityUi::makeActivityPanel(classes, {uiC, templateCopy(), &obj, type});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->typeName(), name);
    EXPECT_EQ(panel->actDataObj(), &obj);
  }
}

}  // namespace
}  // namespace orv::app::activity_test
