// The line-up save: the 1501 request, the hire confirmation, the reply and what follows it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/LineUpEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/lineup/LineupHost.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/mine/MineM.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/costDialongBox/lineup/LineupDBs.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/vip/costNotEnough.h"
#include "support/LogCapture.h"

namespace orv::app::lineup_save_test {
namespace {

using Json = nlohmann::json;
using models_test::ready::nineSlots;
using models_test::ready::readySlot;

constexpr int64_t kMe = 9001;  // the mail fixture's player, 1000 coins
// Differs from kMe, and the owner id in a slot is what sets a hired hero apart from the player's
// own.
constexpr int64_t kLender = 7001;
constexpr int kHired = 9;

using lineup_support::findIn;
using lineup_support::LineupHost;

// A dialog body's text, its pieces joined.
std::string bodyText(const CustomListLabel& text) {
  // A body mixes labels with other nodes. The cast gives null for anything that is no BaseLabel,
  // so those pieces add nothing to the text.
  std::string s;
  for (const auto& placed : text.childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) s += piece->getString();
  return s;
}

FmtSlot own(int hero) { return SlotRecord{kMe, hero}; }
// Owner and hero match the record that mercenary() gives the union. Change one without the other
// and the slot names a hero nobody has posted.
FmtSlot hired(int hero = kHired) { return SlotRecord{kLender, hero}; }

// Keys are slot numbers counted from 1: {2, own(1)} puts hero 1 in the second of the nine entries
// of a save request. Slots not named stay as a default LineUp has them.
LineUp lineUp(std::initializer_list<std::pair<int, FmtSlot>> slots) {
  LineUp l;
  for (const auto& [k, s] : slots) l.set(k, s);
  return l;
}

// Gives each test an open host screen, a roster of heroes 1, 2, 4 and 5, one hired hero on offer
// and a record of the posted events. A test scripts the server's answer, sets the stored
// formations, builds a model on the current host, edits its line-up and leaves by a button.
class LineupSave : public models_test::ScreenFixture {
 protected:
  LineupSave() {
    // The screen's file has to exist before openHost() loads it.
    files.write("res/uitab/test/host.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    openHost();
    LINEUP_DEF.install(&def);
    models_test::ready::readyRoster({1, 2, 4, 5});
    // A power with a fraction, so that the rounding shows in the request's total.
    mercenary(1234.5);
    // The follow-up events the tests look for in posted and postedNames().
    record({LINEUP_WARING_STR, INSTANCE_DISTORY_UI, PRIVATE_SHOP_SET_FMT, inSideLineup::kArenaAttackFight});
    connect();
  }
  // Runs before the member def is destroyed, so LINEUP_DEF is not left holding a pointer to a dead
  // record.
  ~LineupSave() override { LINEUP_DEF.uninstall(&def); }

  // A fresh screen (a save closes the last one).
  void openHost() {
    // Replaces host, so call it before model(), which binds the new model to whatever host is
    // current.
    host = ScenesM->addCCSUI(std::make_shared<LineupHost>(), "res/uitab/test/host.json", "lineupHost");
  }
  void mercenary(double power) {
    UnionM->setAllMcryIf(Json::array({{{"PlayerID", kLender},
                                       {"Nickname", "Lender"},
                                       {"HeroID", kHired},
                                       {"Lvl", 20},
                                       {"Color", 20},
                                       {"Star", 3},
                                       {"Power", power}}}));
  }
  // Builds the model for a mode on the current host and publishes it through def. def.FMT shares
  // ownership, so dropping the returned pointer alone does not destroy the model; assigning the
  // next one releases the last.
  std::shared_ptr<inSideLineup> model(int mode, int okKind) {
    OutSideLineupParams p;
    p.uiC = host;
    p.fmtTyp = mode;
    auto m = inSideLineup::create(std::move(p));
    m->setLineupOkBtnType(okKind);
    def.FMT = m;
    def.TYPE = mode;
    return m;
  }
  // Leaves the screen after a passed check.
  void leave(inSideLineup& m, int btn) {
    // The button goes in first because runEvent() acts on it: Back and OK differ in what is sent
    // and what follows. It stays set in the model for a later runEvent().
    m.setBtnTyp(btn);
    m.runEvent();
    pumpReplies();
  }
  // A fixed number of turns with no condition, which suits checks that nothing happened. Where a
  // reply must have arrived, the tests wait with until() instead.
  void pumpReplies() {
    for (int i = 0; i < 8; ++i) pump();
  }
  // Script the answer before the save is sent. It stays in force for later saves until another
  // call replaces it.
  void answerSave(const std::string& body) { peer.answer("msgid_P_FMT_REQ", "msgid_P_FMT_ACK", body); }
  // Looks the screen up by the current host's name, so after openHost() it speaks of the new
  // screen.
  bool open() const { return ScenesM->screenOf(host->getRealName()) != nullptr; }
  void tapButton(engine::ui::Widget* b) {
    tapNode(*b);
    runFor(1.0);
  }
  static int64_t powerOf(int hero) { return HeroM->getHeroById(hero)->getPower(); }
  engine::Node& layer() { return *host->getLayer(); }

  UIControlPtr host;
  // LINEUP_DEF is given this record's address for the whole life of the fixture.
  LineupDefRecord def;
};

// Each case puts own hero 1 in slot 2 and the hired hero in slot 4, then reads the one request
// sent. Where the hired hero is dropped, entry 4 goes out empty and its power is left out of the
// total.
TEST_F(LineupSave, TheRequestDropsTheHiredHeroOnBackKeepsItOnOkAndAlwaysInTheTower) {
  struct Case {
    const char* label;
    int mode;
    int okKind;
    int btn;
    bool keepsHired;
  };
  const Case cases[] = {
      {"campaign, back", LINEUP_TYPE_INS, OK_BTN_TYP_FIGHT, BTN_TYP_BACK, false},
      {"campaign, OK", LINEUP_TYPE_INS, OK_BTN_TYP_FIGHT, BTN_TYP_NEXT, true},
      {"tower, back", LINEUP_TYPE_CLIMBTOWER, OK_BTN_TYP_SAVE, BTN_TYP_BACK, true},
      {"tower, OK", LINEUP_TYPE_CLIMBTOWER, OK_BTN_TYP_SAVE, BTN_TYP_NEXT, true},
  };
  // The type each scripted reply names, matched to cases by position; keep the two arrays in step.
  const int type[] = {FMT_NORMAL_INS, FMT_NORMAL_INS, FMT_CLIMB_INS, FMT_CLIMB_INS};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    answerSave(Json{{"ErrCode", 0}, {"FmtType", type[i++]}}.dump());
    peer.clearFrames();
    // Both stored formations are emptied so that the line-up set below counts as changed in either
    // mode; an unchanged one would send no request.
    FmtM->setNormal(LineUp{});
    FmtM->setClimb(LineUp{});
    openHost();
    auto m = model(c.mode, c.okKind);
    m->getFmt() = lineUp({{2, own(1)}, {4, hired()}});
    m->setBtnTyp(c.btn);
    m->runEvent();
    // OK of a fighting mode confirms the hire first.
    if (auto* db = findIn<LineupUseMcryDB>(layer())) tapButton(db->sBtn());
    pumpReplies();
    ASSERT_TRUE(until([&] { return bodies("msgid_P_FMT_REQ").size() == 1; }));
    const Json req = bodies("msgid_P_FMT_REQ")[0];
    EXPECT_EQ(req["FmtType"], inSideLineup::savedFormationType(c.mode));
    const Json kept = c.keepsHired ? readySlot(kHired, kLender) : readySlot(0);
    // The list is in slot order: entry 2 is hero 1, and entry 4 is the hired hero or empty.
    EXPECT_EQ(req["HeroIf"], nineSlots({readySlot(0), readySlot(1), readySlot(0), kept}));
    const int64_t power = powerOf(1) + (c.keepsHired ? 1235 : 0);  // 1234.5 rounded up
    EXPECT_EQ(req["Power"], power);
    // Lets the reply be handled before the next case replaces the host, the model and the scripted
    // answer.
    ASSERT_TRUE(until([&] { return !m->savePending(); }));
  }
}

// Saving is skipped when the line-up equals the stored one, but the mode's next step still runs:
// the campaign posts its event and stays open, the arena attack posts and closes, the defence just
// closes.
TEST_F(LineupSave, AnUnchangedLineUpSendsNoSaveAndStillGoesOn) {
  struct Case {
    const char* label;
    int mode;
    int okKind;
    std::vector<std::string> events;
    bool staysOpen;
  };
  const Case cases[] = {
      {"campaign fights", LINEUP_TYPE_INS, OK_BTN_TYP_FIGHT, {std::string(INSTANCE_DISTORY_UI)}, true},
      {"arena attack hands over", FMT_ARENA_CHLG_INS, OK_BTN_TYP_FIGHT, {inSideLineup::kArenaAttackFight}, false},
      {"arena defence saves", LINEUP_TYPE_WAR, OK_BTN_TYP_SAVE, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Events pile up across cases, so each starts from an empty list.
    posted.clear();
    peer.clearFrames();
    openHost();
    // Stored before the model is built, since the model takes its starting line-up from the stored
    // formation; the assertion below confirms that the two agree.
    models_test::ready::readyLineUp(inSideLineup::savedFormationType(c.mode), {readySlot(0), readySlot(1)});
    auto m = model(c.mode, c.okKind);
    ASSERT_FALSE(m->changed());
    leave(*m, BTN_TYP_NEXT);
    EXPECT_TRUE(bodies("msgid_P_FMT_REQ").empty());
    EXPECT_EQ(postedNames(), c.events);
    EXPECT_EQ(open(), c.staysOpen);
  }
  // The arena screen is told how the line-up was left.
  posted.clear();
  openHost();
  FmtM->setArenaAttack(lineUp({{2, own(1)}}));
  auto m = model(FMT_ARENA_CHLG_INS, OK_BTN_TYP_FIGHT);
  leave(*m, BTN_TYP_NEXT);
  ASSERT_EQ(posted.size(), 1u);
  // A payload object without btnTyp would read as 0 here.
  EXPECT_EQ(posted[0].payload.value("btnTyp", 0), BTN_TYP_NEXT);
}

// What the model shows and whether it counts as changed are separate matters. With no attack
// stored, the defence of heroes 1 and 2 in slots 2 and 5 is shown, yet it differs from the empty
// attack and so must be saved. A stored attack is shown as it is and needs no save.
TEST_F(LineupSave, TheArenaAttackStartsFromTheLastAttackElseTheDefenceAndSavesWhatItTook) {
  const LineUp defence = lineUp({{2, own(1)}, {5, own(2)}});
  const LineUp attack = lineUp({{3, own(4)}});
  struct Case {
    const char* label;
    LineUp defence, attack, shown;
    bool saves;
  };
  const Case cases[] = {
      {"no attack yet: the defence, saved as the attack", defence, LineUp{}, defence, true},
      {"the last attack", defence, attack, attack, false},
      {"neither: empty", LineUp{}, LineUp{}, LineUp{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    answerSave(Json{{"ErrCode", 0}, {"FmtType", FMT_ARENA_CHLG_INS}}.dump());
    peer.clearFrames();
    openHost();
    // Both formations must be in place before model(), which chooses between them when it is
    // built.
    FmtM->setArenaDes(c.defence);
    FmtM->setArenaAttack(c.attack);
    auto m = model(FMT_ARENA_CHLG_INS, OK_BTN_TYP_FIGHT);
    EXPECT_EQ(m->getFmt(), c.shown);
    EXPECT_EQ(m->changed(), c.saves);
    // Just the first case has a request to follow.
    if (!c.saves) continue;
    leave(*m, BTN_TYP_NEXT);
    ASSERT_TRUE(until([&] { return bodies("msgid_P_FMT_REQ").size() == 1; }));
    const Json req = bodies("msgid_P_FMT_REQ")[0];
    EXPECT_EQ(req["FmtType"], FMT_ARENA_CHLG_INS);
    EXPECT_EQ(req["HeroIf"], nineSlots({readySlot(0), readySlot(1), readySlot(0), readySlot(0), readySlot(2)}));
    ASSERT_TRUE(until([&] { return !m->savePending(); }));
    pumpReplies();
    // After the reply the borrowed defence is stored as the attack too.
    EXPECT_EQ(FmtM->getArenaAttack(), defence);
  }
}

TEST_F(LineupSave, TheMineDefenceSendsNoSaveAndExactlyOneMineMessage) {
  // The index is the case: 0 has the change flag set, 1 the assist flag, 2 neither. The flags
  // below are derived from it, so the order matters.
  const std::string kinds[] = {"msgid_P_CHANGE_MINE_FMT_REQ", "msgid_P_HELP_MINE_REQ", "msgid_P_MINE_REQ"};
  auto count = [&](const std::string& name) { return bodies(name).size(); };
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kinds[kind]);
    peer.clearFrames();
    openHost();
    mineM->setIsChangeFmt(kind == 0);
    mineM->setChangeFmtIdx(3);
    mineM->setIsMineAssist(kind == 1);
    // Filled in for all three kinds, so it is the assist flag, not the presence of this record,
    // that picks the help message.
    mineM->setAssistInfo(MineModel::AssistInfo{5001, 2, 1});
    // Emptied so the line-up is a real change, which shows that this mode skips the ordinary save
    // even then.
    mineM->setFmt(LineUp{});
    auto m = model(LINEUP_TYPE_MINE, OK_BTN_TYP_SAVE);
    m->getFmt() = lineUp({{2, own(1)}});
    leave(*m, BTN_TYP_NEXT);
    EXPECT_TRUE(bodies("msgid_P_FMT_REQ").empty());
    for (int other = 0; other < 3; ++other) EXPECT_EQ(count(kinds[other]), other == kind ? 1u : 0u) << kinds[other];
    // Stored on the client without an answer having been scripted.
    EXPECT_EQ(mineM->getFmt(), lineUp({{2, own(1)}}));
    EXPECT_FALSE(open());
  }
  // Back: no mine message, and the assist record is emptied.
  peer.clearFrames();
  openHost();
  // The last pass set both flags to false, so OK would send msgid_P_MINE_REQ here. Back sends none
  // of the three but still stores the line-up.
  auto m = model(LINEUP_TYPE_MINE, OK_BTN_TYP_SAVE);
  m->getFmt() = lineUp({{2, own(2)}});
  leave(*m, BTN_TYP_BACK);
  for (const auto& k : kinds) EXPECT_EQ(count(k), 0u) << k;
  EXPECT_EQ(mineM->getAssistInfo(), std::nullopt);
  EXPECT_EQ(mineM->getFmt(), lineUp({{2, own(2)}}));
  EXPECT_FALSE(open());
}

TEST_F(LineupSave, TheFriendSparringStoresItsLineUpAndFightsOnlyAfterOk) {
  // One scripted answer serves both saves of this test.
  answerSave(Json{{"ErrCode", 0}, {"FmtType", luaDefine::FMT_FRIEND_CHLG_INS}}.dump());
  orv::test::LogCapture logs;
  auto m = model(LINEUP_TYPE_FRIENDPK, OK_BTN_TYP_FIGHT);
  m->getFmt() = lineUp({{2, own(1)}});
  leave(*m, BTN_TYP_BACK);
  ASSERT_TRUE(until([&] { return !open(); }));
  EXPECT_EQ(bodies("msgid_P_FMT_REQ").size(), 1u);
  EXPECT_EQ(FmtM->getFriendPK(), lineUp({{2, own(1)}}));
  // That log line is the sign that the fight was attempted. The capture spans both halves, so its
  // absence has to be checked before OK is pressed.
  EXPECT_FALSE(logs.contains("nothing is fought"));

  // OK goes for the fight (here without the friend's side, so it stops there).
  openHost();
  m = model(LINEUP_TYPE_FRIENDPK, OK_BTN_TYP_FIGHT);
  m->getFmt() = lineUp({{2, own(2)}});
  leave(*m, BTN_TYP_NEXT);
  ASSERT_TRUE(until([&] { return !open(); }));
  EXPECT_EQ(FmtM->getFriendPK(), lineUp({{2, own(2)}}));
  EXPECT_TRUE(logs.contains("nothing is fought"));
}

TEST_F(LineupSave, TheShopChallengeWaitsForTheCountOrOneSecondWhicheverComesFirst) {
  // The count first: the challengers dialog at once, and the second ends nothing more.
  auto m = model(LINEUP_TYPE_SHOPA, OK_BTN_TYP_FIGHT);
  // The event posted later carries no count; the model reads it from priShopM, so it is set
  // beforehand.
  priShopM->setBtNum(2);
  leave(*m, BTN_TYP_NEXT);
  ASSERT_TRUE(m->waitingForChallengers());
  // Half of the allowed second: still waiting, and no dialog yet.
  runFor(0.5);
  EXPECT_EQ(findIn<ConfirmDB>(layer()), nullptr);
  ObjNotificationM->postEvent(kShopChallengerCountEvent);
  EXPECT_FALSE(m->waitingForChallengers());
  auto* db = findIn<ConfirmDB>(layer());
  ASSERT_NE(db, nullptr);
  // 1.5 seconds have now passed since OK. Had the timer survived the count, it would have sent the
  // request without the player's confirmation.
  runFor(1.0);
  EXPECT_TRUE(bodies("msgid_P_CHLGGUARDER_REQ").empty());
  tapButton(db->sBtn());
  pumpReplies();
  EXPECT_EQ(bodies("msgid_P_CHLGGUARDER_REQ"), (std::vector<Json>{Json{{"Ext", 0}}}));
  EXPECT_FALSE(open());

  // The second first: no challengers, so the request goes and the screen closes; a late count does nothing.
  peer.clearFrames();
  openHost();
  m = model(LINEUP_TYPE_SHOPA, OK_BTN_TYP_FIGHT);
  priShopM->setBtNum(0);
  leave(*m, BTN_TYP_NEXT);
  runFor(0.9);
  EXPECT_TRUE(m->waitingForChallengers());
  EXPECT_TRUE(bodies("msgid_P_CHLGGUARDER_REQ").empty());
  // 0.9 and 0.2 make 1.1 seconds, just past the limit, while the check before it fell just short.
  runFor(0.2);
  pumpReplies();
  EXPECT_FALSE(m->waitingForChallengers());
  EXPECT_EQ(bodies("msgid_P_CHLGGUARDER_REQ").size(), 1u);
  EXPECT_FALSE(open());
  ObjNotificationM->postEvent(kShopChallengerCountEvent);
  pumpReplies();
  EXPECT_EQ(bodies("msgid_P_CHLGGUARDER_REQ").size(), 1u);
}

TEST_F(LineupSave, TheHirePriceIsRoundedUpInTheDialogAndInTheCoinTest) {
  struct Case {
    int64_t coins;
    bool saves;
  };
  // 1001 x 0.5 = 500.5: the dialog asks 501, and 500 coins are too few.
  mercenary(1001);
  answerSave(Json{{"ErrCode", 0}, {"FmtType", FMT_NORMAL_INS}}.dump());
  // The two sides of the limit: 500 coins would cover a price rounded down, 501 is the first
  // amount that covers 501.
  for (const Case c : {Case{500, false}, Case{501, true}}) {
    SCOPED_TRACE(c.coins);
    peer.clearFrames();
    openHost();
    Player->setCoin(c.coins);
    auto m = model(LINEUP_TYPE_INS, OK_BTN_TYP_FIGHT);
    m->getFmt() = lineUp({{2, own(1)}, {4, hired()}});
    // Stops at the hire dialog; neither the coin test nor the save has run yet.
    leave(*m, BTN_TYP_NEXT);
    auto* db = findIn<LineupUseMcryDB>(layer());
    ASSERT_NE(db, nullptr);
    EXPECT_NE(bodyText(db->text()).find("501"), std::string::npos) << bodyText(db->text());
    tapButton(db->sBtn());
    pumpReplies();
    // The shortage dialog appears exactly when nothing is saved.
    EXPECT_EQ(findIn<costNotEnough>(layer()) != nullptr, !c.saves);
    EXPECT_EQ(bodies("msgid_P_FMT_REQ").size(), c.saves ? 1u : 0u);
    EXPECT_EQ(FmtM->getCurFmtMcry().has_value(), c.saves);
    EXPECT_TRUE(open());
    // Clears the hired hero of the paid case, so no pass leaves one behind for the next.
    FmtM->setCurFmtMcry(std::nullopt);
  }
}

TEST_F(LineupSave, ARefusedSaveStoresNothingAndLeavesTheScreenOpen) {
  // Error code alone, with no type or coins to store.
  answerSave(R"({"ErrCode":7})");
  FmtM->setArenaDes(lineUp({{2, own(2)}}));
  auto m = model(LINEUP_TYPE_WAR, OK_BTN_TYP_SAVE);
  m->getFmt() = lineUp({{2, own(1)}});
  leave(*m, BTN_TYP_NEXT);
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  pumpReplies();
  EXPECT_EQ(prompts, (std::vector<int>{7}));
  EXPECT_EQ(FmtM->getArenaDes(), lineUp({{2, own(2)}}));
  EXPECT_TRUE(open());
  // The player tries again: the handler, registered once, takes the answer.
  answerSave(Json{{"ErrCode", 0}, {"FmtType", FMT_ARENA_DES_INS}, {"CurCoin", 640}}.dump());
  // The same model and the same button: setBtnTyp() is not called again, and the line-up edited
  // before the refusal is still there.
  m->runEvent();
  ASSERT_TRUE(until([&] { return !open(); }));
  EXPECT_EQ(FmtM->getArenaDes(), lineUp({{2, own(1)}}));
  // The coin balance is taken from CurCoin in the reply.
  EXPECT_EQ(Player->getCoin(), 640);
}

TEST_F(LineupSave, AReplyNamingAnotherTypeStoresUnderTheModeSent) {
  answerSave(Json{{"ErrCode", 0}, {"FmtType", FMT_ARENA_DES_INS}}.dump());
  orv::test::LogCapture logs;
  // A copy, so the later comparison would notice a change to the stored defence.
  const LineUp defence = FmtM->getArenaDes();
  auto m = model(LINEUP_TYPE_WALF, OK_BTN_TYP_SAVE);
  m->getFmt() = lineUp({{2, own(1)}});
  leave(*m, BTN_TYP_NEXT);
  ASSERT_TRUE(until([&] { return !open(); }));
  EXPECT_EQ(FmtM->getLadder(), lineUp({{2, own(1)}}));
  EXPECT_EQ(FmtM->getArenaDes(), defence);
  EXPECT_TRUE(logs.contains("stored as type"));
}

TEST_F(LineupSave, TheGuardIsStoredWithTheShopAndTheBarIsTold) {
  answerSave(Json{{"ErrCode", 0}, {"FmtType", FMT_MSHOP_GD_INS}}.dump());
  // The shop's guard record carries the player's own id, so there is a guard of this player's for
  // getPlayerFmt() to return.
  priShopM->initShop(Json{{"GdPlayerIf", {{"PublicIf", {{"GdPID", kMe}}}}}});
  auto m = model(LINEUP_TYPE_SHOPD, OK_BTN_TYP_SAVE);
  m->getFmt() = lineUp({{2, own(1)}, {7, own(5)}});
  leave(*m, BTN_TYP_NEXT);
  ASSERT_TRUE(until([&] { return !open(); }));
  EXPECT_EQ(bodies("msgid_P_FMT_REQ")[0]["FmtType"], FMT_MSHOP_GD_INS);
  const std::vector<GuardHero>* guard = priShopM->getPlayerFmt();
  ASSERT_NE(guard, nullptr);
  ASSERT_EQ(guard->size(), 2u);
  EXPECT_EQ((*guard)[0].FmtIdx, 2);
  EXPECT_EQ((*guard)[0].HeroID, 1);
  // The slots set above give just owner and hero id. Level and star are filled in from the roster
  // when the guard is stored.
  EXPECT_EQ((*guard)[0].Lvl, 12);
  EXPECT_EQ((*guard)[1].FmtIdx, 7);
  EXPECT_EQ((*guard)[1].Star, 2);
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(PRIVATE_SHOP_SET_FMT)}));
}

TEST_F(LineupSave, TheTowerWithNoHeroLeftAndAMineAssistCloseCloseTheScreen) {
  // Heroes 1, 2, 4 and 5 are the whole roster, and all stand at 0 CurHP, so nobody can be lined
  // up.
  ClimbTowerM->init(Json{{"HeroIf", {{{"Idx", 1}, {"CurHP", 0}, {"MaxHP", 100}, {"MP", 0}},
                                     {{"Idx", 2}, {"CurHP", 0}, {"MaxHP", 100}, {"MP", 0}},
                                     {{"Idx", 4}, {"CurHP", 0}, {"MaxHP", 100}, {"MP", 0}},
                                     {{"Idx", 5}, {"CurHP", 0}, {"MaxHP", 100}, {"MP", 0}}}}});
  auto m = model(LINEUP_TYPE_CLIMBTOWER, OK_BTN_TYP_SAVE);
  m->setBtnTyp(BTN_TYP_NEXT);
  // The check itself closes the screen and returns no value; runEvent() is never called.
  EXPECT_EQ(m->numWaring(), std::nullopt);
  pumpReplies();
  EXPECT_FALSE(open());
  EXPECT_TRUE(bodies("msgid_P_FMT_REQ").empty());

  for (int mode : {LINEUP_TYPE_INS, LINEUP_TYPE_WAR, FMT_ROB_MINE_INS}) {
    openHost();
    m = model(mode, OK_BTN_TYP_FIGHT);
    ObjNotificationM->postEvent(MINE_ASSIST_CLOSE);
    // Checked with no pump in between: the screen closes while the event is being posted.
    EXPECT_FALSE(open()) << mode;
  }
  // A model gone takes its listener with it.
  m.reset();
  // The second owner of the model. Both references must go before its destructor can remove the
  // listener.
  def.FMT.reset();
  EXPECT_EQ(ObjNotificationM->listenerCount(MINE_ASSIST_CLOSE), 0u);
}

}  // namespace
}  // namespace orv::app::lineup_save_test
