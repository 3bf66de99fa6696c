/*
 * Fills one bubble with an item's or a resource's texts and picture, then sizes the plate around
 * them. The constructor builds the plate and both labels once and leaves the bubble invisible.
 * setItem and setResource can be called again and again on it, each call replacing the texts and
 * the picture. Both write the labels before layoutParts, because that measures them, and neither
 * makes the bubble visible.
 */
#include "app/uitab/common/EncTouchBubble.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/StringM.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/goodsIcon/uiBaseResIcon.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

EncTouchBubble::EncTouchBubble(bool hideArrow) : hideArrow_(hideArrow) {
  setAnchorPoint({0.5f, 0});
  setVisible(false);
  plate_ = ui::ImageView::create(kPlate);
  plate_->setScale9Enabled(true);
  plate_->setAnchorPoint({0, 0});
  addChild(plate_);
  LabelParams np;
  np.size = kFontSize + 2;
  name_ = MyLabel::newOutline(np);
  name_->setAnchorPoint({0, 1});
  addChild(name_, 2);
  LabelParams dp;
  dp.size = kFontSize;
  dp.color = Color3B{220, 220, 220};
  detail_ = MyLabel::create(dp);
  detail_->setAnchorPoint({0, 1});
  detail_->setMaxLineWidth(kWidth - 2 * kMargin);
  addChild(detail_, 2);
}

std::shared_ptr<EncTouchBubble> EncTouchBubble::create(bool hideArrow) { return make<EncTouchBubble>(hideArrow); }

// The bag's own object comes first; when the bag gives none, Bag::newObj makes one from the id. If
// that gives nothing either, the name is empty, but the owned count and the picture are still laid
// out.
void EncTouchBubble::setItem(int64_t goodsId) {
  std::shared_ptr<Goods> goods = BagM ? BagM->getObjById(goodsId) : nullptr;
  if (!goods) goods = Bag::newObj(goodsId);
  name_->setString(goods ? goods->getName() : std::string());
  std::string detail = goods ? goods->getDesc() : std::string();
  const int64_t held = BagM ? BagM->getNumById(static_cast<int>(goodsId)) : 0;
  detail = getLangTxt("拥有") + "：" + StringM::withThousandsSeparators(held) + (detail.empty() ? "" : "\n" + detail);
  detail_->setString(detail);
  auto icon = uiBaseGoodsIcon::create(goodsId);
  icon->setLen(kIconSide);
  layoutParts(icon);
}

void EncTouchBubble::setResource(int kind) {
  const auto name = ERK_CN_NAME(kind);
  name_->setString(name ? getLangTxt(std::string(*name)) : std::string());
  const int64_t held = Player ? Player->getEncNumByID(kind) : 0;
  detail_->setString(getLangTxt("拥有") + "：" + StringM::to_ten_thousand(held));
  auto icon = uiBaseResIcon::create(kind);
  const float w = icon->getContentSize().width;
  // A picture without a width keeps scale 1 instead of dividing by zero; one 100 wide gets 50 /
  // 100 = 0.5.
  icon->setScale(w > 0 ? kIconSide / w : 1);
  layoutParts(icon);
}

void EncTouchBubble::layoutParts(NodePtr icon) {
  // The picture of the previous call has to leave the tree here, or it would stay visible beside
  // the new one.
  if (icon_) icon_->removeFromParent();
  icon_ = std::move(icon);
  const float textX = kMargin + kIconSide + kMargin;
  const float textH = name_->getContentSize().height + 4 + detail_->getContentSize().height;
  const float height = std::max(kIconSide, textH) + 2 * kMargin;
  // The text column starts at 12 + 50 + 12 = 74, so a detail 276 wide makes the plate 74 + 276 +
  // 12 = 362; narrower texts leave it at 300.
  const float width = std::max(kWidth, textX + std::max(name_->getContentSize().width, detail_->getContentSize().width) + kMargin);
  setContentSize({width, height});
  plate_->setContentSize({width, height});
  icon_->setAnchorPoint({0, 0});
  icon_->setPosition(kMargin, height - kMargin - kIconSide);
  addChild(icon_, 2);
  name_->setPosition(textX, height - kMargin);
  detail_->setPosition(textX, height - kMargin - name_->getContentSize().height - 4);
}

}  // namespace orv::app
