// Building a hero record from a server block: the attributes the tables
// give, colour steps, bare records, the level cut and unreadable blocks.
#include "app/common/ClientConstants.h"
#include "support/LogCapture.h"
#include "HeroTestSupport.h"
#include "app/common/events/EquipEvents.h"

namespace orv::app::test {
namespace {

class HeroConstruction : public HeroFixture {};

// The blocks are heroBlock(id, colour, star, level). The expected numbers are the finished totals,
// with what strength, agility and wit convert into already added.
TEST_F(HeroConstruction, HeroOneAtLevelOneStarOneColourTenFromABlock) {
  auto h = make(heroBlock(1, 10, 1, 1));
  const HeroAttr& a = h->getAttr();
  struct Case {
    int id;
    double value;
  };
  for (const Case& c : {Case{Attr_Forza, 28.1}, Case{Attr_Agility, 20.7}, Case{Attr_Wit, 14.36}, Case{Attr_HP, 866.3},
                        Case{Attr_PAttack, 51.71}, Case{Attr_PArmor, 29.67}, Case{Attr_MArmor, 20.052},
                        Case{Attr_PCrit, 5.175}, Case{Attr_MAttack, 0}, Case{Attr_MCrit, 0}}) {
    EXPECT_NEAR(num(a.value, c.id), c.value, 1e-9) << "attribute " << c.id;
    EXPECT_EQ(a.value.get(c.id), a.base.get(c.id)) << "attribute " << c.id;  // nothing from outside yet
    EXPECT_TRUE(a.equip.get(c.id).isZero());
  }
  // up is the growth per level, not a total: strength is 25 + 3.1 × 1 = 28.1 at level 1.
  EXPECT_NEAR(num(a.up, Attr_Forza), 3.1, 1e-12);
  EXPECT_NEAR(num(a.value, Attr_MvSpeed), 155, 1e-12);
  // Power: what the values are worth plus skill 1 at level 1 (power 50 a level).
  EXPECT_NEAR(h->getExactPower().toDouble(), powerOfValues(a.value) + 50, 1e-9);
  // getPower rounds the exact power up, so 689.9 would show as 690. The exact Decimal is checked
  // separately because rounding hides small errors.
  EXPECT_EQ(h->getPower(), static_cast<int64_t>(std::ceil(powerOfValues(a.value) + 50)));

  EXPECT_EQ(h->getIconPath(), "res/common/icons/hero/1.png");
  EXPECT_EQ(h->getIconFramePath(), "res/common/icons/color/10.png");
  EXPECT_EQ(h->getSex(), 1);
  EXPECT_FALSE(h->getIsMcry());
  h->setIsMcry(true);
  EXPECT_TRUE(h->getIsMcry());

  // h still stands and listens under the same hero id, so this second record is built without
  // listeners.
  auto twenty = make(heroBlock(1, 10, 1, 20), {.listens = false});
  EXPECT_NEAR(num(twenty->getAttr().value, Attr_Forza), 87, 1e-9);
  // Each level brings 3.1 strength, and a point of strength is worth 23 HP, so HP grows by 71.3 a
  // level: 866.3 + 19 × 71.3 = 2221.
  EXPECT_NEAR(num(twenty->getAttr().value, Attr_HP), 2221, 1e-9);
}

TEST_F(HeroConstruction, ColourStepsAddTheirEmblemsBuiltOrStepped) {
  auto ten = make(heroBlock(1, 10, 1, 1));
  auto twenty = make(heroBlock(1, 20, 1, 1), {.listens = false});
  auto twentyOne = make(heroBlock(1, 21, 1, 1), {.listens = false});
  // Compares totals of two records that differ only in colour, so star and level growth cancel out
  // and the emblem amounts of the steps between remain.
  auto diff = [](const Hero& hi, const Hero& lo, int id) {
    return num(hi.getAttr().value, id) - num(lo.getAttr().value, id);
  };
  EXPECT_NEAR(diff(*twenty, *ten, Attr_HP), 316, 1e-9);
  EXPECT_NEAR(diff(*twenty, *ten, Attr_PArmor), 1.6, 1e-9);
  EXPECT_NEAR(diff(*twenty, *ten, Attr_PAttack), 3.2, 1e-9);
  EXPECT_NEAR(diff(*twentyOne, *twenty, Attr_HP), 228, 1e-9);
  EXPECT_NEAR(diff(*twentyOne, *twenty, Attr_PArmor), 11.2, 1e-9);
  EXPECT_NEAR(diff(*twentyOne, *twenty, Attr_MArmor), 7.2, 1e-9);
  EXPECT_NEAR(diff(*twentyOne, *twenty, Attr_PAttack), 12.8, 1e-9);
  // Colour amounts are the hero's own: they land in base.
  EXPECT_NEAR(num(twentyOne->getAttr().base, Attr_HP) - num(ten->getAttr().base, Attr_HP), 544, 1e-9);

  // Stepping 10 -> 20 -> 21 on one record gives what building at 21 gives;
  // at 20 the colour-up opens skill 2 and adds its power, as the hero screen does.
  for (int colour : {20, 21}) {
    ten->getData().color = colour;
    // Reloads the colour row that getColorProp returns; the attributes of the step come from
    // _addAttrByColor. Each colour has to be stepped through in turn, since one call adds the
    // amounts of one step.
    ten->_initColorProp();
    ten->_addAttrByColor(colour);
    if (colour == 20) {
      Skill* two = ten->getSkillObjByIdx(2);
      ASSERT_NE(two, nullptr);
      two->getData().lvl = 1;
      two->setUpLv();
      // Raising the skill's level here does not put its power into the hero's total, so it is
      // added by hand; without it the exact powers compared below would differ.
      ten->addPower(Decimal::fromDouble(two->getUpInfo().power));
    }
  }
  // Compared without a tolerance: amounts are Decimals, so stepping must leave no rounding residue
  // against a record built in one go.
  EXPECT_EQ(ten->getAttr(), twentyOne->getAttr());
  EXPECT_EQ(ten->getExactPower(), twentyOne->getExactPower());
  EXPECT_EQ(ten->getColorProp().Color, 21);
}

TEST_F(HeroConstruction, StarOrLevelZeroGivesABareRecord) {
  // One block has star 0 and the other level 0; either alone is enough to leave the record bare.
  for (const json& block : {heroBlock(1, 10, 0, 5), heroBlock(1, 10, 3, 0)}) {
    json b = block;
    // An item and an artifact level are put in on purpose, so the empty results below show that
    // these parts of the block are skipped too.
    b["EquipIf"] = json::array({{{"ID", 1}, {"Pos", 3}, {"Lvl", 0}}});
    b["ArtifactLvl"] = 35;
    auto h = make(b);
    EXPECT_FALSE(h->hasAttributes());
    EXPECT_EQ(h->getPower(), 0);
    EXPECT_EQ(h->getAttr(), HeroAttr{});
    EXPECT_EQ(h->getSkillObjByIdx(1), nullptr);
    EXPECT_EQ(h->getEquipNum(), 0);
    EXPECT_EQ(h->getArtifactObj(), nullptr);
    // make was asked to listen here, yet a bare record registers nothing on the bus and records no
    // item relations.
    EXPECT_EQ(bus.listenerCount(EQUIP_INLAY), 0u);
    EXPECT_EQ(rela.size(), 0u);
  }
}

TEST_F(HeroConstruction, OwnHeroesAreCutToThePlayerLevelAboveTen) {
  struct Case {
    int playerLevel;
    bool readOnly;
    int expected;
  };
  // The block's level is 20. Player level 11 cuts it to 11, levels 8 and 10 leave it alone, and 30
  // is no limit to it. A read-only record keeps 20 whatever the player level.
  for (const Case& c : {Case{8, false, 20}, Case{10, false, 20}, Case{11, false, 11}, Case{11, true, 20},
                        Case{8, true, 20}, Case{30, false, 20}}) {
    // Has to be set before make, because the cut happens while the record is built.
    playerLevel = c.playerLevel;
    auto h = make(heroBlock(1, 10, 1, 20), {.readOnly = c.readOnly, .listens = false});
    EXPECT_EQ(h->getData().lvl, c.expected) << "player " << c.playerLevel << " read-only " << c.readOnly;
    // The attributes follow the cut level, not the block's: 25 + 3.1 × 11 = 59.1 instead of 87.
    EXPECT_NEAR(num(h->getAttr().value, Attr_Forza), 25 + 3.1 * c.expected, 1e-9);
  }
}

TEST_F(HeroConstruction, UnknownHeroAndMissingRowsUseTheDefaults) {
  orv::test::LogCapture logs;
  auto unknown = make(heroBlock(500, 10, 1, 1), {.listens = false});
  EXPECT_EQ(unknown->getProp().Name.cn, "ID500");
  EXPECT_EQ(unknown->getProp().CareerID, 0);
  EXPECT_TRUE(logs.contains("hero 500 has no definition row"));
  EXPECT_TRUE(logs.contains("hero:500 star:1 herostarprop not cfg!"));
  EXPECT_TRUE(logs.contains("hero 500 skill 1 has no skill row"));
  EXPECT_EQ(unknown->getSkillObjByIdx(1), nullptr);
  // The default row still takes the colour number from the block, while its item ids stay 0.
  EXPECT_EQ(unknown->getColorProp().Color, 10);
  EXPECT_EQ(unknown->getColorProp().Item1ID, 0);
  EXPECT_EQ(unknown->getPower(), 0);

  // A colour without a row keeps the default colour row; a star beyond the
  // table adds no growth for that star.
  logs.clear();
  auto odd = make(heroBlock(1, 25, 11, 1), {.listens = false});
  EXPECT_EQ(odd->getColorProp().Color, 25);
  EXPECT_EQ(odd->getColorProp().ID, 1);
  EXPECT_TRUE(logs.contains("hero:1 star:11 herostarprop not cfg!"));
  auto ten = make(heroBlock(1, 21, 10, 1), {.listens = false});
  // Only the growth is compared, so the differing colours do not matter: star 11 grows exactly
  // like star 10.
  EXPECT_EQ(odd->getAttr().up, ten->getAttr().up);
}

TEST_F(HeroConstruction, UnreadableBlocksAndFields) {
  orv::test::LogCapture logs;
  // Without a usable ID there is no record at all: fractional, text, absent, zero and too large
  // ids are refused, as are blocks that are not objects.
  for (const json& bad : {json{{"ID", 1.5}}, json{{"ID", "1"}}, json{{"Color", 10}}, json::array({1}), json("x"),
                          json{{"ID", 0}}, json{{"ID", 100000}}})
    EXPECT_EQ(Hero::create(bad), nullptr) << bad.dump();
  EXPECT_TRUE(logs.contains("hero block: ID not a whole number"));
  EXPECT_TRUE(logs.contains("hero block: ID absent"));

  // Absent optional fields count as 0; a level list that is no list makes no skills.
  logs.clear();
  // Every optional field here is wrong in its own way. The equipment entries are one without a
  // position, one that is no object and one at position 9, and none of them is worn.
  json block = {{"ID", 1}, {"Color", 10}, {"Star", 1}, {"Lvl", 1}, {"SkillLvl", "1,0,0,0"}, {"WForza", "big"},
                {"Exp", -3}, {"EquipIf", json::array({{{"ID", 1}}, 7, {{"ID", 1}, {"Pos", 9}}})}};
  auto h = make(block, {.listens = false});
  EXPECT_EQ(h->getSkillObjByIdx(1), nullptr);
  EXPECT_TRUE(h->getData().skillLvlInfo.empty());
  EXPECT_EQ(h->getData().exp, 0);
  EXPECT_TRUE(h->getData().WForza.isZero());
  // The exception to counting as 0: an absent selsk stays empty, so it can be told from a real 0.
  EXPECT_FALSE(h->getData().selsk.has_value());
  EXPECT_EQ(h->getEquipNum(), 0);
  // The same strength as from a clean level 1 block: the faulty fields do not disturb the
  // attributes.
  EXPECT_NEAR(num(h->getAttr().value, Attr_Forza), 28.1, 1e-9);
  ASSERT_EQ(logs.errors().size(), 1u);  // one line names every fault of the block
  EXPECT_TRUE(logs.contains("SkillLvl not a list"));
  EXPECT_TRUE(logs.contains("WForza not a number"));
  EXPECT_TRUE(logs.contains("Exp out of range"));

  // SkillLv keeps the levels but makes no skill objects; a second item for
  // one position is ignored.
  json spelled = heroBlock(1, 10, 1, 1);
  spelled.erase("SkillLvl");
  spelled["SkillLv"] = {3, 0, 0, 0};
  spelled["EquipIf"] = json::array({{{"ID", 1}, {"Pos", 3}}, {{"ID", 2}, {"Pos", 3}}});
  auto s = make(spelled, {.listens = false});
  EXPECT_EQ(s->getData().skillLvlInfo, (std::vector<int>{3, 0, 0, 0}));
  EXPECT_EQ(s->getSkillObjByIdx(1), nullptr);
  EXPECT_EQ(s->getEquipNum(), 1);
  // The first entry for the position wins, so item 1 stays and item 2 is dropped.
  EXPECT_EQ(s->getEquipByDressPos(3)->getId(), 1);
}

}  // namespace
}  // namespace orv::app::test
