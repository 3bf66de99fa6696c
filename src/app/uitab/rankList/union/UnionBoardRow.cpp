/*
 * Reads one union of a board reply into a UnionBoardRow and builds logo paths. Only a row that
 * isn't a record or has no readable UnionID is refused; other fields fall back to an empty text, 0
 * or no icon, and the faults found are logged together at the end.
 */
#include "app/uitab/rankList/union/UnionBoardRow.h"

#include <nlohmann/json.hpp>

#include "app/models/ServerFields.h"
#include "app/models/union/UnionM.h"

namespace orv::app::rankUnion {

namespace {

constexpr int64_t kUnionRowMaxId = int64_t{1} << 53;
constexpr int64_t kUnionRowMaxFigure = int64_t{1} << 53;
constexpr int64_t kUnionRowMaxIcon = 1000000;
constexpr int64_t kUnionRowMaxLvl = 100000;

// The text under `key`; none when absent or not a text (noted).
std::optional<std::string> unionRowText(ServerFieldReader& r, const nlohmann::json& rec, const char* key) {
  if (!r.has(rec, key)) return std::nullopt;
  // has() comes first because indexing a const record needs the key to exist.
  if (auto s = platform::stringValue(rec[key])) return s;
  r.fault(key, "not a text");
  return std::nullopt;
}

}  // namespace

std::optional<UnionBoardRow> readUnionBoardRow(const nlohmann::json& row) {
  ServerFieldReader r("union board row");
  if (!row.is_object()) {
    r.fault("row", "not a record");
    r.logFaults();
    return std::nullopt;
  }
  auto id = r.whole(row, "UnionID", 0, kUnionRowMaxId);
  if (!id.present()) {
    r.fault("UnionID", "missing");
    r.logFaults();
    return std::nullopt;
  }
  UnionBoardRow out;
  out.unionId = *id.value;
  out.name = unionRowText(r, row, "UnionName").value_or("");
  out.chairman = unionRowText(r, row, "ChairmanN").value_or("");
  // Read after the plain fields so that the chairman's record wins, field by field: with a UnionNi
  // but no Nickname, the name is replaced and ChairmanN stays.
  if (r.has(row, "ChairmanIf"))
    if (const nlohmann::json* chair = r.object(row, "ChairmanIf")) {
      if (auto n = unionRowText(r, *chair, "UnionNi")) out.name = *n;
      if (auto n = unionRowText(r, *chair, "Nickname")) out.chairman = *n;
    }
  // Kept optional, so logo number 0 and no logo number stay distinct.
  out.icon = r.whole(row, "Icon", 0, kUnionRowMaxIcon).value;
  out.lvl = r.whole(row, "Lvl", 0, kUnionRowMaxLvl).valueOr(0);
  out.weLiveness = r.whole(row, "WeLiveness", 0, kUnionRowMaxFigure).valueOr(0);
  out.lJRecGold = r.whole(row, "LJRecGold", 0, kUnionRowMaxFigure).valueOr(0);
  r.logFaults();
  return out;
}

std::string unionLogoPath(int64_t icon) { return std::string(UnionModel::kIconFolder) + std::to_string(icon) + ".png"; }

}  // namespace orv::app::rankUnion
