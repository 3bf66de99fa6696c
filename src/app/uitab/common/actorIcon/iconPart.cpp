#include "app/uitab/common/actorIcon/iconPart.h"

#include <algorithm>
#include <cmath>

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::iconPart {

using namespace engine;

namespace {

// A veil picture drawn dark without darkening what stands on it.
void darken(ui::ImageView& veil, uint8_t opacity) {
  veil.setColor({0, 0, 0});
  veil.setOpacity(opacity);
  veil.setCascadeColorEnabled(false);
  veil.setCascadeOpacityEnabled(false);
}

}  // namespace

progressBar::progressBar(float width, float height, int kind) : kind_(kind) {
  loadTexture(kBack);
  setAnchorPoint({0, 0});
  darken(*this, kBackOpacity);
  fill_ = ui::ImageView::create(kind == 1 ? kHpFill : kMpFill);
  fill_->setAnchorPoint({0, 0});
  fill_->setPosition(0, 0);
  addChild(fill_);
  const Size s = getContentSize();
  setScale(s.width > 0 ? width / s.width : 1, s.height > 0 ? height / s.height : 1);
}

std::shared_ptr<progressBar> progressBar::create(float width, float height, int kind) {
  return make<progressBar>(width, height, kind);
}

void progressBar::serPer(double ratio) {
  if (std::isnan(ratio)) ratio = 1;
  fill_->setScaleX(static_cast<float>(std::clamp(ratio, 0.0, 1.0)));
}

selState::selState(float side) {
  loadTexture(kVeil);
  setAnchorPoint({0.5f, 0.5f});
  darken(*this, kVeilOpacity);
  const Size s = getContentSize();
  if (s.width > 0) setScale(side / s.width);
  tick_ = ui::ImageView::create(kTick);
  tick_->setAnchorPoint({0.5f, 0.5f});
  tick_->setPosition(70, 55);
  addChild(tick_);
}

std::shared_ptr<selState> selState::create(float side) { return make<selState>(side); }

void selState::setLineupIdx(std::optional<int> idx, float iconDrawnWidth) {
  if (!idx) {
    tick_->setScale(1);
    return;
  }
  tick_->loadTexture("res/uitab/uiLineup/texture/lineup_" + std::to_string(*idx) + ".png");
  tick_->setScale(0.8f);
  const float w = getContentSize().width;
  if (w > 0) setScale((iconDrawnWidth + 10) / w);
}

commended::commended(float) {
  setAnchorPoint({0, 0});
  auto disc = ui::ImageView::create(kDisc);
  disc->setAnchorPoint({0.5f, 0.5f});
  disc->setPosition(70, 70);
  disc->setRotation(90);
  disc->setScale(0.8f);
  addChild(disc);
  LabelParams p;
  // The badge's own entry: the word the zone list shows for a recommended
  // server ("Recommended") is longer than the corner holds.
  p.text = getLangTxt("推荐角标");
  p.size = 18;
  p.color = Color3B{255, 255, 255};
  label_ = MyLabel::create(p);
  label_->setAnchorPoint({0.5f, 0.5f});
  label_->setPosition(70 + 8, 70 + 8);
  label_->setRotation(45);
  // The slanted word keeps within the portrait's corner, clear of the level
  // badge and the fallen mark: the English word, drawn whole, stood past the
  // portrait's edge and over both.
  label_->setFitWidth(kWordRoom);
  addChild(label_);
}

std::shared_ptr<commended> commended::create(float side) { return make<commended>(side); }

keep::keep(float side, int kind) : kind_(kind) {
  loadTexture(selState::kVeil);
  setAnchorPoint({0, 0});
  darken(*this, selState::kVeilOpacity);
  const Size s = getContentSize();
  if (s.width > 0) setScale(side / s.width);
  const char* sign = kind == 2 ? kMine : kind == 3 ? kBarracks : nullptr;
  if (!sign) {
    logInfo("keep: kind %d has no sign; the veil shows alone", kind);
    return;
  }
  sign_ = ui::ImageView::create(sign);
  sign_->setAnchorPoint({0.5f, 0.5f});
  sign_->setPosition(70, 55);
  addChild(sign_);
}

std::shared_ptr<keep> keep::create(float side, int kind) { return make<keep>(side, kind); }

}  // namespace orv::app::iconPart
