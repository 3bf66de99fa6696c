#pragma once
// An instance's monsters: the line-up the monster side starts with (`fmt`)
// and the waves that join it later (`timing`). A wave entry comes when the
// living monsters fall to a count, when a monster of a given id dies, or at
// a given second of the battle.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/props/core/ColumnType.h"

namespace orv::app::props {

inline constexpr std::size_t kMaxMonsterCfgEntries = 64;
inline constexpr int kMaxWaveSecond = 86400;

struct MonsterWavePos {
  double x = 0;
  double y = 0;
  bool operator==(const MonsterWavePos&) const = default;
};

struct MonsterWaveEntry {
  int ID = 0;      // monster id
  int FmtIdx = 0;  // formation slot 1 to 9: the row the monster enters in
  int FmtLR = 0;   // 0 enters at the left edge, anything else at the right
  // The trigger: a count of living monsters (0: none left) or a monster id
  // whose death brings the entry; or, for a timed entry, its second.
  std::optional<int> AliveNum;
  std::optional<int> AliveSecond;
  bool Boss = false;
  std::optional<MonsterWavePos> Pos;  // a fixed birth position

  bool timed() const { return AliveSecond.has_value(); }
  bool operator==(const MonsterWaveEntry&) const = default;
};

struct MonsterCfgRecord {
  std::vector<MonsterWaveEntry> fmt;
  std::vector<MonsterWaveEntry> timing;
  bool operator==(const MonsterCfgRecord&) const = default;
};

// Reads {fmt, timing}, both lists optional. `AliveNum` is a whole number of
// 0 or more, or a one-element list {t} of a whole second. Any other shape,
// an unknown field or an id out of range is a fault (the text names it).
std::string readMonsterCfg(const nlohmann::json& cell, MonsterCfgRecord& out);
// The record as a table cell: null for an instance without monsters.
std::string readCell(const nlohmann::json& cell, std::optional<MonsterCfgRecord>& out, const ColumnType& type);
// The JSON form readMonsterCfg reads back.
nlohmann::json toJson(const MonsterCfgRecord& cfg);

}  // namespace orv::app::props
