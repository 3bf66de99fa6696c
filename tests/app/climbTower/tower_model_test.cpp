// The climb tower's run model: what a record reads as (defaults, kinds of
// area codes, instances and battle kinds), hostile records, the tutorial the
// top floor completes, the box count's event, the merge of a fight's health
// report, the mercenary's record, the live heroes, the two enemy teams with
// the defender's alive side, and what a climb, a reset and a logout drop.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/battlem/BattleFixture.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/TowerEvents.h"
#include "support/ModelsFixture.h"
#include "app/guide/GuideM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/uitab/battleSettlement/UIBattleSettleController.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::tower_model_test {
namespace {

using Json = nlohmann::json;

// The two ids must differ: a health record hired from kMe counts as the player's own, one hired
// from kLender goes to the mercenary.
constexpr int64_t kMe = 9001, kLender = 7001;

// Builds one health record as the server's JSON carries it. hp(3, 0, 500) is unit 3 fallen with a
// full health of 500; without the last arguments the full health is 100 and MP is 0.
Json hp(int idx, double cur, double max = 100, double mp = 0) {
  return {{"Idx", idx}, {"CurHP", cur}, {"MaxHP", max}, {"MP", mp}};
}

// One hero of the defender's battle side. It carries an ID and a place in the formation but no
// BIdx, so the adventurer test can check that the model fills BIdx from the ID.
Json defenderHero(int id, int fmtIdx) {
  return {{"ID", id},        {"Color", 10}, {"Star", 1}, {"Lvl", 20}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}},
          {"FmtIdx", fmtIdx}};
}

class TowerModel : public models_test::ModelsFixture {
 protected:
  TowerModel() {
    Player->init({{"ID", kMe}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Gold", 0}, {"VipLvl", 0}});
    // The box count test reads this event back through posted and postedNames().
    record({TOWER_HBOXNUM_UPDATE});
  }
  // Adds one owned hero for each pair of id and level, so {2, 30} is hero 2 at level 30. Only the
  // id and the level vary between them.
  void roster(std::initializer_list<std::pair<int, int>> idAndLevel) {
    for (auto [id, lvl] : idAndLevel)
      HeroM->addHero({{"ID", id}, {"Color", 10}, {"Star", 1}, {"Lvl", lvl}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  }
  // An adventurer team of heroes 2, 3 and 9 chosen on floor 5.
  Json adventurerRun(Json monsterIf) const {
    // The same heroes 2, 3 and 9 stand in both blocks: AvgDfsPIf feeds the panel and PvpData the
    // battle side. Their health comes from MonsterIf, keyed by hero id, so hp(3, 0) there marks
    // the defender's hero 3 as fallen. The levels differ on purpose of the checks: 30 to 32 in the
    // formation, 20 in the battle side.
    return {
        {"LstChlgLyr", 5},
        {"LstLyrStat", 3},
        {"SelSANum", 1},
        {"SelSA", {42}},
        {"MonsterIf", std::move(monsterIf)},
        {"AvgDfsPIf",
         {{"BaseIf", {{"PlayerID", 30303}, {"Nickname", "Rook"}, {"MID", 9}, {"Lvl", 38}}},
          {"HeroFmt",
           {{"Num", 3},
            {"HeroLst", {{{"HeroID", 2}, {"Lvl", 30}}, {{"HeroID", 3}, {"Lvl", 31}}, {{"HeroID", 9}, {"Lvl", 32}}}}}},
          {"DefPower", 12345}}},
        {"PvpData",
         {{"PlayerID", 30303},
          {"Nickname", "Rook"},
          {"HeroIf", {defenderHero(2, 1), defenderHero(3, 2), defenderHero(9, 3)}}}}};
  }
  ClimbTowerModel& tower() { return *ClimbTowerM; }
};

TEST_F(TowerModel, ARecordReadsWithItsDefaultsAndEachCodeNamesItsKindInstanceAndBattle) {
  // Floor, step, resets and boxes of a sparse record; the first three store
  // what they read.
  struct Defaults {
    const char* label;
    Json block;
    int floor, step;
    int64_t resets, boxes;
  };
  // The rows run on one model, so each init must replace what the row before left: after floor 15,
  // step 6 and two boxes the last row has to read 1, 1, 1 and 0. A value out of range falls back
  // to its default and is not clamped (16 becomes 1, not 15), while a ResetNum of 0 is valid and
  // stays 0.
  for (const Defaults& c :
       {Defaults{"empty", Json::object(), 1, 1, 1, 0},
        Defaults{"floor 0", {{"LstChlgLyr", 0}, {"ResetNum", 0}}, 1, 1, 0, 0},
        Defaults{"floor 15 done", {{"LstChlgLyr", 15}, {"LstLyrStat", 6}, {"GetHBoxNum", 2}}, 15, 6, 1, 2},
        Defaults{"out of range", {{"LstChlgLyr", 16}, {"LstLyrStat", 7}, {"ResetNum", -1}}, 1, 1, 1, 0}}) {
    SCOPED_TRACE(c.label);
    tower().init(c.block);
    EXPECT_EQ(tower().getLstChlgLyr(), c.floor);
    EXPECT_EQ(tower().getLstLyrStat(), c.step);
    EXPECT_EQ(tower().getResetNum(), c.resets);
    EXPECT_EQ(tower().getGetHBoxNum(), c.boxes);
    EXPECT_FALSE(tower().getSweepFlag());
    const Json info = tower().info();
    EXPECT_EQ(info["LstChlgLyr"], c.floor);
    EXPECT_EQ(info["LstLyrStat"], c.step);
    EXPECT_EQ(info["ResetNum"], c.resets);
    // A box count of zero is left out of the exported record, while floor, step and resets are
    // written even at their defaults.
    EXPECT_EQ(info.contains("GetHBoxNum"), c.boxes != 0);
  }

  struct Code {
    int floor;
    Json selSA;
    int kind;
    battle::InsKey ins;
    int pvpType;
  };
  // The kind is the code's first digit, so 57 is kind 5 and 8 is kind 8. The instance is the floor
  // added to TOWER_INS_ID, paired with the whole code: floor 15 with 57 gives {TOWER_INS_ID + 15,
  // 57}. Kind 4 is the exception: it takes the one player instance with 0, whatever the floor, and
  // the PVEData battle. With {13, 21} and nothing chosen, the first code counts.
  const Code codes[] = {
      {3, {1}, 1, {TOWER_INS_ID + 3, 1}, EPVP_PVEIns},           {3, {13, 21}, 1, {TOWER_INS_ID + 3, 13}, EPVP_PVEIns},
      {15, {57}, 5, {TOWER_INS_ID + 15, 57}, EPVP_PVEIns},       {4, {4}, 4, {TOWER_PLAYER_INS_ID, 0}, EPVP_PVEData},
      {4, {42}, 4, {TOWER_PLAYER_INS_ID, 0}, EPVP_PVEData},      {7, {31}, 3, {TOWER_INS_ID + 7, 31}, EPVP_PVEIns},
      {2, {8}, 8, {TOWER_INS_ID + 2, 8}, EPVP_PVEIns},           {2, {81}, 8, {TOWER_INS_ID + 2, 81}, EPVP_PVEIns},
      {2, Json::array(), 0, {TOWER_INS_ID + 2, 0}, EPVP_PVEIns},  // an empty offer: no fight, no panel
  };
  for (const Code& c : codes) {
    SCOPED_TRACE(c.selSA.dump());
    tower().init(Json{{"LstChlgLyr", c.floor}, {"LstLyrStat", 3}, {"SelSA", c.selSA}});
    EXPECT_EQ(tower().getSecretType(), c.kind);
    EXPECT_EQ(tower().getLstInsID(), c.ins);
    EXPECT_EQ(tower().getPvpType(), c.pvpType);
    EXPECT_EQ(checkIsMonster(c.kind), c.kind == 1 || c.kind == 3 || c.kind == 5);
    // Kinds without a fight must yield neither a battle side nor a team, even though they still
    // have an instance key.
    if (!towerKindFights(c.kind)) {
      EXPECT_FALSE(tower().getBattleData());
      EXPECT_TRUE(tower().getTeamInfo().empty());
    }
  }
  // The chosen area wins over the offer's first code.
  tower().init(Json{{"SelSA", {61, 11}}});
  // The setter takes a full area code, while getSecretType() returns its kind: 11 goes in and 1
  // comes out. Had the offer's first code won, 61 would have read as kind 6.
  tower().setSecretType(11);
  EXPECT_EQ(tower().getInsType(), 11);
  EXPECT_EQ(tower().getSecretType(), 1);
  // One rule for every reader: a single digit is its own kind.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(towerKindOf(k), towerKindOf(k * 10 + 1)) << k;
  // 0 is the kind an empty offer reads as, and 99 is the largest code the offer accepts.
  EXPECT_EQ(towerKindOf(0), 0);
  EXPECT_EQ(towerKindOf(99), 9);
}

TEST_F(TowerModel, HostileRecordsReadAsEmptyWithALogLineAndKeepTheRest) {
  struct Case {
    const char* label;
    Json block;
    const char* logged;
  };
  // Each row spoils one field beside a valid floor 4, so reading 4 back shows that the bad field
  // did not cost the rest of the record. The checks after the loop pick rows 1 and 5 by index, so
  // keep the order when adding rows.
  const Case cases[] = {
      {"HeroIf no list", {{"LstChlgLyr", 4}, {"HeroIf", "dead"}}, "not a list"},
      {"a record without Idx", {{"LstChlgLyr", 4}, {"HeroIf", {{{"CurHP", 0}}, hp(7, 40)}}}, "Idx"},
      {"MonsterIf no list", {{"LstChlgLyr", 4}, {"MonsterIf", 3}}, "not a list"},
      {"no BaseIf", {{"LstChlgLyr", 4}, {"AvgDfsPIf", {{"HeroFmt", {{"Num", 1}}}}}}, "BaseIf"},
      {"four codes", {{"LstChlgLyr", 4}, {"SelSA", {11, 12, 21, 31}}}, "too long"},
      {"a code above 99", {{"LstChlgLyr", 4}, {"SelSA", {100, 12}}}, "SelSA code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh capture for each row keeps a log line of an earlier row from satisfying this one;
    // two rows expect the same text.
    orv::test::LogCapture logs;
    tower().init(c.block);
    EXPECT_TRUE(logs.contains(c.logged)) << c.logged;
    EXPECT_EQ(tower().getLstChlgLyr(), 4);
    EXPECT_FALSE(tower().getAvgDfsPID());
    EXPECT_TRUE(tower().getMonsterIf().empty());
  }
  // Only the readable health record stays; a bad code is dropped from the offer.
  tower().init(cases[1].block);
  ASSERT_EQ(tower().getHeroIf().size(), 1u);
  EXPECT_EQ(tower().getHeroIfByID(7)->CurHP, 40);
  tower().init(cases[5].block);
  EXPECT_EQ(tower().getSelSA().value_or(std::vector<int>{}), std::vector<int>{12});
  // A record that is no record leaves the run as it was.
  orv::test::LogCapture logs;
  // Unlike an empty object, which resets the run to its defaults, a JSON string is refused as a
  // whole, so the offer {12} from the last init survives.
  tower().init(Json("tower"));
  EXPECT_TRUE(logs.contains("no record"));
  EXPECT_EQ(tower().getSelSA().value_or(std::vector<int>{}), std::vector<int>{12});
}

TEST_F(TowerModel, TheTopFloorRecordsItsTutorialOnceAndTheDayResetsTheCount) {
  orv::test::ScriptedTcpPeer peer;
  NetworkM->setIPAndPort("127.0.0.1", peer.port());
  auto pump = [&] { models_test::pumpWith(peer); };
  // The connection has to stand before floor 15 is read, because the tutorial request goes out
  // over it.
  ASSERT_TRUE(orv::test::pollUntil([&] { return NetworkM->isConnect() && peer.hasClient(); }, pump));
  tower().init(Json{{"LstChlgLyr", 14}});
  // A few rounds give a request sent by mistake the time to reach the peer before its absence is
  // checked.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(peer.framesNamed("msgid_P_RCD_GUIDE_REQ").empty());
  EXPECT_FALSE(GuideM->haveDoGuide(kTowerTopGuideId));
  tower().init(Json{{"LstChlgLyr", 15}});
  // The tutorial counts as done right after init, before the peer has seen the request. The second
  // record with floor 15 therefore sends nothing more.
  EXPECT_TRUE(GuideM->haveDoGuide(kTowerTopGuideId));
  ASSERT_TRUE(orv::test::pollUntil([&] { return !peer.framesNamed("msgid_P_RCD_GUIDE_REQ").empty(); }, pump));
  EXPECT_EQ(Json::parse(peer.framesNamed("msgid_P_RCD_GUIDE_REQ")[0].body), (Json{{"GuideID", 25}, {"Flag", 1}}));
  tower().init(Json{{"LstChlgLyr", 15}});
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(peer.framesNamed("msgid_P_RCD_GUIDE_REQ").size(), 1u);

  // The day change: no resets used, even when none were counted.
  tower().passToday();
  // A record without ResetNum reads as 1, so the 0 here can only come from passToday().
  EXPECT_EQ(tower().getResetNum(), 0);
  tower().init(Json{{"ResetNum", 2}});
  tower().passToday();
  EXPECT_EQ(tower().getResetNum(), 0);
}

TEST_F(TowerModel, TheBoxCountPostsOnlyWhenItChanges) {
  tower().init(Json{{"GetHBoxNum", 3}});
  tower().setGetHBoxNum(3);
  // Covers two silent paths: init storing 3 from the record, and the setter given the 3 already
  // held.
  EXPECT_TRUE(posted.empty());
  tower().setGetHBoxNum(4);
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(TOWER_HBOXNUM_UPDATE)}));
  EXPECT_EQ(tower().getGetHBoxNum(), 4);
}

TEST_F(TowerModel, TheSweepReadsItsTopFloorAndItsPriceByVipLevel) {
  EXPECT_EQ(tower().getMaxHookLayer(), 12);
  EXPECT_EQ(tower().getFreeVipLvl(), 8);
  EXPECT_EQ(tower().getSweepCost(), 50);  // VIP 0
  Player->init({{"ID", kMe}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Gold", 0}, {"VipLvl", 15}});
  // The price follows the player's present VIP level: 15 is past the free level of 8, so the 50 of
  // VIP 0 drops to 0 without a new tower record.
  EXPECT_EQ(tower().getSweepCost(), 0);
}

TEST_F(TowerModel, AFightsReportMergesOwnHeroesAndHandsTheHiredOneToTheMercenary) {
  tower().init(Json{{"HeroIf", {hp(12, 90), hp(13, 50), hp(14, 0)}}});
  // The values run index, current health, MP, full health and the owner hired from. The owner
  // decides where a record goes: 0 or the player's own id merges it into the run by index, another
  // id makes it the mercenary's last record.
  tower().setHeroInfoByChange({UnitHpMp{12, 30, 20, 100.0, 0},         // replaced
                               UnitHpMp{15, 70, 5, 80.0, 0},           // joins
                               UnitHpMp{16, 10, 3, 60.0, kMe},         // the player's own id: own
                               UnitHpMp{8, 25, 40, 200.0, kLender}});  // hired
  ASSERT_TRUE(tower().getHeroIfByID(12));
  EXPECT_EQ(tower().getHeroIfByID(12)->CurHP, 30);
  EXPECT_EQ(tower().getHeroIfByID(13)->CurHP, 50);  // did not fight: as it was
  EXPECT_EQ(tower().getHeroIfByID(14)->CurHP, 0);
  EXPECT_EQ(tower().getHeroIfByID(15)->CurHP, 70);
  EXPECT_EQ(tower().getHeroIfByID(16)->CurHP, 10);
  EXPECT_FALSE(tower().getHeroIfByID(8));
  // Heroes 12, 13 and 14 come from the record, 15 and 16 from the report; the hired hero 8 is not
  // among them.
  EXPECT_EQ(tower().getHeroIf().size(), 5u);
  auto merc = tower().getMcryLastHM();
  ASSERT_TRUE(merc);
  EXPECT_EQ(merc->CurHP, 25);
  EXPECT_EQ(merc->HirePID, kLender);

  // Hired and not fought yet: it starts whole; a MaxHP of 0 is read and kept as 1.
  tower().setMcryLastHM(UnitHpMp{0, 0, kTowerMcryNotFoughtMp, 0.0, kLender});
  // The not-fought marker travels in the MP field, so such a record reads as no last health at all
  // and not as a hero with 0 health.
  EXPECT_FALSE(tower().getMcryLastHM());
  tower().setMcryLastHM(UnitHpMp{8, 40, 0, 0.0, kLender});
  EXPECT_EQ(tower().getMcryLastHM()->MaxHP, 1);
  // The stored entry itself holds the raised value, not just the copy the getter hands out. The
  // run had no mercenary in its record, so the setter also made this entry.
  EXPECT_EQ(tower().getMcryIf()->front().HeroHM->MaxHP, 1);
}

TEST_F(TowerModel, LiveHeroesAreTheRosterWithoutTheFallenWhateverTheirLevel) {
  roster({{1, 1}, {2, 30}, {3, 45}});
  tower().init(Json::object());
  EXPECT_EQ(tower().getLiveHeroNum(), 3);
  tower().init(Json{{"HeroIf", {hp(2, 0), hp(3, 1)}}});
  // Hero 2 has fallen, hero 3 still lives with 1 health, and hero 1 has no record and counts as
  // whole: 3 - 1 = 2.
  EXPECT_EQ(tower().getLiveHeroNum(), 2);
  // The mercenary never counts, dead or alive.
  tower().setHeroInfoByChange({UnitHpMp{1, 0, 0, 100.0, kLender}});
  // The hired hero shares index 1 with an owned one. Its death must not be booked on the player's
  // hero 1, or the count would fall to 1.
  EXPECT_EQ(tower().getLiveHeroNum(), 2);
}

TEST_F(TowerModel, TheMonsterTeamCarriesTheFloorsHealthAndIsLedByItsBoss) {
  // Floor 3, ordinary guards (code 10): monster 1 hurt, the boss (2) untouched.
  tower().init(Json{{"LstChlgLyr", 3}, {"LstLyrStat", 3}, {"SelSA", {10}}, {"MonsterIf", {hp(1, 0, 300, 40)}}});
  const TowerTeamInfo team = tower().getTeamInfo();
  ASSERT_EQ(team.Fmt.size(), 2u);
  EXPECT_EQ(team.Fmt[0].HeroID, 10033);
  EXPECT_EQ(team.Fmt[0].monsterID, 10033);
  EXPECT_EQ(team.Fmt[0].CurHP, 0);  // fallen monsters stay on the panel
  EXPECT_EQ(team.Fmt[0].MaxHP, 300);
  EXPECT_EQ(team.Fmt[0].MP, 40);
  EXPECT_FALSE(team.Fmt[0].isBoss);
  // The boss has no record in MonsterIf, so it reads as untouched: 1 of 1.
  EXPECT_EQ(team.Fmt[1].CurHP, 1);
  EXPECT_EQ(team.Fmt[1].MaxHP, 1);
  EXPECT_TRUE(team.Fmt[1].isBoss);
  EXPECT_EQ(team.Fmt[1].Lvl, 16);
  EXPECT_TRUE(team.MID);
  // The team takes its level from the boss, 16 as in the boss's own entry.
  EXPECT_EQ(team.Lvl, 16);
  EXPECT_TRUE(team.Name_CN && !team.Name_CN->empty());
  const Json shown = team.toJson();
  EXPECT_EQ(shown["Fmt"][1]["isBoss"], true);
  // The key is written only for the boss; readers must treat a missing isBoss as false.
  EXPECT_FALSE(shown["Fmt"][0].contains("isBoss"));
  EXPECT_TRUE(tower().getBattleData());
  // A floor without the code's instance shows nothing and fights nothing.
  orv::test::LogCapture logs;
  tower().init(Json{{"LstChlgLyr", 3}, {"SelSA", {19}}});
  // Code 19 is of kind 1, which does fight, but floor 3 has no instance for it. Both builders come
  // back empty and the log says why.
  EXPECT_TRUE(tower().getTeamInfo().empty());
  EXPECT_FALSE(tower().getBattleData());
  EXPECT_TRUE(logs.contains("no instance"));
}

TEST_F(TowerModel, TheAdventurerTeamListsItsDeadWhileItsBattleSideLeavesThemOut) {
  struct Case {
    const char* label;
    Json monsterIf;
    std::vector<int> alive;
    std::vector<double> shownHp;
  };
  // In the second row hero 2 has no record and shows 1, hero 3 shows 0 and hero 9 shows 120, while
  // the battle side holds just 2 and 9.
  const Case cases[] = {
      {"not met yet", Json::array(), {2, 3, 9}, {1, 1, 1}},
      {"one fallen, one hurt", {hp(3, 0, 500), hp(9, 120, 400)}, {2, 9}, {1, 0, 120}},
      {"all fallen", {hp(2, 0), hp(3, 0), hp(9, 0)}, {}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    tower().init(adventurerRun(c.monsterIf));
    auto side = tower().getBattleData();
    // Even with all three fallen there is a side, only with no heroes in it. A missing side is a
    // different case, checked at the end of this test.
    ASSERT_TRUE(side);
    EXPECT_EQ(side->PlayerID, 30303);
    std::vector<int> ids;
    for (const auto& u : side->HeroIf) {
      ids.push_back(u.ID);
      EXPECT_EQ(u.BIdx, u.ID);
    }
    EXPECT_EQ(ids, c.alive);
    const TowerTeamInfo team = tower().getTeamInfo();
    EXPECT_EQ(team.Nickname, "Rook");
    EXPECT_EQ(team.MID, 9);
    EXPECT_EQ(team.Lvl, 38);
    std::vector<double> shown;
    for (const auto& m : team.Fmt) shown.push_back(m.CurHP);
    EXPECT_EQ(shown, c.shownHp);
    // The panel's level is the formation's 32, not the 20 of the same hero in the battle side.
    EXPECT_EQ(team.toJson()["Fmt"][2]["Lvl"], 32);
  }
  // An id without a health record reads as untouched, 1 of 1 with no MP.
  EXPECT_EQ(tower().getAVGInfoById(77).CurHP, 1);
  EXPECT_EQ(tower().getAVGInfoById(77).MaxHP, 1);
  EXPECT_EQ(tower().getAVGInfoById(77).MP, 0);
  EXPECT_EQ(tower().getDefPower(), 12345);

  // An empty value keeps the stored side; the climb drops it, so the next
  // floor's adventurer without its own side starts nothing.
  tower().setPvpData(Json(""));
  tower().setPvpData(Json());
  EXPECT_TRUE(tower().getStoredPvpData());
  tower().clearFloorFight();
  EXPECT_FALSE(tower().getStoredPvpData());
  EXPECT_TRUE(tower().getMonsterIf().empty());
  EXPECT_EQ(tower().getMonsterNum(), 0);
  EXPECT_FALSE(tower().getBtTime());
  EXPECT_FALSE(tower().getAvgDfsPID());
  orv::test::LogCapture logs;
  EXPECT_FALSE(tower().getBattleData());
  EXPECT_TRUE(logs.contains("no battle side"));
  EXPECT_TRUE(tower().getTeamInfo().Fmt.empty());
}

TEST_F(TowerModel, AResetDropsTheFightAndTheMercenaryAndALogoutTheWholeRun) {
  Json run = adventurerRun({hp(3, 0)});
  run["McryFlag"] = 1;
  run["McryIf"] = {{{"PlayerIf", {{"PlayerID", kLender}, {"Nickname", "Lark"}}},
                    {"HeroIf", {{"ID", 8}, {"Lvl", 20}}},
                    {"HeroHM", hp(8, 50)}}};
  run["HeroIf"] = {hp(2, 10)};
  tower().init(run);
  // Lender and hero must both match: the same lender with hero 9 is refused.
  EXPECT_TRUE(tower().checkUseMcryIsOK(kLender, 8));
  EXPECT_FALSE(tower().checkUseMcryIsOK(kLender, 9));
  ASSERT_TRUE(tower().getMcryIfHeroInfo());
  tower().setSweepFlag(true);
  tower().clearForReset();
  EXPECT_EQ(tower().getMcryFlag(), 0);
  // The mercenary list is still there but empty, which is not the same as having no list.
  EXPECT_TRUE(tower().getMcryIf() && tower().getMcryIf()->empty());
  EXPECT_FALSE(tower().getMcryLastHM());
  EXPECT_FALSE(tower().getStoredPvpData());
  EXPECT_FALSE(tower().getSweepFlag());
  EXPECT_EQ(tower().getHeroIf().size(), 1u);  // the reset reply brings the heroes

  // The full run is loaded again so that clear() has everything to drop, not just what the reset
  // left.
  tower().init(run);
  tower().setGuideNodeRegFlag(true);
  tower().clear();
  EXPECT_TRUE(tower().getHeroIf().empty());
  EXPECT_FALSE(tower().getMcryIfHeroInfo());
  EXPECT_FALSE(tower().getStoredPvpData());
  EXPECT_EQ(tower().getResetNum(), 1);
  EXPECT_TRUE(tower().guideNodeRegFlag());  // a module value, not the account's
}

// What the battle settlement writes into the run once the server took a
// tower fight's report.
class TowerSettleWrites : public battlem_test::BattleFixture {
 protected:
  TowerSettleWrites() {
    // The factory only counts the request and returns no screen, so the test can see that the
    // settlement got that far without building the panel.
    UIBattleSettleController::registerResultScreen("UIClimbTowerSettlementController",
                                                   [this](const SettleScreenRequest&) {
                                                     ++screens;
                                                     return nullptr;
                                                   });
  }
  // The registration is static and its callback holds this fixture's address, so it must go before
  // the fixture does.
  ~TowerSettleWrites() override { UIBattleSettleController::clearResultScreens(); }

  int screens = 0;
};

TEST_F(TowerSettleWrites, MonsterAreasKeepTheFightTimeAndTheAdventurerOnlyItsDefendersHealth) {
  struct Case {
    int code;
    std::optional<double> btTime;
    std::optional<int> monsterNum;
  };
  ASSERT_NO_FATAL_FAILURE(connect());
  // The report brings a time of 12 and two monsters. Code 11 takes both over; 42 and 4 are both
  // adventurer areas and keep the 5 and 9 of the record.
  for (const Case& c : {Case{11, 12, 2}, Case{42, 5, 9}, Case{4, 5, 9}}) {
    SCOPED_TRACE(c.code);
    const battle::InsKey ins = towerKindOf(c.code) == kTowerKindAdventurer ? battle::InsKey{TOWER_PLAYER_INS_ID, 0}
                                                                           : battle::InsKey{TOWER_INS_ID + 3, c.code};
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}), paramsOf(EPVP_PVEIns, ins));
    load();
    ASSERT_TRUE(screen());
    // The run starts with values unlike the report's, so a write and a skipped write can be told
    // apart. Hero 3 is fallen and not in the fight, and must stay as it is.
    ClimbTowerM->init(Json{{"LstChlgLyr", 3},
                           {"LstLyrStat", 3},
                           {"SelSA", {c.code}},
                           {"HeroIf", {hp(1, 500, 500), hp(3, 0, 400)}},
                           {"BtTime", 5},
                           {"MonsterNum", 9},
                           {"McryFlag", 1}});
    LineUp l;
    l.set(1, FmtSlot(SlotRecord{Player->getID(), 1}));
    // The report's hero records name no owner. The fight line-up tells that hero 2 is hired, which
    // is how its health finds the mercenary.
    l.set(2, FmtSlot(SlotRecord{kLender, 2}));
    FmtM->setFight(l);
    // The answer must be in place before the battle ends, as the end of the battle sends the
    // request.
    peer.answer("msgid_P_TOWERBO_REQ", "msgid_P_TOWERBO_ACK",
                Json{{"ErrCode", 0}, {"BRet", 1}, {"LstChlgLyr", 3}, {"LstLyrStat", 5}}.dump());
    battle::HpMpInfo h;
    h.BtTime = 12;
    // Here the full health comes before the current one, unlike in UnitHpMp: {1, 500, 320, 40} is
    // hero 1 with 320 of 500 left.
    h.HeroIf = {{1, 500, 320, 40}, {2, 600, 0, 0}};
    h.MonsterIf = {{1, 800, 0, 0}, {2, 800, 100, 10}};
    const int before = screens;
    screen()->net()->router()->onPveBattleOver(ins, battle::BWIN, 2, h, 0, 0);
    // The count grows over the three rows, so it is compared with its value before this fight. The
    // run is read only once the screen was asked for, after the server's answer.
    ASSERT_TRUE(orv::test::pollUntil([&] { return screens > before; }, [&] { pump(); }));
    // Own heroes merged, the hired one's record to the mercenary.
    ASSERT_TRUE(ClimbTowerM->getHeroIfByID(1));
    EXPECT_EQ(ClimbTowerM->getHeroIfByID(1)->CurHP, 320);
    EXPECT_EQ(ClimbTowerM->getHeroIfByID(1)->HirePID, 0);
    EXPECT_EQ(ClimbTowerM->getHeroIfByID(3)->CurHP, 0);
    EXPECT_FALSE(ClimbTowerM->getHeroIfByID(2));
    auto merc = ClimbTowerM->getMcryLastHM();
    ASSERT_TRUE(merc);
    EXPECT_EQ(merc->CurHP, 0);
    EXPECT_EQ(merc->HirePID, kLender);
    // Both fighters count, the hired one too, although its health is kept elsewhere.
    EXPECT_EQ(ClimbTowerM->getBtHeroNum(), 2);
    ASSERT_EQ(ClimbTowerM->getMonsterIf().size(), 2u);
    EXPECT_EQ(ClimbTowerM->getMonsterIf()[1].CurHP, 100);
    EXPECT_EQ(ClimbTowerM->getBtTime(), c.btTime);
    EXPECT_EQ(ClimbTowerM->getMonsterNum(), c.monsterNum);
    ASSERT_TRUE(ClimbTowerM->getBattleOverData());
    EXPECT_EQ(ClimbTowerM->getBattleOverData()->ret, battle::BWIN);
    EXPECT_EQ(ClimbTowerM->getBattleOverData()->star, 2);
    // The next row opens a battle of its own, so this one's screen is taken down first and a few
    // rounds are run.
    for (const auto& name : ScenesM->realNamesOf(BattleManager::kBattleScreenName)) ScenesM->destroyCCSUI(name);
    for (int i = 0; i < 4; ++i) pump();
  }
}

}  // namespace
}  // namespace orv::app::tower_model_test
