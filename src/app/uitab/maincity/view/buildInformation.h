#pragma once
// The fifteen buildings of the main city, in the order the city creates
// them: the animation (and touch-panel and guide-node) name, the plate text,
// the feature id, the unlock level, the place in the layer that holds it and
// the name plate's options. The list is built on first use; the unlock
// levels come from the feature-unlock table at that moment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace orv::app {

struct BuildInfo {
  std::string name;      // animation file set, movement, touch panel and "menu" name
  std::string labelCN;   // plate text, shown through the text lookup
  int BuildID = 0;       // feature id of the unlock table
  int openLvl = 0;       // team level from which the feature is open (0: always)
  engine::Vec2 pos;      // in the layer (or holder panel) that holds the building
  float scale = 1;
  int frameRateConv = 120;  // the animation plays at speed 24 / frameRateConv
  engine::Color3B color{200, 200, 200};  // resting tint
  std::optional<float> labScale, labXDis, labYDis;
};

// The feature id of the leaderboard building (it has no unlock row).
inline constexpr int kTopBuildID = 102;

// The list, built on first use.
const std::vector<BuildInfo>& buildInformation();
// The descriptor named `name`, or none.
const BuildInfo* findBuildInfo(std::string_view name);
// Drops the built list, so the next use reads the unlock table again (tests,
// a reloaded table).
void resetBuildInformation();

}  // namespace orv::app
