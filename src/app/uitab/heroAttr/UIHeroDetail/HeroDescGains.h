#pragma once
// What a star-up or quality-up shows of its gains: the floating lines and
// the rows of the result panel, built from the hero's attributes before the
// step and the hero after it.
#include <optional>
#include <string>
#include <vector>

#include "app/models/AttrTable.h"
#include "app/uitab/common/UpgradePanel.h"

namespace orv::app {

class Hero;

struct HeroDescGains {
  std::vector<std::string> lines;
  std::vector<UpgradeRow> rows;
};

// The skill slot a quality code opens (20: 2, 30: 3, 40: 4, 100: 5).
std::optional<int> skillSlotOpenedBy(int colourCode);

// Eight lines, always ("力量+0" included), and the three growth rows.
HeroDescGains starUpGains(const Hero& hero, const HeroAttr& before);
// A line for each of the attributes 11 to 15 the step's emblems raise, the
// five base rows, and the opened skill's row when the code opens one the
// hero has.
HeroDescGains colorUpGains(const Hero& hero, const HeroAttr& before);

}  // namespace orv::app
