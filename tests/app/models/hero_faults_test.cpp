// Faults the record must not have: a summing order that moves the rounded
// power, a replaced record that double-counts or leaves stale listeners, and
// an awakening that does not come off exactly.
#include <cmath>

#include "HeroTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/emblemprop.h"
#include "app/props/herocolorprop.h"

namespace orv::app::test {
namespace {

class HeroFaults : public HeroFixture {};

TEST_F(HeroFaults, AColourStepIsSummedInAscendingAttributeOrder) {
  // One emblem per attribute: 55 (3 power a point), 63 (1), 65 (1), 72 (2).
  auto emblems = props::EmblemProp::load(R"({"table": "emblemprop", "keys": ["ID"],
    "columns": [{"name": "ID", "type": "int"}, {"name": "SubKind", "type": "int"}, {"name": "AddAttrID1", "type": "int"},
      {"name": "AddAttrVal1", "type": "number"}, {"name": "AddAttrID2", "type": "int"}, {"name": "AddAttrVal2", "type": "number"}],
    "rows": [[24991, 1, 72, 1.8, 0, 0], [24992, 1, 63, 1.2, 0, 0], [24993, 1, 65, 28.6, 0, 0], [24994, 1, 55, 22.9, 0, 0]]})",
                                         "fixture");
  auto colours = props::HeroColorProp::load(R"({"table": "herocolorprop", "keys": ["ID", "Color"],
    "columns": [{"name":"ID","type":"int"},{"name":"Color","type":"int"},{"name":"NeedLvl","type":"int"},
      {"name":"CostCoin","type":"int"},{"name":"Item1ID","type":"int"},{"name":"Item2ID","type":"int"},
      {"name":"Item3ID","type":"int"},{"name":"Item4ID","type":"int"},{"name":"Item1Num","type":"int"},
      {"name":"Item2Num","type":"int"},{"name":"Item3Num","type":"int"},{"name":"Item4Num","type":"int"}],
    "rows": [[1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], [1, 20, 1, 0, 24991, 24992, 24993, 24994, 1, 1, 1, 1]]})",
                                            "fixture");
  ASSERT_TRUE(emblems.ok() && colours.ok());
  props::ScopedTableStandIn<props::EmblemProp> e(*emblems.table);
  props::ScopedTableStandIn<props::HeroColorProp> c(*colours.table);

  json b = heroBlock(1, 10, 1, 1);
  b["SkillLvl"] = {1};
  auto ten = make(b, {.listens = false});
  b["Color"] = 20;
  auto twenty = make(b, {.listens = false});
  ASSERT_EQ(ten->getExactPower(), Decimal::fromDouble(689.9));

  // Summed one by one in binary floating point, ascending id lands on a
  // whole power; another order lands just above it.
  const double before = ten->getExactPower().toDouble();
  auto fold = [&](std::initializer_list<std::pair<double, double>> steps) {
    double p = before;
    for (const auto& [amount, factor] : steps) p += amount * factor;
    return p;
  };
  const double ascending = fold({{22.9, 3}, {1.2, 1}, {28.6, 1}, {1.8, 2}});
  const double other = fold({{1.2, 1}, {28.6, 1}, {22.9, 3}, {1.8, 2}});
  ASSERT_EQ(std::ceil(ascending), 792);
  ASSERT_EQ(std::ceil(other), 793);
  EXPECT_EQ(twenty->getPower(), 792);
  EXPECT_EQ(twenty->getExactPower(), Decimal::fromInt(792));

  // Stepped to the colour, the same.
  ten->getData().color = 20;
  ten->_addAttrByColor(20);
  EXPECT_EQ(ten->getPower(), 792);
  EXPECT_EQ(ten->getAttr(), twenty->getAttr());
}

TEST_F(HeroFaults, ARecordReplacedByOneOfItsIdHoldsEverythingOnce) {
  json b = heroBlock(1, 10, 1, 1);
  b["EquipIf"] = json::array({{{"ID", 5}, {"Pos", 3}, {"Lvl", 2}, {"InlayGem", {10001, 0, 0, 0}}}});
  auto old = make(b);
  EXPECT_EQ(bus.listenerCount(EQUIP_INLAY), 1u);
  EXPECT_EQ(rela.equipCount(1, 5, 3), 1);
  EXPECT_EQ(rela.gemCount(10001, 1, 3), 1);

  // The successor is built while the old record still stands: the bus keeps
  // the old one's listeners, and each record's items hold their own relations.
  auto next = make(b);
  EXPECT_FALSE(next->listen());
  EXPECT_EQ(bus.listenerCount(EQUIP_INLAY), 1u);
  EXPECT_EQ(rela.equipCount(1, 5, 3), 2);

  old->clear();
  EXPECT_EQ(bus.listenerCount(EQUIP_INLAY), 0u);
  EXPECT_EQ(bus.listenerCount(HERO_UP_LVL), 0u);
  EXPECT_EQ(rela.equipCount(1, 5, 3), 1);
  EXPECT_EQ(rela.gemCount(10001, 1, 3), 1);
  EXPECT_TRUE(next->listen());
  EXPECT_EQ(bus.listenerCount(EQUIP_INLAY), 1u);
  EXPECT_EQ(bus.listenerCount(HERO_UP_LVL), 4u);
  old.reset();  // the old record's end removes nothing of its successor's
  EXPECT_EQ(bus.listenerCount(EQUIP_INLAY), 1u);
  EXPECT_EQ(rela.equipCount(1, 5, 3), 1);

  const double pattack = num(next->getAttr().value, Attr_PAttack);
  EventData gem = {{"attr", {{"id", Attr_PAttack}, {"val", 40}}}};
  bus.postEvent(EQUIP_INLAY, &gem, ListenerKey(1));
  EXPECT_NEAR(num(next->getAttr().value, Attr_PAttack), pattack + 40, 1e-9);
  next->getData().lvl = 3;
  bus.postEvent(HERO_UP_LVL, nullptr, ListenerKey("heroID1skillID1"));
  EXPECT_TRUE(next->getSkillObjByIdx(1)->isAdd());

  // A cleared record that listens again records its items' relations again.
  next->clear();
  EXPECT_EQ(rela.size(), 0u);
  EXPECT_TRUE(next->listen());
  EXPECT_EQ(rela.equipCount(1, 5, 3), 1);
  EXPECT_EQ(rela.gemCount(10001, 1, 3), 1);

  // Cleared first, then rebuilt: the new record listens from the start.
  next->clear();
  auto third = make(b);
  EXPECT_EQ(bus.listenerCount(EQUIP_INLAY), 1u);
  EXPECT_EQ(rela.equipCount(1, 5, 3), 1);
  next.reset();
  third.reset();
  EXPECT_EQ(bus.listenerCount(EQUIP_INLAY), 0u);
  EXPECT_EQ(rela.size(), 0u);
}

TEST_F(HeroFaults, AwakeningOnAndOffAHundredTimesReturnsEveryTotalExactly) {
  // Hero 1: final attribute 11 (maximum HP) at 25 %, and skill 4, a halo on
  // maximum HP, whose share the awakening raises too.
  json b = heroBlock(1, 40, 3, 45);
  b["SkillLvl"] = {5, 4, 3, 2};
  b["ArtifactLvl"] = 62;
  b["ResHeroInfo"] = grids(5, 17);
  b["EquipIf"] = json::array({{{"ID", 3}, {"Pos", 3}, {"Lvl", 7}, {"InlayGem", {10002, 0, 0, 0}}}});
  auto h = make(b, {.readOnly = true, .listens = false});
  Artifact& art = *h->getArtifactObj();
  ASSERT_TRUE(art.isAwakeningApplied());
  const HeroAttr attr = h->getAttr();
  const Decimal power = h->getExactPower();
  for (int i = 0; i < 100; ++i) {
    switch (i % 4) {
      case 0:  // plain off and on
        art.removeAwakening();
        art.setAwakeAttr();
        break;
      case 1:  // an item put on while awake, taken off while not
        h->_addEquipObj(HeroEquip::create(EquipEntry{5, 5, i, {10003, 10004, 0, 0}}), 5);
        art.removeAwakening();
        h->_rmvEquipObj(5, UndressMode::ByReplace);
        art.setAwakeAttr();
        break;
      case 2:  // on and off while awake, through a recomputation in between
        h->_addEquipObj(HeroEquip::create(EquipEntry{9001, 1, 0, {}}), 1);
        art.setResGridAddValue();
        h->_rmvEquipObj(1, UndressMode::ByReplace);
        break;
      default:  // the skills' shares off and on
        for (Skill* s : h->skills()) s->setSkillByArtifactRate(true);
        for (Skill* s : h->skills()) s->setSkillByArtifactRate();
        break;
    }
    ASSERT_TRUE(art.isAwakeningApplied()) << i;
  }
  h->getAttr().value.forEach([&](int id, Decimal v) { EXPECT_EQ(v, attr.value.get(id)) << "attribute " << id; });
  EXPECT_EQ(h->getAttr(), attr);
  EXPECT_EQ(h->getExactPower(), power);
}

}  // namespace
}  // namespace orv::app::test
