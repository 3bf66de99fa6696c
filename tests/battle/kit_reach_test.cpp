// Rows of the shipped kits placed by hand, units just inside and just
// outside each reach: hero 1's taunt and armour, hero 2's heal and strike,
// hero 21's drain and hero 14's hold; hero 3's chance strike over a thousand
// rolls, the side halos of heroes 4 and 25 on a summon that joins late,
// hero 44's bouncing shot and two hero 31s reviving one ally; all at skill
// level 10 unless said.
#include <gtest/gtest.h>

#include <algorithm>

#include "SkillBattle.h"

namespace orv::app::battle {
namespace {

using test::SkillBattle;

struct ShippedKit : SkillBattle {
  ShippedKit() { useShippedStatusKinds(); }
  // The hero in slot 1 of side 1 with its energy skill `skill` full, facing
  // foes of plain monster models that stand and never strike.
  void hero(int id, BPos at, int skill, std::array<int, 4> levels) {
    UnitBattleData me = standing(id, 1, at, 100000, levels);
    me.MPSkill = {skill};
    me.initMPValue = std::array<double, 2>{1000, 0};
    addMine(me);
  }
  void foe(int fmtIdx, BPos at, double hp = 1e6) {
    UnitBattleData f = standing(10001, fmtIdx, at, hp);
    f.Attr2.AtkSpeed = 0;
    addTheirs(f);
  }
  void cast() {
    FsmParams ask;
    ask.ManualFlag = true;
    mine(1).dealEvent(EVENT_use_skill, &ask);
  }
  bool effectOf(int sid) const {
    for (const NMidAttack& m : heard.of<NMidAttack>())
      if (m.PID == 1001 && m.ID == 1 && m.SID == sid) return true;
    for (const NBeHurt& h : heard.of<NBeHurt>())
      if (h.APID == 1001 && h.AID == 1 && h.SID == sid) return true;
    return false;
  }
  // The battle time a status was added to (or removed from) a unit.
  std::optional<double> statusAt(int64_t pid, int fmtIdx, int status, int op) const {
    for (const test::Heard::Entry& e : heard.got)
      if (const auto* s = std::get_if<NChangeStatus>(&e.notice))
        if (s->PID == pid && s->ID == fmtIdx && s->Status == status && s->OpType == op) return e.time;
    return std::nullopt;
  }
};

TEST_F(ShippedKit, Hero1TauntsTheEnemyAt270NotTheOneAt280AndArmoursItselfFor15s) {
  hero(1, {400, 150}, 1, {10, 0, 0, 0});
  foe(1, {670, 150});
  foe(2, {680, 150});
  ASSERT_TRUE(enter());
  frames(3);
  cast();
  ASSERT_TRUE(runUntil([&] { return effectOf(1); }, 200));
  frames(1);
  const auto taunted = statusAt(0, 1, HStatus_buff_2, OPType_Add);
  ASSERT_TRUE(taunted);
  EXPECT_FALSE(statusAt(0, 2, HStatus_buff_2, OPType_Add));
  // Status 5 on the hero itself (V = 20 + 12 x 10 = 140 physical armour) for 15 s.
  const auto armoured = statusAt(1001, 1, HStatus_buff_5, OPType_Add);
  ASSERT_TRUE(armoured);
  ASSERT_TRUE(runUntil([&] { return statusAt(1001, 1, HStatus_buff_5, OPType_Del).has_value(); }, 400));
  EXPECT_NEAR(*statusAt(1001, 1, HStatus_buff_5, OPType_Del) - *armoured, 15, 0.2);
  EXPECT_NEAR(*statusAt(0, 1, HStatus_buff_2, OPType_Del) - *taunted, 5, 0.2);
}

TEST_F(ShippedKit, Hero2HealsTheWeakestAllyAndStrikesOnlyTheEnemyWithin350OfIt) {
  hero(2, {300, 150}, 1, {10, 0, 0, 0});
  UnitBattleData ally = standing(4, 2, {200, 150}, 10000);
  ally.Attr2.AtkSpeed = 0;
  addMine(ally);
  foe(1, {540, 150});  // 340 from the ally
  foe(2, {560, 150});  // 360 from the ally
  ASSERT_TRUE(enter());
  frames(3);
  mine(2).attr().decHP(7000);  // the ally at 30 %
  const double allyHP = mine(2).attr().getCurHP();
  cast();
  ASSERT_TRUE(runUntil([&] { return effectOf(1); }, 200));
  frames(2);
  // One-shot 5 heals the ally in place of the hit's damage.
  bool healed = false;
  for (const NSkillOnceEffect& o : heard.of<NSkillOnceEffect>())
    healed = healed || (o.OEID == 5 && ((o.DPID == 1001 && o.DID == 2) || (o.PID == 1001 && o.ID == 2)));
  EXPECT_TRUE(healed);
  EXPECT_GT(mine(2).attr().getCurHP(), allyHP);
  bool allyHurt = false, near = false, far = false;
  for (const NBeHurt& h : heard.of<NBeHurt>()) {
    if (h.APID != 1001 || h.SID != 1) continue;
    allyHurt = allyHurt || (h.PID == 1001 && h.Value > 0);
    near = near || (h.PID == 0 && h.ID == 1 && h.Value > 0);
    far = far || (h.PID == 0 && h.ID == 2);
  }
  EXPECT_FALSE(allyHurt);
  EXPECT_TRUE(near);
  EXPECT_FALSE(far);
}

TEST_F(ShippedKit, Hero21sDrainEmptiesATargetOf300EnergyAndNotesTheWholeV2) {
  // At skill level 100, V2 = 100 + 4 x 100 = 500.
  UnitBattleData me = standing(21, 1, {400, 150}, 100000, {0, 100, 0, 0});
  addMine(me);
  foe(1, {600, 150});
  ASSERT_TRUE(enter());
  frames(2);
  theirs(1).attr().addMP(300);
  ASSERT_TRUE(runUntil([&] { return effectOf(2); }, 400));  // fires once 8 s have passed
  // The drain's notification carries the whole 500 asked for, and the drain
  // empties the unit: what it holds after the frame is the little its hit
  // gave back.
  std::optional<NChangeMP> drain;
  for (const NChangeMP& m : heard.of<NChangeMP>())
    if (m.PID == 0 && m.ID == 1 && m.Type == MP_CType_BeSuck) drain = m;
  ASSERT_TRUE(drain);
  EXPECT_EQ(std::abs(drain->Value), 500);
  EXPECT_LT(theirs(1).attr().getCurMP(), 50);
}

TEST_F(ShippedKit, Hero14PlacesOneHoldAtItsTargetsStartWhateverTheUnitsItHits) {
  hero(14, {300, 150}, 1, {10, 0, 0, 0});
  foe(1, {600, 150});
  foe(2, {650, 150});
  ASSERT_TRUE(enter());
  frames(3);
  cast();
  ASSERT_TRUE(runUntil([&] { return effectOf(1); }, 200));
  frames(1);
  std::size_t placed = 0;
  for (const NChangeSceneStatus& g : heard.of<NChangeSceneStatus>())
    if (g.Status == 55 && g.OpType == OPType_Add) {
      ++placed;
      EXPECT_DOUBLE_EQ(g.Pos.x, 600);
      EXPECT_DOUBLE_EQ(g.Pos.y, 150);
    }
  EXPECT_EQ(placed, 1u);
  std::size_t struck = 0;
  for (const NBeHurt& h : heard.of<NBeHurt>()) struck += h.APID == 1001 && h.SID == 1 ? 1 : 0;
  EXPECT_EQ(struck, 2u);
}

TEST_F(ShippedKit, Hero1ChargesNoSoonerThan2Point8sEndsWithin100AndStunsItsTarget) {
  UnitBattleData me = standing(1, 1, {300, 150}, 100000, {0, 10, 0, 0});
  addMine(me);
  foe(1, {700, 150});
  ASSERT_TRUE(enter());
  ASSERT_TRUE(runUntil([&] { return effectOf(2); }, 600));
  double windUp = -1;
  for (const test::Heard::Entry& e : heard.got)
    if (const auto* p = std::get_if<NPreAttack>(&e.notice); p && p->SID == 2 && windUp < 0) windUp = e.time;
  EXPECT_GE(windUp, 2.8);
  // The end hit lands once the charge has brought the hero within 100.
  ASSERT_TRUE(runUntil([&] {
    for (const NBeHurt& h : heard.of<NBeHurt>())
      if (h.APID == 1001 && h.SID == 2) return true;
    return false;
  }, 200));
  EXPECT_LE(std::abs(theirs(1).getPos().x - mine(1).getPos().x), 100);
  EXPECT_TRUE(statusAt(0, 1, HStatus_buff_1, OPType_Add));
}

TEST_F(ShippedKit, AUnitDyingUnderHero16sCurseRaisesSummon1009AtTheSkillsLevelFor20s) {
  hero(16, {300, 150}, 1, {10, 0, 0, 0});
  foe(1, {700, 150}, 50);  // falls to the first volley
  foe(2, {900, 150});
  ASSERT_TRUE(enter());
  frames(3);
  cast();
  ASSERT_TRUE(runUntil([&] {
    for (const NMonsterBirth& m : heard.of<NMonsterBirth>())
      if (m.HData.monsterID() == 1009) return true;
    return false;
  }, 400));
  for (const NMonsterBirth& m : heard.of<NMonsterBirth>()) {
    if (m.HData.monsterID() != 1009) continue;
    EXPECT_EQ(m.PID, 1001);  // raised for the hero's side
    EXPECT_EQ(m.HData.Lvl, 10);  // the curse's level: L of the skill at level 10
    EXPECT_DOUBLE_EQ(m.KP, 20);
  }
}

// Hero 3's chance passive (Rate 20) over a thousand considerations: it
// passes on the draws 0 to 20 of the combat rolls and on no other.
TEST_F(ShippedKit, Hero3sChanceStrikePassesOnDraws0To20OverAThousandConsiderations) {
  hero(3, {400, 150}, 1, {0, 10, 0, 0});
  foe(1, {480, 150});
  ASSERT_TRUE(enter());
  frames(3);  // out of its birth state, so that the sector ahead finds the foe
  mine(1).changeTarget(theirs(1).handle());
  BSkill* chance = mine(1).skill(2);
  ASSERT_NE(chance, nullptr);
  ctx().combat.seed(3002);
  Random mirror(3002);
  int passes = 0;
  for (int n = 0; n < 1000; ++n) {
    const SkillCheck c = chance->ckCanUse(false, false);
    const bool draw = static_cast<int>(mirror.below(100)) <= 20;
    EXPECT_EQ(c.ok, draw) << "consideration " << n << " refused " << c.code;
    passes += c.ok ? 1 : 0;
  }
  EXPECT_GT(passes, 170);
  EXPECT_LT(passes, 250);
}

// The side halos reach a summon that joins ten seconds into the battle: hero
// 4's physical attack (status 116) on its own side, hero 25's lowered magic
// attack (status 117) on the enemy side, not on hero 25 itself. The same
// summon on the other side gets nothing.
struct LateHalo {
  int hero, status;
  bool ownSide;
};
struct LateHaloKit : ShippedKit, ::testing::WithParamInterface<LateHalo> {};

TEST_P(LateHaloKit, SideHalosReachASummonThatJoinsLate) {
  const LateHalo& h = GetParam();
  addMine(standing(h.hero, 1, {300, 150}, 100000, {0, 10, 0, 0}));
  addMine(standing(2, 2, {200, 150}, 100000));
  foe(1, {900, 150});
  ASSERT_TRUE(enter());
  frames(120);  // ten seconds
  const UnitBattleData pet = standing(1013, 0, {400, 150}, 5000);  // a summon that can be hurt
  BHero* ours = mine(1).player().callerBirth(mine(1), pet, {400, 150}, 30, 0);
  BHero* other = theirs(1).player().callerBirth(theirs(1), pet, {800, 150}, 30, 0);
  ASSERT_TRUE(ours && other);
  frames(2);
  const BHero& reached = h.ownSide ? *ours : *other;
  const BHero& spared = h.ownSide ? *other : *ours;
  EXPECT_EQ(reached.buff().statusCount(h.status), 1);
  EXPECT_EQ(spared.buff().statusCount(h.status), 0);
  EXPECT_EQ(mine(2).buff().statusCount(h.status), h.ownSide ? 1 : 0);
  EXPECT_EQ(theirs(1).buff().statusCount(h.status), h.ownSide ? 0 : 1);
  if (!h.ownSide) {
    EXPECT_EQ(mine(1).buff().statusCount(h.status), 0);  // the enemy halo spares its owner
  }
}

INSTANTIATE_TEST_SUITE_P(Heroes4And25, LateHaloKit,
                         ::testing::Values(LateHalo{4, 116, true}, LateHalo{25, 117, false}),
                         [](const auto& info) { return "Hero" + std::to_string(info.param.hero); });

// Hero 44's bouncing shot with one other enemy within 460 of its target:
// the target, that enemy and the target again, each hit worth k 0.4, 0.32
// and 0.24 of the same transferred attack; a lone target is hit once.
struct BounceKit : ShippedKit, ::testing::WithParamInterface<bool> {};

TEST_P(BounceKit, Hero44sShotBouncesThreeTimesBetweenTwoEnemiesFallingByAFifth) {
  const bool pair = GetParam();
  UnitBattleData me = standing(44, 1, {300, 150}, 100000);
  me.Attr3.PCrit = 0;
  addMine(me);
  for (int i = 1; i <= (pair ? 2 : 1); ++i) {
    UnitBattleData f = standing(10001, i, {600 + 300.0 * (i - 1), 150}, 1e6);
    f.Attr2.AtkSpeed = 0;
    f.Attr2.PArmor = 0;
    f.Attr3.Dodge = 0;
    addTheirs(f);
  }
  ASSERT_TRUE(enter());
  std::vector<std::pair<int, double>> hits;  // (unit, damage) of the first chain
  auto chain = [&] {
    hits.clear();
    for (const NBeHurt& h : heard.of<NBeHurt>())
      if (h.APID == 1001 && h.AID == 1 && h.SID == 0) hits.push_back({h.ID, h.Value});
    return hits.size() >= (pair ? 3u : 1u);
  };
  ASSERT_TRUE(runUntil(chain, 400));
  frames(36);  // the chain's last leg lands well before the next shot's
  chain();
  if (!pair) {
    ASSERT_GE(hits.size(), 1u);
    EXPECT_EQ(hits[0].first, 1);
    return;
  }
  // The next shot's first hit may land before the chain's last leg: the
  // chain's third hit is the first one worth less than its second.
  ASSERT_GE(hits.size(), 3u);
  EXPECT_EQ(hits[0].first, 1);
  EXPECT_EQ(hits[1].first, 2);
  EXPECT_NEAR(hits[1].second / hits[0].second, 0.8, 1e-9);
  auto third = std::find_if(hits.begin() + 2, hits.end(), [&](const auto& h) { return h.second < hits[1].second; });
  ASSERT_NE(third, hits.end());
  EXPECT_EQ(third->first, 1);
  EXPECT_NEAR(third->second / hits[0].second, 0.6, 1e-9);
  // Each shot's chain ends at its third hit: no hit worth less.
  for (const auto& h : hits) EXPECT_GE(h.second, third->second);
}

INSTANTIATE_TEST_SUITE_P(TwoEnemiesOrOne, BounceKit, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "TwoEnemies" : "ALoneTarget"); });

// Two hero 31s see the same allied death: the first revives the ally at R %
// of its HP, the second finds no dead unit and casts nothing (a revival
// takes the dead only); a summon's death revives nobody.
TEST_F(ShippedKit, TwoRevivalsOfOneDeathBringTheAllyBackOnce) {
  addMine(standing(31, 1, {300, 100}, 100000, {0, 0, 0, 10}));
  addMine(standing(31, 2, {300, 200}, 100000, {0, 0, 0, 10}));
  addMine(standing(2, 3, {200, 150}, 1000));
  foe(1, {1000, 150});
  ASSERT_TRUE(enter());
  frames(60);  // past the revival's first use after 4 s
  mine(3).attr().killMyself();
  ASSERT_TRUE(mine(3).isDead());
  frames(36);
  std::size_t revivals = 0;
  for (const NSkillOnceEffect& o : heard.of<NSkillOnceEffect>())
    if (o.OEID == 12) ++revivals;
  EXPECT_EQ(revivals, 1u);
  EXPECT_FALSE(mine(3).isDead());
  const double R = *props::skillprop().getProp(31, 4)->R_Rate.at(10);
  EXPECT_NEAR(mine(3).attr().getCurHP(), mine(3).attr().getMaxHP() * R / 100, 1);
}

}  // namespace
}  // namespace orv::app::battle
