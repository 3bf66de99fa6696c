// What the frame keeps beside the units so as not to read them: a unit's
// status container counts its held effects by id (the target queries'
// charm, taunt and stealth tests), and a side marks which of its units have
// a frame to run (a side's frame over every unit it ever had). Through whole
// fights of the shipped kits (effects coming, stacking, refreshing,
// expiring, cleared at deaths and revivals) both agree with the units
// themselves, every frame, for every unit.
#include <gtest/gtest.h>

#include <map>

#include "FixtureFight.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/player/BPlayer.h"

namespace orv::app::battle {
namespace {

void expectCountsAgree(const BSBattle& battle, uint64_t frame, const std::string& fixture) {
  const BattleContext& c = battle.context();
  for (std::size_t h = 1; h <= c.units.size(); ++h) {
    const BHero* u = heroOf(c, static_cast<UnitHandle>(h));
    if (!u) continue;
    if (u->sidePlace() != BHero::kNoPlace) {
      ASSERT_EQ(u->player().units()[u->sidePlace()], static_cast<UnitHandle>(h)) << fixture << " unit " << h;
      ASSERT_EQ(u->player().running(u->sidePlace()), !u->isDead() || u->isAliving())
          << fixture << " frame " << frame << " unit " << h;
    }
    std::map<int, int> held;
    u->buff().forEachInstance([&](const BBuff& b) { ++held[b.id()]; });
    for (int id = 1; id <= 130; ++id) {
      const auto it = held.find(id);
      const int want = it == held.end() ? 0 : it->second;
      ASSERT_EQ(u->buff().statusCount(id), want) << fixture << " frame " << frame << " unit " << h << " id " << id;
      ASSERT_EQ(u->buff().haveStatus(id), want > 0) << fixture << " frame " << frame << " unit " << h << " id " << id;
    }
  }
}

TEST(UnitMirrors, TheCountsByIdAndTheRunningMarksAgreeWithTheUnitsEveryFrameOfWholeFights) {
  for (const char* name : {"kits/all25_1.json", "kits/all25_4.json", "kits/mix26_1.json", "effects_2x10.json"}) {
    const BattleFixture f = loadFixture(name);
    BSBattle battle;
    FixedStepSource steps(f.fixedStep.value_or(1.0 / 12.0));
    ASSERT_TRUE(battle.enterBattle(f.setup, steps)) << name;
    for (uint64_t frame = 0; frame < 1200 && battle.running(); ++frame) {
      battle.logicRunByCli();
      expectCountsAgree(battle, frame, name);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace orv::app::battle
