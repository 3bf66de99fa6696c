/*
 * Lays out one row as title, first value, arrow and second value, left to right. The constructor
 * makes the four children and setValue changes the two values; both end in place, since each x
 * depends on the text widths before it.
 */
#include "app/uitab/awaken/AwakenUpLabel.h"

#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

AwakenUpLabel::AwakenUpLabel(const Params& p) {
  setContentSize({kRowWidth, kRowHeight});
  auto label = [this](const std::string& text) {
    auto t = MyLabel::create(text, kSize, {255, 255, 255});
    t->setAnchorPoint({0, 0.5f});
    addChild(t);
    return t;
  };
  title_ = label(p.title);
  v1_ = label(p.value1);
  v2_ = label(p.value2);
  // An upward arrow turned a quarter about its centre to point from the
  // value before to the value after.
  auto arrow = engine::ui::ImageView::create(kArrow);
  arrow->setAnchorPoint({0.5f, 0.5f});
  arrow->setRotation(90);
  addChild(arrow);
  arrow_ = arrow;
  place();
}

std::shared_ptr<AwakenUpLabel> AwakenUpLabel::create(const Params& p) { return engine::make<AwakenUpLabel>(p); }

void AwakenUpLabel::setValue(const std::string& value1, const std::string& value2) {
  v1_->setString(value1);
  v2_->setString(value2);
  place();
}

// The labels are anchored at their left edge and the arrow at its centre, in the middle of the
// gap. With a title 60 wide and a first value 40 wide, the arrow sits at 115 and the second value
// starts at 130.
void AwakenUpLabel::place() {
  const float y = kRowHeight / 2;
  title_->setPosition(0, y);
  const float x1 = title_->getContentSize().width;
  v1_->setPosition(x1, y);
  const float xa = x1 + v1_->getContentSize().width + kArrowGap / 2;
  arrow_->setPosition(xa, y);
  v2_->setPosition(xa + kArrowGap / 2, y);
}

}  // namespace orv::app
