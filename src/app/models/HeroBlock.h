#pragma once
// The server's hero block (HeroIf) as the hero record reads it, checked field
// by field: a field that is absent or cannot be read counts as absent (0 for
// the numbers), and the block as a whole is refused only when its ID is not a
// hero id. One log line names every fault of a block.
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "app/models/Decimal.h"
#include "app/models/HeroEquip.h"

namespace orv::app {

inline constexpr int kDressPositions = 6;
inline constexpr int kSkillSlots = 4;
inline constexpr int kResonanceGrids = 4;

// One resonance grid as the server recorded it.
struct ResGridRecord {
  int UnlockFlag = 0;  // 0 locked
  int Star = 0;        // the partner's star when recorded, 0 none
  int ArtLvl = 0;      // the partner's artifact level when recorded
  bool operator==(const ResGridRecord&) const = default;
};

struct ArtifactBlock {
  // Which form the block carried: the grid records themselves (ArtifactLvl
  // and ResHeroInfo), or only the unlock flags (the Artifact record).
  enum class Form { GridRecords, UnlockFlags };
  Form form = Form::GridRecords;
  int ArtifactLvl = 0;
  std::array<ResGridRecord, kResonanceGrids> ResGridInfo{};
  std::optional<int> ArtifactStar;
};

struct HeroBlock {
  int ID = 0;
  int Color = 0;
  int Star = 0;
  int Lvl = 0;
  int64_t Exp = 0;
  Decimal WForza, WAgility, WWit;     // refining in force
  Decimal LWForza, LWAgility, LWWit;  // the last roll
  int64_t BSoul = 0;
  std::optional<int> SelSkill;
  // Levels by slot (index 0 = slot 1); absent when the block has none or the
  // field is not a list.
  std::optional<std::vector<int>> SkillLvl;
  // The levels came as "SkillLv": they are kept, but no skill objects are made.
  bool skillLevelsOnly = false;
  std::optional<int> FmtIdx;
  bool hasEquipIf = false;
  std::vector<EquipEntry> EquipIf;  // one entry per position at most
  std::optional<ArtifactBlock> artifact;
};

// The block, or nothing (with a log line) when it has no readable hero id.
std::optional<HeroBlock> readHeroBlock(const nlohmann::json& block);

// One worn-item entry {ID, Pos, Lvl, InlayGem}; Lvl and InlayGem may be
// absent (0 and four empty holes). Faults go to `reader`.
class ServerFieldReader;
std::optional<EquipEntry> readEquipEntry(const nlohmann::json& entry, ServerFieldReader& reader);

}  // namespace orv::app
