// The own-mine and assist pages over the mine layout, the mine model and a
// scripted game server on the virtual clock: the end of a mine and its
// chest, the rate and the accumulated share, the recommended-hero bonus and
// its banner, the invitation cooldowns, the assist preview, the chest's
// request and the status dot.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/events/MineEvents.h"
#include "app/mine/MineFixture.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/mineInfo/assistMineInfo.h"
#include "app/uitab/mine/mineInfo/heroAddValueInfo.h"
#include "app/uitab/mine/mineInfo/mineAward.h"
#include "app/uitab/mine/mineInfo/mineDwarves.h"
#include "app/uitab/mine/mineInfo/mineInfo.h"
#include "app/uitab/mine/mineInfo/mineStatusItem.h"

namespace orv::app::mine_pages_test {
namespace {

using Json = nlohmann::json;
using mineUi::assistMineInfo;
using mineUi::mineInfoBase;

// A plain screen on the mine layout: the pages copy their panels from it.
class MinePagesHostScreen : public UIController {
 public:
  const char* className() const override { return "MinePagesHostScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class MinePages : public models_test::MineFixture {
 protected:
  static constexpr int64_t kHelper = 9100;
  static constexpr int kHour = 1;  // time type of a one-hour mine

  MinePages() {
    connect();
    mineM->init(block());
    host =
        ScenesM->addCCSUI(std::make_shared<MinePagesHostScreen>(), mineUi::UIMineController::kLayout, "minePagesHost");
    mineUi::mineDwarfRandom().seed(7);
  }
  ~MinePages() override {
    for (auto& p : pages) p->removeFromParent();
    if (host && ScenesM) ScenesM->destroyCCSUI(host->getRealName());
  }

  // A page for an own mine as the screen builds it, on the layer.
  std::shared_ptr<mineUi::mineInfo> page(const Json& perMineIf, std::optional<bool> finished = false) {
    auto p = mineUi::mineInfo::create(host);
    p->setMiningInfo(perMineIf);
    p->setIsFinish(finished);
    host->getLayer()->addChild(p);
    pages.push_back(p);
    return p;
  }
  // A slot entry of that player from `start` with that team and bonus.
  static Json entry(int pos, int64_t playerId, int64_t start, int64_t power, int64_t reHero = 0, int64_t addValue = 0,
                    Json heroLst = Json::array()) {
    Json e = position(pos, playerId, start);
    e["Power"] = power;
    e["ReHeroID"] = reHero;
    e["AddValue"] = addValue;
    e["HeroFmt"] = {{"HeroLst", std::move(heroLst)}};
    return e;
  }
  static Json emptySlot(int pos) {
    Json e = entry(pos, 0, 0, 0);
    e["PlayerIf"] = {{"PlayerID", 0}};
    return e;
  }
  static Json team(std::initializer_list<int> ids) {
    Json lst = Json::array();
    for (int id : ids) lst.push_back({{"HeroID", id}});
    return lst;
  }
  // The pages' timings are stepped in twentieths of a second, so that a
  // delay's edge falls between two frames.
  void settle(double seconds) { ScreenFixture::settle(seconds, 0.05); }

  UIControlPtr host;
  std::vector<std::shared_ptr<engine::Node>> pages;
};

TEST_F(MinePages, AnEndedMineShowsItsChestAndFreesItsHeroes) {
  // Each way a page learns that its mine is over: the screen's flag, a
  // record whose end has passed, and the clock running out.
  struct Case {
    const char* how;
    int64_t startAgo;  // seconds since the mine started (one hour long)
    std::optional<bool> flag;
    double run;  // seconds of frames after the record
    bool finished;
  };
  const std::vector<Case> cases = {
      {"flagged at opening", 4000, true, 0, true},
      {"record already past its end", 3600, false, 0, true},
      {"one second left, one tick", 3599, false, 1.05, true},
      {"two seconds left, one tick", 3598, false, 1.05, false},
      {"no flag changes nothing", 10, std::nullopt, 0, false},
  };
  int64_t own = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const int64_t start = serverNow(-c.startAgo);
    mineM->onMineOpened({{"PerMineIf", perMine(own, kHour, start, heroes({{1, 0}}))}});
    ASSERT_FALSE(mineM->getMineHeroLstByIdx(own).empty());
    auto p = page(mineM->getMLst().back(), c.flag);
    if (c.flag != true) {
      p->initMine(mineInfo(kHour, {entry(0, kMe, start, 100), emptySlot(1), emptySlot(2)}));
      settle(c.run);
    }
    EXPECT_EQ(p->getIsFinish(), c.finished);
    EXPECT_EQ(p->award() != nullptr, c.finished);
    if (c.finished) {
      ASSERT_NE(p->award(), nullptr);
      EXPECT_EQ(p->award()->ownIdx(), own);
      EXPECT_FALSE(p->award()->isPlunder());
      EXPECT_FALSE(p->incomeShown());
      EXPECT_FALSE(p->slotBaseShown(0));
      EXPECT_FALSE(p->clockRunning());
      EXPECT_EQ(p->dwarves(), nullptr);
      EXPECT_TRUE(mineM->getMineHeroLstByIdx(own).empty()) << "the mine's heroes are free again";
    } else {
      EXPECT_NE(p->dwarves(), nullptr);
      EXPECT_FALSE(mineM->getMineHeroLstByIdx(own).empty());
    }
    ++own;
  }
}

TEST_F(MinePages, TheRateAndTheShareFollowPowerTypeBonusAndRobbery) {
  struct Case {
    int type;
    int64_t power, addValue, settled, robbed, elapsed;
    std::string rate;
    int64_t income;
  };
  const std::vector<Case> cases = {
      {1, 0, 0, 0, 0, 3600, "3000", 3000},
      {1, 10000, 0, 0, 0, 3600, "3700", 3700},
      {2, 0, 0, 0, 0, 3600, "30", 30},
      {2, 10000, 0, 0, 0, 3600, "32", 32},
      {1, 0, 10, 0, 0, 1800, "3300", 1650},     // 1500 + 10 %
      {1, 0, 0, 200, 1700, 1800, "3000", 0},    // robbed to exactly nothing
      {1, 0, 0, 200, 1699, 1800, "3000", 1},    // one left
      {1, 0, 0, 100, 100000, 1800, "3000", 0},  // robbed beyond the output
      {2, 0, 0, 0, 0, 60, "30", 0},             // half a stone is no stone
  };
  int64_t own = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " power " << c.power << " robbed " << c.robbed);
    const int64_t start = serverNow(-3000);
    // A six-hour mine keeps running through every case.
    auto p = page(perMine(own, 2, start, heroes({{1, 0}}), c.type));
    Json me = entry(0, kMe, start, c.power, 5, c.addValue, c.addValue ? team({5}) : team({1}));
    me["LstCountT"] = serverNow(-c.elapsed);
    me["LJEncRes"] = c.settled;
    me["BeRobRes"] = c.robbed;
    p->initMine(mineInfo(2, {me, emptySlot(1), emptySlot(2)}, c.type));
    EXPECT_EQ(p->rateText(), c.rate + getLangTxt("/小时"));
    EXPECT_EQ(p->income(), c.income);
    EXPECT_EQ(p->incomeText(), std::to_string(c.income));
    EXPECT_TRUE(p->incomeShown());
    EXPECT_EQ(p->mineType, c.type);
    EXPECT_EQ(p->bgPicture(), "res/uitab/uiMine/textures/bg_" + std::to_string(c.type) + ".png");
    ++own;
  }
}

TEST_F(MinePages, EveryFieldedRecommendedHeroCountsAndTheBannerGoesWithTheLast) {
  const int64_t start = serverNow(-100);
  auto p = page(perMine(1, 2, start, heroes({{1, 0}})));
  // I field hero 1 but my recommended one is 7; the helper fields his own 3.
  const Json mine = entry(0, kMe, start, 0, 7, 20, team({1}));
  p->initMine(mineInfo(2, {mine, entry(1, kHelper, start, 0, 3, 10, team({3, 4})), emptySlot(2)}));
  EXPECT_EQ(p->addValue(), 10);
  EXPECT_EQ(p->hourlyRate(), 3300);
  EXPECT_TRUE(p->bannerShown());
  ASSERT_NE(p->bonusPanel(), nullptr);
  EXPECT_EQ(p->bonusPanel()->lineCount(), 1);
  EXPECT_EQ(mineM->getMineReHeo(1), 7) << "the line-up reads my own recommended hero";

  // Both field theirs: the bonuses add up.
  p->initMine(mineInfo(
      2, {entry(0, kMe, start, 0, 7, 20, team({7})), entry(1, kHelper, start, 0, 3, 10, team({3})), emptySlot(2)}));
  EXPECT_EQ(p->addValue(), 30);
  EXPECT_EQ(p->bonusPanel()->lineCount(), 2);

  // The last recommended hero leaves: no bonus, no banner, an empty panel.
  p->initMine(mineInfo(2, {mine, entry(1, kHelper, start, 0, 3, 10, team({4})), emptySlot(2)}));
  EXPECT_EQ(p->addValue(), 0);
  EXPECT_EQ(p->hourlyRate(), 3000);
  EXPECT_FALSE(p->bannerShown());
  EXPECT_EQ(p->bonusPanel()->lineCount(), 0);
  EXPECT_FALSE(p->bonusPanelOpen());
}

TEST_F(MinePages, TheSlotsFollowWhoIsInTheMineAndWhoLooks) {
  const int64_t start = serverNow(-100);
  struct Case {
    const char* who;
    std::vector<Json> entries;
    std::vector<std::optional<int>> kinds;
  };
  const std::vector<Case> cases = {
      {"the discoverer invites on both free slots",
       {entry(0, kMe, start, 0), emptySlot(1), emptySlot(2)},
       {mineInfoBase::kPlayerView, mineInfoBase::kInviteBoard, mineInfoBase::kInviteBoard}},
      {"a helper waits on the free slot",
       {entry(0, kHelper, start, 0), entry(1, kMe, start, 0), emptySlot(2)},
       {mineInfoBase::kPlayerView, mineInfoBase::kPlayerView, mineInfoBase::kWaitBoard}},
      {"a short list leaves the missing slots free",
       {entry(0, kMe, start, 0)},
       {mineInfoBase::kPlayerView, mineInfoBase::kInviteBoard, mineInfoBase::kInviteBoard}},
      {"a position taken twice keeps the first",
       {entry(0, kMe, start, 0), emptySlot(1), entry(1, kHelper, start, 0), emptySlot(2)},
       {mineInfoBase::kPlayerView, mineInfoBase::kInviteBoard, mineInfoBase::kInviteBoard}},
  };
  int64_t own = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    auto p = page(perMine(own++, 2, start, heroes({{1, 0}})));
    p->initMine(mineInfo(2, c.entries));
    for (int pos = 0; pos < 3; ++pos) {
      EXPECT_EQ(p->slotKind(pos), c.kinds[pos]) << "slot " << pos;
      EXPECT_TRUE(p->slotBaseShown(pos));
    }
  }
}

TEST_F(MinePages, InvitationCooldownsReachTheEmptySlotsOfTheDiscovererOnly) {
  const int64_t start = serverNow(-100);
  Json rec = perMine(1, 2, start, heroes({{1, 0}}));
  rec["LstSH4UT"] = serverNow(-5);
  rec["LstSH4FT"] = serverNow(-20);
  auto p = page(rec);
  p->initMine(mineInfo(2, {entry(0, kMe, start, 0), entry(1, kHelper, start, 0), emptySlot(2)}));
  EXPECT_EQ(p->boardColdSeconds(2, 1), 10) << "invited 5 s before the page was built";
  EXPECT_EQ(p->boardColdSeconds(2, 2), 0) << "invited 20 s before";
  EXPECT_EQ(p->boardColdSeconds(1, 1), 0) << "an occupied slot has no buttons";
  settle(1.05);
  EXPECT_EQ(p->boardColdSeconds(2, 1), 9);

  // The reply of a new friends invitation: this mine's free slots take it,
  // another mine's reply changes nothing.
  mineM->onShForFriOrUnion({{"OwnIdx", 2}, {"Type", 2}, {"LstSH4UT", 0}, {"LstSH4FT", serverNow()}});
  EXPECT_EQ(p->boardColdSeconds(2, 2), 0);
  mineM->onShForFriOrUnion({{"OwnIdx", 1}, {"Type", 2}, {"LstSH4UT", serverNow(-6)}, {"LstSH4FT", serverNow()}});
  EXPECT_EQ(p->boardColdSeconds(2, 2), 15);
  EXPECT_EQ(p->boardColdSeconds(2, 1), 9) << "a friends reply leaves the union button";

  // Rebuilt from its record, the page shows what is left of the cooldown.
  settle(3.05);
  p->initMine(mineInfo(2, {entry(0, kMe, start, 0), emptySlot(1), emptySlot(2)}));
  EXPECT_EQ(p->boardColdSeconds(1, 2), 12);
  EXPECT_EQ(p->boardColdSeconds(2, 2), 12);
  EXPECT_EQ(p->boardColdSeconds(1, 1), 6) << "the reply's union time, kept by the model";

  // A helper's page of the same mine index hears nothing.
  auto helped = page(perMine(3, 2, start, heroes({{2, 0}})));
  helped->initMine(mineInfo(2, {entry(0, kHelper, start, 0), entry(1, kMe, start, 0), emptySlot(2)}));
  mineM->onShForFriOrUnion({{"OwnIdx", 3}, {"Type", 2}, {"LstSH4UT", 0}, {"LstSH4FT", serverNow()}});
  EXPECT_EQ(helped->slotKind(2), mineInfoBase::kWaitBoard);
  EXPECT_EQ(helped->boardColdSeconds(2, 2), 0);
}

TEST_F(MinePages, AJoiningHelperRedrawsTheDiscoverersPageAtOnce) {
  const int64_t start = serverNow(-100);
  auto p = page(perMine(4, 2, start, heroes({{1, 0}})));
  Json me = entry(0, kMe, start, 0);
  me["Idx"] = 4;
  p->initMine(mineInfo(2, {me, emptySlot(1), emptySlot(2)}));
  ASSERT_EQ(p->slotKind(1), mineInfoBase::kInviteBoard);
  Json helper = entry(1, kHelper, start, 0);
  EventData notice{{"MineInfo", mineInfo(2, {me, helper, emptySlot(2)})}};
  ObjNotificationM->postEvent(MINE_ASSIST_NTF, &notice);
  EXPECT_EQ(p->slotKind(1), mineInfoBase::kPlayerView);

  // Once the page has gone, a notice reaches nothing.
  p->onExit();
  EventData later{{"MineInfo", mineInfo(2, {me, emptySlot(1), emptySlot(2)})}};
  ObjNotificationM->postEvent(MINE_ASSIST_NTF, &later);
  EXPECT_EQ(p->slotKind(1), mineInfoBase::kPlayerView);
  EXPECT_FALSE(p->clockRunning());
}

TEST_F(MinePages, TheAssistPreviewShowsNoShareAndJoinBoards) {
  auto p = assistMineInfo::create(host);
  host->getLayer()->addChild(p);
  pages.push_back(p);
  const int64_t start = serverNow(-1800);
  Json owner = entry(0, kHelper, start, 900000, 3, 50, team({3}));
  owner["Idx"] = 12;
  p->initMine(mineInfo(2, {owner, emptySlot(1), emptySlot(2)}, 2));
  EXPECT_EQ(p->rateText(), "0" + getLangTxt("/小时"));
  EXPECT_EQ(p->incomeText(), "0");
  EXPECT_EQ(p->getOwnIdx(), 12);
  EXPECT_FALSE(p->getIsFinish());
  EXPECT_EQ(p->slotKind(0), mineInfoBase::kPlayerView);
  EXPECT_EQ(p->slotKind(1), mineInfoBase::kJoinBoard);
  EXPECT_EQ(p->slotKind(2), mineInfoBase::kJoinBoard);
  EXPECT_EQ(p->mineLeftTime, 21600 - 1800);
  EXPECT_EQ(mineM->getAssistTime(), 21600 - 1800);
  EXPECT_EQ(mineM->getPlayerInfo()["MineInfo"]["MinePLst"][0]["Idx"], 12) << "the viewed mine";
  EXPECT_EQ(p->timeText(), "5" + getLangTxt("小时") + "30" + getLangTxt("分钟"));
  // The minute clock recomputes from the server clock.
  settle(60.05);
  EXPECT_EQ(p->timeText(), "5" + getLangTxt("小时") + "29" + getLangTxt("分钟"));
  EXPECT_TRUE(p->clockRunning());
}

TEST_F(MinePages, TheChestAsksForTheOutputOrTheRobReward) {
  const int64_t start = serverNow(-4000);
  auto own = page(perMine(6, kHour, start, heroes({{1, 0}})), true);
  ASSERT_NE(own->award(), nullptr);
  own->award()->onBoxTap();
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_RCV_MINE_ENC_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_RCV_MINE_ENC_REQ"), (std::vector<Json>{Json{{"OwnIdx", 6}}}));

  own->showAward({{"Idx", 0}, {"type", 1}, {"income", 0}, {"isPlunder", true}});
  own->award()->onBoxTap();
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_RCV_MINE_ROB_ENC_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_RCV_MINE_ROB_ENC_REQ"), (std::vector<Json>{Json{{"Ext", 0}}}));
  EXPECT_EQ(bodies("msgid_P_RCV_MINE_ENC_REQ").size(), 1u);
}

TEST_F(MinePages, TheDwarvesRunOnTheirOwnSequence) {
  auto first = page(perMine(1, 2, serverNow(-10), heroes({{1, 0}})));
  const int delay = first->dwarves()->firstDelay();
  EXPECT_GE(delay, 1);
  EXPECT_LE(delay, 8);
  mineUi::mineDwarfRandom().seed(7);
  auto again = page(perMine(2, 2, serverNow(-10), heroes({{2, 0}})));
  EXPECT_EQ(again->dwarves()->firstDelay(), delay) << "the same seed gives the same delay";
  settle(delay - 0.1);
  EXPECT_EQ(first->dwarves()->runsStarted(), 0);
  settle(0.2);
  EXPECT_EQ(first->dwarves()->runsStarted(), 1);
  EXPECT_NE(first->dwarves()->runner(), nullptr);
  settle(4.1);
  EXPECT_EQ(first->dwarves()->runner(), nullptr) << "the runner leaves after its crossing";
}

}  // namespace
}  // namespace orv::app::mine_pages_test
