/*
 * Builds a head from a frame, a portrait inside it and a level badge beside the frame. The
 * portrait is a child of the frame and scales with it, while the badge hangs on the widget itself
 * and keeps its own size. setHeadScale sets the side lengths from which setHead places the badge.
 */
#include "app/uitab/common/recordPanel/headIcon.h"

#include "app/uitab/common/PortraitSkin.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::recordPanel {

using namespace engine;

headIcon::headIcon(bool flipped) : flip_(flipped) {
  setAnchorPoint(flip_ ? Vec2{1, 0} : Vec2{0, 0});
  bg_ = ui::ImageView::create(kFrame);
  bg_->setAnchorPoint({0, 0});
  addChild(bg_);
  icon_ = ui::ImageView::create("res/common/texture/head/actor/1.png");
  icon_->setAnchorPoint({0, 0});
  icon_->setPosition(1, 1);
  bg_->addChild(icon_, -1);
  lvlBg_ = ui::ImageView::create(kBadge);
  lvlBg_->setAnchorPoint({0.5f, 0.5f});
  addChild(lvlBg_, 2);
  LabelParams p;
  p.size = 20;
  lv_ = MyLabel::create(p);
  lv_->setAnchorPoint({0.5f, 0.5f});
  const Size b = lvlBg_->getContentSize();
  lv_->setPosition(b.width / 2, b.height / 2);
  lvlBg_->addChild(lv_);
  if (flip_) {
    setScaleX(-1);
    lvlBg_->setScaleX(-1);  // the level reads normally
  }
  setHeadScale(kSide);
  setHead(std::nullopt);
}

void headIcon::setHead(const std::optional<HeadParams>& params) {
  const HeadParams p = params.value_or(HeadParams{1, 1});
  icon_->loadTexture("res/common/texture/head/actor/" + std::to_string(p.mid) + ".png");
  dressPortrait(*icon_, p.mid);
  // The portrait fills the frame inside its one-point border.
  const Size frame = bg_->getContentSize(), pic = icon_->getContentSize();
  // Measured in the frame's unscaled size: a 100 wide frame and a 49 wide portrait give (100 - 2)
  // / 49 = 2.
  if (pic.width > 0 && pic.height > 0)
    icon_->setScale((frame.width - 2) / pic.width, (frame.height - 2) / pic.height);
  if (!p.lvl) {
    lvlBg_->setVisible(false);
    return;
  }
  lvlBg_->setVisible(true);
  lv_->setString(std::to_string(*p.lvl));
  const Size b = lvlBg_->getContentSize();
  const float y = h_ - b.height / 2 - 0.05f * h_;
  // With a side of 90 and a badge 30 wide, x is 15 + 4.5 = 19.5, or 90 - 15 - 4.5 - 60 = 10.5 when
  // flipped.
  const float x = flip_ ? w_ - b.width / 2 - 0.05f * w_ - 60 : b.width / 2 + 0.05f * w_;
  lvlBg_->setPosition(x, y);
}

// The badge is not moved here, so after a change of size call setHead again to place it.
void headIcon::setHeadScale(float px) {
  const float fw = bg_->getContentSize().width;
  const float s = fw > 0 ? px / fw : 1;
  bg_->setScale(s);
  w_ = h_ = fw > 0 ? px : fw;
  setContentSize({w_, h_});
}

}  // namespace orv::app::recordPanel
