// The rob page and the rob loading over a scripted game server on the
// virtual clock: the battle results inside and past the window, the page
// rebuilt mid-rob and after the last defender, the reward preview, the
// search again, the loading's sides and a start the server refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/mine/MineM.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "app/uitab/mine/MineRobPvpLoading.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/mineDialogBox.h"
#include "app/uitab/mine/mineInfo/mineAward.h"
#include "app/uitab/mine/minePlayerInfo/boardInfo.h"
#include "app/uitab/mine/minePlayerInfo/minePlayerInfo.h"
#include "app/uitab/mine/plunder/plunderMineInfo.h"

namespace orv::app::mine_rob_test {
namespace {

using Json = nlohmann::json;
using mineUi::plunderMineInfo;
using models_test::ready::readySlot;
using Slot = plunderMineInfo::Slot;

// Drives the rob page and its loading through one fixture and checks what they leave in the model,
// in the recorded events and in the requests sent. A test loads the model with rob(), builds the
// page from it with open(), then lets virtual time run or posts a battle result, so rob() has to
// come before open(). The expected values put the rob window at 900 s, so the `ago` given to rob()
// sets what is left: 895 leaves 5 s, and 300 leaves 600 s. The page, the model and the list of
// posted events are shared by the steps of a test.
constexpr int64_t kMe = 9001;
// Real players have ids above the non-player range.
constexpr int64_t kOwner = 20501, kHelper = 20502, kNpc = 501;
constexpr const char* kPvpReq = "msgid_P_PVPB_REQ";
constexpr const char* kPvpNtf = "msgid_P_PVPB_NTF";
constexpr const char* kSearchReq = "msgid_P_SEARCH_ROB_PLAYER_REQ";

// MaxHP is fixed at 100, so `hp` reads as a percentage; 0 makes a fallen hero, which the loading
// is expected to leave out.
Json robHero(int hero, double hp) {
  return {{"HeroID", hero}, {"Star", 2}, {"Color", 3}, {"Lvl", 30}, {"CurHP", hp}, {"MaxHP", 100}};
}

// A slot entry: a defender of `power` who began mining `mined` seconds and
// was last settled `counted` seconds before the rob began at `startBt`.
Json robEntry(int pos, int64_t pid, int64_t startBt, int64_t power = 5000, int64_t mined = 600, int64_t counted = 600) {
  // Idx is 70 + pos, so the expected 70 and 71 further down name slots 0 and 1. The team holds an
  // unhurt, a wounded and a fallen hero. The start and the last settlement are stored as moments
  // before startBt, which lets a test give them as durations.
  return {{"Pos", pos},
          {"Idx", 70 + pos},
          {"PlayerIf", {{"PlayerID", pid}, {"Nickname", "D" + std::to_string(pid)}, {"MID", 2}, {"Lvl", 30}}},
          {"HeroFmt", {{"HeroLst", {robHero(3, 100), robHero(4, 60), robHero(5, 0)}}}},
          {"Power", power},
          {"ReHeroID", 0},
          {"AddValue", 0},
          {"StartMineT", startBt - mined},
          {"LstCountT", startBt - counted},
          {"LJEncRes", 0},
          {"BeRobRes", 0}};
}

// MinePNum is taken from the list, so the count and the entries agree even for an empty mine.
Json robMine(const std::vector<Json>& entries, int type = 1) {
  return {{"MineType", type}, {"TimeType", 1}, {"ZoneID", 4}, {"MinePNum", entries.size()}, {"MinePLst", entries}};
}

class MineRob : public models_test::ScreenFixture {
 protected:
  MineRob() {
    // Only the event names given here are looked for by count(), so an event a test wants to count
    // has to be added to this list first.
    record({MINE_OPEN_REWARD, MINE_LIST_UPDATE, MINE_ENERGY_UPDATE, plunderMineInfo::kRemoveEvent,
            MineRobPvpLoading::kStartRefused});
    models_test::ready::readyRoster({1, 2, 3, 4, 5});
    screen = ScenesM->addCCSUI(std::make_shared<mineUi::UIMineController>(), mineUi::UIMineController::kLayout,
                               mineUi::UIMineController::kName);
  }
  // The time zone offset is taken off the clock's time to get the base used by the rob's stamps. A
  // negative delta gives a moment in the past, as in serverNow(-100).
  int64_t serverNow(int64_t delta = 0) const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + delta; }
  // The model holds a rob begun `ago` seconds ago of these slot entries.
  void rob(int64_t ago, const std::vector<Json>& entries, int64_t energy = 10, int64_t endRob = 0) {
    // The whole model block is loaded anew, so a loop over cases can call this again for each
    // case. An endRob other than 0 stands for a rob already won whose reward is unclaimed.
    mineM->init(Json{{"PlayerID", kMe},
                     {"MNum", 0},
                     {"MLst", Json::array()},
                     {"Energy", energy},
                     {"LstRefreT", serverNow()},
                     {"StartBtT", serverNow(-ago)},
                     {"EndRobTime", endRob},
                     {"MineInfo", robMine(entries)}});
  }
  plunderMineInfo& open() {
    // The page is built from the mine and start time the model holds at this moment; kills a
    // rebuilt page should know of must be added before. The fixture keeps its own pointer, so the
    // returned reference stays valid after the page leaves its parent, until `page` is reset or
    // assigned again.
    page = plunderMineInfo::create(
        screen, Json{{"MineInfo", mineM->getPlunderMine().MineInfo}, {"StartBtT", mineM->getPlunderMine().StartBtT}});
    screen->getLayer()->addChild(page, 1);
    return *page;
  }
  // The defender of `pos` chosen, as his flag's tap chooses him.
  void choose(int pos) {
    // `pos` is used as an index into the list, not matched against the entry's Pos. The two must
    // agree for the defender chosen: with entries at slots 0 and 2, choose(2) would read past the
    // two entries.
    const Json& e = mineM->getPlunderMine().MineInfo["MinePLst"][static_cast<size_t>(pos)];
    mineM->setRobIndex(pos);
    mineM->setPlunderPlayerID(e["PlayerIf"]["PlayerID"].get<int64_t>());
    mineM->setPlunderPlayerPos(pos);
  }
  // A battle against the defender of `pos` ends with that result.
  void battleEnds(int pos, bool won) {
    // The defender is chosen and the battle marked as running before the result is posted, since
    // the result carries only won or lost and not whom it was fought against.
    choose(pos);
    mineM->setIsPlundering(true);
    ObjNotificationM->postEvent(MINE_OPEN_REWARD, EventData{{"value", won ? 1 : 0}});
  }
  size_t count(std::string_view name) const {
    // Counts since the last posted.clear(), so a loop over cases has to clear the list to get the
    // numbers of one case.
    size_t n = 0;
    for (const auto& e : posted) n += e.name == name;
    return n;
  }
  std::optional<std::string> toast() const {
    // The first InfoPanel directly on the screen's layer is read, so a panel left from an earlier
    // case would be taken for the new one. No panel gives nullopt, which is how a test asserts
    // silence.
    for (const auto& c : screen->getLayer()->getChildren())
      if (auto* t = dynamic_cast<InfoPanel*>(c.get())) return t->label().getString();
    return std::nullopt;
  }
  // Whole seconds of virtual time, frame by frame.
  void seconds(double s) { settle(s, 0.25); }

  UIControlPtr screen;
  std::shared_ptr<plunderMineInfo> page;
};

// ---- results ----

TEST_F(MineRob, plunderMineInfoAMineWithItsOwnerAloneIsWonByOneBattle) {
  connect();
  rob(100, {robEntry(0, kOwner, serverNow(-100))});
  plunderMineInfo& p = open();
  EXPECT_EQ(p.playerNum(), 1);
  EXPECT_EQ(p.slotAt(0), Slot::Flag);
  EXPECT_EQ(p.slotAt(1), Slot::Empty);
  EXPECT_EQ(p.getOwnIdx(), std::optional<int64_t>(70));
  EXPECT_TRUE(p.clockRunning());
  // One win is enough here because the owner is the sole defender: the same event must finish the
  // rob, swap the panel for the award, stop the clock and note the kill.
  battleEnds(0, true);
  EXPECT_EQ(mineM->getPlunderPlayerID(), kOwner);
  EXPECT_TRUE(p.getIsFinish());
  EXPECT_TRUE(p.awardShown());
  EXPECT_FALSE(p.panelShown());
  EXPECT_FALSE(p.clockRunning());
  EXPECT_EQ(p.slotAt(0), Slot::Beaten);
  EXPECT_EQ(mineM->getPlunderMineKillLst(), std::vector<int64_t>{kOwner});
  EXPECT_TRUE(mineM->getPlunderAwardFlag());
  EXPECT_FALSE(mineM->getIsPlundering());
  EXPECT_EQ(count(MINE_LIST_UPDATE), 1u);
  // The window's end no longer touches a won rob.
  seconds(900);
  EXPECT_EQ(count(plunderMineInfo::kRemoveEvent), 0u);
  EXPECT_EQ(toast(), std::nullopt);
  // The chest asks for the rob's reward; its confirmed box ends the page.
  ASSERT_NE(p.award(), nullptr);
  EXPECT_TRUE(p.award()->isPlunder());
  p.award()->onBoxTap();
  ASSERT_TRUE(until([&] { return bodies("msgid_P_RCV_MINE_ROB_ENC_REQ").size() == 1; }));
  EXPECT_EQ(bodies("msgid_P_RCV_MINE_ROB_ENC_REQ")[0], (Json{{"Ext", 0}}));
  // Posted by hand in place of the server's reply; the page asks to be removed on this event, not
  // on the tap that sent the request.
  ObjNotificationM->postEvent(MINE_PLUNDER_ENC);
  EXPECT_EQ(count(plunderMineInfo::kRemoveEvent), 1u);
}

TEST_F(MineRob, plunderMineInfoAPageThatLeftHearsAndCountsNothing) {
  rob(895, {robEntry(0, kOwner, serverNow(-895)), robEntry(1, kHelper, serverNow(-895))});
  plunderMineInfo& p = open();
  choose(0);
  // The page leaves 5 s before the window ends with a defender chosen, so both a late result and
  // the clock would have something to act on if it still listened.
  p.onExit();
  page->removeFromParent();
  ObjNotificationM->postEvent(MINE_OPEN_REWARD, EventData{{"value", 1}});
  ObjNotificationM->postEvent(Battle_ManulExit_Event);
  // Carries the rob from 895 s to 905 s, across the end of the window.
  seconds(10);
  EXPECT_TRUE(mineM->getPlunderMineKillLst().empty());
  EXPECT_EQ(p.beKillNum(), 0);
  EXPECT_FALSE(p.clockRunning());
  EXPECT_EQ(count(plunderMineInfo::kRemoveEvent), 0u);
  // Gives up the fixture's pointer, so `p` must not be used from here on. The event posted next
  // checks that no listener is left behind by the page.
  page.reset();
  ObjNotificationM->postEvent(MINE_OPEN_REWARD, EventData{{"value", 1}});
  EXPECT_TRUE(mineM->getPlunderMineKillLst().empty());
}

TEST_F(MineRob, plunderMineInfoTheWindowEndingDuringABattleWaitsForItsResult) {
  struct Case {
    const char* label;
    int defenders;
    bool won;
    bool pays;
  };
  // Only beating the last defender pays after the window. A win over one of two leaves the rob
  // unfinished with no time left, so it fails just as a lost battle does.
  const Case cases[] = {
      {"the last defender beaten", 1, true, true},
      {"one defender of two beaten", 2, true, false},
      {"a lost battle", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    posted.clear();
    std::vector<Json> entries{robEntry(0, kOwner, serverNow(-895))};
    if (c.defenders == 2) entries.push_back(robEntry(1, kHelper, serverNow(-895)));
    rob(895, entries);
    plunderMineInfo& p = open();
    choose(0);
    mineM->setIsPlundering(true);
    // 895 + 6 = 901 s, one second past the window, while the battle is still marked as running.
    // The page must note the timeout but neither fail nor show a message yet.
    seconds(6);
    EXPECT_TRUE(p.isTimeOut());
    EXPECT_TRUE(p.getIsTimeOut());
    EXPECT_EQ(count(plunderMineInfo::kRemoveEvent), 0u);
    EXPECT_EQ(toast(), std::nullopt);
    // The result is posted directly, as the choice and the running mark were already set before
    // the window ended.
    ObjNotificationM->postEvent(MINE_OPEN_REWARD, EventData{{"value", c.won ? 1 : 0}});
    EXPECT_EQ(p.getIsFinish(), c.pays);
    EXPECT_EQ(p.awardShown(), c.pays);
    EXPECT_EQ(mineM->getPlunderAwardFlag(), c.pays);
    EXPECT_EQ(count(plunderMineInfo::kRemoveEvent), c.pays ? 0u : 1u);
    EXPECT_EQ(toast(),
              c.pays ? std::nullopt : std::optional<std::string>(getLangTxt("掠夺战斗时间结束，您本次掠夺失败")));
    EXPECT_FALSE(mineM->getIsPlundering());
    page->removeFromParent();
    for (const auto& n : screen->getLayer()->getChildren())
      if (dynamic_cast<InfoPanel*>(n.get())) n->removeFromParent();
  }
}

TEST_F(MineRob, plunderMineInfoTheWindowEndingWithNoBattleFailsAtItsLastSecond) {
  rob(890, {robEntry(0, kOwner, serverNow(-890)), robEntry(2, kHelper, serverNow(-890))});
  plunderMineInfo& p = open();
  // 890 + 9 = 899 s, so one second is left and the page must still stand; the next second reaches
  // 900 and fails the rob.
  seconds(9);
  // English shows bare numbers, the other language adds its unit for seconds.
  EXPECT_EQ(p.timeText(), config().isEnglish() ? "1" : "1" + getLangTxt("秒"));
  EXPECT_EQ(count(plunderMineInfo::kRemoveEvent), 0u);
  seconds(1);
  EXPECT_EQ(count(plunderMineInfo::kRemoveEvent), 1u);
  EXPECT_EQ(toast(), getLangTxt("掠夺战斗时间结束，您本次掠夺失败"));
  EXPECT_FALSE(p.clockRunning());
  // Leaving a battle after the window also fails it, once.
  ObjNotificationM->postEvent(Battle_ManulExit_Event);
  EXPECT_EQ(count(plunderMineInfo::kRemoveEvent), 1u);
}

TEST_F(MineRob, plunderMineInfoAPageRebuiltMidRobOrAfterTheLastDefenderKeepsTheRob) {
  struct Case {
    const char* label;
    std::vector<int64_t> beaten;
    int64_t endRob;
    std::vector<Slot> slots;
    bool award;
  };
  // The award must appear both when the kill list covers all defenders and when the server's end
  // time is set with no kill known locally. The slots are compared only in the case without an
  // award.
  const Case cases[] = {
      {"one of two beaten", {kOwner}, 0, {Slot::Beaten, Slot::Empty, Slot::Flag}, false},
      {"both beaten", {kOwner, kHelper}, 0, {Slot::Empty, Slot::Empty, Slot::Empty}, true},
      {"the reward unclaimed", {}, serverNow(-50), {Slot::Empty, Slot::Empty, Slot::Empty}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    rob(300, {robEntry(0, kOwner, serverNow(-300)), robEntry(2, kHelper, serverNow(-300))}, 10, c.endRob);
    // The kills go into the model before open(), because a rebuilt page can learn of earlier
    // battles only from there.
    for (int64_t id : c.beaten) mineM->addPlunderMineKill(id);
    plunderMineInfo& p = open();
    EXPECT_EQ(p.awardShown(), c.award);
    EXPECT_EQ(p.getIsFinish(), c.award);
    EXPECT_EQ(p.clockRunning(), !c.award);
    EXPECT_EQ(p.panelShown(), !c.award);
    if (!c.award) {
      // Each compared list needs kSlots entries, since it is indexed by slot. Slot 1 has no
      // defender and must stay empty between the beaten owner and the standing helper.
      for (int pos = 0; pos < plunderMineInfo::kSlots; ++pos) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(p.slotAt(pos), c.slots[pos]);
        // A standing defender's flag is in rob mode and fighting.
        auto* flag = dynamic_cast<mineUi::minePlayerInfo*>(p.slotWidget(pos));
        EXPECT_EQ(flag != nullptr, c.slots[pos] == Slot::Flag);
        if (flag) {
          EXPECT_TRUE(flag->isPlunder());
          EXPECT_TRUE(flag->fightArmShown());
        }
        auto* board = dynamic_cast<mineUi::boardInfo*>(p.slotWidget(pos));
        EXPECT_EQ(board != nullptr && board->kind() == mineUi::boardInfo::kBeaten, c.slots[pos] == Slot::Beaten);
      }
      // The clock runs on from the server's times: 600 s left.
      EXPECT_EQ(p.timeText(), config().isEnglish() ? "10:0" : "10" + getLangTxt("分") + "0" + getLangTxt("秒"));
    }
    page->removeFromParent();
  }
}

// ---- the preview ----

TEST(plunderMineInfoPreview, EveryDefendersShareAndTheFixedRewardFractionDropped) {
  const int64_t bt = 1767225600;
  // `done` is output already settled and `robbed` is what others have taken; the ids start at
  // kOwner, so these entries count as real players.
  auto player = [&](int pos, int64_t power, int64_t mined, int64_t counted, int64_t done, int64_t robbed) {
    Json e = robEntry(pos, kOwner + pos, bt, power, mined, counted);
    e["LJEncRes"] = done;
    e["BeRobRes"] = robbed;
    return e;
  };
  Json fielded = player(1, 0, 600, 600, 0, 0);
  // Hero 4 is one of the three robEntry() fields, which is what lets the 10 % count.
  fielded["ReHeroID"] = 4;  // in his team
  fielded["AddValue"] = 10;
  struct Case {
    const char* label;
    Json mine;
    int64_t preview;
  };
  // The fixed part is 3000 for mine type 1 and 10 for type 2. The three shares sum to 6700.04, so
  // 9700.04 becomes 9700. At 2399 s mined nothing is scaled down, as that is under 2400 s. A
  // player robbed of more than he made counts as 0, not as a negative share, which leaves the
  // 3000.
  const Case cases[] = {
      // (0.07 p + 3000) x 2400 / 3600 each: 2000 + 2233.33 + 2466.71, plus 3000.
      {"three non-player defenders",
       robMine({robEntry(0, kNpc, bt, 0), robEntry(1, kNpc + 1, bt, 5000), robEntry(2, kNpc + 2, bt, 10001)}), 9700},
      // 3000 for the hour counted, 1000 settled, scaled by 2400 / 4800.
      {"a player who mined 4800 s", robMine({player(0, 0, 4800, 3600, 1000, 0)}), 2000 + 3000},
      {"a player who mined 2399 s", robMine({player(0, 0, 2399, 3600, 0, 0)}), 3000 + 3000},
      {"a player robbed beyond his output", robMine({player(0, 0, 600, 600, 10, 1000000)}), 3000},
      // One bonus of 10 % for the whole mine: 500 + 50 for each of the two.
      {"a fielded recommended hero", robMine({player(0, 0, 600, 600, 0, 0), fielded}), 550 + 550 + 3000},
      // (0.0002 p + 30) x 2400 / 3600 = 20, plus 10.
      {"a reputation mine's non-player", robMine({robEntry(0, kNpc, bt, 0)}, 2), 30},
      {"no defender", robMine({}), 3000},
  };
  for (const Case& c : cases) EXPECT_EQ(plunderMineInfo::robPreview(c.mine, bt), c.preview) << c.label;
}

TEST_F(MineRob, plunderMineInfoAnEntryOfATakenSlotIsIgnoredAndTheFirstKept) {
  // The second entry claims slot 0 with a huge power, so counting it would show at once in the
  // preview. The first alone gives 3000 x 2400 / 3600 = 2000, plus 3000.
  Json twice = robEntry(0, kHelper, serverNow(-100), 10000000);
  rob(100, {robEntry(0, kNpc, serverNow(-100), 0), twice});
  plunderMineInfo& p = open();
  EXPECT_EQ(p.playerNum(), 1);
  EXPECT_EQ(p.previewText(), "5000");
  EXPECT_EQ(p.getPlunderSource(), "5000");
  EXPECT_EQ(mineM->getPlunderSource(), 5000);
}

// ---- search again ----

TEST_F(MineRob, plunderMineInfoSearchingAgainNeedsThePriceAndSearchesWithoutATarget) {
  connect();
  rob(100, {robEntry(0, kOwner, serverNow(-100))});
  plunderMineInfo& p = open();
  const int64_t price = p.searchGold();
  EXPECT_GT(price, 0);
  // One coin short must stop the search before the give-up dialog is considered, even though a rob
  // is running.
  Player->setCoin(price - 1);
  tapNode(*p.searchButton());
  EXPECT_EQ(toast(), getLangTxt("金币不足，无法探索"));
  // With the rob running, the give-up dialog asks first and nothing is sent.
  Player->setCoin(price);
  tapNode(*p.searchButton());
  mineDialogBox* ask = nullptr;
  for (const auto& n : screen->getLayer()->getChildren())
    if (auto* d = dynamic_cast<mineDialogBox*>(n.get())) ask = d;
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->kind(), mineDialogBox::kGiveUpRob);
  EXPECT_EQ(ask->getLocalZOrder(), mineUi::UIMineController::kDialogZ);
  ask->removeFromParent();
  // Leaves time for a request to reach the server before its absence is checked.
  settle(0.5);
  EXPECT_TRUE(bodies(kSearchReq).empty());
  // The target gone (given up): the search goes out at once at the exact price.
  mineM->dropPlunderTarget();
  // The coins still equal the price, since the dialog was dismissed without a search, so this also
  // shows that the exact price is enough.
  tapNode(*p.searchButton());
  ASSERT_TRUE(until([&] { return bodies(kSearchReq).size() == 1; }));
  EXPECT_EQ(bodies(kSearchReq)[0], (Json{{"Ext", 0}}));
}

// ---- the loading ----

TEST_F(MineRob, MineRobPvpLoadingShowsTheRobLineUpInSlotOrder) {
  // readySlot(0) is an empty slot. The heroes stand in the order 2, 5, 1, which differs from the
  // order of their ids, so sorting by id would be noticed.
  models_test::ready::readyLineUp(FMT_ROB_MINE_INS,
                                  {readySlot(0), readySlot(2), readySlot(0), readySlot(0), readySlot(5), readySlot(0),
                                   readySlot(0), readySlot(0), readySlot(1)});
  std::vector<PvpLoadingHero> want;
  for (int id : {2, 5, 1}) {
    const HeroData& d = HeroM->getHeroById(id)->getData();
    want.push_back({d.id, d.lvl, d.color, d.star});
  }
  PvpLoadingData d;
  // Only the opponent is filled in: withRobbery() has to add the player's own side and blank the
  // opponent's guild name.
  d.tagerData = {"Wren", kOwner, 2, "Oak"};
  const PvpLoadingData done = MineRobPvpLoading::withRobbery(d);
  EXPECT_EQ(done.myHeroLst, want);
  EXPECT_EQ(done.myData.id, kMe);
  EXPECT_EQ(done.myData.nickname, "Aster");
  EXPECT_EQ(done.tagerData.guildName, "");
}

TEST_F(MineRob, MineRobPvpLoadingARefusedStartGivesTheRobBack) {
  connect();
  struct Case {
    const char* label;
    bool answered;  // an error answer at once, else none at all
    int64_t ago;
    bool pageFails;  // the window ended while the start was awaited
  };
  const Case cases[] = {
      {"an error answer inside the window", true, 100, false},
      {"no answer, the window ending meanwhile", false, 890, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    posted.clear();
    prompts.clear();
    if (c.answered) peer.answer(kPvpReq, kPvpNtf, R"({"ErrCode": 7, "PvpType": 8})");
    else peer.drop(kPvpReq);
    // With two defenders, the rob cannot count as won. The energy starts at 5 so that the 2 taken
    // by the start and given back can be seen as 5, 3, 5.
    rob(c.ago, {robEntry(0, kOwner, serverNow(-c.ago)), robEntry(1, kHelper, serverNow(-c.ago))}, 5);
    models_test::ready::readyLineUp(FMT_ROB_MINE_INS, {readySlot(1), readySlot(2), readySlot(3), readySlot(4)});
    plunderMineInfo& p = open();
    choose(1);
    (*mineM->getPlayerFmt())["HeroLst"] = Json::array({robHero(4, 60), robHero(5, 0)});
    OutSideLineupParams launch;
    launch.uiC = screen;
    launch.fmtTyp = FMT_ROB_MINE_INS;
    // Launches through the line-up panel as a player would, which marks the battle as running,
    // takes the energy and puts up the loading, all before the server has answered.
    outSideLineup::create(std::move(launch))->numWaring();
    ASSERT_TRUE(mineM->getIsPlundering());
    EXPECT_EQ(mineM->getEnergy(), 3);
    MineRobPvpLoading* loading = nullptr;
    for (const auto& n : screen->getLayer()->getChildren())
      if (auto* l = dynamic_cast<MineRobPvpLoading*>(n.get())) loading = l;
    ASSERT_NE(loading, nullptr);
    // Only the standing defender is shown.
    EXPECT_EQ(loading->data().tagerHeroLst, (std::vector<PvpLoadingHero>{{4, 30, 3, 2}}));
    ASSERT_TRUE(until([&] { return !bodies(kPvpReq).empty(); }));
    // P3 is the chosen entry's Idx, 70 + 1, not its slot.
    EXPECT_EQ(bodies(kPvpReq).back()["P"], (Json{{"P1", kMe}, {"P2", kHelper}, {"P3", 71}}));
    // Without an answer, 16 s is long enough for the start to be given up, and 890 + 16 = 906 s
    // also passes the window. The page holds its failure back while the battle is marked as
    // running, so it fails once the refusal clears that mark.
    seconds(c.answered ? 1 : 16);
    EXPECT_FALSE(mineM->getIsPlundering());
    EXPECT_EQ(mineM->getEnergy(), 5);
    // One update for the energy taken and one for its return.
    EXPECT_EQ(count(MINE_ENERGY_UPDATE), 2u);
    EXPECT_EQ(count(MineRobPvpLoading::kStartRefused), 1u);
    EXPECT_EQ(count(plunderMineInfo::kRemoveEvent), c.pageFails ? 1u : 0u);
    EXPECT_EQ(p.clockRunning(), !c.pageFails);
    if (c.answered) {
      EXPECT_EQ(prompts, std::vector<int>{7});
    }
    for (const auto& n : screen->getLayer()->getChildren())
      EXPECT_EQ(dynamic_cast<MineRobPvpLoading*>(n.get()), nullptr);
    page->removeFromParent();
    // Removes this case's scripted behaviour so that it does not carry over into the next case.
    peer.unscript(kPvpReq);
  }
}

}  // namespace
}  // namespace orv::app::mine_rob_test
