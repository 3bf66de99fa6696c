#include "app/uitab/common/text/BaseLabel.h"

#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"
#include "engine/actions/Actions.h"

namespace orv::app {
namespace {

float sizeOfClass(int type) {
  switch (type) {
    case LABEL_TYPE_1: return 20;
    case LABEL_TYPE_2: return 25;
    case LABEL_TYPE_3: return 30;
    default: return 40;
  }
}

engine::Color4B opaque(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }

}  // namespace

BaseLabel::BaseLabel(bool useSystemFont) {
  label_ = engine::ui::Text::create("", config().FONT_NAME, 25);
  label_->setAnchorPoint(ap_);
  addChild(label_, MAXPRIORITY);
  setType(LABEL_TYPE_2, useSystemFont);
}

std::shared_ptr<BaseLabel> BaseLabel::create(bool useSystemFont) { return engine::make<BaseLabel>(useSystemFont); }

void BaseLabel::setType(int type, bool useSystemFont) {
  type_ = type > 3 ? 4 : (type < 1 ? 1 : type);
  fontSize_ = sizeOfClass(type_);
  useSysFontName_ = useSystemFont;
  color_ = engine::Color3B::white();
  label_->setTextColor(opaque(color_));
  fontName_ = config().FONT_NAME;
  if (label_->getFontSize() != fontSize_) label_->setFontSize(fontSize_);
  if (useSysFontName_ && label_->getFontName() != sysFontName_) label_->setFontName(sysFontName_);
  _redraw();
}

void BaseLabel::setType(std::string_view, bool useSystemFont) { setType(LABEL_TYPE_2, useSystemFont); }

void BaseLabel::setString(const std::string& text) {
  label_->setString(text);
  setContentSize(label_->getContentSize());
  _redraw();
}

void BaseLabel::setColor(engine::Color3B c) {
  color_ = c;
  label_->setTextColor(opaque(c));
}

void BaseLabel::setFontName(const std::string& name) {
  sysFontName_ = name;
  if (useSysFontName_) label_->setFontName(name);
}

void BaseLabel::setFontSize(float size) {
  fontSize_ = size;
  if (label_->getFontSize() != size) label_->setFontSize(size);
  _redraw();
}

void BaseLabel::setFitWidth(float width) {
  label_->setFitWidth(width);
  setContentSize(label_->getContentSize());
  _redraw();
}

void BaseLabel::setAnchorPoint(engine::Vec2 point) {
  ap_ = point;
  label_->setAnchorPoint(point);
  _redraw();
}

void BaseLabel::setOutline(std::optional<engine::Color3B> color, std::optional<float> width) {
  if (!hasOutline_) {
    hasOutline_ = true;
    for (auto& copy : outline_) {
      copy = engine::ui::Text::create("", copyFont(), fontSize_);
      addChild(copy, kCopyZ);
    }
  }
  outlineColor_ = color.value_or(engine::Color3B::black());
  lineWidth_ = width.value_or(1);
  // Right, left, below, above: one axis each.
  outline_[0]->setPosition(lineWidth_, 0);
  outline_[1]->setPosition(-lineWidth_, 0);
  outline_[2]->setPosition(0, -lineWidth_);
  outline_[3]->setPosition(0, lineWidth_);
  _redraw();
}

void BaseLabel::setShadow(std::optional<engine::Color3B> color, std::optional<float> distance) {
  if (!hasShadow_) {
    hasShadow_ = true;
    shadow_ = engine::ui::Text::create("", copyFont(), fontSize_);
    addChild(shadow_, kCopyZ);
  }
  shadowColor_ = color.value_or(engine::Color3B::black());
  dis_ = distance.value_or(2);
  shadow_->setPosition(0, -dis_);
  _redraw();
}

void BaseLabel::setUnderline() { hasUnderline_ = true; }

std::string BaseLabel::copyFont() const { return useSysFontName_ ? label_->getFontName() : config().FONT_NAME; }

void BaseLabel::refreshCopy(engine::ui::Text& copy, engine::Color3B color) {
  std::string font = copyFont();
  if (copy.getFontName() != font) copy.setFontName(font);
  if (copy.getFontSize() != fontSize_) copy.setFontSize(fontSize_);
  if (copy.getFitWidth() != label_->getFitWidth()) copy.setFitWidth(label_->getFitWidth());
  copy.setTextColor(opaque(color));
  if (copy.getString() != label_->getString()) copy.setString(label_->getString());
  copy.setAnchorPoint(ap_);
}

void BaseLabel::_redraw() {
  if (hasOutline_)
    for (auto& copy : outline_) refreshCopy(*copy, outlineColor_);
  if (hasShadow_) refreshCopy(*shadow_, shadowColor_);
  if (hasUnderline_) {
    if (underline_) underline_->removeFromParent();
    engine::Size size = label_->getContentSize();
    engine::Color4B c = label_->getTextColor();
    underline_ = engine::LayerColor::create({c.r, c.g, c.b, 255}, {size.width, 1});
    underline_->setPosition(-ap_.x * size.width, -ap_.y * size.height + 1);
    addChild(underline_, 0);
  }
  if (!useSysFontName_) {  // renewed only when it changed: each change lays the text out again
    const std::string& font = config().FONT_NAME;
    if (label_->getFontName() != font) label_->setFontName(font);
    if (label_->getFontSize() != fontSize_) label_->setFontSize(fontSize_);
  }
  setContentSize(label_->getContentSize());
}

void BaseLabel::fade(FadeParams params, bool in) {
  auto run = [&](engine::Node& n) {
    engine::ActionPtr f;
    if (in) f = engine::FadeIn::create(params.time);
    else f = engine::FadeOut::create(params.time);
    if (params.waitTime) n.runAction(engine::Sequence::create(engine::DelayTime::create(*params.waitTime), std::move(f)));
    else n.runAction(std::move(f));
  };
  if (hasOutline_)
    for (auto& copy : outline_) run(*copy);
  run(*label_);
}

void BaseLabel::fadeOut(FadeParams params) { fade(params, false); }
void BaseLabel::fadeIn(FadeParams params) { fade(params, true); }

void BaseLabel::setLabOpacity(uint8_t opacity) {
  if (hasOutline_)
    for (auto& copy : outline_) copy->setOpacity(opacity);
  label_->setOpacity(opacity);
}

void BaseLabel::stopAllLabelAction() {
  label_->stopAllActions();
  if (hasOutline_)
    for (auto& copy : outline_) copy->stopAllActions();
}

}  // namespace orv::app
