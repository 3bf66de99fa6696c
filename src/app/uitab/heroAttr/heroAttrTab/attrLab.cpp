/*
 * Lays out one attribute row: a name and value, an optional second name and value, and a green
 * added value. The data setters change text only; the position methods then place each value by
 * the measured width of what stands before it. Set the texts first, then call setUpDataPos before
 * setAddDataPos, which builds on its result. A power line above the row is created on request.
 */
#include "app/uitab/heroAttr/heroAttrTab/attrLab.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {
std::shared_ptr<ui::Text> attrLabValueText(Color3B colour) {
  LabelParams p;
  p.size = attrLab::kFontSize;
  p.color = colour;
  auto t = MyLabel::newShadow(p);
  t->setAnchorPoint({0, 0.5f});
  return t;
}

std::shared_ptr<BaseLabel> attrLabName(float x, Color3B colour) {
  auto l = BaseLabel::create();
  l->setFontSize(attrLab::kFontSize);
  l->setColor(colour);
  l->setAnchorPoint({0, 0});
  l->setPosition(x, 0);
  return l;
}
}  // namespace

std::shared_ptr<attrLab> attrLab::create() {
  auto l = make<attrLab>();
  l->build();
  return l;
}

void attrLab::build() {
  upname_ = attrLabName(10, kNameGrey);
  addChild(upname_);
  updata_ = attrLabValueText({255, 255, 255});
  addChild(updata_);
  attrname_ = attrLabName(kSecondColumnX, kSecondNameColour);
  addChild(attrname_);
  attrdata_ = attrLabValueText({255, 255, 255});
  addChild(attrdata_);
  adddata_ = attrLabValueText({0, 255, 0});
  addChild(adddata_);
  setContentSize({kWidth, kHeight});
  // Looks up touchEvent_ at the time of the touch, so setTouchEvent can swap the handler without
  // registering again.
  addTouchEventListener([this](ui::Widget&, ui::TouchEventType type) {
    if (touchEvent_) touchEvent_(*this, type);
  });
}

void attrLab::setTouchEvent(TouchFn fn) {
  touchEvent_ = std::move(fn);
  // Tests the member, since fn has been moved from. An empty function turns touches off.
  setTouchEnabled(static_cast<bool>(touchEvent_));
}

void attrLab::_addPowerLab() {
  // Makes repeated calls harmless. The first call doubles the row's height and puts the power line
  // in the upper half, at y = kHeight.
  if (labPower_) return;
  setContentSize({kWidth, kHeight * 2});
  LabelParams title;
  title.text = getLangTxt("战  斗  力") + ":" + " ";
  title.size = kFontSize;
  title.color = kNameGrey;
  labPowerTitle_ = MyLabel::newShadow(title);
  labPowerTitle_->setAnchorPoint({0, 0});
  labPowerTitle_->setPosition(10, kHeight);
  addChild(labPowerTitle_);
  LabelParams value;
  value.text = "8888";
  value.size = kFontSize;
  labPower_ = MyLabel::newShadow(value);
  labPower_->setAnchorPoint({0, 0});
  labPower_->setPosition(10 + labPowerTitle_->getContentSize().width, kHeight);
  addChild(labPower_);
}

void attrLab::setPower(const std::string& v) {
  // Does nothing until _addPowerLab has created the label.
  if (labPower_) labPower_->setString(v);
}
void attrLab::setUpData(const std::string& v) { updata_->setString(v); }
void attrLab::setAttrData(const std::string& v) { attrdata_->setString(v); }
void attrLab::setAddData(const std::string& v) { adddata_->setString(v); }

void attrLab::setUpDataPos() {
  // A row with a second column keeps its first name and value left of it:
  // a longer name (the English growth titles) is drawn smaller.
  if (!attrname_->getString().empty()) {
    // Space left for the first name: with the name at x = 10 and a value 40 wide, it is the second
    // column's x less 55 and the gap. The value's text must already be set, or its old width is
    // used.
    const float room = attrname_->getPositionX() - upname_->getPositionX() - 5 - updata_->getContentSize().width -
                       kColumnGap;
    // At least 1, so a very wide value cannot ask for a zero or negative width.
    upname_->setFitWidth(std::max(1.0f, room));
  }
  // Runs after the fit, because shrinking the name changes the width measured here.
  updata_->setPosition(upname_->getPositionX() + upname_->getContentSize().width + 5, 11);
}
void attrLab::setAddDataPos() {
  // Needs updata_ in its final place, hence after setUpDataPos.
  adddata_->setPosition(updata_->getPositionX() + updata_->getContentSize().width + 5, 11);
}
void attrLab::setAttrDataPos() {
  // Depends only on the second name, so it can run before or after the other two.
  attrdata_->setPosition(attrname_->getPositionX() + attrname_->getContentSize().width, 11);
}

}  // namespace orv::app
