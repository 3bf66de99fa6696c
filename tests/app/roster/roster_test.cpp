// The roster: its records, a record replaced by a second block of its id, a
// hero joining from shards, the counts and lists, the hero menu's marker,
// the career icons, and blocks that are no hero.
#include <gtest/gtest.h>

#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/ModM.h"
#include "app/models/RelaM.h"
#include "app/roster/RosterFixture.h"
#include "support/LogCapture.h"

namespace orv::app::roster_test {
namespace {

using Roster = RosterFixture;

// Attribute payload in the shape that EQUIP_INLAY listeners read: one attribute id with the amount
// to add to it.
json gemEvent(int attrId, double val) { return {{"attr", {{"id", attrId}, {"val", val}}}}; }

// With nobody owned, the counts are 0, the lists empty and a lookup by id gives null, so callers
// need no separate check for an empty roster. The second half shows that a recruit alone is enough
// to raise the menu marker.
TEST_F(Roster, AnEmptyRosterCountsNothingAndMarksOnlyARecruit) {
  EXPECT_EQ(HeroM->getHeroNum(), 0);
  EXPECT_TRUE(HeroM->getIDs().empty());
  EXPECT_EQ(HeroM->getOwnerHeroAllPower(), 0);
  EXPECT_TRUE(HeroM->getAwakenHeroLst().empty());
  EXPECT_TRUE(HeroM->getUnawakenedHeroLst().empty());
  EXPECT_TRUE(HeroM->getPurpleHeroId().empty());
  EXPECT_EQ(HeroM->getOwnerHeroGetColor(10), 0);
  EXPECT_EQ(HeroM->getHeroById(1), nullptr);
  EXPECT_FALSE(HeroM->isOwnHeroByID(1));
  EXPECT_FALSE(HeroM->useNewGoods());
  EXPECT_FALSE(HeroM->markerMenuHeroIcon().getByIdx(1));

  // Ten shards meet the need exactly. No hero is owned, so nothing can be improved and only the
  // recruit flag may rise.
  BagM->setGoodsNumByID(30009, 10, false);  // hero 9's summon cost
  EXPECT_TRUE(HeroM->checkCanCallNewHero());
  // This call has to come before the marker reads below: they return what the last useNewGoods
  // wrote, not a fresh reckoning.
  EXPECT_TRUE(HeroM->useNewGoods());
  EXPECT_TRUE(HeroM->markerMenuHeroIcon().getByIdx(MarkerMenuHeroIcon::kRecruit));
  EXPECT_FALSE(HeroM->markerMenuHeroIcon().getByIdx(MarkerMenuHeroIcon::kImprove));
}

TEST_F(Roster, ASecondBlockOfAHeldIdReplacesTheRecordAndKeepsTheCount) {
  json first = heroBlock(7, 10, 1, 10);
  // The two blocks wear different items in different positions (item 1 at 1, then item 2 at 2), so
  // a relation left over from the first record can be told from one the second record made.
  first["EquipIf"] = {{{"ID", 1}, {"Pos", 1}, {"Lvl", 0}, {"InlayGem", {10001, 0, 0, 0}}}};
  own(first);
  EXPECT_EQ(RelaM->equipCount(7, 1, 1), 1);
  EXPECT_EQ(RelaM->gemCount(10001, 7, 1), 1);

  json second = heroBlock(7, 10, 1, 20);
  second["EquipIf"] = {{{"ID", 2}, {"Pos", 2}, {"Lvl", 0}}};
  // Capturing starts only after the first block is in, so the message looked for can come only
  // from the second.
  orv::test::LogCapture logs;
  HeroM->addHero(second);
  EXPECT_TRUE(logs.contains("hero 7 is in the roster already"));
  EXPECT_EQ(HeroM->getHeroNum(), 1);
  EXPECT_EQ(HeroM->getIDs(), std::vector<int>{7});
  // The record is looked up again because the one made from the first block has been replaced; a
  // reference kept from before must not be used here.
  Hero* now = HeroM->getHeroById(7);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->getData().lvl, 20);
  // The old record's relations and listeners went with it; the new record holds its own.
  EXPECT_EQ(RelaM->equipCount(7, 1, 1), 0);
  EXPECT_EQ(RelaM->gemCount(10001, 7, 1), 0);
  EXPECT_EQ(RelaM->equipCount(7, 2, 2), 1);
  // Exactly one listener: a second would mean that the replaced record still hears equipment
  // events.
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_INLAY), 1u);
  // The gem is measured as a difference, so the hero's base attack doesn't matter. A record that
  // answered the event twice would show 40 more instead of 20.
  const double before = now->getAttr().value.number(Attr_PAttack);
  EventData gem = gemEvent(Attr_PAttack, 20);
  ObjNotificationM->postEvent(EQUIP_INLAY, &gem, ListenerKey(7));
  EXPECT_DOUBLE_EQ(now->getAttr().value.number(Attr_PAttack), before + 20);
}

TEST_F(Roster, AHeroJoiningFromShardsIsPostedAndItsPartnersResonateWithIt) {
  // Hero 1's first grid names hero 9; the record of the grid has no partner yet.
  struct Case {
    // The two cases, 30 and 24, lie on either side of the level-25 limit.
    int partnerLevel;
    bool refreshed;  // partners below level 25 keep their amounts
  };
  for (const Case& c : {Case{30, true}, Case{24, false}}) {
    SCOPED_TRACE(c.partnerLevel);
    // Hero 9 joined in the pass before. Unless the roster is emptied, the second pass would take
    // the path for a hero already held, which posts nothing.
    HeroM->clear();
    posted.clear();
    Hero& one = own(withArtifact(heroBlock(1, 10, 1, c.partnerLevel), 10, resGrids(0, 0, 1)));
    // Kept by value before hero 9 joins, since the same grid is read again afterwards and must
    // have grown or stayed equal.
    const Decimal grid1 = one.getArtifactObj()->getValue()[0];
    // Recording starts once hero 1 is in, so the single event counted below belongs to the
    // recruit.
    record({HERO_GET_NEWHERO});
    HeroM->_addHeroFromChipById(9, 1);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].payload["ID"], 9);
    const Hero* nine = HeroM->getHeroById(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getData().lvl, 1);
    EXPECT_EQ(nine->getData().star, 1);
    EXPECT_EQ(nine->getData().color, 10);
    EXPECT_EQ(nine->getData().exp, 0);
    // A recruit starts with its first skill at level 1 and the other three at 0; selsk is absent,
    // not zero.
    EXPECT_EQ(nine->getData().skillLvlInfo, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(nine->getData().selsk, std::nullopt);
    EXPECT_EQ(HeroM->getIDs(), (std::vector<int>{1, 9}));
    if (c.refreshed) {
      EXPECT_GT(one.getArtifactObj()->getValue()[0], grid1);
    } else {
      EXPECT_EQ(one.getArtifactObj()->getValue()[0], grid1);
    }
    // The next pass calls record again. With this pass's listener still registered, one join would
    // be recorded twice and the size check would fail.
    ObjNotificationM->removeAllEventListenersForEvent(HERO_GET_NEWHERO);
  }
  // A hero already held is not new: no second event, no second count, no new record.
  record({HERO_GET_NEWHERO});
  posted.clear();
  // Star 2 is asked for on purpose: the held hero 9 has star 1, so an overwritten record would
  // show at the last check. The count of 2 is heroes 1 and 9 from the loop's last pass.
  HeroM->_addHeroFromChipById(9, 2);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(HeroM->getHeroNum(), 2);
  EXPECT_EQ(HeroM->getHeroById(9)->getData().star, 1);
}

TEST_F(Roster, RecruitingAnOwnedHeroKeepsItsGrowthAndWornItems) {
  // Level, star, colour, skills, experience and artifact level all differ from what a fresh
  // recruit gets, so a reset of one of them would show.
  json grown = withArtifact(heroBlock(1, 21, 3, 30, {3, 2, 0, 0}), 10, resGrids(0, 0, 1));
  grown["Exp"] = 55;
  grown["EquipIf"] = {{{"ID", 1}, {"Pos", 1}, {"Lvl", 2}, {"InlayGem", {10001, 0, 0, 0}}}};
  Hero& one = own(grown);
  // A copy, not a reference: compared with the live record itself, the skill check below could
  // never fail.
  const HeroData before = one.getData();
  const int64_t power = one.getPower();
  record({HERO_GET_NEWHERO});
  // The star of the recruit below, at and above the owned hero's.
  for (int star : {1, 3, 5}) {
    SCOPED_TRACE(star);
    posted.clear();
    orv::test::LogCapture logs;
    HeroM->_addHeroFromChipById(1, star);
    EXPECT_TRUE(logs.contains("hero 1 is owned already; its record is kept"));
    // Compares addresses: the same object must survive, not an equal one rebuilt in its place, or
    // references held by callers would dangle.
    ASSERT_EQ(HeroM->getHeroById(1), &one);
    EXPECT_EQ(one.getData().lvl, 30);
    EXPECT_EQ(one.getData().star, 3);
    EXPECT_EQ(one.getData().color, 21);
    EXPECT_EQ(one.getData().exp, 55);
    EXPECT_EQ(one.getData().skillLvlInfo, before.skillLvlInfo);
    ASSERT_NE(one.getArtifactObj(), nullptr);
    EXPECT_EQ(one.getArtifactObj()->getData().lvl, 10);
    EXPECT_EQ(one.getPower(), power);
    ASSERT_NE(one.getEquipByDressPos(1), nullptr);
    EXPECT_EQ(one.getEquipNum(), 1);
    EXPECT_EQ(RelaM->equipCount(1, 1, 1), 1);
    EXPECT_EQ(RelaM->gemCount(10001, 1, 1), 1);
    EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_INLAY), 1u);  // the record still listens
    EXPECT_EQ(HeroM->getHeroNum(), 1);
    EXPECT_EQ(HeroM->getIDs(), std::vector<int>{1});
    EXPECT_TRUE(posted.empty());
  }
}

TEST_F(Roster, CountsPowerAndTheListsReadEveryHero) {
  own(heroBlock(1, 40, 5, 30));  // awake: star 5 at the awakening colour of star 6 (40)
  own(heroBlock(4, 32, 5, 30));  // star 5 below that colour
  own(heroBlock(3, 30, 3, 20));
  own(heroBlock(5, 21, 2, 10));
  own(heroBlock(6, 10, 2, 1));
  // Counts heroes at or above the colour. The roster holds 40, 32, 30, 21 and 10, so 22 and 30
  // both give 3, while 31 drops hero 3 and gives 2.
  for (const auto& [colour, n] : std::vector<std::pair<int, int>>{{10, 5}, {21, 4}, {22, 3}, {30, 3}, {31, 2}, {40, 1}, {41, 0}})
    EXPECT_EQ(HeroM->getOwnerHeroGetColor(colour), n) << colour;
  // Stars are counted the same way: 5, 5, 3, 2 and 2 give three heroes at star 3 or more, and none
  // at 6.
  for (const auto& [star, n] : std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 3}, {5, 2}, {6, 0}})
    EXPECT_EQ(HeroM->getOwnerHeroGetStar(star), n) << star;
  int64_t power = 0;
  for (const auto& [id, hero] : HeroM->getHeroLst()) power += hero->getPower();
  EXPECT_GT(power, 0);
  EXPECT_EQ(HeroM->getOwnerHeroAllPower(), power);
  // This list comes in ascending id, although hero 4 joined before hero 3; getIDs below keeps the
  // joining order instead.
  EXPECT_EQ(HeroM->getPurpleHeroId(), (std::vector<int>{1, 3, 4}));  // colour 30 and up
  std::vector<int> awake, other;
  for (const auto& [id, h] : HeroM->getAwakenHeroLst()) awake.push_back(id);
  for (const auto& [id, h] : HeroM->getUnawakenedHeroLst()) other.push_back(id);
  // Hero 4 has star 5 too, but its colour 32 is under 40, so it falls into the other list. Each
  // hero stands in exactly one of the two.
  EXPECT_EQ(awake, std::vector<int>{1});
  EXPECT_EQ(other, (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(HeroM->getIDs(), (std::vector<int>{1, 4, 3, 5, 6}));  // the order they came in
}

TEST_F(Roster, TheMarkerFlagsFollowTheShardsTheSlotsAndTheRecruits) {
  struct Case {
    const char* label;
    int64_t shards;  // of hero 1; 20 reach star 2
    json worn;       // hero 1's items
    std::vector<std::pair<int, int64_t>> held;
    int64_t recruitChips;  // of hero 12; 80 summon it
    bool recruit, improve;
  };
  // Item 1 fills positions 3 and 4, so in the cases that use it an improvement has to come from a
  // better item, not from an empty slot there.
  const json weapons = {{{"ID", 1}, {"Pos", 3}}, {{"ID", 1}, {"Pos", 4}}};
  // Each case offers at most one reason for a flag, so a wrong flag points at its source. The
  // shard needs are tried one short and exact: 19 and 20 for the star, 79 and 80 for the recruit.
  const Case cases[] = {
      {"nothing to do", 0, json::array(), {}, 0, false, false},
      {"shards one short", 19, json::array(), {}, 0, false, false},
      {"shards for the next star", 20, json::array(), {}, 0, false, true},
      {"an empty slot with an item in the bag", 0, json::array(), {{1, 1}}, 0, false, true},
      {"a better item in the bag", 0, weapons, {{3, 1}}, 0, false, true},
      {"a better item to compose", 0, weapons, {{28001, 1}}, 0, false, true},
      {"worn slots that can only be strengthened", 0, weapons, {}, 0, false, false},
      {"recruit chips one short", 0, json::array(), {}, 79, false, false},
      {"a recruit", 0, json::array(), {}, 80, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ModM->clear();
    enter(30);
    // Goods must not carry over: item 3 left from one case would keep the improve flag up in the
    // later case that expects none.
    BagM->init({{"Num", 0}, {"GoodsLst", json::array()}});
    json block = heroBlock(1, 10, 1, 30);
    block["EquipIf"] = c.worn;
    own(block);
    for (auto [id, n] : c.held) BagM->setGoodsNumByID(id, n, false);
    BagM->setGoodsNumByID(30001, c.shards, false);
    BagM->setGoodsNumByID(30012, c.recruitChips, false);
    // Returns whether either flag is set and writes both, so it must run before the two marker
    // reads.
    EXPECT_EQ(HeroM->useNewGoods(), c.recruit || c.improve);
    EXPECT_EQ(HeroM->markerMenuHeroIcon().getByIdx(1), c.recruit);
    EXPECT_EQ(HeroM->markerMenuHeroIcon().getByIdx(2), c.improve);
  }
  // The flags outlive a logout; only the next useNewGoods writes them.
  ModM->clear();
  // True only because the last case above ends with a recruit; a case added after it has to leave
  // that flag set as well.
  EXPECT_TRUE(HeroM->markerMenuHeroIcon().getByIdx(1));
}

TEST_F(Roster, CareerIconsByDamageTypeAndCareer) {
  const std::optional<props::HeroProp> table = heroTableWith({
      {500, 1, {{"MPType", 3}, {"CareerID", 2}}},
      {501, 1, {{"MPType", 3}, {"CareerID", 3}}},
      {502, 1, {{"MPType", 4}}},
      {503, 1, {{"CareerID", 0}}},
      {504, 1, {{"MPType", 0}}},
  });
  ASSERT_TRUE(table);
  // Until the test ends, heroprop() answers from the table with the added rows, for the roster's
  // own lookups as well.
  props::ScopedTableStandIn<props::HeroProp> standIn(*table);
  struct Case {
    int hero;
    std::optional<CareerIcons> icons;
  };
  // The career and the damage type together choose the icon. Holy and spell strength heroes share
  // career_1_1.png, so only the background tells 47 from 26.
  const Case cases[] = {
      {1, CareerIcons{"career_1.png", "career_1_bg.png"}},       // physical, strength
      {7, CareerIcons{"career_3_2.png", "career_1_bg.png"}},     // physical, agility
      {5, CareerIcons{"career_2.png", "career_2_bg.png"}},       // spell, intelligence
      {6, CareerIcons{"career_3_1.png", "career_2_bg.png"}},     // spell, agility
      {47, CareerIcons{"career_1_1.png", "career_1_bg_1.png"}},  // holy, strength
      {26, CareerIcons{"career_1_1.png", "career_2_bg.png"}},    // spell, strength
      // The damage type is the normal attack's: a hero table row alone gives none.
      {500, std::nullopt},
      {501, std::nullopt},
      {502, std::nullopt},
      {503, std::nullopt},  // a career outside 1 to 3
      {504, std::nullopt},
      {600, std::nullopt},  // no such hero
  };
  for (const Case& c : cases) EXPECT_EQ(HeroM->getHeroTypeIconAndBgID(c.hero), c.icons) << c.hero;
  // Hero 500 has a table row with MPType 3 and hero 600 has no row, yet both give no type: the
  // row's value is not used as a fallback.
  EXPECT_EQ(HeroM->getHeroPMTypeByHeroID(500), std::nullopt);
  EXPECT_EQ(HeroM->getHeroPMTypeByHeroID(600), std::nullopt);
  // Every hero answers its normal attack's damage type: heroes 2 and 47
  // strike holy though the hero table gives them an attack kind of 2 and 1.
  for (auto [holy, attackKind] : {std::pair{2, 2}, std::pair{47, 1}}) {
    // Pins the premise: if the table itself said 3 here, the next check could not show that the
    // answer comes from the normal attack.
    EXPECT_EQ(props::heroprop().getProp(holy)->MPType, attackKind);
    EXPECT_EQ(HeroM->getHeroPMTypeByHeroID(holy), 3) << holy;
  }
  EXPECT_EQ(HeroM->getHeroPMTypeByHeroID(5), 2);
  EXPECT_EQ(HeroM->getHeroPMTypeByHeroID(36), 1);
}

TEST_F(Roster, AHeroExperienceRewardReachesTheOwnedHeroOnly) {
  own(heroBlock(3, 10, 1, 5));
  const int64_t playerExp = Player->getExp();
  // Param2 names the hero, CurValue its experience and Param3 its level. The level is set, not
  // added: 5 becomes 8, not 13.
  Player->setEncourage({{"ID", ERK_Exp}, {"Param2", 3}, {"CurValue", 40}, {"Param3", 8}});
  EXPECT_EQ(HeroM->getHeroById(3)->getData().lvl, 8);
  EXPECT_EQ(HeroM->getHeroById(3)->getData().exp, 40);
  EXPECT_EQ(Player->getExp(), playerExp);
  EXPECT_EQ(Player->getLvl(), 30);
  // A hero not held, or an id out of range, changes nothing.
  for (int64_t id : {4LL, -3LL, 1LL << 40}) {
    // 4 is simply not held, and -3 differs from the held hero 3 by its sign alone. The low 32 bits
    // of 1 << 40 are all zero, so cutting it to an int would turn it into id 0.
    SCOPED_TRACE(id);
    // Level 9 and experience 90 differ from what hero 3 and the player have, so a reward that went
    // astray would show.
    Player->setEncourage({{"ID", ERK_Exp}, {"Param2", id}, {"CurValue", 90}, {"Param3", 9}});
    EXPECT_EQ(HeroM->getHeroById(3)->getData().lvl, 8);
    EXPECT_EQ(Player->getExp(), playerExp);
    EXPECT_EQ(HeroM->getHeroNum(), 1);
  }
}

TEST_F(Roster, BlocksThatAreNoHeroAreSkippedAndTheRestKept) {
  orv::test::LogCapture logs;
  // Valid blocks stand first and last with the unusable entries between them, so reading must go
  // on past each bad entry to reach hero 3.
  HeroM->init(json::array({heroBlock(1, 10, 1, 5), "hero 2", 7, heroBlock(39, 10, 1, 1), json{{"Lvl", 3}},
                           json{{"ID", "3"}}, heroBlock(3, 10, 1, 5)}));
  EXPECT_EQ(HeroM->getIDs(), (std::vector<int>{1, 3}));
  EXPECT_EQ(HeroM->getHeroNum(), 2);
  EXPECT_TRUE(logs.contains("a HeroIf entry is not a hero block"));
  EXPECT_TRUE(logs.contains("hero 39 is not in the hero table"));
  EXPECT_TRUE(logs.contains("a hero block has no ID"));
  EXPECT_TRUE(logs.contains("HeroM.addHero"));
  // Emptied so that the next message can come only from the second init.
  logs.clear();
  // An object in place of the list is refused as a whole, and the two heroes already held stay.
  HeroM->init(json{{"ID", 4}});
  EXPECT_TRUE(logs.contains("HeroIf is not a list"));
  EXPECT_EQ(HeroM->getHeroNum(), 2);
}

}  // namespace
}  // namespace orv::app::roster_test
