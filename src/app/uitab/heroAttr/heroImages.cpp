/*
 * Builds the two picture widgets of a hero card out of image views: a hero icon over a star
 * background, and a row of five star images. Both factories create the children once, and the
 * setters afterwards only swap textures and visibility.
 */
#include "app/uitab/heroAttr/heroImages.h"

#include <algorithm>


namespace orv::app {

using namespace engine;

std::shared_ptr<imgHero> imgHero::create() {
  auto v = make<imgHero>();
  v->setContentSize({kWidth, kHeight});
  v->setAnchorPoint({0.5f, 0.5f});
  v->realStarBg_ = ui::ImageView::create();
  v->realStarBg_->setName("realStarBg");
  v->realStarBg_->setPosition(kWidth / 2, kHeight / 2);
  v->addChild(v->realStarBg_, 0);
  v->hero_ = ui::ImageView::create();
  v->hero_->setName("hero");
  v->hero_->setPosition(kWidth / 2, kHeight / 2);
  v->addChild(v->hero_, 1);
  return v;
}

void imgHero::setHeroView(int heroId) { hero_->loadTexture("res/common/icons/hero/" + std::to_string(heroId) + ".png"); }

void imgHero::setHeroRealStarBg(int bucket) {
  realStarBg_->loadTexture("res/common/texture/color/hero/" + std::to_string(bucket) + "_1.png");
}

std::shared_ptr<imgStar> imgStar::create() {
  auto v = make<imgStar>();
  v->setContentSize({5 * kStep, kStep});
  v->setAnchorPoint({0.5f, 0.5f});
  for (size_t i = 0; i < v->stars_.size(); ++i) {
    v->stars_[i] = ui::ImageView::create(kStar);
    v->stars_[i]->setPosition(kStep / 2 + kStep * static_cast<float>(i), kStep / 2);
    v->stars_[i]->setVisible(false);
    v->addChild(v->stars_[i]);
  }
  return v;
}

// Up to 5, n is the number of stars shown; above 5 all five show and the first n - 5 take the
// awakened picture. With n = 7, shown_ is 5 and awakened_ is 2, so stars 0 and 1 change. A
// negative n hides the row, and anything over 10 looks like 10.
void imgStar::setStar(int n) {
  shown_ = std::clamp(n, 0, 5);
  awakened_ = std::clamp(n - 5, 0, 5);
  for (int i = 0; i < 5; ++i) {
    auto& s = stars_[static_cast<size_t>(i)];
    s->setVisible(i < shown_);
    s->loadTexture(i < awakened_ ? kAwakened : kStar);
  }
}

}  // namespace orv::app
