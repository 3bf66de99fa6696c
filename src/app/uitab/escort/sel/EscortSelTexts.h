#pragma once
// What the grade choice and its info card share: the double-reward check,
// the reward text, the escort time in whole minutes, the line paragraphs
// and reading back what a paragraph shows.
#include <cstdint>
#include <memory>
#include <string>

#include "app/uitab/common/text/CustomListLabel.h"
#include "base/Random.h"

namespace orv::app::escortUi {

inline constexpr const char* kMagicStoneIcon = "res/common/texture/ladder_coin.png";
inline constexpr const char* kDiamondIcon = "res/common/texture/gold.png";
inline constexpr engine::Color3B kSelBody{255, 255, 255};

// The escort double-reward activity runs.
bool escortDoubleRuns();
// The reward as shown: doubled with " （双倍）" while the activity runs.
std::string escortRewardText(int64_t reward);
// The escort time at the player's VIP level in whole minutes (0, logged,
// without a row for it).
int64_t escortMinutes();
// A one-line paragraph wide enough for any of the panel's lines.
std::shared_ptr<CustomListLabel> escortLine();
// The texts of a paragraph's runs, joined (pictures leave no text).
std::string escortLineText(const CustomListLabel& line);
// Whether a paragraph holds the picture `path`.
bool escortLineHasPicture(const CustomListLabel& line, const std::string& path);

// The grade choice's own random sequence (the items' load delays; tests seed it).
Random& escortSelRandom();

}  // namespace orv::app::escortUi
