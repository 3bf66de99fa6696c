/*
 * Assembles a connector from stretched images around the origin: bar segments along y 0, a drop
 * with a dot for each child and one stem upward. The constructor settles both inputs before build
 * derives file names and positions from them; build runs once, from create.
 */
#include "app/uitab/heroEquip/Chart.h"

#include <algorithm>
#include <string>

#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

// A type other than 2 becomes 1, so just two image sets are asked for. A childnum below 1 becomes
// 1: width 0, no bar, one drop.
Chart::Chart(int type, int childnum) : type_(type == 2 ? 2 : 1), childnum_(std::max(childnum, 1)) {}

std::shared_ptr<Chart> Chart::create(int type, int childnum) {
  auto c = make<Chart>(type, childnum);
  c->build();
  return c;
}

void Chart::build() {
  const std::string line = std::string(kDir) + "line_" + std::to_string(type_) + ".png";
  const std::string circle = std::string(kDir) + "circle_" + std::to_string(type_) + ".png";
  // Three children give a width of 180, so the drops stand at x -90, 0 and 90.
  const float left = -width() / 2;
  // One stretched bar piece per segment, so each keeps its own length.
  for (int i = 0; i + 1 < childnum_; ++i) {
    auto seg = ui::ImageView::create(line);
    seg->setScale9Enabled(true);
    seg->setContentSize({kSpacing, 2});
    seg->setAnchorPoint({0, 0.5f});
    seg->setPosition(left + kSpacing * static_cast<float>(i), 0);
    addChild(seg);
  }
  for (int i = 0; i < childnum_; ++i) {
    const float x = left + kSpacing * static_cast<float>(i);
    auto drop = ui::ImageView::create(line);
    drop->setScale9Enabled(true);
    drop->setContentSize({2, kDrop});
    drop->setAnchorPoint({0.5f, 1});
    drop->setPosition(x, 0);
    addChild(drop);
    auto dot = ui::ImageView::create(circle);
    dot->setPosition(x, -kDrop);
    addChild(dot, 1);
    ++drops_;
  }
  auto stem = ui::ImageView::create(line);
  stem->setScale9Enabled(true);
  stem->setContentSize({2, kStem});
  stem->setAnchorPoint({0.5f, 0});
  stem->setPosition(0, 0);
  addChild(stem, -1);
}

}  // namespace orv::app
