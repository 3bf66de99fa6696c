#pragma once
// The short form of a line-up that some battle reports carry for the
// server's records: each own hero of the slots in slot order with its level,
// star and colour, and the heroes' summed power.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace orv::app {

class LineUp;

struct FmtHeroEntry {
  int HeroID = 0;
  int Lvl = 0;
  int Star = 0;
  int Color = 0;
  int FmtIdx = 0;  // the slot, 1 to 9
  bool operator==(const FmtHeroEntry&) const = default;
};

struct FmtHeroSummary {
  std::vector<FmtHeroEntry> HeroLst;  // Num is its size
  int64_t Power = 0;                  // each hero's power rounded up, summed
  nlohmann::json toJson() const;      // {HeroFmt {Num, HeroLst}, Power}
};

// Slots without a hero, and heroes the player does not hold, are left out.
FmtHeroSummary summarizeLineUp(const LineUp& lineUp);

}  // namespace orv::app
