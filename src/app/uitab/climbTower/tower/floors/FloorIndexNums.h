#pragma once
// A floor's number drawn in digit pictures, left to right, centred on the
// slab at the floor's parity's spot. A floor keeps two rows: kind 1 shows
// while it is locked, kind 2 otherwise.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace orv::app {

class FloorIndexNums : public engine::ui::Layout {
 public:
  // Centre of the row on the slab, odd and even floors.
  static constexpr float kOddX = 94, kEvenX = 360, kY = 45;

  FloorIndexNums(int index, int kind);
  // Builds the row of `index` and adds it to `slab`.
  static std::shared_ptr<FloorIndexNums> create(engine::Node& slab, int index, int kind);
  const char* typeName() const override { return "FloorIndexNums"; }

  int kind() const { return kind_; }
  int index() const { return index_; }
  // The digit pictures' paths, left to right.
  const std::vector<std::string>& digitPaths() const { return paths_; }
  // "res/uitab/uiClimbTower/textures/<digit>.png".
  static std::string digitPath(int digit);

 private:
  void build();

  int index_;
  int kind_;
  std::vector<std::string> paths_;
};

}  // namespace orv::app
