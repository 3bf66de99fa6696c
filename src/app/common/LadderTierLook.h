#pragma once
// How every free-duel view draws a tier, so that cards, rank rows, the
// detail popup and the grade panel agree: the tier of a score (ladderrankprop)
// and the player's board place give the name's colour and the emblem played
// from kLadderGradeDir. A diamond among the first three of the board has the
// red emblem; any other diamond, an unranked one (place 0) included, the cyan.
#include <cstdint>
#include <optional>
#include <string>

#include "app/props/ladderrankprop.h"
#include "engine/core/Geometry.h"

namespace orv::app {

inline constexpr const char* kLadderGradeDir = "res/common/animations/grade/";

struct LadderTierLook {
  const props::LadderRankRow* tier = nullptr;  // the tier row (never null in a look)
  std::string animation;                       // "tab_26" .. "tab_31"
  engine::Color3B color;                       // of the tier's name
};

// The look of a tier row at a board place (0 = not ranked); none for a tier
// number outside 1 to 5.
std::optional<LadderTierLook> ladderTierLook(const props::LadderRankRow& tier, int64_t ladRank);
// The look of a score: none for a missing or negative score (no tier found).
std::optional<LadderTierLook> ladderTierLookOf(std::optional<int64_t> score, int64_t ladRank);
// The emblem of a ladder section (1 to 5) at a rank: the same animations by
// section; none for a section outside 1 to 5.
std::optional<std::string> ladderSectionEmblem(int64_t section, int64_t rank);

}  // namespace orv::app
