#pragma once
namespace orv::app {
// Version of the shipped package; compared with the last downloaded update.
inline constexpr int kBaseVersion = 1;
}  // namespace orv::app
