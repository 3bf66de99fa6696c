// The mine's slot boards, flags and team views over a host screen and a
// scripted game server: full bars against a defender not met yet, fallen
// rob heroes leaving the row and the saved line-up, the recommended hero's
// badge and place, the view-only comparison from a beaten board, the
// invitation lock across a rebuilt board, one defender view per reply, and
// the views closing with their clocks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ZoneM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/config/BuildConfig.h"
#include "app/cost/DialogHostFixture.h"
#include "app/models/FmtM.h"
#include "app/models/mine/MineM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/climbTower/fight/climbTowerHeroIconLst.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/mine/assist/UIAssistMineController.h"
#include "app/uitab/mine/compare/compare.h"
#include "app/uitab/mine/compare/seeInfor.h"
#include "app/uitab/mine/mineDialogBox.h"
#include "app/uitab/mine/minePage.h"
#include "app/uitab/mine/minePlayerInfo/boardInfo.h"
#include "app/uitab/mine/minePlayerInfo/mineButton.h"
#include "app/uitab/mine/minePlayerInfo/minePlayerInfo.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "support/DrawOrder.h"
#include "support/DrawnInks.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "app/uitab/mine/selectHeroPanel/selectMineHero.h"
#include "app/uitab/privateShop/playerInfo/heroIcon.h"

namespace orv::app::mine_boards_test {
namespace {

using Json = nlohmann::json;
using models_test::ready::readySlot;

// The two opponents of these tests. boardsSlot() builds nicknames as "P" plus the ID, so 604 is
// shown as "P604" and 605 as "P605".
constexpr int64_t kDefender = 604;
constexpr int64_t kHelper = 605;

// A page as the slot widgets see it: a mine index and an end.
class BoardsTestPage : public mineUi::minePage {
 public:
  // Both are set by the tests: own stands for the mine index the page belongs to, and end stays
  // unset unless a test wants the page to report a finishing time of its own.
  std::optional<int64_t> own;
  std::optional<int64_t> end;
  std::optional<int64_t> getOwnIdx() const override { return own; }
  bool getIsFinish() const override { return false; }
  int getMineType() const override { return kGoldMine; }
  std::optional<int64_t> endTime() const override { return end; }
  // Calls Layout::onExit directly, so whatever minePage does in its own onExit is skipped for this
  // stand-alone page.
  void onExit() override { engine::ui::Layout::onExit(); }
};

// Carries no CurHP or MaxHP, so any health shown for such a hero comes from a kept record or from
// the code's own default.
Json boardsHero(int id) { return {{"HeroID", id}, {"Star", 2}, {"Color", 3}, {"Lvl", 30}}; }

// Builds one entry of MinePLst. A taken slot gets a player, an index and heroes; a free one is
// written with playerId 0, idx 0 and no heroes but can still name a reHero. The start value fills
// both StartMineT and LstCountT, and Num always follows the length of the hero list.
Json boardsSlot(int pos, int64_t playerId, int64_t idx, const std::vector<int>& heroes, int reHero, int64_t start) {
  Json lst = Json::array();
  for (int id : heroes) lst.push_back(boardsHero(id));
  return {{"Pos", pos},
          {"Idx", idx},
          {"PlayerIf",
           {{"PlayerID", playerId},
            {"Nickname", "P" + std::to_string(playerId)},
            {"MID", 2},
            {"Lvl", 31},
            {"UnionNi", "Oak"}}},
          {"HeroFmt", {{"Num", lst.size()}, {"HeroLst", lst}}},
          {"Power", 5200},
          {"ReHeroID", reHero},
          {"AddValue", 12},
          {"StartMineT", start},
          {"LstCountT", start},
          {"LJEncRes", 0},
          {"BeRobRes", 0}};
}

// A kept health record for one hero, where Idx holds the hero's ID. The values are passed on
// unchecked, so a test can ask for a negative health or one above the maximum.
Json boardsUnit(int idx, double cur, double max = 100) {
  return {{"Idx", idx}, {"MaxHP", max}, {"CurHP", cur}, {"MP", 0}};
}

// Hero IDs in the order the icons stand in iconArr, with 0 for an icon without an ID. The
// static_cast is unchecked, so this holds only for rows built of priShop::heroIcon.
std::vector<int> boardsIconIds(const climbTowerHeroIconLst& row) {
  std::vector<int> out;
  for (const auto& icon : row.iconArr)
    out.push_back(static_cast<const priShop::heroIcon&>(*icon).entry().id.value_or(0));
  return out;
}

// A rob time text in the build's language.
std::string boardsTime(const char* en, const char* cn) { return config().isEnglish() ? en : cn; }

std::vector<int> boardsHeroIds(const std::vector<SlotRecord>& v) {
  std::vector<int> out;
  for (const auto& r : v) out.push_back(r.HeroID);
  return out;
}

// Each test fills the shared mine model with a server-style block, builds a page or view over the
// host screen, and then reads both the widgets and the model. The helpers below cover those three
// steps.
class MineBoards : public models_test::DialogHostFixture {
 protected:
  MineBoards() : DialogHostFixture("mineBoards") {}

  // Server time in seconds, shifted by delta: the local clock less the time zone difference. A
  // negative delta is a moment in the past, so serverNow(-60) is one minute ago.
  int64_t serverNow(int64_t delta = 0) const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + delta; }
  // A rob begun a minute ago on a gold mine of defender 604 (heroes 3, 4
  // and 8, recommended 4) helped by 605.
  void rob(Json enemyLst = nullptr, Json heroIf = nullptr, int reHero = 4) {
    // One mine with two occupied slots out of two. The list order matters: position 0 is the
    // defender and position 1 his helper, and the tests address them by those positions.
    Json info{{"MineType", 1},
              {"TimeType", 1},
              {"ZoneID", 4},
              {"MinePNum", 2},
              {"MinePLst",
               {boardsSlot(0, kDefender, 21, {3, 4, 8}, reHero, serverNow(-600)),
                boardsSlot(1, kHelper, 22, {5}, 5, serverNow(-500))}}};
    // StartBtT is 60 seconds back, which is why a comparison view opened at once has 840 seconds
    // left of a 900 second window.
    Json b{{"PlayerID", 9001},         {"MNum", 0},
           {"MLst", Json::array()},    {"Energy", 10},
           {"LstRefreT", serverNow()}, {"StartBtT", serverNow(-60)},
           {"EndRobTime", 0},          {"MineInfo", info}};
    // A null argument leaves the key out of the block altogether, while an empty array is still
    // written. The tests use both forms, so keep the null check instead of writing an empty list.
    if (!enemyLst.is_null()) b["EnemyLst"] = enemyLst;
    if (!heroIf.is_null()) b["HeroIf"] = heroIf;
    mineM->init(b);
  }
  // Hangs the page on the host and hands back a second reference to it. A test that builds several
  // pages has to call removeFromParent(), since dropping its own pointer leaves the host's
  // reference in place.
  std::shared_ptr<BoardsTestPage> page(std::optional<int64_t> own = std::nullopt) {
    auto p = engine::make<BoardsTestPage>();
    p->own = own;
    p->setContentSize({1136, 640});
    host->getWidget()->addChild(p, 1);
    return p;
  }
  // The defence-team state written into the rob target, in list order.
  static std::vector<std::pair<double, double>> targetHp() {
    std::vector<std::pair<double, double>> out;
    for (const Json& h : (*mineM->getPlayerFmt())["HeroLst"]) out.emplace_back(h["CurHP"], h["MaxHP"]);
    return out;
  }
  // Missing values become -1, which no expected pair contains, so a hero without health data can't
  // pass for one at 0 or at the 1 of 1 default.
  static std::vector<std::pair<double, double>> rowHp(const climbTowerHeroIconLst& row) {
    std::vector<std::pair<double, double>> out;
    for (const auto& e : row.heroLstData()) out.emplace_back(e.hp.value_or(-1), e.maxHp.value_or(-1));
    return out;
  }
  // A full tap on the widget: the press followed by the release.
  static void release(engine::ui::Widget& w) {
    w.simulateTouch(engine::ui::TouchEventType::Began);
    w.simulateTouch(engine::ui::TouchEventType::Ended);
  }
};

TEST_F(MineBoards, ADefenderNotMetYetShowsFullBarsAndKeptRecordsShowTheirs) {
  // The hp pairs are current and maximum health for heroes 3, 4 and 8, in that order.
  struct Case {
    const char* what;
    Json enemyLst;
    std::vector<std::pair<double, double>> hp;
  };
  // In the third case hero 3 has 40 of 100, hero 4 has no record and falls back to 1 of 1, and
  // hero 8 lies at 0 of 90. In the last case a maximum of 0 is raised to 1, a health of -5 becomes
  // 0, and 150 of 100 is cut to 100.
  const std::vector<Case> cases{
      {"no kept lists at all", nullptr, {{1, 1}, {1, 1}, {1, 1}}},
      {"kept lists of another defender only",
       Json::array({{{"PlayerID", kHelper}, {"EnemyHM", {{"EnemyNum", 1}, {"EnemyHM", {boardsUnit(5, 0)}}}}}}),
       {{1, 1}, {1, 1}, {1, 1}}},
      {"his own kept list",
       Json::array({{{"PlayerID", kDefender},
                     {"EnemyHM", {{"EnemyNum", 2}, {"EnemyHM", {boardsUnit(3, 40), boardsUnit(8, 0, 90)}}}}}}),
       {{40, 100}, {1, 1}, {0, 90}}},
      {"kept records out of range",
       Json::array({{{"PlayerID", kDefender},
                     {"EnemyHM",
                      {{"EnemyNum", 3}, {"EnemyHM", {boardsUnit(3, 0, 0), boardsUnit(4, -5), boardsUnit(8, 150)}}}}}}),
       {{0, 1}, {0, 100}, {100, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ID 0 matches none of the heroes, so none is moved to the last place, and the same expected
    // list serves both the model's order and the row's.
    rob(c.enemyLst, Json::array(), 0);
    auto p = page();
    auto flag = mineUi::minePlayerInfo::create(p.get(), 0, Json{{"PlayerID", kDefender}});
    p->addChild(flag);
    flag->setIsPlunder(true);
    // With the plunder mark set, the tap selects this defender in the model and opens the
    // comparison view on the layer, without waiting for a server reply.
    flag->touchEvent();
    const auto views = onLayer<mineUi::compare>();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(mineM->getPlunderPlayerID(), kDefender);
    EXPECT_EQ(mineM->getPlunderPlayerPos(), 0);
    EXPECT_EQ(targetHp(), c.hp);  // what the launch reads
    ASSERT_TRUE(views[0]->heroRow());
    EXPECT_EQ(rowHp(*views[0]->heroRow()), c.hp);
    // The view and the page both have to go before the next case, because each pass expects to
    // find exactly one comparison view on the layer.
    views[0]->close();
    p->removeFromParent();
  }
}

TEST_F(MineBoards, ARobHeroAtZeroLeavesTheRowAndTheSavedLineUpAndARecountFollowsTheKeptRecords) {
  models_test::ready::readyRoster({1, 2, 5});
  models_test::ready::readyLineUp(FMT_ROB_MINE_INS, {readySlot(1), readySlot(2), readySlot(5)});
  // Records exist for heroes 2 and 5 only. Hero 2 is at 0 and drops out, while hero 5 stays with
  // 40 of 100.
  rob(nullptr, Json::array({boardsUnit(2, 0), boardsUnit(5, 40)}));
  auto view = mineUi::compare::create(false, host);
  layer()->addChild(view, 50);
  // Hero 1 has no record and stays whole; hero 2 fell.
  EXPECT_EQ(boardsHeroIds(view->shownLineup()), (std::vector<int>{1, 5}));
  LineUp saved = FmtM->getRobMine();
  // Slots count from 1 and keep their places: removing hero 2 leaves a gap at slot 2, and hero 5
  // stays in slot 3 instead of moving up.
  EXPECT_EQ(saved.slot(1).record()->HeroID, 1);
  EXPECT_TRUE(saved.slot(2).empty());
  EXPECT_EQ(saved.slot(3).record()->HeroID, 5);
  ASSERT_TRUE(view->lineupRow());
  EXPECT_EQ(view->lineupRow()->icons().size(), 2u);

  // Back from the line-up after hero 5 fell too.
  mineM->setHeroIfByID(5, boardsUnit(5, 0));
  // Changing the record alone touches just the model. This event is what makes the open view count
  // again, dropping hero 5 from the row and from the saved line-up.
  ObjNotificationM->postEvent(MINE_RESUME_COMPARE);
  EXPECT_EQ(boardsHeroIds(view->shownLineup()), (std::vector<int>{1}));
  EXPECT_TRUE(FmtM->getRobMine().slot(3).empty());
}

TEST_F(MineBoards, TheRecommendedHeroAloneWearsTheBadgeAndTakesTheLastPlace) {
  // r is the place of the recommended hero in the team, counted from 1, not a hero ID. The order
  // lists the hero IDs expected afterwards, and badged is the one ID that may carry the badge.
  struct Case {
    std::optional<int> r;
    std::vector<int> order;
    std::optional<int> badged;
  };
  // No place, 0 and a place past the end (4 in a team of three) all leave the row alone. Place 1
  // means hero 3, so 3, 4, 8 turns into 4, 8, 3 with the badge on 3; place 3 is last already and
  // only gains the badge.
  for (const Case& c :
       {Case{std::nullopt, {3, 4, 8}, std::nullopt}, Case{4, {3, 4, 8}, std::nullopt}, Case{0, {3, 4, 8}, std::nullopt},
        Case{1, {4, 8, 3}, 3}, Case{2, {3, 8, 4}, 4}, Case{3, {3, 4, 8}, 8}}) {
    SCOPED_TRACE(c.r.value_or(-1));
    climbTowerHeroIconLst::Params p;
    p.heroLst = mineUi::mineTeamView::membersOf(Json::array({boardsHero(3), boardsHero(4), boardsHero(8)}));
    p.isPlayer = true;
    auto row = climbTowerHeroIconLst::create(p);
    mineUi::mineTeamView::placeRecommended(*row, c.r);
    EXPECT_EQ(boardsIconIds(*row), c.order);
    for (size_t i = 0; i < row->iconArr.size(); ++i) {
      const auto& icon = static_cast<const priShop::heroIcon&>(*row->iconArr[i]);
      // Checked for every icon, so a second badge fails the test just as a missing one does.
      EXPECT_EQ(icon.uiMap().commended != nullptr, c.badged && icon.entry().id == c.badged);
      // The places are the row's own, slot 1 first.
      EXPECT_EQ(icon.getPosition().x, row->rowPosition(static_cast<int>(i)).x);
    }
  }
  // In the comparison view: a team without the slot's recommended hero has no badge.
  rob(nullptr, nullptr, 99);
  // The view is given the recommended hero by ID through the slot's ReHeroID, and 99 is nobody in
  // the team. The order must then stay as sent.
  auto view = mineUi::compare::create(true, host);
  EXPECT_EQ(boardsIconIds(*view->heroRow()), (std::vector<int>{3, 4, 8}));
  // With hero 3 recommended the view has to find him at place 1 by his ID and move him behind 4
  // and 8.
  rob(nullptr, nullptr, 3);
  view = mineUi::compare::create(true, host);
  EXPECT_EQ(boardsIconIds(*view->heroRow()), (std::vector<int>{4, 8, 3}));
}

TEST_F(MineBoards, ABeatenDefendersBoardOpensTheComparisonWithoutFightControlsAndWithHisKeptHp) {
  models_test::ready::readyRoster({1});
  models_test::ready::readyLineUp(FMT_ROB_MINE_INS, {readySlot(1)});
  // The helper's only hero, 5, is kept at 0 of 100, which is the health the view must show for a
  // beaten team.
  rob(Json::array({{{"PlayerID", kHelper}, {"EnemyHM", {{"EnemyNum", 1}, {"EnemyHM", {boardsUnit(5, 0)}}}}}}));
  auto p = page();
  auto board = mineUi::boardInfo::create(p.get(), 1, Json{{"PlayerID", kHelper}}, mineUi::boardInfo::kBeaten);
  p->addChild(board);
  ASSERT_EQ(board->info().size(), 1u);
  EXPECT_FALSE(board->arrowShown());
  release(*board->flag());
  const auto views = onLayer<mineUi::compare>();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_TRUE(views[0]->isDead());
  // The two positions count differently: selectedSlot() starts at 1 and getPlunderPlayerPos() at
  // 0, so the board at position 1 yields 2 and 1.
  EXPECT_EQ(mineM->selectedSlot(), 2);
  EXPECT_EQ(mineM->getPlunderPlayerPos(), 1);
  // In the view for a beaten defender these parts are not created at all, so code working on the
  // view has to expect null from the four getters.
  EXPECT_FALSE(views[0]->fightButton());
  EXPECT_FALSE(views[0]->lineupButton());
  EXPECT_FALSE(views[0]->lineupRow());
  EXPECT_FALSE(views[0]->myLayout());
  EXPECT_EQ(rowHp(*views[0]->heroRow()), (std::vector<std::pair<double, double>>{{0, 100}}));
  EXPECT_EQ(views[0]->nameLabel()->getString(), "P605");
}

TEST_F(MineBoards, AnInvitationLocksItsButtonUntilFifteenSecondsAfterTheServersTimeAlsoOnARebuiltBoard) {
  // The invitations further down are real requests to the scripted server, so the connection has
  // to stand first.
  ASSERT_NO_FATAL_FAILURE(connect());
  // A union ID is needed for the union invitation to be sent; the end of the test takes it away to
  // reach the refusal.
  UnionM->setPerIf(Json{{"UnionID", 77}});
  auto p = page(7);
  // ago is how many seconds back the invitation was sent, and cold is the number of seconds the
  // button must still be locked.
  struct Case {
    int64_t ago;
    int64_t cold;
  };
  // A time in the future (a server clock ahead) locks for the freeze at most.
  for (const Case& c : {Case{5, 10}, Case{14, 1}, Case{15, 0}, Case{20, 0}, Case{-100, 15}}) {
    SCOPED_TRACE(c.ago);
    auto board = mineUi::boardInfo::create(p.get(), 1, Json::object(), mineUi::boardInfo::kInvite);
    board->setBtnCold(mineUi::mineButton::kUnion, serverNow(-c.ago));
    // The time left is 15 less the seconds passed, held between 0 and 15. Sent 5 seconds ago
    // leaves 10, sent 20 ago leaves 0, and -100 would give 115 but is cut to 15.
    EXPECT_EQ(board->unionBtn()->coldTime(), c.cold);
    EXPECT_EQ(board->unionBtn()->isTouchEnabled(), c.cold == 0);
    EXPECT_EQ(board->unionBtn()->title()->getString(), c.cold ? std::to_string(c.cold) + "s" : getLangTxt("邀请公会"));
    // The lock belongs to one button: cooling the union button must leave the friends button
    // usable.
    EXPECT_FALSE(board->friendBtn()->isColding());
  }

  // Invited 5 s ago; 4 s later the page is rebuilt: 6 s are left, counted down.
  const int64_t invited = serverNow(-5);
  auto first = mineUi::boardInfo::create(p.get(), 1, Json::object(), mineUi::boardInfo::kInvite);
  p->addChild(first);
  first->setBtnCold(mineUi::mineButton::kUnion, invited);
  // The invitation is now 5 + 4 = 9 seconds old, so 15 - 9 = 6 seconds remain.
  runFor(4);
  EXPECT_EQ(first->unionBtn()->title()->getString(), "6s");
  first->removeFromParent();
  auto rebuilt = mineUi::boardInfo::create(p.get(), 1, Json::object(), mineUi::boardInfo::kInvite);
  p->addChild(rebuilt);
  // The new board knows nothing of the old one's countdown. Passing the same absolute time again
  // is what brings it to 6 seconds; a stored remainder would start over.
  rebuilt->setBtnCold(mineUi::mineButton::kUnion, invited);
  EXPECT_EQ(rebuilt->unionBtn()->coldTime(), 6);
  rebuilt->onInvite(mineUi::mineButton::kUnion);  // refused while cold
  rebuilt->onInvite(mineUi::mineButton::kFriends);
  // About a tenth of a second of the lock is left, and the title rounds it up to "1s", so the
  // button never shows zero while it is still locked.
  settle(5.9);
  EXPECT_EQ(rebuilt->unionBtn()->title()->getString(), "1s");
  // Takes the clock past the end of the six seconds, where the button has to become touchable and
  // get its normal title back without another call.
  settle(0.2);
  EXPECT_FALSE(rebuilt->unionBtn()->isColding());
  EXPECT_TRUE(rebuilt->unionBtn()->isTouchEnabled());
  EXPECT_EQ(rebuilt->unionBtn()->title()->getString(), getLangTxt("邀请公会"));
  rebuilt->onInvite(mineUi::mineButton::kUnion);
  // Three calls were made but two requests are expected, because the one made during the lock
  // sends nothing. The friends request (Type 2) comes first, then the union one made after the
  // lock ended (Type 1).
  ASSERT_TRUE(until([&] { return bodies("msgid_P_MINE_SH_4_FRIORUN_REQ").size() == 2; }));
  EXPECT_EQ(bodies("msgid_P_MINE_SH_4_FRIORUN_REQ"),
            (std::vector<Json>{{{"Type", 2}, {"OwnIdx", 7}}, {{"Type", 1}, {"OwnIdx", 7}}}));

  // Without a union: the toast, and nothing sent.
  UnionM->setPerIf(Json::object());
  rebuilt->onInvite(mineUi::mineButton::kUnion);
  EXPECT_EQ(models_test::ready::toastTextOn(*layer()), getLangTxt("您尚未加入任何公会，无法邀请公会成员协助"));
  // Leaves time for a request to arrive, so that the unchanged count of two really shows that
  // nothing was sent.
  settle(0.5);
  EXPECT_EQ(bodies("msgid_P_MINE_SH_4_FRIORUN_REQ").size(), 2u);
}

TEST_F(MineBoards, OneDefenceTeamReplyOpensOneDefenderViewAndAFlagGoneOpensNone) {
  ASSERT_NO_FATAL_FAILURE(connect());
  mineM->init(Json{{"PlayerID", 9001}, {"MNum", 0}, {"MLst", Json::array()}, {"Energy", 10}});
  mineM->setListenNetWork(&owner);
  // The player holds slot 0, and the other two belong to 604 and 605. The helper's slot began 3590
  // seconds ago, which leaves 10 seconds of its hour and lets the test watch the view run out.
  const Json mine{
      {"MineType", 2},
      {"TimeType", 1},
      {"MinePNum", 3},
      {"MinePLst",
       {boardsSlot(0, 9001, 7, {1}, 1, serverNow(-100)), boardsSlot(1, kDefender, 12, {3, 4}, 4, serverNow(-100)),
        boardsSlot(2, kHelper, 13, {6}, 6, serverNow(-3590))}}};
  auto p = page(7);
  auto f1 = mineUi::minePlayerInfo::create(p.get(), 1, mine["MinePLst"][1]["PlayerIf"]);
  auto f2 = mineUi::minePlayerInfo::create(p.get(), 2, mine["MinePLst"][2]["PlayerIf"]);
  for (auto& f : {f1, f2}) {
    f->setMineInfo(mine);
    p->addChild(f);
    EXPECT_FALSE(f->arrowShown());  // not the player's own
  }
  // Every tap asks the server again, but only the flag touched last keeps waiting. After two taps
  // on f1 and one on f2, three requests are out and f2 alone may open a view.
  f1->touchEvent();
  f1->touchEvent();
  f2->touchEvent();
  ASSERT_TRUE(until([&] { return bodies("msgid_P_MINE_GET_HEROFMT_REQ").size() == 3; }));
  EXPECT_EQ(bodies("msgid_P_MINE_GET_HEROFMT_REQ")[0], (Json{{"Idx", 12}, {"PlayerID", kDefender}}));
  EXPECT_EQ(bodies("msgid_P_MINE_GET_HEROFMT_REQ")[2], (Json{{"Idx", 13}, {"PlayerID", kHelper}}));
  EXPECT_FALSE(f1->waitingForTeam());
  EXPECT_TRUE(f2->waitingForTeam());

  // The reply holds a team but no player or slot, so it can only be matched through the flag that
  // is waiting. The team also differs from the one listed in the slot, which shows where the view
  // takes its heroes from.
  const std::string reply = Json{{"HeroFmt", {{"Num", 2}, {"HeroLst", {boardsHero(6), boardsHero(2)}}}}}.dump();
  peer.push("msgid_P_MINE_GET_HEROFMT_ACK", reply);
  ASSERT_TRUE(settleUntil([&] { return !onLayer<mineUi::seeInfor>().empty(); }));
  settle(0.2);
  auto views = onLayer<mineUi::seeInfor>();
  // One reply gives one view, although three requests were sent. The name checked next is that of
  // f2's player, the last one asked about.
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->headerName()->getString(), "P605");
  EXPECT_EQ(views[0]->mineLabel()->getString(), getLangTxt("声望石仓库"));
  EXPECT_EQ(views[0]->unionLabel()->getString(), "Oak");
  EXPECT_EQ(boardsIconIds(*views[0]->heroRow()), (std::vector<int>{2, 6}));  // 6 recommended, moved last
  EXPECT_EQ(views[0]->timeLabel()->getString(), boardsTime("10", "10秒"));
  // Opening the view ends the wait, which is what keeps the next reply from opening a second one.
  EXPECT_FALSE(f2->waitingForTeam());

  // A later reply opens nothing; a flag gone before its reply opens nothing.
  peer.push("msgid_P_MINE_GET_HEROFMT_ACK", reply);
  f1->touchEvent();
  f1->removeFromParent();
  // The parent's reference went with removeFromParent(), and this drops the test's own, so the
  // flag is gone while its request is still unanswered.
  f1.reset();
  peer.push("msgid_P_MINE_GET_HEROFMT_ACK", reply);
  settle(1);
  // The one view counted here is the one opened earlier for P605.
  EXPECT_EQ(onLayer<mineUi::seeInfor>().size(), 1u);

  // The viewed mining ends: the view closes and its tooltip listener goes.
  const size_t tipListeners = ObjNotificationM->listenerCount(TOWER_SHOW_EMENY_INFO);
  // The viewed slot had 10 seconds left when the view opened, so this wait carries it past its
  // end.
  settle(10);
  EXPECT_TRUE(onLayer<mineUi::seeInfor>().empty());
  // The count was taken with the view open, so exactly one listener less proves that the closed
  // view removed its own.
  EXPECT_EQ(ObjNotificationM->listenerCount(TOWER_SHOW_EMENY_INFO), tipListeners - 1);
}

TEST_F(MineBoards, TheComparisonViewCountsTheRobWindowAndClosesAtItsEndOrOnTheLaunchsClose) {
  rob();
  auto view = mineUi::compare::create(false, host);
  layer()->addChild(view, 50);
  // The window lasts 900 seconds and began 60 seconds ago. The label splits 840 into 14 minutes
  // and 0 seconds, with no leading zero in the English form.
  EXPECT_EQ(view->timeLeft(), 840);
  EXPECT_EQ(view->timeLabel()->getString(), boardsTime("14:0", "14分0秒"));
  EXPECT_EQ(view->titleLabel()->getString(),
            config().isEnglish()
                ? getLangTxt("黄金宝藏") + " detected (from " + ZoneM->getZoneName(4) + ")"
                : getLangTxt("探索到") + ZoneM->getZoneName(4) + getLangTxt("的") + getLangTxt("黄金宝藏"));
  EXPECT_EQ(view->unionLabel()->getString(), "Oak");
  EXPECT_EQ(view->powerLabel()->getString(), "5200");
  // Half a second remains. It is rounded up to "1" on the label, and the view must not close
  // early.
  runFor(839.5, 0.5);
  EXPECT_FALSE(view->isClosed());
  EXPECT_EQ(view->timeLabel()->getString(), boardsTime("1", "1秒"));
  runFor(1, 0.5);
  EXPECT_TRUE(view->isClosed());
  EXPECT_TRUE(onLayer<mineUi::compare>().empty());

  // The window is over: a new view closes at once and is not placed.
  auto p = page();
  // The model still holds the expired rob here, so the flag's tap meets a window that has already
  // ended.
  auto flag = mineUi::minePlayerInfo::create(p.get(), 0, Json{{"PlayerID", kDefender}});
  p->addChild(flag);
  flag->setIsPlunder(true);
  flag->touchEvent();
  EXPECT_TRUE(onLayer<mineUi::compare>().empty());
  // Starts a fresh window. Without it the third view would close because its time was up, and the
  // event below would prove nothing.
  rob();
  auto third = mineUi::compare::create(false, host);
  layer()->addChild(third, 50);
  ObjNotificationM->postEvent(MINE_CLOSE_FMT);
  EXPECT_TRUE(third->isClosed());
  EXPECT_TRUE(onLayer<mineUi::compare>().empty());
}

TEST_F(MineBoards, TheFightButtonOffersEnergyBelowTwoAndElseLaunchesTheRobOnTheScreen) {
  models_test::ready::readyRoster({1, 2, 5});
  models_test::ready::readyLineUp(FMT_ROB_MINE_INS, {readySlot(1), readySlot(2), readySlot(5)});
  struct Case {
    int64_t energy;
    bool offered;
    int64_t after;
  };
  // A rob costs 2 energy: 2 goes down to 0 and 7 to 5. With 0 or 1 the purchase is offered
  // instead, and the energy is left as it was.
  for (const Case& c : {Case{0, true, 0}, Case{1, true, 1}, Case{2, false, 0}, Case{7, false, 5}}) {
    SCOPED_TRACE(c.energy);
    // Each case begins with a new block, and the energy is set after it because the block itself
    // carries 10.
    rob();
    mineM->setEnergyState(c.energy, std::nullopt, std::nullopt);
    auto view = mineUi::compare::create(false, host);
    layer()->addChild(view, 50);
    view->onFight();
    // The purchase dialog is a child of the comparison view, so it is looked for there and not on
    // the layer. Only dialogs of the energy kind are counted.
    size_t offers = 0;
    for (const auto& child : view->getChildren())
      if (auto* d = dynamic_cast<mineDialogBox*>(child.get())) offers += d->kind() == mineDialogBox::kBuyEnergy;
    EXPECT_EQ(offers, c.offered ? 1u : 0u);
    EXPECT_EQ(mineM->getEnergy(), c.after);
    EXPECT_EQ(mineM->getIsPlundering(), !c.offered);
    // The launch leaves this mark set in the shared model. It is taken back so that the next case
    // doesn't start in the middle of a rob.
    mineM->setIsPlundering(false);
    view->close();
  }
}

TEST_F(MineBoards, TheOwnFlagShowsTheArrowAndEditsItsMinesDefenceAndTheFightAnimationHidesIt) {
  // The mine index 7 matches the page's own index below; that is how the tap finds which defence
  // to edit. FmtIdx counts from 0, so hero 14 with index 4 stands in slot 5 of the line-up.
  Json own{{"OwnIdx", 7},
           {"MineType", 1},
           {"TimeType", 1},
           {"MStartMT", serverNow(-60)},
           {"HeroFmt", {{"Num", 2}, {"HeroLst", {{{"HeroID", 11}, {"FmtIdx", 0}}, {{"HeroID", 14}, {"FmtIdx", 4}}}}}},
           {"LstSH4UT", 0},
           {"LstSH4FT", 0}};
  mineM->init(Json{{"PlayerID", 9001}, {"MNum", 1}, {"MLst", {own}}, {"Energy", 10}});
  auto p = page(7);
  auto mine = mineUi::minePlayerInfo::create(p.get(), 0, Json{{"PlayerID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}});
  auto other = mineUi::minePlayerInfo::create(p.get(), 1, Json{{"PlayerID", kHelper}});
  p->addChild(mine);
  p->addChild(other);
  EXPECT_TRUE(mine->isOwn());
  EXPECT_TRUE(mine->arrowShown());
  EXPECT_FALSE(other->arrowShown());
  EXPECT_EQ(mine->nameLabel()->getString(), "Aster");
  // On the own flag a tap loads the mine's defence into the model for editing, where another
  // player's flag would send a request.
  mine->touchEvent();
  EXPECT_EQ(mineM->getChangeFmtIdx(), 7);
  EXPECT_TRUE(mineM->getIsChangeFmt());
  EXPECT_EQ(mineM->getFmt(), mineM->getMineHeroFmt(7));
  EXPECT_EQ(mineM->getFmt().slot(5).record()->HeroID, 14);
  EXPECT_FALSE(mine->waitingForTeam());  // nothing asked of the server

  mine->showFigthArm(true);
  EXPECT_TRUE(mine->fightArmShown());
  EXPECT_FALSE(mine->arrowShown());
  mine->showFigthArm(false);
  EXPECT_FALSE(mine->fightArmShown());
  // The arrow does not come back when the animation ends: showFigthArm(false) hides the swords
  // only.
  EXPECT_FALSE(mine->arrowShown());
}

TEST_F(MineBoards, TheHeadsLevelIsDrawnOverTheFightsSwordsAndTheArrow) {
  // The swords and the own flag's arrow rise from the head's top, where its
  // level stands: under them the level could not be read.
  mineM->init(Json{{"PlayerID", 9001}, {"MNum", 0}, {"MLst", Json::array()}, {"Energy", 10}});
  auto p = page(7);
  auto flag = mineUi::minePlayerInfo::create(p.get(), 0, Json{{"PlayerID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}});
  p->addChild(flag);
  ASSERT_NE(flag->head(), nullptr);
  const engine::ui::Text* level = flag->head()->lvlLab();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->getString(), "20");
  ASSERT_TRUE(flag->arrowShown());
  for (bool fighting : {false, true}) {
    SCOPED_TRACE(fighting ? "fighting" : "at rest");
    flag->showFigthArm(fighting);
    // The swords are expected to exist in both passes, at rest as well, so they can be tested
    // directly whether or not they are showing.
    ASSERT_NE(flag->fightArm(), nullptr);
    EXPECT_FALSE(orv::test::drawnOverText(*flag, *level, *flag->fightArm()));
    const engine::Node* head = flag->head();
    for (const auto& c : flag->getChildren()) {
      // The head is left out because the level is part of it, and hidden parts can't cover
      // anything. Text children are skipped too; whatever else the flag shows must stay beneath
      // the number.
      if (c.get() == head || !c->isVisible() || dynamic_cast<engine::ui::Text*>(c.get())) continue;
      EXPECT_FALSE(orv::test::drawnOverText(*flag, *level, *c)) << c->getName() << " " << c->typeName();
    }
  }
}

TEST_F(MineBoards, AFlagsNameStandsInsideTheFlagsBoxInBothLanguages) {
  // Drawn with the shipped font and shadow, the name over the flag keeps to
  // the flag's box, its tops and its descenders: the box is what a finger
  // on the name reaches and what the board's neighbours stand clear of.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  mineM->init(Json{{"PlayerID", 9001}, {"MNum", 0}, {"MLst", Json::array()}, {"Energy", 10}});
  orv::test::inEachLanguage([&](const std::string& language) {
    // Two Chinese names and a Latin one whose "p" reaches below the line, so that both the upper
    // and the lower edge of the box are put to the test.
    for (const char* name : {"黑貂", "杜松", "Juniper"}) {
      for (int pos : {0, 1}) {
        SCOPED_TRACE(language + " " + name + " slot " + std::to_string(pos));
        auto p = page(7);
        auto flag = mineUi::minePlayerInfo::create(p.get(), pos, Json{{"PlayerID", kHelper}, {"Nickname", name}, {"Lvl", 20}});
        p->addChild(flag);
        // Runs a single short frame, records what is drawn in it, and keeps only the part that
        // comes from the name label.
        const auto inks =
            orv::test::inksUnder(orv::test::drawnInks([&] { runFor(1.0 / 32); }), *flag->nameLabel());
        // The name must be drawn as one piece; the checks below look at the first entry only and
        // would miss a second.
        ASSERT_EQ(inks.size(), 1u);
        const engine::Rect box = orv::test::worldBox(*flag);
        EXPECT_GE(inks[0].ink.minY(), box.minY()) << inks[0].line;
        EXPECT_LE(inks[0].ink.maxY(), box.maxY()) << inks[0].line << " over the box's top " << box.maxY();
        EXPECT_GE(inks[0].ink.minX(), box.minX()) << inks[0].line;
        EXPECT_LE(inks[0].ink.maxX(), box.maxX()) << inks[0].line;
        // The page is taken down in each pass, so the next frame recorded holds just one flag.
        p->removeFromParent();
      }
    }
  });
}

TEST_F(MineBoards, BoardsOfTheOtherKindsTellOrChooseTheirSlot) {
  rob();
  auto p = page(21);
  auto waiting = mineUi::boardInfo::create(p.get(), 2, Json::object(), mineUi::boardInfo::kWaiting);
  p->addChild(waiting);
  release(*waiting->flag());
  EXPECT_EQ(models_test::ready::toastTextOn(*layer()), getLangTxt("该位置等待其他朋友的协助"));

  // A free slot: the model's slot choice and the offer of that slot.
  const Json mine{{"MineType", 1},
                  {"TimeType", 1},
                  {"MinePNum", 3},
                  {"MinePLst",
                   {boardsSlot(0, kDefender, 21, {3}, 3, serverNow(-600)), boardsSlot(1, 0, 0, {}, 7, 0),
                    boardsSlot(2, 0, 0, {}, 9, 0)}}};
  // The board stands at slot 2 but is given the player of slot 0, since the one to be helped is
  // the mine's owner and the slot itself is empty.
  auto join = mineUi::boardInfo::create(p.get(), 2, mine["MinePLst"][0]["PlayerIf"], mineUi::boardInfo::kJoin);
  join->setMineInfo(mine);
  p->addChild(join);
  EXPECT_TRUE(join->arrowShown());
  // Set beforehand so that the tap has something to undo: choosing a slot to help has to end the
  // editing of an own defence.
  mineM->setIsChangeFmt(true);
  release(*join->flag());
  // Owner, mine index and slot. The slot counts from 0 here but from 1 in selectedSlot(), hence 2
  // and 3 for the same board.
  EXPECT_EQ(mineM->getAssistInfo(), (MineModel::AssistInfo{kDefender, 21, 2}));
  EXPECT_TRUE(mineM->getIsMineAssist());
  EXPECT_FALSE(mineM->getIsChangeFmt());
  EXPECT_EQ(mineM->selectedSlot(), 3);
  // The offer's hero is the ReHeroID of the free slot, 9. As the page gives no end, the time is
  // worked out from the owner's start plus 3600 seconds.
  EXPECT_EQ(join->joinOffer(), (Json{{"mid", 9}, {"AddValue", 12}, {"time", serverNow(-600) + 3600}}));
  // Once the page reports an end of its own, that takes the place of the calculated one.
  p->end = serverNow(77);
  EXPECT_EQ(join->joinOffer()["time"], serverNow(77));
}

TEST_F(MineBoards, AFreeSlotsBoardOnTheAssistScreenOpensItsOffersPanelWithThatSlotsOffer) {
  const Json mine{{"MineType", 1},
                  {"TimeType", 1},
                  {"MinePNum", 3},
                  {"MinePLst",
                   {boardsSlot(0, kDefender, 21, {3}, 3, serverNow(-600)), boardsSlot(1, 0, 0, {}, 7, 0),
                    boardsSlot(2, 0, 0, {}, 9, 0)}}};
  auto ui = mineUi::UIAssistMineController::open(mine);
  ASSERT_TRUE(ui);
  auto* assist = dynamic_cast<mineUi::UIAssistMineController*>(ui->getControler());
  ASSERT_TRUE(assist && assist->heroPanel());
  EXPECT_FALSE(assist->heroPanel()->shown());
  auto p = engine::make<BoardsTestPage>();
  p->own = 21;
  // The page goes under the assist screen's own widget and not under the fixture's host, so the
  // tap on the board is handled within the screen whose panel is checked.
  ui->getWidget()->addChild(p, 1);
  auto join = mineUi::boardInfo::create(p.get(), 1, mine["MinePLst"][0]["PlayerIf"], mineUi::boardInfo::kJoin);
  join->setMineInfo(mine);
  p->addChild(join);
  release(*join->flag());
  EXPECT_TRUE(assist->heroPanel()->shown());
  EXPECT_EQ(assist->heroPanel()->items().size(), 1u);
  EXPECT_EQ(mineM->getAssistInfo(), (MineModel::AssistInfo{kDefender, 21, 1}));
  // This screen was opened by the test itself, so the test also destroys it, by the name it was
  // registered under.
  ScenesM->destroyCCSUI(ui->getRealName());
}

}  // namespace
}  // namespace orv::app::mine_boards_test
