// The attribute engine: outside amounts on and off, what counts for power,
// passive skills and the artifact rate.
#include "HeroTestSupport.h"
#include "app/common/ClientConstants.h"

namespace orv::app::test {
namespace {

class HeroEngine : public HeroFixture {
 protected:
  std::unique_ptr<HeroEquip> item(int id, int pos, int lvl = 0, std::array<int, 4> gems = {}) {
    auto e = HeroEquip::create(EquipEntry{id, pos, lvl, gems});
    EXPECT_NE(e, nullptr);
    return e;
  }
  // Hero 3's artifact (final attribute 12, physical attack, rate 25) awake
  // from the block's grid records.
  json awakeHeroThree() {
    json b = heroBlock(3, 10, 1, 1);
    b["ArtifactLvl"] = 1;
    b["ResHeroInfo"] = grids(5, 0);
    return b;
  }
};

TEST_F(HeroEngine, AnItemOnAndOffLeavesEverythingAsItWas) {
  auto h = make(heroBlock(1, 10, 1, 20));
  const HeroAttr before = h->getAttr();
  const Decimal power = h->getExactPower();
  struct Case {
    int id, lvl;
    std::array<int, 4> gems;
  };
  for (const Case& c : {Case{5, 10, {10001, 10011, 0, 0}}, Case{9007, 3, {}}, Case{1, 0, {10009, 0, 0, 0}}}) {
    h->_addEquipObj(item(c.id, 3, c.lvl, c.gems), 3);
    EXPECT_GT(h->getExactPower(), power) << c.id;
    EXPECT_EQ(h->getEquipNum(), 1);
    h->_rmvEquipObj(3, UndressMode::ByReplace);
    EXPECT_EQ(h->getAttr(), before) << c.id;
    EXPECT_EQ(h->getExactPower(), power) << c.id;
    EXPECT_EQ(h->getEquipNum(), 0);
    h->getAttr().equip.forEach([&](int id, Decimal v) { EXPECT_TRUE(v.isZero()) << "attribute " << id; });
  }

  // What the strength item converts lands in the outside group too.
  h->_addEquipObj(item(9007, 5), 5);
  EXPECT_NEAR(num(h->getAttr().equip, Attr_Forza), 15, 1e-12);
  EXPECT_NEAR(num(h->getAttr().equip, Attr_HP), 200 + 15 * 23, 1e-9);
  EXPECT_NEAR(num(h->getAttr().value, Attr_HP), num(before.value, Attr_HP) + 200 + 15 * 23, 1e-9);
  EXPECT_TRUE(h->getAttr().value.get(5).isZero());  // holy attack is no hero attribute
}

TEST_F(HeroEngine, MoveAndAttackSpeedNeverCountForPower) {
  auto h = make(heroBlock(1, 10, 1, 1));
  const Decimal power = h->getExactPower();
  h->_addEquipObj(item(9006, 5, 30), 5);
  EXPECT_NEAR(num(h->getAttr().value, Attr_MvSpeed), 155 + 20 + 30, 1e-9);
  EXPECT_NEAR(num(h->getAttr().value, Attr_AtkSpeed), 50 + 10 + 15, 1e-9);
  h->_changeEquipAttrByAttrID(Attr_MvSpeed, Decimal::fromInt(999));
  EXPECT_EQ(h->getExactPower(), power);
  EXPECT_TRUE(h->powerOfAmount(Attr_AtkSpeed, Decimal::fromInt(100)).isZero());
}

TEST_F(HeroEngine, AnOutsideAmountNeverLeavesANegativeOrCrumbInTheOutsideGroup) {
  auto h = make(heroBlock(1, 10, 1, 1));
  const double hp = num(h->getAttr().value, Attr_HP);
  h->_changeEquipAttrByAttrID(Attr_HP, Decimal::fromDouble(0.0005));
  EXPECT_TRUE(h->getAttr().equip.get(Attr_HP).isZero());  // below 0.001: dropped from the group
  h->_changeEquipAttrByAttrID(Attr_HP, Decimal::fromDouble(0.0005), true);
  h->_changeEquipAttrByAttrID(Attr_HP, Decimal::fromInt(40), true);
  EXPECT_TRUE(h->getAttr().equip.get(Attr_HP).isZero());
  EXPECT_NEAR(num(h->getAttr().value, Attr_HP), hp - 40, 1e-9);  // the total still follows
}

TEST_F(HeroEngine, APassiveSkillChangesPowerNotAttributes) {
  json four = heroBlock(1, 40, 1, 1);
  four["SkillLvl"] = {1, 1, 1, 1};
  four["ArtifactLvl"] = 0;  // passive skills count once the block's artifact is made
  json three = four;
  three["SkillLvl"] = {1, 1, 1};
  auto with = make(four, {.listens = false});
  auto without = make(three, {.listens = false});
  EXPECT_TRUE(with->getSkillObjByIdx(4)->isOpen());
  EXPECT_EQ(with->getAttr(), without->getAttr());
  // Skill 4 of hero 1 raises maximum HP by 3000 + 400 a level (0.25 power a
  // point), and its level is worth 50.
  EXPECT_EQ(with->getExactPower() - without->getExactPower(), Decimal::fromInt(50 + 850));
}

TEST_F(HeroEngine, AnItemOnAnAwakenedFinalAttributeCountsTheRate) {
  auto h = make(awakeHeroThree());
  ASSERT_TRUE(h->getArtifactObj()->isAwakeningApplied());
  EXPECT_EQ(h->getArtifactObj()->getAddFinalAttrRate(), Decimal::fromDouble(1.25));
  const HeroAttr before = h->getAttr();
  const Decimal power = h->getExactPower();
  h->_addEquipObj(item(9001, 3), 3);
  EXPECT_EQ(h->getAttr().equip.get(Attr_PAttack) - before.equip.get(Attr_PAttack), Decimal::fromInt(125));
  EXPECT_EQ(h->getAttr().value.get(Attr_PAttack) - before.value.get(Attr_PAttack), Decimal::fromInt(125));
  EXPECT_EQ(h->getExactPower() - power, Decimal::fromInt(625));
  // The hero's own amounts count the rate too: the total is 1.25 times what
  // the same hero has without the awakening.
  auto plain = make(awakeHeroThree(), {.listens = false});
  plain->getArtifactObj()->removeAwakening();
  plain->_addEquipObj(item(9001, 3), 3);
  EXPECT_EQ(h->getAttr().value.get(Attr_PAttack), plain->getAttr().value.get(Attr_PAttack) * Decimal::fromDouble(1.25));
  EXPECT_EQ(h->getAttr().value.get(Attr_PAttack),
            h->getAttr().base.get(Attr_PAttack) + h->getAttr().equip.get(Attr_PAttack));
}

TEST_F(HeroEngine, TheAwakenedPassiveCountsOnceAndSwitchesExactly) {
  json b = heroBlock(1, 40, 1, 1);
  b["SkillLvl"] = {1, 1, 1, 1};
  b["ArtifactLvl"] = 1;
  b["ResHeroInfo"] = grids(5, 0);
  json noFour = b;
  noFour["SkillLvl"] = {1, 1, 1};
  auto h = make(b);
  auto other = make(noFour, {.listens = false});
  Skill* four = h->getSkillObjByIdx(4);
  ASSERT_TRUE(h->getArtifactObj()->isAwakeningApplied());
  EXPECT_TRUE(four->artRate());
  // 3400 HP at 0.25 a point, times 1.25 once, and the level's 50.
  EXPECT_EQ(h->getExactPower() - other->getExactPower(), Decimal::fromInt(50) + Decimal::fromInt(850) * Decimal::fromDouble(1.25));
  const Decimal power = h->getExactPower();
  four->setSkillByArtifactRate(true);
  EXPECT_EQ(power - h->getExactPower(), Decimal::fromDouble(212.5));
  four->setSkillByArtifactRate(true);  // nothing more to take back
  EXPECT_EQ(power - h->getExactPower(), Decimal::fromDouble(212.5));
  four->setSkillByArtifactRate();
  four->setSkillByArtifactRate();  // already on
  EXPECT_EQ(h->getExactPower(), power);
}

}  // namespace
}  // namespace orv::app::test
