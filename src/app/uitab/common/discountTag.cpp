/*
 * Writes a price cut as text centred on a tag picture. Both create functions build the tag and
 * hand the factor to setDcnt, which stores it, writes the text from textOf and shows the tag, or
 * clears the stored discount and hides it. setDcnt and textOf share the test in isDiscount, so
 * they agree on which factors count.
 */
#include "app/uitab/common/discountTag.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {
namespace {

bool isDiscount(Decimal f) { return f > Decimal{} && f < Decimal::fromInt(1); }

}  // namespace

discountTag::discountTag(float fontSize, engine::Color3B colour) {
  setAnchorPoint({0.5f, 0.5f});
  ImageView::loadTexture(kPicture);
  label_ = MyLabel::newOutline("", fontSize, colour);
  // The size is read after the picture is loaded, since the label is centred on it.
  const engine::Size s = getContentSize();
  label_->setPosition({s.width / 2, s.height / 2});
  addChild(label_, 1);
}

discountTag::discountTag(std::shared_ptr<engine::ui::Text> lab) {
  setAnchorPoint({0.5f, 0.5f});
  ImageView::loadTexture(kPicture);
  // A null label is replaced by an outlined one, because setDcnt writes to label_ without a check.
  label_ = lab ? std::move(lab) : MyLabel::newOutline("", kFontSize);
  const engine::Size s = getContentSize();
  label_->setPosition({s.width / 2, s.height / 2});
  addChild(label_, 1);
}

std::shared_ptr<discountTag> discountTag::create(Decimal factor, std::shared_ptr<engine::ui::Text> lab) {
  auto tag = engine::make<discountTag>(std::move(lab));
  tag->setDcnt(factor);
  return tag;
}

void discountTag::loadTexture(const std::string& path) {
  ImageView::loadTexture(path);
  const engine::Size s = getContentSize();
  if (label_) label_->setPosition({s.width / 2, s.height / 2});
}

std::shared_ptr<discountTag> discountTag::create(Decimal factor, float fontSize, engine::Color3B colour) {
  auto tag = engine::make<discountTag>(fontSize, colour);
  tag->setDcnt(factor);
  return tag;
}

std::string discountTag::textOf(Decimal factor) {
  if (!isDiscount(factor)) return "";
  if (config().isEnglish()) {
    // The part taken off in whole percent (0.8 is "-20%"), never shown as
    // none: a factor just under 1 is "-1%".
    const Decimal off = std::max((Decimal::fromInt(1) - factor) * int64_t{100}, Decimal::fromInt(1));
    // A factor of 0.75 leaves 0.25, times 100 is 25, so "-25%". For 0.999 the 0.1 is raised to 1
    // before rounding.
    return "-" + off.roundTo(0).toString() + "%";
  }
  // Tenths of the full price to two places (0.8 is "8折", 0.75 "7.5折"),
  // never shown as the full price: a factor just under 1 is "9.99折".
  const Decimal tenths = std::min((factor * int64_t{10}).roundTo(2), Decimal::fromRaw(Decimal::kScale * 999 / 100));
  // The cap is 9.99 in raw units and comes after the rounding, which can lift 9.999 to 10.
  return tenths.toString() + getLangTxt("折");
}

void discountTag::setDcnt(Decimal factor) {
  if (!isDiscount(factor)) {
    discount_.reset();
    setVisible(false);
    return;
  }
  discount_ = factor;
  label_->setString(textOf(factor));
  setVisible(true);
}

}  // namespace orv::app
