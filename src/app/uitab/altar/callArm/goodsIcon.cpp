/*
 * Builds a centred square holder around the kit's goods icon and reads the goods' colour once at
 * construction, leaving it empty without a goods object.
 */
#include "app/uitab/altar/callArm/goodsIcon.h"

namespace orv::app::altar {

goodsIcon::goodsIcon(int64_t goodsId) : id_(goodsId) {
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({kSide, kSide});
  icon_ = uiBaseGoodsIcon::create(goodsId);
  icon_->setLen(kSide);
  icon_->setPosition(0, 0);
  addChild(icon_);
  if (const auto& obj = icon_->getGoodsObj()) color_ = obj->getColor();
}

std::shared_ptr<goodsIcon> goodsIcon::create(int64_t goodsId) { return engine::make<goodsIcon>(goodsId); }

}  // namespace orv::app::altar
