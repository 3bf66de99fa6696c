#pragma once
// The two description lines of a goal row: the goal (campaign chapter, team
// level, power, heroes of a colour or of a star count, arena rank, tower
// boxes) and the row's first reward, each a run of coloured segments.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/activity/content/claimList/ContentLastRechargeItem.h"
#include "app/uitab/common/EncImg.h"

namespace orv::app::activityUi {

struct RewardDescLine {
  std::vector<TitleSegment> segments;
  float fontSize = 22;
};

inline constexpr engine::Color3B kGoalCyan{0, 255, 255};
inline constexpr engine::Color3B kGoalYellow{255, 225, 0};
inline constexpr engine::Color3B kGoalMagenta{255, 0, 255};
inline constexpr engine::Color3B kGoalGreen{0, 255, 42};

// The goal line of a row of that type with its first two targets; empty for
// a type that is no goal type.
std::vector<TitleSegment> rewardGoalLine(int64_t type, double p1, double p2);
// The colour a hero colour target (10 x colour + plus) names, in its own
// colour, the plus after it; a colour outside 1 to 6 reads as its number, in
// white.
TitleSegment heroColourName(double p1);
// The reward's name in the build's language; empty when none is known.
std::string rewardName(const EncRecord& rec);
// "奖励: name x count"; empty without a name or with no count.
std::vector<TitleSegment> rewardLine(const std::optional<EncRecord>& first);

}  // namespace orv::app::activityUi
