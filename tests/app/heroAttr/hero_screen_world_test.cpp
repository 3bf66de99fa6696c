// The development server's answers to the hero screen: potion levelling
// follows the client's level rule (a hero below 10 may always take a potion;
// from 10 on only when the player is at 10 or above and higher than the
// hero); one-key plans that the state cannot carry out are refused whole;
// the skill points come from the player's record; a skill raise takes its
// price and a point below the hero's level. A refusal changes nothing.
#include <optional>

#include "app/devworld/WorldFixture.h"
#include "app/props/skillupprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

class HeroLevelRule : public WorldFixture {
 protected:
  void start(int64_t playerLvl, int64_t heroLvl, int64_t coin = 300) {
    json own = json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
    own["PlayerIf"]["Lvl"] = playerLvl;
    own["PlayerIf"]["Coin"] = coin;
    own["HeroLst"]["HeroIf"][0]["Lvl"] = heroLvl;
    if (skillPoints) own["PlayerIf"]["SkillPIf"] = {{"CurSkillP", *skillPoints}, {"RefrCD", 120}};
    dir.write("fixtures/entergame." + accountName(1) + ".json", own.dump());
    startServer(1);
    logIn(1);
    s = enter(1);
  }
  json hero() { return heroOf(1); }
  size_t s = 0;
  std::optional<int64_t> skillPoints;  // the fixture's when not set
};

TEST_F(HeroLevelRule, AHeroAtTenBelowASquadOfTenIsRefused) {
  start(8, 10);
  const json before = hero();
  EXPECT_EQ(ask(s, "msgid_P_HERO_UPGRADE_REQ", {{"HeroID", 1}})["ErrCode"], 52);
  EXPECT_EQ(hero(), before);
}

TEST_F(HeroLevelRule, AHeroAtTenWithASquadOfTenIsRefused) {
  start(10, 10);
  const json before = hero();
  EXPECT_EQ(ask(s, "msgid_P_HERO_UPGRADE_REQ", {{"HeroID", 1}})["ErrCode"], 52);
  EXPECT_EQ(hero(), before);
}

TEST_F(HeroLevelRule, AHeroAtNineBelowASquadOfTenTakesAPotion) {
  start(8, 9);
  const json before = hero();
  const json ack = ask(s, "msgid_P_HERO_UPGRADE_REQ", {{"HeroID", 1}});
  EXPECT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["ExtType"], 0);
  EXPECT_NE(hero(), before);
}

TEST_F(HeroLevelRule, AOneKeyDressOfAnItemNotHeldOrOfTheWrongKindIsRefusedWhole) {
  start(30, 30, 100000);
  const json before = record();
  // Slot 4 first (item 8 from the bag for the worn item 1), then an armour the bag lacks.
  const json notHeld{{"HeroID", 1},
                     {"Num", 2},
                     {"DressIf",
                      {{{"CompNum", 0}, {"CompIf", json::array()}, {"DrOrRe", 2}, {"EqpID", 8}, {"DressPos", 4}},
                       {{"CompNum", 0}, {"CompIf", json::array()}, {"DrOrRe", 2}, {"EqpID", 502}, {"DressPos", 5}}}}};
  EXPECT_EQ(ask(s, "msgid_P_ONEKEY_DRESS_REQ", notHeld)["ErrCode"], 47);
  EXPECT_EQ(record()["HeroLst"], before["HeroLst"]);
  EXPECT_EQ(record()["BagIf"], before["BagIf"]);
  const json wrongKind{{"HeroID", 1},
                       {"Num", 1},
                       {"DressIf", {{{"CompNum", 0}, {"CompIf", json::array()}, {"DrOrRe", 1}, {"EqpID", 2}, {"DressPos", 2}}}}};
  EXPECT_EQ(ask(s, "msgid_P_ONEKEY_DRESS_REQ", wrongKind)["ErrCode"], 53);
  EXPECT_EQ(ask(s, "msgid_P_ONEKEY_DRESS_REQ", {{"HeroID", 39}, {"Num", 0}, {"DressIf", json::array()}})["ErrCode"], 42);
  // An empty plan changes nothing and answers the hero's items.
  const json none = ask(s, "msgid_P_ONEKEY_DRESS_REQ", {{"HeroID", 1}, {"Num", 0}, {"DressIf", json::array()}});
  EXPECT_EQ(none.value("ErrCode", 0), 0);
  EXPECT_EQ(none["CurIf"]["HEIf"]["EqpLst"], hero()["EquipIf"]);
  EXPECT_EQ(none["CurIf"]["CurCoin"], 100000);
}

TEST_F(HeroLevelRule, AOneKeyDressReplacesCarryingTheLevelAndReturnsSurplusGems) {
  start(30, 30, 100000);
  // Slot 4 wears item 4 (level 2, gem 10002); item 2 has one hole, so the
  // gem stays, and item 4 goes back to the bag.
  const json start = record();
  const int64_t held2 = [&] {
    for (const json& e : start["BagIf"]["GoodsLst"])
      if (e["ID"] == 2) return e["Num"].get<int64_t>();
    return int64_t{0};
  }();
  ASSERT_GT(held2, 0);
  const json ack =
      ask(s, "msgid_P_ONEKEY_DRESS_REQ",
          {{"HeroID", 1},
           {"Num", 1},
           {"DressIf", {{{"CompNum", 0}, {"CompIf", json::array()}, {"DrOrRe", 2}, {"EqpID", 2}, {"DressPos", 4}}}}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  json slot4;
  const json dressed = hero();
  for (const json& e : dressed["EquipIf"])
    if (e["Pos"] == 4) slot4 = e;
  EXPECT_EQ(slot4["ID"], 2);
  EXPECT_EQ(slot4["Lvl"], 2);
  EXPECT_EQ(slot4["InlayGem"], (json{10002, 0, 0, 0}));
  EXPECT_EQ(ack["CurIf"]["HEIf"]["EqpLst"], hero()["EquipIf"]);
  bool listed = false;
  for (const json& g : ack["CurIf"]["GoodsLst"])
    if (g["ID"] == 2) {
      EXPECT_EQ(g["Num"], held2 - 1);
      listed = true;
    }
  EXPECT_TRUE(listed);
}

TEST_F(HeroLevelRule, AOneKeyStrengtheningWithNothingToRaiseIsRefused) {
  start(30, 30, 0);  // not a coin for the first level of any item
  const json before = record();
  EXPECT_EQ(ask(s, "msgid_P_ONEKEY_STRENGTHEN_REQ", {{"HeroID", 1}})["ErrCode"], 40);
  EXPECT_EQ(record()["HeroLst"], before["HeroLst"]);
  EXPECT_EQ(record()["BagIf"], before["BagIf"]);
  EXPECT_EQ(ask(s, "msgid_P_ONEKEY_STRENGTHEN_REQ", {{"HeroID", 39}})["ErrCode"], 42);
}

TEST_F(HeroLevelRule, TheSkillPointsComeFromThePlayersRecord) {
  start(30, 30);
  const json ack = ask(s, "msgid_P_GET_SKILLP_REQ", {{"Ext", 0}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["SkillPIf"]["CurSkillP"], 18);
  EXPECT_EQ(ack["SkillPIf"]["RefrCD"], 50);
  EXPECT_EQ(record()["PlayerIf"]["SkillPIf"]["CurSkillP"], 18);
}

TEST_F(HeroLevelRule, ASkillRaiseTakesItsPriceAndAPointAndStopsAtTheHerosLevel) {
  start(30, 3, 100000);  // hero 1: colour 40, skills 2, 1, 1, 1
  const int64_t price = props::skillupprop().getUpCost(1, 2);
  const json ack = ask(s, "msgid_P_HERO_UP_SKILL_REQ", {{"HeroID", 1}, {"SIdx", 1}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["Lvl"], 3);
  EXPECT_EQ(ack["CurCoin"], 100000 - price);
  EXPECT_EQ(ack["SkillPIf"]["CurSkillP"], 17);
  EXPECT_EQ(hero()["SkillLvl"][0], 3);
  EXPECT_EQ(record()["PlayerIf"]["Coin"], 100000 - price);
  // At the hero's level, for a hero not owned, and a passive skill's choice:
  // refused, nothing changed.
  const json before = record();
  EXPECT_EQ(ask(s, "msgid_P_HERO_UP_SKILL_REQ", {{"HeroID", 1}, {"SIdx", 1}})["ErrCode"], 52);
  EXPECT_EQ(ask(s, "msgid_P_HERO_UP_SKILL_REQ", {{"HeroID", 39}, {"SIdx", 1}})["ErrCode"], 42);
  EXPECT_EQ(ask(s, "msgid_P_HERO_SEL_SKILL_REQ", {{"HeroID", 1}, {"SelSIdx", 2}})["ErrCode"], 19);
  EXPECT_EQ(record(), before);
  const json sel = ask(s, "msgid_P_HERO_SEL_SKILL_REQ", {{"HeroID", 1}, {"SelSIdx", 3}});
  EXPECT_EQ(sel, (json{{"ErrCode", 0}, {"HeroID", 1}, {"SIdx", 3}}));
  EXPECT_EQ(hero()["SelSkill"], 3);
}

TEST_F(HeroLevelRule, ASkillRaiseWithoutCoinsOrPointsIsRefused) {
  skillPoints = 0;
  start(30, 30, 10);
  const json before = record();
  EXPECT_EQ(ask(s, "msgid_P_HERO_UP_SKILL_REQ", {{"HeroID", 1}, {"SIdx", 2}})["ErrCode"], 40);
  EXPECT_EQ(record(), before);
}

TEST_F(HeroLevelRule, ASkillRaiseWithoutAPointIsRefused) {
  skillPoints = 0;
  start(30, 30, 100000);
  const json ack = ask(s, "msgid_P_HERO_UP_SKILL_REQ", {{"HeroID", 1}, {"SIdx", 2}});
  EXPECT_EQ(ack["ErrCode"], 53);
  EXPECT_EQ(hero()["SkillLvl"][1], 1);
  EXPECT_EQ(record()["PlayerIf"]["Coin"], 100000);
}

}  // namespace
}  // namespace orv::app::devworld_test
