#pragma once
// One union of the union boards' reply, read once with checked readers: the
// union rows, the union view and the own-row search all take it from here.
// The chairman's player summary, when the reply carries it, gives the
// union's name and the chairman's name in place of the plain fields.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace orv::app::rankUnion {

struct UnionBoardRow {
  int64_t unionId = 0;
  std::string name;
  std::optional<int64_t> icon;  // logo number; none draws the skin of a missing logo
  int64_t lvl = 0;
  std::string chairman;
  int64_t weLiveness = 0;
  int64_t lJRecGold = 0;
};

// The union row of `row`; none (logged) when it is not a record or carries
// no readable UnionID.
std::optional<UnionBoardRow> readUnionBoardRow(const nlohmann::json& row);

// The logo picture of logo number `icon` in the union logo folder.
std::string unionLogoPath(int64_t icon);

}  // namespace orv::app::rankUnion
