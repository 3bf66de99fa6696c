#pragma once
// The two file forms of a headless battle:
//  - a fixture: the sides, parameters, field layout, seeds, its own skill
//    rows (optional), the frame step, the requests to make and when, and a
//    frame or second limit;
//  - a battle record: the same setup with every frame's wall step, every
//    request with the point it arrived at, the hash after each frame and the
//    result, which a replay must reproduce.
// Both are read strictly: a wrong type, a number that is not finite, an
// integer out of range or an oversized list refuses the whole file with one
// line naming the file and the field, and nothing of it is kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/battle/BSBattle.h"

namespace orv::app::battle {

// Longest battle a file may describe, in frames (about a day at 1/12 s).
inline constexpr uint64_t kMaxBattleFrames = 1'000'000;
inline constexpr std::size_t kMaxBattleInputs = 100'000;

struct BattleLimit {
  std::optional<uint64_t> frames;
  std::optional<double> seconds;  // of battle time (getBTime)
};

struct BattleFixture {
  BattleSetup setup;
  // Seconds of a fixed frame step, or none for the device's monotonic clock.
  std::optional<double> fixedStep = 1.0 / 12.0;
  std::vector<BattleInput> inputs;  // in the order given
  BattleLimit limit;
};

struct BattleReplayRecord {
  BattleSetup setup;
  std::vector<double> steps;
  std::vector<BattleInput> inputs;
  std::vector<uint64_t> hashes;
  BattleExit result;
};

// The fixture or record in a text; nothing and the fault line otherwise.
std::optional<BattleFixture> readBattleFixture(std::string_view text, const std::string& source, std::string& fault);
std::optional<BattleReplayRecord> readBattleRecord(std::string_view text, const std::string& source,
                                                   std::string& fault);
std::string writeBattleRecord(const BattleReplayRecord& record);

// The setup's parts, shared by both forms and usable on their own.
std::optional<FieldSceneLayout> readFieldLayout(const MsgData& v, FieldReader& r);
MsgData toJson(const FieldSceneLayout& layout);

}  // namespace orv::app::battle
