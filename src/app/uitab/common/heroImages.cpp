/*
 * Draws a hero card's picture with its optional shard progress, and its column of stars. imgHero
 * keeps the base picture, shade and real-star background for its whole life, while the progress
 * parts are built anew by each setHeroView with a progress and dropped by removeProGress. The
 * can-summon effect shares that clean-up, though it hangs on the caller's card. imgStar builds its
 * five places once, and setStar only switches them.
 */
#include "app/uitab/common/heroImages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/common/MyArm.h"
#include "app/uitab/common/PortraitSkin.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kProgressLineWidthScale = 1.2f;

std::string cardHeroIconPath(int heroId) { return std::string(imgHero::kHeroIconDir) + std::to_string(heroId) + ".png"; }

std::string cardRealStarBgPath(int tier) { return "res/common/texture/color/hero/" + std::to_string(tier) + "_1.png"; }

// A fraction of the card's height from a shard share: a share that is no
// number counts as none, and the fill never runs past the top.
float cardFillShare(double progress) {
  // Infinity counts as 0 here too, not as a full bar.
  if (!std::isfinite(progress) || progress < 0) return 0;
  return static_cast<float>(std::min(progress, 1.0));
}

}  // namespace

// Used for both the base picture and the coloured fill, so the two share size, position and skin
// and line up exactly.
std::shared_ptr<ui::ImageView> imgHero::picture(int heroId) const {
  auto p = ui::ImageView::create();
  p->setAnchorPoint({0.5f, 0.5f});
  p->setPosition(kWidth / 2, kHeight / 2);
  p->loadTexture(cardHeroIconPath(heroId));
  p->setContentSize({kWidth, kHeight});
  dressPortrait(*p, heroId);
  return p;
}

std::shared_ptr<imgHero> imgHero::create() {
  auto v = make<imgHero>();
  v->setContentSize({kWidth, kHeight});
  v->setAnchorPoint({0.5f, 0.5f});
  v->setClippingEnabled(true);
  v->hero_ = v->picture(1);
  v->hero_->setName("hero");
  v->addChild(v->hero_, 0);
  v->shade_ = ui::ImageView::create(kShade);
  v->shade_->setAnchorPoint({0.5f, 0.5f});
  v->shade_->setPosition(kWidth / 2, kHeight / 2);
  v->shade_->setContentSize({kWidth, kHeight});
  v->addChild(v->shade_, 1);
  v->realStarBg_ = ui::ImageView::create(cardRealStarBgPath(3));
  v->realStarBg_->setName("realStarBg");
  v->realStarBg_->setAnchorPoint({0.5f, 0.5f});
  v->realStarBg_->setPosition(kRealStarBgX, kRealStarBgY);
  v->addChild(v->realStarBg_, 2);
  return v;
}

void imgHero::setHeroView(int heroId, std::optional<int> /*campKind*/, std::optional<double> progress) {
  heroId_ = heroId;
  hero_->loadTexture(cardHeroIconPath(heroId));
  hero_->setContentSize({kWidth, kHeight});
  dressPortrait(*hero_, heroId);
  // Without a progress, parts already shown stay as they are; removeProGress takes them away.
  if (!progress) return;
  removeProGress();
  const float share = cardFillShare(*progress);

  // Layers 3 to 5 lie over the picture, shade and real-star background at 0 to 2, so the dimming
  // covers all of those.
  dim_ = ui::Layout::create();
  dim_->setContentSize({kWidth, kHeight});
  dim_->setBackGroundColor({0, 0, 0});
  dim_->setBackGroundColorOpacity(kDimOpacity);
  addChild(dim_, 3);

  // The same picture, in its own colours, seen through a window that grows
  // from the bottom edge.
  fill_ = ui::Layout::create();
  fill_->setAnchorPoint({0, 0});
  fill_->setPosition(0, 0);
  // Only the window's height changes; the picture inside keeps its full size and is cut, not
  // squeezed. A progress of 0.25 opens 240 * 0.25 = 60 from the bottom, and the line sits at
  // height 60.
  fill_->setContentSize({kWidth, kHeight * share});
  fill_->setClippingEnabled(true);
  fillPicture_ = picture(heroId);
  fill_->addChild(fillPicture_);
  addChild(fill_, 4);

  line_ = ui::ImageView::create(kProgressLine);
  line_->setAnchorPoint({0.5f, 0.5f});
  line_->setScaleX(kProgressLineWidthScale);
  line_->setPosition(kWidth / 2, kHeight * share);
  addChild(line_, 5);
}

void imgHero::setHeroRealStarBg(int tier) { realStarBg_->loadTexture(cardRealStarBgPath(tier)); }

void imgHero::setCanCall(Node& card) {
  // This also removes an earlier can-summon effect, so repeated calls leave just one.
  removeProGress();
  callArm_ = MyArm::newArm(std::string(kCallArm), std::string(kCallArmDir));
  const Size box = card.getContentSize();
  callArm_->setPosition(box.width / 2, box.height / 2);
  card.addChild(callArm_, kCallArmZ);
  callArm_->play(std::string(kCallArm), 1);
}

void imgHero::removeProGress() {
  // The effect is a child of the card, not of this node, so it has to be detached by itself.
  // Resetting the pointers alone would leave the parts on screen, still held by their parents.
  for (auto* part : {static_cast<Node*>(line_.get()), static_cast<Node*>(dim_.get()),
                     static_cast<Node*>(fill_.get()), static_cast<Node*>(callArm_.get())})
    if (part) part->removeFromParent();
  line_.reset();
  dim_.reset();
  fill_.reset();
  fillPicture_.reset();
  callArm_.reset();
}

// ---- imgStar ----

std::shared_ptr<imgStar> imgStar::create() {
  auto v = make<imgStar>();
  v->setContentSize({kWidth, 5 * kStep});
  v->setAnchorPoint({0, 0});
  for (int i = 1; i <= 5; ++i) {
    // Height is counted from the bottom: star 1 is centred at 4 * 26.4 + 13.2 = 118.8 and star 5
    // at 13.2.
    const Vec2 at{kWidth / 2, (5 - i) * kStep + kStep / 2};
    auto bg = ui::ImageView::create(kStarBg);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(at);
    bg->setScale(kBgScale);
    bg->setOpacity(kBgOpacity);
    v->addChild(bg, 0);
    auto star = starImg::create(kStar);
    star->setPosition(at);
    star->setVisible(false);
    v->addChild(star, 1);
    v->stars_[static_cast<size_t>(i - 1)] = star;
  }
  return v;
}

// With n = 7, five stars show and stars 1 and 2 are awakened; with n = 3, three show and none is
// awakened; 0 hides all five.
void imgStar::setStar(std::optional<int> n) {
  const int count = n.value_or(1);
  shown_ = std::clamp(count, 0, 5);
  awakened_ = std::clamp(count - 5, 0, 5);
  for (int i = 1; i <= 5; ++i) {
    starImg& s = star(i);
    // The effect is cleared first, so a star awakened by an earlier, higher count loses its look
    // when the count drops.
    s.showEffect(false);
    s.setVisible(i <= count);
    if (i <= count - 5) s.showEffect(true);
  }
}

}  // namespace orv::app
