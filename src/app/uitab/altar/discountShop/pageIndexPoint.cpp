/*
 * Draws a row of page dots and shows the current page by swapping dot textures; the dots must
 * exist before one can be lit.
 */
#include "app/uitab/altar/discountShop/pageIndexPoint.h"

#include <algorithm>

namespace orv::app::discountShop {

pageIndexPoint::pageIndexPoint(int count, float spacing) : pointNum_(std::max(count, 0)), space_(spacing) {}

std::shared_ptr<pageIndexPoint> pageIndexPoint::create(int count, float spacing) {
  auto strip = engine::make<pageIndexPoint>(count, spacing);
  strip->createPoints();
  strip->setSelectePoint(1);
  return strip;
}

// A rebuild leaves every dot unlit, so setSelectePoint has to follow. Dots 10 wide with a spacing
// of 5 stand at 0, 15 and 30, giving a strip 30 wide.
void pageIndexPoint::createPoints() {
  for (auto& p : points_) p->removeFromParent();
  points_.clear();
  float step = 0;
  for (int i = 1; i <= pointNum_; ++i) {
    auto dot = engine::ui::ImageView::create(kDot);
    dot->setAnchorPoint({0.5f, 0.5f});
    step = dot->getContentSize().width + space_;
    dot->setPosition({static_cast<float>(i - 1) * step, kHeight / 2});
    addChild(dot);
    points_.push_back(dot);
  }
  setContentSize({pointNum_ > 1 ? static_cast<float>(pointNum_ - 1) * step : 0, kHeight});
}

void pageIndexPoint::setSelectePoint(int n) {
  for (int i = 1; i <= static_cast<int>(points_.size()); ++i) points_[i - 1]->loadTexture(i == n ? kDotSelected : kDot);
}

}  // namespace orv::app::discountShop
