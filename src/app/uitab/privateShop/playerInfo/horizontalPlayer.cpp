/*
 * Builds the whole line once, in the constructor, from left to right. The x of the badge and the
 * name follows from the widths of what stands before them, and the node's own size is set last,
 * from the name's right edge.
 */
#include "app/uitab/privateShop/playerInfo/horizontalPlayer.h"

#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::priShop {

using namespace engine;

horizontalPlayer::horizontalPlayer(int64_t mid, int64_t lvl, std::string nickname) {
  const float side = arenaIcon::baseIcon::kSide * kHeadScale;
  head_ = arenaIcon::playerIcon::create(mid);
  head_->setScale(kHeadScale);
  head_->setAnchorPoint({0, 0});
  // Half of the height left over by the scaled head goes below it, which centres it in the line.
  head_->setPosition(0, (kHeight - side) / 2);
  addChild(head_, 1);

  badge_ = ui::ImageView::create(kBadge);
  badge_->setAnchorPoint({0, 0.5f});
  badge_->setPosition(side + 12, kHeight / 2);
  addChild(badge_, 1);
  const Size b = badge_->getContentSize();
  LabelParams lp;
  lp.text = std::to_string(lvl);
  lp.size = 18;
  lvl_ = MyLabel::newShadow(lp);
  lvl_->setAnchorPoint({0.5f, 0.5f});
  lvl_->setPosition(b.width / 2, b.height / 2);
  badge_->addChild(lvl_, 1);

  name_ = MyLabel::newOutline(nickname, 24, Color3B{255, 240, 200});
  name_->setAnchorPoint({0, 0.5f});
  name_->setPosition(side + 12 + b.width + 10, kHeight / 2);
  addChild(name_, 1);
  // The name is anchored at its left, so x plus width is its right edge; a longer nickname makes a
  // wider node.
  const float w = name_->getPosition().x + name_->getContentSize().width;
  setContentSize({w, kHeight});
}

std::shared_ptr<horizontalPlayer> horizontalPlayer::create(int64_t mid, int64_t lvl, std::string nickname) {
  return make<horizontalPlayer>(mid, lvl, std::move(nickname));
}

}  // namespace orv::app::priShop
