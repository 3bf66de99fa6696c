// Battle fixtures from any text: the sides' records, the entry, the seeds
// and the skill tables they bring. A fixture is read or refused with one
// bounded line; one that is read enters and fights a few seconds without a
// fault, and runs again to the same hash.
#include <string>

#include "FuzzSupport.h"
#include "app/battle/BSBattle.h"
#include "app/battle/BattleFiles.h"

namespace {
constexpr size_t kMaxInput = 1 << 18;
constexpr int kFrames = 60;  // five seconds of battle time

uint64_t fight(const orv::app::battle::BattleSetup& setup) {
  using namespace orv::app::battle;
  BSBattle battle;
  battle.keepHashChain(true);
  FixedStepSource steps(BattleLogicFrameInteval);
  if (!battle.enterBattle(setup, steps)) return 0;
  for (int i = 0; i < kFrames && battle.running(); ++i) battle.logicRunByCli();
  return battle.hash();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string fault;
  const auto fixture = orv::app::battle::readBattleFixture(text, "fixture.json", fault);
  if (!fixture) {
    FUZZ_CHECK(!fault.empty());
    FUZZ_CHECK(fault.size() <= orv::fuzz::maxLogLine());
    return 0;
  }
  FUZZ_CHECK(fight(fixture->setup) == fight(fixture->setup));
  return 0;
}
