#pragma once
// The motions of a hero's animated figure on the detail screen, the same
// fourteen for every hero: "stand", "run", the skill motions (the third
// skill's pair listed twice, as the figures' files number them) and the win
// motion's two halves last ("win_1" at 13, "win_2" at 14, counted from 1).
#include <array>
#include <string_view>

namespace orv::app::UIAnimationProp {

inline constexpr std::array<std::string_view, 14> kNames{
    "stand",    "run",      "skill0_1", "skill0_3", "skill1_1", "skill1_3", "skill2_1",
    "skill2_3", "skill3_1", "skill3_3", "skill3_1", "skill3_3", "win_1",    "win_2"};

// The list for a hero (every hero has the same).
inline const std::array<std::string_view, 14>& getProp(int /*heroId*/) { return kNames; }

}  // namespace orv::app::UIAnimationProp
