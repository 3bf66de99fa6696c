#pragma once
// What the battle screen collects when a battle ends: the HP and energy of
// every unit (for series that carry them over and the modes that report
// them), and the result block of a half-PvP report.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/battle/BattleRecords.h"

namespace orv::app::battle {

class BSBattle;

// One unit's state at the end, every value rounded up.
struct EndHpMp {
  int Idx = 0;  // the battle index: the hero id for heroes, the wave index for monsters
  double MaxHP = 0, CurHP = 0, MP = 0;
  bool operator==(const EndHpMp&) const = default;
};

struct HpMpInfo {
  int64_t BtTime = 0;  // the battle clock, rounded up to whole seconds
  std::vector<EndHpMp> HeroIf;     // the player's side (engine side 1)
  std::vector<EndHpMp> MonsterIf;  // the other side, then the enemies that started dead
  bool operator==(const HpMpInfo&) const = default;
};
MsgData toJson(const HpMpInfo& info);

// The engine's end state of both sides, plus every carried-over enemy record
// of the battle's start list that began the battle dead (above index 0).
HpMpInfo collectHpMpInfo(const BSBattle& battle);

// The P of a half-PvP result report; every kind but the three named in
// halfPvpResultBlock sends these defaults.
struct HalfPvpResultBlock {
  int64_t P1 = 0, P2 = 0, P3 = 0;
  MsgData P4 = "{}";  // the text "{}", or the HpMpInfo record
  int64_t P5 = 0;
  std::string P6;
  double P7 = 0;  // a percent to two decimals (the union instance's share of HP)
  std::string Dps = "{}";
};
MsgData toJson(const HalfPvpResultBlock& p);

// Fills in P6 and P7 of a union-instance report before it is sent (set by
// the union instance's loading beside the battle's parameters).
using HalfPvpEndHook = std::function<void(HalfPvpResultBlock&)>;

}  // namespace orv::app::battle
