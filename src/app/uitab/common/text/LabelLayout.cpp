/*
 * Keeps the layout exactly as large as its wrapped label: setString and setAnchorPoint_R both end
 * in place(), which reads the label's size again.
 */
#include "app/uitab/common/text/LabelLayout.h"

#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

LabelLayout::LabelLayout(float maxWidth, Params params) : maxWidth_(maxWidth) {
  setAnchorPoint({0.5f, 0.5f});
  LabelParams p;
  p.size = params.size;
  p.color = params.color.value_or(engine::Color3B::black());
  lab_ = MyLabel::create(p);
  addChild(lab_);
  if (params.text) setString(*params.text);
}

std::shared_ptr<LabelLayout> LabelLayout::create(float maxWidth, Params params) {
  return engine::make<LabelLayout>(maxWidth, std::move(params));
}

void LabelLayout::setString(const std::string& text) {
  lab_->setString(text);
  lab_->setMaxLineWidth(maxWidth_);
  place();
}

void LabelLayout::setAnchorPoint_R(engine::Vec2 point) {
  setAnchorPoint(point);
  place();
}

void LabelLayout::place() {
  engine::Vec2 ap = getAnchorPoint();
  lab_->setAnchorPoint(ap);
  engine::Size s = lab_->getContentSize();
  setContentSize(s);
  // One anchor on both and this point make the two boxes coincide: anchor (0.5, 0.5) and size 80 x
  // 20 put the label at (40, 10).
  lab_->setPosition(ap.x * s.width, ap.y * s.height);
}

}  // namespace orv::app
