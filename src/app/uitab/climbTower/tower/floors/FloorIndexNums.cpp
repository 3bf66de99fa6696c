/*
 * Turns a number into a row of digit pictures. The row is built and measured first, then anchored
 * at its centre and placed by the parity of its index.
 */
#include "app/uitab/climbTower/tower/floors/FloorIndexNums.h"

#include "engine/ui/ImageView.h"

namespace orv::app {

namespace ui = engine::ui;

FloorIndexNums::FloorIndexNums(int index, int kind) : index_(index), kind_(kind) {}

std::string FloorIndexNums::digitPath(int digit) {
  return "res/uitab/uiClimbTower/textures/" + std::to_string(digit) + ".png";
}

std::shared_ptr<FloorIndexNums> FloorIndexNums::create(engine::Node& slab, int index, int kind) {
  auto row = engine::make<FloorIndexNums>(index, kind);
  row->build();
  row->setAnchorPoint({0.5f, 0.5f});
  // Tested against 0, not 1: -3 % 2 is -1 in C++, so a negative odd index still takes the odd
  // spot.
  row->setPosition(index % 2 != 0 ? kOddX : kEvenX, kY);
  slab.addChild(row);
  return row;
}

void FloorIndexNums::build() {
  // Negative numbers never name a floor; draw the magnitude.
  const std::string digits = std::to_string(index_ < 0 ? -index_ : index_);
  float x = 0, h = 0;
  for (char d : digits) {
    paths_.push_back(digitPath(d - '0'));
    auto img = ui::ImageView::create(paths_.back());
    const engine::Size s = img->getContentSize();
    img->setPosition(x, 0);
    addChild(img);
    // Three digits 20 wide start at 0, 20 and 40, and leave x at the row's width, 60.
    x += s.width;
    h = s.height;
  }
  setContentSize({x, h});
}

}  // namespace orv::app
