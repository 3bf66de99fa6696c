#pragma once
// The leaderboard screen's text table: for each mode (1 categories, 2
// recharge) and key, its classes in the order of the class buttons, each
// with the board title, the rank caption, the value caption and the class
// button's label (source texts for the text lookup; their English is in
// res/lang/rankList.json) and an optional opening level. No class 1 carries
// an opening level: the screen opens class 1 of a key whatever its level.
#include <optional>
#include <string>
#include <vector>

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

// The table of `rtype` (1: keys 1 to 7, key 7 the union damage board; 2:
// keys 1 to 3); any other rtype answers the table of 1.
const RankTextTable& getProp(int rtype);

}  // namespace rankTextProp

}  // namespace orv::app
