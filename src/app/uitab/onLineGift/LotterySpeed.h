#pragma once
// The online gift wheel's pace: two whole rounds before the last one, rests
// that grow towards 0.4 s as the highlight nears the won gift (entry k is the
// rest k steps before it), and one second on the won gift before the reward
// is handed out.
#include <array>

namespace orv::app::LotterySpeed {

inline constexpr double circle = 2;
inline constexpr std::array<double, 8> delaySec{0.4, 0.3, 0.22, 0.16, 0.11, 0.08, 0.06, 0.04};
inline constexpr double encGetSec = 1;

}  // namespace orv::app::LotterySpeed
