#pragma once
// The headless frame loop: runs a battle frame after frame, applies the
// requests at their points (between frames, or right after the n-th
// notification of a frame), ends the battle at its limit as the battle
// screen's clock would, keeps the hash chain and writes the battle record;
// and plays a record back, checking that it gives the same chain.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/battle/BattleFiles.h"

namespace orv::app::battle {

struct BattleRunResult {
  // False when the battle refused its records at entry: nothing ran.
  bool entered = false;
  BattleExit exit;
  uint64_t frames = 0;
  double btime = 0;
  uint64_t hash = 0;
  std::vector<uint64_t> chain;  // the hash after each frame
  // Requests that were never applied (their point never came).
  std::vector<std::size_t> unappliedInputs;
};

struct BattleReplayResult {
  BattleRunResult run;
  // The first frame whose hash differs from the record's (a frame the
  // record or the replay lacks counts as differing); none when they agree.
  std::optional<uint64_t> firstMismatch;
  std::string problem;  // what differed, when anything did
};

class BattleRunner {
 public:
  explicit BattleRunner(BSBattle& battle) : battle_(battle) {}

  // Runs a fixture with the given steps; fills `record` when given.
  BattleRunResult run(const BattleFixture& fixture, StepSource& steps, BattleReplayRecord* record = nullptr);
  BattleReplayResult replay(const BattleReplayRecord& record);

 private:
  BattleRunResult drive(const BattleSetup& setup, StepSource& steps, const std::vector<BattleInput>& inputs,
                        uint64_t frameLimit, std::optional<double> secondLimit, BattleReplayRecord* record,
                        const std::vector<uint64_t>* expected, std::optional<uint64_t>* mismatch);

  BSBattle& battle_;
};

}  // namespace orv::app::battle
