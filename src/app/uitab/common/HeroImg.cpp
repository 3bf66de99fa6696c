#include "app/uitab/common/HeroImg.h"

#include <algorithm>

#include "app/uitab/common/text/MyLabel.h"
#include "app/models/Hero.h"

namespace orv::app {

using namespace engine;

HeroImg::HeroImg() {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});
}

void HeroImg::setHeroData(const Hero& hero) {
  const HeroData& d = hero.getData();
  if (!frame_) {
    frame_ = ui::ImageView::create();
    frame_->setAnchorPoint({0.5f, 0.5f});
    frame_->setPosition(kWidth / 2, kHeight / 2);
    addChild(frame_, 1);
    picture_ = ui::ImageView::create();
    picture_->setAnchorPoint({0.5f, 0.5f});
    picture_->setPosition(kWidth / 2, kHeight / 2 + 10);
    addChild(picture_, 0);
    LabelParams np;
    np.size = 22;
    name_ = MyLabel::newOutline(np);
    name_->setAnchorPoint({0.5f, 1});
    name_->setPosition(kWidth / 2, kHeight - 8);
    addChild(name_, 2);
    LabelParams lp;
    lp.size = 20;
    lvl_ = MyLabel::newShadow(lp);
    lvl_->setAnchorPoint({0, 0});
    lvl_->setPosition(10, 30);
    addChild(lvl_, 2);
    marker_ = ui::ImageView::create("res/common/texture/decorate/marker_2.png");
    marker_->setPosition(kWidth - 15, kHeight - 15);
    addChild(marker_, 3);
  }
  frame_->loadTexture("res/common/icons/color/" + std::to_string(d.color) + ".png");
  picture_->loadTexture("res/common/icons/hero/" + std::to_string(d.id) + ".png");
  name_->setString(hero.getName());
  lvl_->setString("Lv." + std::to_string(d.lvl));
  if (starRow_) starRow_->removeFromParent();
  starRow_ = Node::create();
  stars_ = std::clamp(d.star, 0, 10);
  for (int i = 0; i < stars_; ++i) {
    auto star = ui::ImageView::create("res/common/texture/head/hero_star.png");
    star->setPosition(kWidth / 2 + (static_cast<float>(i) - (stars_ - 1) / 2.0f) * 18, 14);
    starRow_->addChild(star);
  }
  addChild(starRow_, 2);
}

void HeroImg::setMarkerUndisable() {
  if (marker_) marker_->setVisible(false);
}

}  // namespace orv::app
