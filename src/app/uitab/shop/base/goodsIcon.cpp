/*
 * Composes a fixed 80-unit square from the kit's icon and an outlined count, all in the
 * constructor, so both reference accessors are valid from the start.
 */
#include "app/uitab/shop/base/goodsIcon.h"

#include <string>

#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::shop {

goodsIcon::goodsIcon(GoodsIconArgs args) : args_(args) {
  setContentSize({kSide, kSide});
  setAnchorPoint({0.5f, 0.5f});
  icon_ = uiBaseGoodsIcon::create(args.id);
  icon_->setLen(kSide);
  icon_->setAnchorPoint({0.5f, 0.5f});
  icon_->setPosition({kSide / 2, kSide / 2});
  icon_->setTouchEnabled(false);
  addChild(icon_);
  // A count of 0 or 1 gives an empty text, but the label still exists.
  numLab_ = MyLabel::newOutline(args.num > 1 ? std::to_string(args.num) : "", 18);
  numLab_->setAnchorPoint({1, 0});
  numLab_->setPosition({kSide - 4, 2});
  addChild(numLab_, 1);
}

std::shared_ptr<goodsIcon> goodsIcon::create(GoodsIconArgs args) { return engine::make<goodsIcon>(args); }

}  // namespace orv::app::shop
