// The battle's damage statistics: shared rows per unit id, summons under
// their owners, what is not counted, and the per-second rounding.
#include <gtest/gtest.h>

#include "app/uitab/uiBattle/UIBDps.h"

namespace orv::app {
namespace {

DpsUnit hero(int64_t key, int id, bool mine) {
  DpsUnit u;
  u.key = key;
  u.id = id;
  u.mine = mine;
  return u;
}

DpsUnit summonOf(int64_t key, const DpsUnit& owner) {
  DpsUnit u = hero(key, 900, owner.mine);
  u.summon = true;
  u.owner = DpsUnit::Owner{owner.id, owner.mine};
  return u;
}

const DpsItem* row(const std::vector<DpsItem>& rows, int id) {
  for (const auto& r : rows) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

TEST(Dps, PerSecondValuesRoundToTheHundredth) {
  UIBDps dps;
  DpsUnit a = hero(1, 101, true), b = hero(2, 102, true), m = hero(3, 5001, false);
  dps.init({a, b}, {m});
  dps.beHurt(m, &a, 100);
  dps.beHurt(m, &b, 200);
  DpsData d = dps.getDpsData(3);
  ASSERT_EQ(d.role.size(), 2u);
  EXPECT_EQ(row(d.role, 101)->dps.toString(), "33.33");
  EXPECT_EQ(row(d.role, 102)->dps.toString(), "66.67");
  EXPECT_EQ(row(d.role, 101)->damage, 100);
  EXPECT_EQ(row(d.enemy, 5001)->bearTt, 300);
  EXPECT_EQ(row(d.enemy, 5001)->bear.toString(), "100");

  for (double elapsed : {0.0, -2.0}) {  // a battle that ended at once divides by 10 s
    EXPECT_EQ(row(dps.getDpsData(elapsed).role, 102)->dps.toString(), "20");
  }
}

TEST(Dps, MonstersOfOneModelShareARowAndSummonsCountForTheirOwner) {
  UIBDps dps;
  DpsUnit a = hero(1, 101, true), m1 = hero(3, 5001, false), m2 = hero(4, 5001, false);
  dps.init({a}, {m1, m2});
  DpsUnit wolf = summonOf(10, a);
  dps.onAddHero(wolf);  // no row for a summon
  dps.beHurt(m1, &wolf, 40);
  dps.beHurt(m2, &a, 60);
  dps.beCure(a, &wolf, 25);
  dps.beHurt(wolf, &m1, 7);  // taken by the summon: the owner's
  DpsData d = dps.getDpsData(10);
  ASSERT_EQ(d.role.size(), 1u);
  ASSERT_EQ(d.enemy.size(), 1u);
  EXPECT_EQ(d.role[0].damage, 100);
  EXPECT_EQ(d.role[0].tmTt, 25);
  EXPECT_EQ(d.role[0].bearTt, 7);
  EXPECT_EQ(d.enemy[0].bearTt, 100);
  EXPECT_EQ(d.enemy[0].damage, 7);
}

TEST(Dps, WhatIsNotCounted) {
  UIBDps dps;
  DpsUnit a = hero(1, 101, true), m = hero(3, 5001, false);
  dps.init({a}, {m});
  DpsUnit stray = hero(20, 900, false);
  stray.summon = true;  // a summon without owner
  dps.beHurt(a, &a, 50);      // hits itself
  dps.beHurt(m, &a, 0);       // nothing dealt
  dps.beHurt(m, &a, -5);
  dps.beCure(a, nullptr, 30); // no healer
  dps.beCure(a, &a, 0);
  dps.beHurt(a, &stray, 9);   // taken counts, the stray attacker does not
  DpsData d = dps.getDpsData(5);
  EXPECT_EQ(d.role[0].bearTt, 9);
  EXPECT_EQ(d.role[0].damage, 0);
  EXPECT_EQ(d.role[0].tmTt, 0);
  EXPECT_EQ(d.enemy[0].bearTt, 0);

  DpsUnit twin = hero(2, 101, true);  // another unit of the same id is no self-hit
  dps.beHurt(a, &twin, 5);
  EXPECT_EQ(dps.getDpsData(5).role[0].damage, 5);
}

TEST(Dps, DefaultsAndLateUnits) {
  UIBDps dps;
  dps.init({}, {});
  DpsUnit late = hero(5, 7, false);
  late.lvl = 30;
  late.star = 4;
  late.color = 3;
  dps.onAddHero(late);
  late.lvl = 99;
  dps.onAddHero(late);  // kept as first filed
  DpsData d = dps.getDpsData(1);
  ASSERT_EQ(d.enemy.size(), 1u);
  EXPECT_EQ(d.enemy[0].lvl, 30);
  EXPECT_EQ(d.enemy[0].star, 4);
  EXPECT_EQ(d.enemy[0].color, 3);
  EXPECT_TRUE(d.role.empty());
  DpsUnit plain;
  EXPECT_EQ(plain.lvl, 1);
  EXPECT_EQ(plain.star, 1);
  EXPECT_EQ(plain.color, 10);
}

}  // namespace
}  // namespace orv::app
