#pragma once
// A layout aid for the artists (no screen makes it): marks the six walking
// points of floors 1 and 2 on the map's tower layer, a 10 x 10 square on
// each (red on floor 1, yellow on floor 2) with its caption 20 above.
#include <array>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

class CreateOneFloorPoint {
 public:
  struct Mark {
    const char* caption;
    engine::Vec2 odd, even;
  };
  // Its own copy of the points (the odd stand point sits at 380 here).
  static const std::array<Mark, 6>& marks();

  // Adds the marks of floors 1 and 2 to `towerLayer`, whose floors stand at
  // `floor1At` and `floor2At`.
  static void mark(engine::Node& towerLayer, engine::Vec2 floor1At, engine::Vec2 floor2At);
};

}  // namespace orv::app
