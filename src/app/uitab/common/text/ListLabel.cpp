/*
 * Places runs at a cursor: xx_ is the right end of the last run and yy_ the top of the current
 * line, falling below 0 as lines are added. A vertical item folds the finished line into w_ and
 * h_, then goes through the horizontal path. Sizes are read when a run is added, so changing a
 * label later through its id does not move its neighbours.
 */
#include "app/uitab/common/text/ListLabel.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace orv::app {

std::string numberText(double value) {
  // The bound keeps the cast within long long: 3.0 gives "3", while 2.5, infinities and NaN take
  // the %g form.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
    return strfmt("%lld", static_cast<long long>(value));
  return strfmt("%.14g", value);
}

ListLabel::ListLabel(std::optional<float> spaceX, std::optional<float> spaceY)
    : spaceX_(spaceX.value_or(0)), spaceY_(spaceY.value_or(0)) {}

std::shared_ptr<ListLabel> ListLabel::create(std::optional<float> spaceX, std::optional<float> spaceY) {
  return engine::make<ListLabel>(spaceX, spaceY);
}

void ListLabel::addHorizontalItem(const RunAttr& attr, std::optional<float> space, const std::string& text) {
  float gap = space.value_or(spaceX_);
  auto label = BaseLabel::create();
  label->setType(LABEL_TYPE_2);
  if (attr.fontSize) label->setFontSize(*attr.fontSize);
  label->setColor(attr.color.value_or(engine::Color3B::black()));
  label->setString(text);
  if (attr.shadow) label->setShadow();
  if (attr.outline) label->setOutline();
  float lw = label->getWidth(), lh = label->getHeight();
  float left = xx_ + gap;
  if (attr.align && *attr.align == "left") {
    label->setAnchorPoint({0, 1});
    label->setPosition(left, yy_);
  } else {
    label->setAnchorPoint({0.5f, 0.5f});
    // Same top-left corner as the other branch: left 10, top 0 and size 40 x 20 give the centre
    // (30, -10).
    label->setPosition(left + lw / 2, yy_ - lh / 2);
  }
  addChild(label);
  // A repeated id now finds the newer label; the older one stays drawn.
  if (attr.id) childs_[*attr.id] = label;
  xx_ = left + lw;
  lineWidth_ = xx_;
  lineHeight_ = std::max(lineHeight_, lh);
}

void ListLabel::addHorizontalItem(const RunAttr& attr, std::optional<float> space, double number) {
  addHorizontalItem(attr, space, numberText(number));
}

void ListLabel::addVerticalItem(const RunAttr& attr, std::optional<float> spaceY, const std::string& text) {
  w_ = std::max(w_, lineWidth_);
  yy_ -= lineHeight_ + spaceY.value_or(spaceY_);
  h_ = -yy_;
  xx_ = 0;
  lineWidth_ = 0;
  lineHeight_ = 0;
  addHorizontalItem(attr, 0, text);
}

void ListLabel::addVerticalItem(const RunAttr& attr, std::optional<float> spaceY, double number) {
  addVerticalItem(attr, spaceY, numberText(number));
}

BaseLabel* ListLabel::getChildById(const std::string& id) const {
  auto it = childs_.find(id);
  return it == childs_.end() ? nullptr : it->second.get();
}

float ListLabel::getWidth() const { return std::max(w_, lineWidth_); }

float ListLabel::getHeight() const { return h_ + lineHeight_; }

}  // namespace orv::app
