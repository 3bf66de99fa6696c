#pragma once
// The leaderboard screen's text table: for each mode (1 categories, 2
// recharge) and key, the list of its classes in the order of the class
// buttons, each with the board title, the rank caption, the value caption,
// the class button's label (source texts for the text lookup) and an
// optional opening level. Read from "res/lang/rankList.json" when it holds
// a good table, else the built-in one; no class 1 carries an opening level.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace orv::app {

struct RankTextEntry {
  std::string title_1;  // board title
  std::string title_2;  // rank caption
  std::string title_3;  // value caption
  std::string title_4;  // class button label
  std::optional<int> openLvl;
  bool operator==(const RankTextEntry&) const = default;
};

// Classes by key: element k - 1 is key k.
using RankTextTable = std::vector<std::vector<RankTextEntry>>;

namespace rankTextProp {

inline constexpr const char* kFile = "res/lang/rankList.json";

// The table of `rtype` (1 or 2; any other answers the table of 1).
const RankTextTable& getProp(int rtype);
// The built-in table of `rtype`.
const RankTextTable& builtIn(int rtype);
// Reads a table of `rtype` from {"1": [[entry...]...], "2": ...}; none (with
// a log line) when it does not hold the keys the screen needs, a class 1
// with an opening level, or an entry without its four texts.
std::optional<RankTextTable> parse(const nlohmann::json& doc, int rtype);

}  // namespace rankTextProp

}  // namespace orv::app
