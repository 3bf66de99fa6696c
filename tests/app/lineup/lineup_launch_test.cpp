// The fight launch from a saved line-up, mode by mode, over a scripted game
// server: the stage launch (its refusals, the hired hero it carries, the
// reply that starts the battle and closes the caller), the continuations
// the callers hand in, the shop's guard fight, the climb tower's hire and
// its reply with the tower's health records, and the loading layers of the
// server-run fights with their refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/instance/InsM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/mine/MineM.h"
#include "app/models/union/UnionM.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/battlePrepare/modeLoadings.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/costDialongBox/insCostVit.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/escort/escortLoading.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "app/uitab/mine/MineRobPvpLoading.h"
#include "app/uitab/mine/mineDialogBox.h"
#include "app/uitab/privateShop/priShopLoading.h"
#include "app/uitab/vip/costNotEnough.h"
#include "support/CampaignProgress.h"
#include "support/LogCapture.h"

namespace orv::app::lineup_launch_test {
namespace {

using Json = nlohmann::json;
using models_test::ready::readySlot;
using models_test::ready::toastTextOn;

constexpr int64_t kMe = 9001;  // the mail fixture's player, at level 20
constexpr int64_t kLender = 7001;
// Lies outside the own roster of heroes 1 to 5 that the fixture sets up, so an entry with hero 9
// can only stem from the lender's hire.
constexpr int kHired = 9;
constexpr const char* kInstpReq = "msgid_P_INSTP_REQ";
constexpr const char* kInstpAck = "msgid_P_INSTP_ACK";
constexpr const char* kTowerReq = "msgid_P_TOWERCHLG_REQ";
constexpr const char* kTowerAck = "msgid_P_TOWERCHLG_ACK";
constexpr const char* kPvpReq = "msgid_P_PVPB_REQ";
// A battle's instance before any battle of a case.
const battle::InsKey kNoBattle{-1, -1};

// A controller with nothing of its own. The cases only need its layer, on which toasts, dialogs
// and loadings land, and its lifetime, which a launch may end.
class LaunchHost : public UIController {
 public:
  const char* className() const override { return "LaunchHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// Joins the label pieces of a dialog's text in their stored order and skips pieces that are not
// labels. A case can then search for a number or phrase without knowing how the text was split.
std::string shownText(const baseDB& db) {
  std::string s;
  for (const auto& placed : db.text().childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) s += piece->getString();
  return s;
}

// Looks at direct children only, in their order, and gives null when none has the type. The
// pointer owns nothing, so it must not be used after the layer drops that child.
template <class T>
T* firstOn(engine::Node& layer) {
  for (const auto& c : layer.getChildren())
    if (auto* d = dynamic_cast<T*>(c.get())) return d;
  return nullptr;
}

// Shared ground for the cases: a host screen, an event recorder, five own heroes and a battle key
// reset to a sentinel. A case saves a line-up, calls numWaring() on a launcher, and reads the
// outcome from the battle parameters, the recorded posts, the request bodies and the layer's
// children.
class LineupLaunch : public models_test::ScreenFixture {
 protected:
  LineupLaunch() {
    // The layout has to exist before addCCSUI is given its path just below; later cases open
    // further screens from the same file.
    files.write("res/uitab/test/host.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<LaunchHost>(), "res/uitab/test/host.json", "launchHost");
    ::orv::app::models_test::ModelsFixture::record(
        {WORLD_BOSS_BATTLE, PRIVATE_CLOSE_FMT_INFO, TOWER_STARTBATTLE, MINE_ENERGY_UPDATE, SOUND_EFF});
    models_test::ready::readyRoster({1, 2, 3, 4, 5});
    // Enough stamina for the stage launches below; the refusal case sets it to 0 itself.
    Player->setVit(40);
    // fought() compares against this sentinel, so a case that launches more than once has to set
    // it again or it would see the earlier battle.
    BattleM->params.insID = kNoBattle;
  }
  // The line-up of one formation type with these heroes in slots 1, 2 ...
  static void saved(int fmtType, std::vector<Json> slots) {
    models_test::ready::readyLineUp(fmtType, std::move(slots));
  }
  // Builds a launcher for one mode. The mode always overwrites p.fmtTyp, while the host is used
  // only when no live caller was given. The link to the caller is weak, so a case must hold its
  // own screen. Most cases drop the returned launcher right after numWaring(), long before the
  // reply comes, so the launch has to finish without their keeping it.
  std::shared_ptr<outSideLineup> launcher(int mode, OutSideLineupParams p = {}) {
    if (p.uiC.expired()) p.uiC = host;
    p.fmtTyp = mode;
    return outSideLineup::create(std::move(p));
  }
  // Counts over everything recorded so far, not since the last launch, which is why looping cases
  // take the difference to an earlier count.
  size_t count(std::string_view name) const {
    size_t n = 0;
    for (const auto& e : posted) n += e.name == name;
    return n;
  }
  // The payload of the last post of that event.
  Json lastPayload(std::string_view name) const {
    // Searches from the newest post backwards. With no such post the result is a null Json, on
    // which value() would throw, so callers check the count first.
    for (auto it = posted.rbegin(); it != posted.rend(); ++it)
      if (it->name == name) return it->payload;
    return nullptr;
  }
  // True once a launch has written a battle key other than the sentinel. It stays true until a
  // case resets the key.
  bool fought() const { return !(BattleM->params.insID == kNoBattle); }
  engine::Node& layer() { return *host->getLayer(); }
  // Gives late requests and replies several turns to come through. It stands before checks that
  // nothing happened, where until() would have no condition to wait for.
  void pumpReplies() {
    for (int i = 0; i < 5; ++i) pump();
  }
  // Confirms, then runs on for 0.4 seconds so that the effects of the tap are in place before the
  // caller checks them.
  void tapOk(ConfirmDB& db) {
    tapNode(*(db.sBtn()));
    runFor(0.4);
  }
  void tapCancel(ConfirmDB& db) {
    tapNode(*(db.cBtn()));
    runFor(0.4);
  }

  // The shared pointer that keeps the default caller reachable, since the launch parameters only
  // refer to it weakly.
  UIControlPtr host;
};

// ---- the stage launch ----

TEST_F(LineupLaunch, AFullLineUpStartsAtOnceAndTheBattleClosesTheCallerAloneOrItsWholeLayer) {
  connect();
  saved(FMT_NORMAL_INS, {readySlot(1), readySlot(2), readySlot(3), readySlot(4)});
  InsM->setInstp(1, 0);
  // The order matters: the pass that closes the whole layer takes the host away with it, and
  // nothing can be launched from the host afterwards.
  for (const bool onlyThis : {true, false}) {
    SCOPED_TRACE(onlyThis ? "rmCCSself" : "the whole layer");
    BattleM->params.insID = kNoBattle;
    // The caller is opened beneath the host, by the host's real name. This makes the two ways of
    // closing distinguishable: one removes only the caller, the other the host as well.
    auto caller = ScenesM->addCCSUI(std::make_shared<LaunchHost>(), "res/uitab/test/host.json", "launchCaller",
                                    ScenesM->getCCSUI(host->getRealName()));
    ASSERT_TRUE(caller);
    // Scripted before the launch, because the request goes out from within it. The drop list under
    // EIData has to arrive unchanged in encItemData.
    peer.answer(kInstpReq, kInstpAck, R"({"ErrCode":0,"EIData":[{"ID":1}]})");
    int called = 0;
    OutSideLineupParams p;
    p.uiC = caller;
    p.rmCCSself = onlyThis;
    p.netCallBack = [&called] { ++called; };
    // True tells that the line-up check passed, not that a fight began; the battle itself waits
    // for the server's reply.
    EXPECT_EQ(launcher(LINEUP_TYPE_INS, std::move(p))->numWaring(), std::optional<bool>(true));
    ASSERT_TRUE(until([&] { return fought(); }));
    EXPECT_EQ(BattleM->params.insID, (battle::InsKey{1, 0}));
    EXPECT_EQ(BattleM->params.encItemData, Json::parse(R"([{"ID":1}])"));
    // The caller's own continuation runs exactly once per launch, in addition to the battle start
    // and not instead of it.
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(ScenesM->realNamesOf("launchCaller").empty());
    EXPECT_EQ(ScenesM->realNamesOf("launchHost").empty(), !onlyThis);
    if (!onlyThis) break;
  }
}

TEST_F(LineupLaunch, TheStageRequestCarriesTheHireJustConfirmedOnceAndAReplyWithoutDropsStillFights) {
  connect();
  saved(FMT_NORMAL_INS, {readySlot(1), readySlot(2), readySlot(3), readySlot(4)});
  InsM->setInstp(1, 0);
  peer.answer(kInstpReq, kInstpAck, R"({"ErrCode":0})");
  // Stands for a hire confirmed a moment ago: hero 9 of player 7001. The launch consumes it, so it
  // must be gone after the first fight.
  FmtM->setCurFmtMcry(std::vector<SlotRecord>{{kLender, kHired}});
  launcher(LINEUP_TYPE_INS)->numWaring();
  ASSERT_TRUE(until([&] { return fought(); }));
  // Either a null or an empty value is accepted for a reply without EIData; what counts is that
  // the fight started all the same.
  EXPECT_TRUE(BattleM->params.encItemData.is_null() || BattleM->params.encItemData.empty());
  EXPECT_EQ(FmtM->getCurFmtMcry(), std::nullopt);
  launcher(LINEUP_TYPE_INS)->numWaring();
  // The battle key still holds the first fight, so fought() would be true at once. Waiting for the
  // second request is what shows that the second launch got through.
  ASSERT_TRUE(until([&] { return bodies(kInstpReq).size() == 2; }));
  EXPECT_EQ(bodies(kInstpReq)[0]["McryIf"], (Json{{"HirePID", kLender}, {"HeroID", kHired}}));
  // Without a hire the block is still sent, with both ids 0, rather than left out.
  EXPECT_EQ(bodies(kInstpReq)[1]["McryIf"], (Json{{"HirePID", 0}, {"HeroID", 0}}));
}

TEST_F(LineupLaunch, AnEliteStageWithoutTriesAndTooLittleStaminaSendNothing) {
  connect();
  saved(FMT_NORMAL_INS, {readySlot(1), readySlot(2), readySlot(3), readySlot(4)});
  // Records HERO_INS_MAX_COUNT plays of this elite stage, which leaves no try for the launch
  // below.
  orv::test::winStage(ELITE_BASE_ID + 1, 0, 3, HERO_INS_MAX_COUNT);
  InsM->setInstp(ELITE_BASE_ID + 1, 0);
  // Still true although the stage is refused: the refusal comes after the line-up check and shows
  // only as a toast.
  EXPECT_EQ(launcher(LINEUP_TYPE_INS)->numWaring(), std::optional<bool>(true));
  runFor(0.2);
  EXPECT_EQ(toastTextOn(layer()), getLangTxt("挑战次数已达上限"));

  // An ordinary stage now, so that the used-up elite tries no longer stand in the way and the
  // stamina check alone decides.
  InsM->setInstp(1, 0);
  Player->setVit(0);
  launcher(LINEUP_TYPE_INS)->numWaring();
  runFor(0.2);
  auto* d = firstOn<insCostVit>(layer());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->kind(), insCostVit::kBattle);
  pumpReplies();
  // Checked once at the end, so it covers both refusals: neither the toast nor the stamina dialog
  // may have let a request out.
  EXPECT_TRUE(bodies(kInstpReq).empty());
}

// ---- the continuations and the modes without a launch ----

TEST_F(LineupLaunch, EachModeRunsItsOwnFightStart) {
  // The with... fields say which continuations are handed in, the last four numbers how often each
  // ran and how many world boss events were posted.
  struct Case {
    const char* label;
    int mode, fmtType;
    bool withRun, withSure, withEscort;
    std::optional<int> escortTyp;
    int runs, sures, escorts, bossPosts;
  };
  // Most rows hand in all three continuations, to show that a mode picks its own and leaves the
  // rest alone. The ladder row, for example, expects 0 runs, 1 sure and 0 escorts. Rows without
  // the matching continuation, or without an escort kind, expect zeros: the launch then does
  // nothing and does not fail.
  const Case cases[] = {
      {"arena defence", LINEUP_TYPE_WAR, FMT_ARENA_DES_INS, true, true, true, std::nullopt, 1, 0, 0, 0},
      {"arena defence, no continuation", LINEUP_TYPE_WAR, FMT_ARENA_DES_INS, false, true, true, std::nullopt, 0, 0, 0,
       0},
      {"ladder", LINEUP_TYPE_WALF, FMT_LADDER_INS, true, true, true, std::nullopt, 0, 1, 0, 0},
      {"ladder, no continuation", LINEUP_TYPE_WALF, FMT_LADDER_INS, true, false, true, std::nullopt, 0, 0, 0, 0},
      {"own escort", LINEUP_TYPE_ESCORT, FMT_ESCORT_INS, true, true, true, ESCORT_TYP_MYSELF, 0, 0, 1, 0},
      {"escort without a kind", LINEUP_TYPE_ESCORT, FMT_ESCORT_INS, true, true, true, std::nullopt, 0, 0, 0, 0},
      {"world boss", FMT_WORLDBOSS_CHLG_INS, FMT_WORLDBOSS_CHLG_INS, true, true, true, std::nullopt, 0, 0, 0, 1},
      {"friend sparring", LINEUP_TYPE_FRIENDPK, luaDefine::FMT_FRIEND_CHLG_INS, true, true, true, std::nullopt, 0, 0,
       0, 0},
      {"arena attack", FMT_ARENA_CHLG_INS, FMT_ARENA_CHLG_INS, true, true, true, std::nullopt, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    saved(c.fmtType, {readySlot(1), readySlot(2), readySlot(3), readySlot(4), readySlot(5)});
    int runs = 0, sures = 0, escorts = 0;
    OutSideLineupParams p;
    if (c.withRun) p.runEvent = [&runs] { ++runs; };
    if (c.withSure) p.sureEvent = [&sures] { ++sures; };
    if (c.withEscort) p.escortEvent = [&escorts] { ++escorts; };
    p.escortTyp = c.escortTyp;
    // Taken anew for each row because the recorder keeps the posts of the earlier rows.
    const size_t bossBefore = count(WORLD_BOSS_BATTLE);
    EXPECT_EQ(launcher(c.mode, std::move(p))->numWaring(), std::optional<bool>(true));
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(sures, c.sures);
    EXPECT_EQ(escorts, c.escorts);
    EXPECT_EQ(count(WORLD_BOSS_BATTLE) - bossBefore, static_cast<size_t>(c.bossPosts));
    EXPECT_FALSE(fought());
  }
}

// ---- the mystery shop ----

TEST_F(LineupLaunch, TheShopAttackSkipsTheChecksAndFightsTheMonstersUnlessAPlayerGuards) {
  connect();
  saved(FMT_MSHOP_INS, {readySlot(1)});  // one of five: never tested
  // BtType chooses the opponent: 0 leads to the shop's monsters, and 1, further down, to the
  // guarding player.
  priShopM->setFigthData(Json{{"ExType", 0}, {"BtType", 0}});
  // No value at all, unlike the true of the other modes, because the line-up was not checked. One
  // hero out of five is therefore enough here.
  EXPECT_EQ(launcher(LINEUP_TYPE_SHOPA)->numWaring(), std::nullopt);
  ASSERT_TRUE(fought());
  // The monster fight starts locally within the call, so no reply has to be awaited before this
  // check.
  EXPECT_EQ(BattleM->params.insID, (battle::InsKey{MSHOP_MONSTER_ID, 0}));
  EXPECT_EQ(BattleM->params.PvpType, 0);
  EXPECT_EQ(count(PRIVATE_CLOSE_FMT_INFO), 1u);
  EXPECT_EQ(firstOn<LineupDB>(layer()), nullptr);

  // A guarding player: the versus loading with the guard's heroes.
  BattleM->params.insID = kNoBattle;
  GdPlayerIf guard;
  guard.PublicIf.GdPID = 4242;
  guard.BaseIf.MID = 12;
  guard.BaseIf.Nickname = "Rook";
  GuardHero g;
  g.HeroID = 3;
  g.FmtIdx = 2;
  g.Lvl = 30;
  g.Color = 4;
  g.Star = 5;
  guard.PublicIf.HeroLst = {g};
  // The guard must be in the model before the launch, since the loading layer takes its name, id
  // and heroes from there.
  priShopM->player = std::make_unique<gdPlayer>(guard);
  priShopM->setFigthData(Json{{"ExType", 0}, {"BtType", 1}});
  launcher(LINEUP_TYPE_SHOPA)->numWaring();
  auto* loading = firstOn<priShop::priShopLoading>(layer());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getLocalZOrder(), outSideLineup::kLoadingZ);
  EXPECT_EQ(loading->data().tagerData.id, 4242);
  EXPECT_EQ(loading->data().tagerData.nickname, "Rook");
  EXPECT_EQ(loading->data().tagerData.mid, 12);
  // The hero's values arrive as id, level, color and star: 3, 30, 4, 5. The formation index 2 is
  // not carried over.
  EXPECT_EQ(loading->data().tagerHeroLst, (std::vector<PvpLoadingHero>{{3, 30, 4, 5}}));
  EXPECT_FALSE(fought());
  // The total over both launches, one post each; the versus loading closes the line-up screen just
  // as the monster fight does.
  EXPECT_EQ(count(PRIVATE_CLOSE_FMT_INFO), 2u);
  // The loading waits kStartDelay before it asks for the fight, so the clock has to run slightly
  // beyond it.
  runFor(priShop::priShopLoading::kStartDelay + 0.1);
  ASSERT_TRUE(until([&] { return !bodies(kPvpReq).empty(); }));
  EXPECT_EQ(bodies(kPvpReq)[0]["PvpType"], EPVP_Mshop);
}

// ---- the climb tower ----

class TowerLaunch : public LineupLaunch {
 protected:
  // Sets up a run in progress in which the hired hero already stands in the formation. Whether a
  // launch asks for the hire then depends on the flag each case sets with setMcryFlag.
  TowerLaunch() {
    // Four own heroes and a hired one the union lists: full at any size.
    UnionM->setAllMcryIf(Json::array({{{"PlayerID", kLender},
                                       {"Nickname", "Lark"},
                                       {"HeroID", kHired},
                                       {"Lvl", 20},
                                       {"Color", 20},
                                       {"Star", 3},
                                       {"Power", 301}}}));
    saved(FMT_CLIMB_INS, {readySlot(1), readySlot(2), readySlot(3), readySlot(4), readySlot(kHired, kLender)});
    // Floor 3 with ordinary guards chosen, 90 seconds already fought there.
    ClimbTowerM->init(Json{{"LstChlgLyr", 3}, {"LstLyrStat", 3}, {"SelSANum", 1}, {"SelSA", {kArea}}, {"BtTime", 90}});
    // An owner in the last field marks a hired hero's health entry; own heroes carry none.
    ClimbTowerM->setHeroIf({{1, 80, 10, 100.0, std::nullopt}, {kHired, 5, 5, 100.0, kLender}});
  }
  // The hired hero's record as the union answers it.
  void lend(double power) {
    // Answers with a record of the given power for the lender and with an error for any other
    // owner. A case that never calls lend() has no record to offer, which is how the failed lookup
    // is produced.
    UnionM->network().setMercenaryInfoSource([power](int64_t owner, int hero) {
      Json block = models_test::ready::readyHero(hero);
      block["Power"] = power;
      return owner == kLender ? Json{{"ErrCode", 0}, {"HeroIf", block}} : Json{{"ErrCode", 1}};
    });
  }
  // The same number appears in three places: the chosen area of the run, SAType in the request,
  // and the second half of the battle key.
  static constexpr int kArea = 10;
  // A complete reply. Its values differ from those in the run's setup, so a check can tell which
  // of the two was used, and one case removes a field from it.
  static Json towerReply() {
    return {{"ErrCode", 0}, {"CurCoin", 640}, {"LstChlgLyr", 4}, {"LstLyrStat", 1}, {"SelSAType", 2}};
  }
};

TEST_F(TowerLaunch, AHiredHeroFixedForTheRunAsksNothingAndAFailedRecordEndsTheLaunchQuietly) {
  connect();
  // Flag 1 means the hire is already settled for this run, so the launch goes straight to the
  // request without a dialog.
  ClimbTowerM->setMcryFlag(1);
  EXPECT_EQ(launcher(LINEUP_TYPE_CLIMBTOWER)->numWaring(), std::optional<bool>(true));
  ASSERT_TRUE(until([&] { return bodies(kTowerReq).size() == 1; }));
  EXPECT_EQ(bodies(kTowerReq)[0], (Json{{"SAType", kArea}}));
  EXPECT_EQ(count(PRIVATE_CLOSE_FMT_INFO), 1u);
  EXPECT_EQ(firstOn<LineupUseMcryDB>(layer()), nullptr);

  // Not fixed, and the union has no record: nothing shows, nothing is sent.
  ClimbTowerM->setMcryFlag(0);
  launcher(LINEUP_TYPE_CLIMBTOWER)->numWaring();
  runFor(0.4);
  pumpReplies();
  EXPECT_EQ(firstOn<LineupUseMcryDB>(layer()), nullptr);
  // The one request is from the first launch; the second added none.
  EXPECT_EQ(bodies(kTowerReq).size(), 1u);
  EXPECT_EQ(ClimbTowerM->getMcryFlag(), 0);
}

TEST_F(TowerLaunch, TheHireIsConfirmedAtHalfThePowerRoundedUpAndCancelOrTooFewCoinsReleaseIt) {
  connect();
  // The price is half the power: 301 / 2 = 150.5, rounded up to 151. Hence 150 coins fall one
  // short and 151 just suffice.
  lend(301);  // 150.5 coins: 151
  struct Case {
    const char* label;
    int64_t coins;
    bool ok;
    bool sent, coinDialog;
  };
  for (const Case& c : {Case{"cancel", 1000, false, false, false}, Case{"one coin short", 150, true, false, true},
                        Case{"just enough", 151, true, true, false}}) {
    SCOPED_TRACE(c.label);
    // Iterates over a copy, because removing a child changes the layer's own list. The dialogs of
    // the previous case have to go, or firstOn() would find the old one first.
    const auto children = layer().getChildren();
    for (const auto& child : children)
      if (dynamic_cast<uiCDialogBox*>(child.get())) child->removeFromParent();
    Player->setCoin(c.coins);
    // Each case begins with the hire unsettled. A flag of 1 left by a confirmed case would
    // suppress the dialog.
    ClimbTowerM->setMcryFlag(0);
    FmtM->setCurFmtMcry(std::nullopt);
    const size_t sentBefore = bodies(kTowerReq).size();
    launcher(LINEUP_TYPE_CLIMBTOWER)->numWaring();
    runFor(0.4);
    auto* db = firstOn<LineupUseMcryDB>(layer());
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->getLocalZOrder(), outSideLineup::kDialogZ);
    const std::string body = shownText(*db);
    EXPECT_NE(body.find("151"), std::string::npos) << body;
    // Guards the rounding: a price rounded down would show 150.
    EXPECT_EQ(body.find("150"), std::string::npos) << body;
    EXPECT_NE(body.find(getLangTxt("您将在本秘境中雇佣 ")), std::string::npos) << body;
    // The run's hired record is made before the player decides.
    EXPECT_EQ(ClimbTowerM->getMcryFlag(), 1);
    const auto& kept = ClimbTowerM->getMcryIf();
    ASSERT_TRUE(kept && !kept->empty());
    ASSERT_TRUE(kept->front().HeroHM && kept->front().HeroIf);
    // 65535 marks a hired hero who has not fought in this run yet; the health cases below rely on
    // the same mark.
    EXPECT_EQ(kept->front().HeroHM->MP, 65535);
    EXPECT_EQ((*kept->front().HeroIf)["ID"], kHired);
    if (c.ok) tapOk(*db);
    else tapCancel(*db);
    pumpReplies();
    EXPECT_EQ(bodies(kTowerReq).size() - sentBefore, c.sent ? 1u : 0u);
    EXPECT_EQ(firstOn<costNotEnough>(layer()) != nullptr, c.coinDialog);
    // Cancelling and lacking coins both return the flag from 1 to 0, so the next launch asks
    // again. Only a launch that is really sent keeps the hire.
    EXPECT_EQ(ClimbTowerM->getMcryFlag(), c.sent ? 1 : 0);
    EXPECT_EQ(FmtM->getCurFmtMcry(),
              c.sent ? std::optional<std::vector<SlotRecord>>(std::vector<SlotRecord>{{kLender, kHired}}) : std::nullopt);
  }
}

TEST_F(TowerLaunch, TheReplyStartsTheTowerFightWithTheHiredHerosOwnHealth) {
  connect();
  ClimbTowerM->setMcryFlag(1);
  struct Case {
    const char* label;
    UnitHpMp lastHM;
    bool entryBefore;
    std::optional<double> hiredHp;  // none: no entry of the hired hero
  };
  // The last known record of the hired hero decides, not the entry in the hero list. With MP 65535
  // he has not fought, so an existing entry is dropped and the battle gets none. Otherwise his
  // entry takes the recorded health: 33 replaces the old 5, and 44 is added where no entry
  // existed.
  const Case cases[] = {
      {"not fought yet, with an entry", UnitHpMp{kHired, 0, 65535, 0.0, kLender}, true, std::nullopt},
      {"not fought yet, without one", UnitHpMp{kHired, 0, 65535, 0.0, kLender}, false, std::nullopt},
      {"fought, with an entry", UnitHpMp{kHired, 33, 7, 100.0, kLender}, true, 33},
      {"fought, without one", UnitHpMp{kHired, 44, 7, 100.0, kLender}, false, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BattleM->params.insID = kNoBattle;
    ClimbTowerM->setMcryLastHM(c.lastHM);
    std::vector<UnitHpMp> own{{1, 80, 10, 100.0, std::nullopt}};
    if (c.entryBefore) own.push_back({kHired, 5, 5, 100.0, kLender});
    ClimbTowerM->setHeroIf(std::move(own));
    peer.answer(kTowerReq, kTowerAck, towerReply().dump());
    const size_t starts = count(TOWER_STARTBATTLE);
    launcher(LINEUP_TYPE_CLIMBTOWER)->numWaring();
    ASSERT_TRUE(until([&] { return fought(); }));
    EXPECT_EQ(count(TOWER_STARTBATTLE), starts + 1);
    EXPECT_EQ(lastPayload(TOWER_STARTBATTLE).value("LstChlgLyr", 0), 4);
    EXPECT_EQ(lastPayload(TOWER_STARTBATTLE).value("SelSAType", 0), 2);
    // The purse is set to the reply's CurCoin rather than reduced by a price worked out here.
    EXPECT_EQ(Player->getCoin(), 640);
    // The key uses floor 3 from the run's setup, although the reply carries LstChlgLyr 4.
    EXPECT_EQ(BattleM->params.insID, (battle::InsKey{TOWER_INS_ID + 3, kArea}));
    // The 90 seconds already fought on this floor are carried into the battle.
    EXPECT_EQ(BattleM->params.PTime, 90);
    const auto& hp = BattleM->params.myHPMP;
    auto it = std::find_if(hp.begin(), hp.end(), [](const battle::UnitHpMp& u) { return u.Idx == kHired; });
    EXPECT_EQ(it == hp.end() ? std::nullopt : std::optional<double>(it->CurHP), c.hiredHp);
    // The own hero must keep exactly one entry, whichever way the hired hero's entry was dropped,
    // replaced or added.
    EXPECT_EQ(std::count_if(hp.begin(), hp.end(), [](const battle::UnitHpMp& u) { return u.Idx == 1; }), 1);
  }
}

TEST_F(TowerLaunch, AReplyMissingAFieldOrReachingAClosedScreenStartsNothing) {
  connect();
  ClimbTowerM->setMcryFlag(1);
  Json partial = towerReply();
  partial.erase("LstLyrStat");
  peer.answer(kTowerReq, kTowerAck, partial.dump());
  // Has to exist before the launch, or the message the wait below depends on would be missed.
  test::LogCapture logs;
  launcher(LINEUP_TYPE_CLIMBTOWER)->numWaring();
  // Waiting for the log line proves that the partial reply was really handled; otherwise the
  // checks below would pass merely because nothing had arrived yet. Either of two messages will
  // do.
  ASSERT_TRUE(until([&] { return logs.contains("LstLyrStat") || logs.contains("floor, step or area"); }));
  pumpReplies();
  EXPECT_FALSE(fought());
  EXPECT_EQ(count(TOWER_STARTBATTLE), 0u);
  // The partial reply does carry CurCoin 640, so an untouched 1000 shows that none of it was
  // applied.
  EXPECT_EQ(Player->getCoin(), 1000);

  // The caller's screen closes before the reply: the handler went with it.
  auto caller = ScenesM->addCCSUI(std::make_shared<LaunchHost>(), "res/uitab/test/host.json", "towerPanel");
  peer.answer(kTowerReq, kTowerAck, towerReply().dump());
  OutSideLineupParams p;
  p.uiC = caller;
  launcher(LINEUP_TYPE_CLIMBTOWER, std::move(p))->numWaring();
  // Closed right after the launch and before any pumping, so the reply finds no caller. The reset
  // on the next line also gives up the case's own hold on the controller.
  ScenesM->destroyCCSUI(caller->getRealName());
  caller.reset();
  // The request still goes out after the screen has closed; only the handling of its reply is
  // gone.
  ASSERT_TRUE(until([&] { return bodies(kTowerReq).size() == 2; }));
  pumpReplies();
  EXPECT_FALSE(fought());
  EXPECT_EQ(count(TOWER_STARTBATTLE), 0u);
}

// ---- the loading layers ----

class RobLaunch : public LineupLaunch {
 protected:
  // Only hero and current health vary, since the health alone decides who still defends.
  static Json defender(int hero, double hp) {
    return {{"HeroID", hero}, {"Star", 2}, {"Color", 3}, {"Lvl", 30}, {"CurHP", hp}, {"MaxHP", 100}};
  }
  // Mine times are stored without the zone offset that getTimes() includes, so it is taken off
  // here. A negative delta gives a moment in the past.
  int64_t serverNow(int64_t delta = 0) const {
    return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + delta;
  }
  // A robbery begun `ago` seconds ago against player 501, whose heroes 3
  // and 5 are beaten and 4 is not.
  void robbery(int64_t ago, int64_t energy) {
    Json position = {{"Pos", 0},
                     {"Idx", 7},
                     {"PlayerIf", {{"PlayerID", 501}, {"Nickname", "Wren"}, {"MID", 2}, {"Lvl", 30}}},
                     {"HeroFmt", {{"HeroLst", {defender(3, 0), defender(4, 60), defender(5, -1)}}}},
                     {"Power", 5000},
                     {"StartMineT", serverNow(-100)},
                     {"LstCountT", serverNow(-100)}};
    // StartBtT lies `ago` seconds back and so decides whether the robbing window is still open.
    // Energy is the other condition the launch looks at.
    mineM->init(Json{{"PlayerID", kMe},
                     {"MNum", 0},
                     {"MLst", Json::array()},
                     {"Energy", energy},
                     {"LstRefreT", serverNow()},
                     {"StartBtT", serverNow(-ago)},
                     {"EndRobTime", 0},
                     {"MineInfo",
                      {{"MineType", 1}, {"TimeType", 1}, {"ZoneID", 4}, {"MinePNum", 1}, {"MinePLst", {position}}}}});
    saved(FMT_ROB_MINE_INS, {readySlot(1), readySlot(2), readySlot(3), readySlot(4)});
  }
};

TEST_F(RobLaunch, AMineRobberyDropsTheBeatenDefendersAndSpendsItsEnergyAtOnce) {
  connect();
  robbery(100, 5);
  EXPECT_EQ(launcher(FMT_ROB_MINE_INS)->numWaring(), std::optional<bool>(true));
  auto* loading = firstOn<MineRobPvpLoading>(layer());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getLocalZOrder(), outSideLineup::kLoadingZ);
  EXPECT_EQ(loading->data().tagerData.id, 501);
  EXPECT_EQ(loading->data().tagerData.nickname, "Wren");
  EXPECT_EQ(loading->data().loadingID, 501);
  // Of the three defenders only hero 4 with 60 health remains. Health 0 and -1 both count as
  // beaten, so the test has to be for more than zero.
  EXPECT_EQ(loading->data().tagerHeroLst, (std::vector<PvpLoadingHero>{{4, 30, 3, 2}}));
  // The beaten ones are gone from the mine model too, not just from the loading's copy.
  EXPECT_EQ((*mineM->getPlayerFmt())["HeroLst"].size(), 1u);
  ASSERT_TRUE(loading->data().mine);
  EXPECT_EQ(loading->data().mine->mineIdx, 7);
  // 5 - 2 = 3, already spent when the loading appears and without waiting for a reply; the line
  // below pins the 2.
  EXPECT_EQ(mineM->getEnergy(), 5 - props::minebaseprop().getProp().DecEnergyPerRob);
  EXPECT_EQ(props::minebaseprop().getProp().DecEnergyPerRob, 2);
  EXPECT_EQ(count(MINE_ENERGY_UPDATE), 1u);
  EXPECT_TRUE(mineM->getIsPlundering());
  ASSERT_TRUE(until([&] { return !bodies(kPvpReq).empty(); }));
  EXPECT_EQ(bodies(kPvpReq)[0]["PvpType"], EPVP_MineRob);
  EXPECT_EQ(bodies(kPvpReq)[0]["EnemyID"], 501);
}

TEST_F(RobLaunch, ShortEnergyOffersThePurchaseAndAClosedWindowSaysSoBothSendingNothing) {
  connect();
  const int keep = props::minebaseprop().getProp().RobKeepTime;
  struct Case {
    const char* label;
    int64_t ago, energy;
    bool dialog;
    std::optional<std::string> toast;
  };
  // Each row breaks one condition only. Energy 1 is below the price of 2 while the window is open,
  // and 5 is plenty while the window has closed. Exactly RobKeepTime seconds after the start
  // counts as over, so the limit itself is outside the window.
  const Case cases[] = {
      {"one energy short", 100, 1, true, std::nullopt},
      {"the window's last second", keep, 5, false, getLangTxt("掠夺时间已经结束") + "!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    robbery(c.ago, c.energy);
    launcher(FMT_ROB_MINE_INS)->numWaring();
    runFor(0.2);
    auto* d = firstOn<mineDialogBox>(layer());
    EXPECT_EQ(d != nullptr, c.dialog);
    if (d) {
      EXPECT_EQ(d->kind(), mineDialogBox::kBuyEnergy);
      EXPECT_EQ(d->getLocalZOrder(), outSideLineup::kDialogZ);
      // Removed so that the next row, which expects no dialog, does not find this one.
      d->removeFromParent();
    }
    if (c.toast) {
      EXPECT_EQ(toastTextOn(layer()), c.toast);
    }
    EXPECT_EQ(firstOn<MineRobPvpLoading>(layer()), nullptr);
    // A refusal must leave the model as it was: no energy spent and no robbery marked as running.
    EXPECT_EQ(mineM->getEnergy(), c.energy);
    EXPECT_FALSE(mineM->getIsPlundering());
  }
  pumpReplies();
  EXPECT_TRUE(bodies(kPvpReq).empty());
  // The dialog only offers the purchase; opening it must not buy anything.
  EXPECT_TRUE(bodies("msgid_P_BUY_ENERGY_REQ").empty());
}

TEST_F(LineupLaunch, AnEscortRobberyLoadsOnTheEscortScreenWithTheTarget) {
  connect();
  saved(luaDefine::FMT_ESCORT_CHLG_INS, {readySlot(1), readySlot(2), readySlot(3), readySlot(4), readySlot(5)});
  auto escortScreen = ScenesM->addCCSUI(std::make_shared<LaunchHost>(), "res/uitab/test/host.json", "escortScreen");
  OutSideLineupParams p;
  // limitData names its own screen, while the launcher's caller falls back to the host. The two
  // differ on purpose here, to show which one receives the loading.
  p.limitData.uiC = escortScreen;
  p.limitData.fmtTyp = luaDefine::FMT_ESCORT_CHLG_INS;
  p.limitData.escortTyp = ESCORT_TYP_OTHER;
  p.limitData.enemyData = LineupTarget{777, 31, "Finch", "Elm", {{6, 40, 5, 3}}};
  launcher(luaDefine::FMT_ESCORT_CHLG_INS, std::move(p))->numWaring();
  EXPECT_EQ(firstOn<escortUi::escortLoading>(layer()), nullptr);
  auto* loading = firstOn<escortUi::escortLoading>(*escortScreen->getLayer());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getLocalZOrder(), outSideLineup::kLoadingZ);
  EXPECT_EQ(loading->data().tagerData.nickname, "Finch");
  // The target carries "Elm", yet the loading's guild name is expected to stay empty.
  EXPECT_EQ(loading->data().tagerData.guildName, "");
  EXPECT_EQ(loading->data().loadingID, 777);
  EXPECT_EQ(loading->data().tagerHeroLst, (std::vector<PvpLoadingHero>{{6, 40, 5, 3}}));
  ASSERT_TRUE(until([&] { return !bodies(kPvpReq).empty(); }));
  // The whole body is compared, so an additional field in the request would fail here.
  EXPECT_EQ(bodies(kPvpReq)[0], (Json{{"PvpType", EPVP_Escort}, {"EnemyID", 777}}));
}

}  // namespace
}  // namespace orv::app::lineup_launch_test
