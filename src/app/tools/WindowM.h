#pragma once
// A node pops up from nothing to its size with a small overshoot, or pops
// in back to nothing; its centre stays in place whatever its anchor.
//   popup: scale 0 at the centre, 1.2 in 0.95 x time, 1 in 0.3 x time;
//   popin: 1.2 in 0.3 x time, 0 at the centre in 0.95 x time.
// The time is 0.1 s unless given; the callback runs at the end.
#include <functional>
#include <optional>

namespace orv::engine {
class Node;
}

namespace orv::app::WindowM {

inline constexpr double kDefaultTime = 0.1;
inline constexpr float kOvershoot = 1.2f;

void popup(engine::Node& node, std::optional<double> time = std::nullopt, std::function<void()> cb = nullptr);
void popin(engine::Node& node, std::optional<double> time = std::nullopt, std::function<void()> cb = nullptr);

}  // namespace orv::app::WindowM
