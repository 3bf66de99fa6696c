// The battle snapshot a hero gives the battle engine.
#include "HeroTestSupport.h"

namespace orv::app::test {
namespace {

class HeroBattleData : public HeroFixture {
 protected:
  // Other players' line-up blocks spell the levels "SkillLv": levels, no skill objects.
  std::unique_ptr<Hero> withLevels(std::vector<int> levels, std::optional<int> chosen) {
    // The usual block spells the levels "SkillLvl". That key is removed so that only the other
    // spelling can supply them.
    json b = heroBlock(1, 10, 1, 1);
    b.erase("SkillLvl");
    b["SkillLv"] = levels;
    // Without a choice the key is left out altogether, which is not the same as a choice of 0.
    if (chosen) b["SelSkill"] = *chosen;
    return make(b, {.listens = false});
  }
};

TEST_F(HeroBattleData, TheRecordCarriesTheHerosValues) {
  json b = heroBlock(1, 10, 1, 1);
  b["FmtIdx"] = 4;
  auto h = make(b, {.listens = false});
  battle::UnitBattleData d = h->getBattleData();
  EXPECT_EQ(d.ID, 1);
  EXPECT_EQ(d.Lvl, 1);
  EXPECT_EQ(d.Star, 1);
  EXPECT_EQ(d.Color, 10);
  // The attribute values are doubles, so they are compared within a few units of the last place
  // and not bit for bit.
  EXPECT_DOUBLE_EQ(d.Attr1.Forza, 28.1);
  EXPECT_DOUBLE_EQ(d.Attr1.Agility, 20.7);
  EXPECT_DOUBLE_EQ(d.Attr1.Wit, 14.36);
  EXPECT_DOUBLE_EQ(d.Attr2.HP, 866.3);
  EXPECT_DOUBLE_EQ(d.Attr2.PAttack, 51.71);
  EXPECT_DOUBLE_EQ(d.Attr2.MvSpeed, 155);
  EXPECT_DOUBLE_EQ(d.Attr3.PCrit, 5.175);
  EXPECT_DOUBLE_EQ(d.Attr3.PDeCrit, 2.07);
  EXPECT_DOUBLE_EQ(d.Attr3.Hit, 0);
  EXPECT_EQ(d.FmtIdx, 0);  // the formation fills the line-up fields
  EXPECT_FALSE(d.BIdx);
  // The hero keeps its own formation index of 4; only the snapshot leaves it at 0.
  EXPECT_EQ(h->getData().fmtIdx, 4);
}

TEST_F(HeroBattleData, SkillLevelsGiveAtLeastTheFirstSkill) {
  auto h = withLevels({0, 0, 0, 0}, std::nullopt);
  // The first skill is raised to level 1 on reading. The stored levels checked next stay at zero.
  EXPECT_EQ(h->getSkillLv(), (std::array<int, 4>{1, 0, 0, 0}));
  EXPECT_EQ(h->getData().skillLvlInfo, (std::vector<int>{0, 0, 0, 0}));
  // A list shorter than four is filled up with zeros, and a first level above 1 is kept.
  EXPECT_EQ(withLevels({2, 3}, 1)->getSkillLv(), (std::array<int, 4>{2, 3, 0, 0}));
}

TEST_F(HeroBattleData, EnergySkillOrder) {
  // Hero 1: slots 1 and 3 active, 2 a triggered passive, 4 a self halo.
  struct Case {
    std::vector<int> levels;
    std::optional<int> chosen;
    std::vector<int> order;
  };
  // The chosen skill leads, even a passive one, followed by the other active skills that have a
  // level: choosing 2 with slot 3 at level 0 gives 2, 1. A lone active skill is followed by 0. A
  // choice of 0 puts 1 in front of the full list, giving 1, 1, 3, and with no levels at all the
  // order is just 1.
  for (const Case& c : {Case{{3, 2, 0, 1}, 2, {2, 1}}, Case{{3, 0, 0, 0}, 1, {1, 0}}, Case{{1, 0, 1, 0}, 0, {1, 1, 3}},
                        Case{{1, 0, 1, 0}, std::nullopt, {1, 3}}, Case{{1, 0, 0, 0}, std::nullopt, {1, 0}},
                        Case{{0, 0, 0, 0}, std::nullopt, {1}}, Case{{2, 2, 2, 2}, 3, {3, 1}}}) {
    auto h = withLevels(c.levels, c.chosen);
    EXPECT_EQ(h->getMPSkill(), c.order) << "chosen " << c.chosen.value_or(-1) << " levels " << c.levels[0] << c.levels[1]
                                        << c.levels[2] << c.levels[3];
  }
}

TEST_F(HeroBattleData, TheArtifactEntryOnlyWhileAwake) {
  json b = heroBlock(1, 10, 1, 40);
  EXPECT_TRUE(make(b, {.listens = false})->getArtifact().empty());  // no artifact
  b["ArtifactLvl"] = 35;
  // The artifact level is the same 35 here and below, so only the grids decide whether the entry
  // appears.
  b["ResHeroInfo"] = grids(5, 0, 3);
  EXPECT_TRUE(make(b, {.listens = false})->getBattleData().Artifact.empty());
  b["ResHeroInfo"] = grids(5, 0);
  EXPECT_EQ(make(b, {.listens = false})->getBattleData().Artifact, (std::map<int, double>{{11, 1.25}}));
}

TEST_F(HeroBattleData, TheRecordSharesNothingWithTheHero) {
  auto h = withLevels({1, 0, 0, 0}, 1);
  battle::UnitBattleData first = h->getBattleData();
  // Changes go to a second copy, so the first stays as the reference for the comparison.
  battle::UnitBattleData changed = first;
  // A number, an array element and a vector are changed in turn, since a shared container would
  // show up where a plain number does not.
  changed.Attr2.PAttack += 500;
  changed.SkillLv[2] = 9;
  changed.MPSkill.push_back(4);
  EXPECT_EQ(h->getBattleData(), first);
  // The hero's own attack still lacks the 500 added to the copy.
  EXPECT_DOUBLE_EQ(h->getAttr().value.number(12), 51.71);
}

}  // namespace
}  // namespace orv::app::test
