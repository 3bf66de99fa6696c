/*
 * Draws one reward as a hero, an item or a resource, and adds a count, a press bubble and a source
 * overlay. The constructor picks one draw method, which sets the content size and icon_, and only
 * then adds the count and the overlay, since both are placed by that size. A press goes through
 * onPress, which fills a card on the running scene and moves it with placeBubble; with
 * setShowSource on, a press on the overlay goes to sourceCallback, which opens the goods
 * information. onExit takes the cards off the scene again.
 */
#include "app/uitab/common/EncImg.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/StringM.h"
#include "app/config/BuildConfig.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/KitHooks.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/goodsIcon/uiBaseResIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/core/Director.h"

namespace orv::app {

using namespace engine;
using ui::TouchEventType;

std::string EncImg::heroHeadPath(int64_t heroId) {
  return "res/common/texture/head/actor/" + std::to_string(heroId) + ".png";
}

std::string EncImg::goodsPicturePath(int64_t goodsId) { return uiBaseGoodsIcon::picturePathOf(goodsId); }

std::string EncImg::countText(int64_t count) {
  // The division cuts and does not round: 1234567 reads 1234K in English and 123万 otherwise, while
  // 999999 still gets separators.
  if (count >= 1000000)
    return config().isEnglish() ? std::to_string(count / 1000) + "K" : std::to_string(count / 10000) + "万";
  return StringM::withThousandsSeparators(count);
}

EncImg::EncImg(const EncRecord& enc, bool showNum, const HeroIconParams* heroObj, bool showInfo,
               bool ignoreHeroBorder, EncImgOptions otherParams)
    : showInfo_(showInfo), options_(otherParams) {
  setAnchorPoint({0, 0});
  if (enc.ID != 0) kind_ = enc.ID;
  // A given heroObj wins over the record's kind; a missing id draws hero 0.
  if (heroObj) {
    const int64_t mid = heroObj->id.value_or(0);
    drawHero(mid, heroObj->star, ignoreHeroBorder);
  } else if (!kind_) {
    // Nothing to draw: an empty icon, its overlay empty too.
  } else if (*kind_ == ERK_Hero) {
    std::optional<int> star;
    // A hero the table lacks keeps an empty star and is drawn all the same.
    if (const auto* row = props::heroprop().getProp(static_cast<int>(enc.Param2))) star = row->Star;
    drawHero(enc.Param2, star, ignoreHeroBorder);
  } else if (*kind_ == ERK_Item) {
    drawItem(enc.Param2);
    count_ = enc.Param1;
  } else {
    drawResource(*kind_, enc.UseIconType);
    count_ = enc.Param1;
  }
  // Heroes are left out, as ActorIcon was given showInfo_ itself. The listener may hold a bare
  // this because it belongs to this icon.
  if (drawn_ && !curIcon_ && showInfo_) {
    setTouchEnabled(true);
    addTouchEventListener([this](ui::Widget&, TouchEventType phase) { onPress(phase); });
  }
  if (count_ && showNum) showEncNum(*count_);
  buildSourceLayer();
}

std::shared_ptr<EncImg> EncImg::create(const EncRecord& enc, bool showNum, const HeroIconParams* heroObj,
                                       bool showInfo, bool ignoreHeroBorder, EncImgOptions otherParams) {
  return make<EncImg>(enc, showNum, heroObj, showInfo, ignoreHeroBorder, otherParams);
}

void EncImg::drawHero(int64_t heroId, std::optional<int> star, bool ignoreBorder) {
  HeroIconParams p;
  p.id = heroId;
  p.color = kHeroFrameColor;
  p.star = star;
  curIcon_ = ActorIcon::create(p, showInfo_);
  curIcon_->setAnchorPoint({0, 0});
  // A borrowed pointer: curIcon_ keeps the picture alive for the tint and picturePath.
  icon_ = curIcon_->uiMap().head.get();
  // The hero's shard serves as the goods id, so the source overlay opens the shard's information.
  goodsID_ = kHeroShardBase + heroId;
  Size size = curIcon_->getContentSize();
  if (ignoreBorder) {
    // The frame's border falls outside the icon.
    curIcon_->setPosition(-kHeroBorder, -kHeroBorder);
    // The border goes from both sides, so a width W becomes W - 2 * kHeroBorder, and the shift
    // above lines the inner picture up with the origin. The maximum stops a small card from giving
    // a negative size.
    size = {std::max(0.0f, size.width - 2 * kHeroBorder), std::max(0.0f, size.height - 2 * kHeroBorder)};
    // Trimmed for good: drawn whole, the border reached over the reward laid
    // beside it in a row.
    setClippingEnabled(true);
  }
  addChild(curIcon_);
  drawn_ = curIcon_;
  setContentSize(size);
}

void EncImg::drawItem(int64_t itemId) {
  auto goods = uiBaseGoodsIcon::create(itemId);
  icon_ = &goods->icon();
  goodsID_ = itemId;
  itemId_ = itemId;
  addChild(goods);
  drawn_ = goods;
  setContentSize(goods->getContentSize());
}

// goodsID_ stays empty here, so sourceCallback does nothing for a resource.
void EncImg::drawResource(int kind, std::optional<int> useIconType) {
  auto res = uiBaseResIcon::create(kind, useIconType);
  icon_ = res->iconImg();
  addChild(res);
  drawn_ = res;
  setContentSize(res->getContentSize());
}

void EncImg::buildSourceLayer() {
  const Size size = getContentSize();
  sourceLayer_ = ui::Layout::create();
  sourceLayer_->setContentSize(size);
  sourceLayer_->setVisible(false);
  sourceLayer_->setTouchEnabled(true);
  // The overlay lies at order 100 over the whole icon and keeps a press on it from passing on to
  // what lies beneath.
  sourceLayer_->setSwallowTouches(true);
  if (drawn_) {
    auto plus = ui::ImageView::create(kSourcePlus);
    plus->setAnchorPoint({1, 0});
    plus->setPosition(size.width, 0);
    sourceLayer_->addChild(plus);
  }
  sourceLayer_->addTouchEventListener([this](ui::Widget&, TouchEventType phase) { sourceCallback(phase); });
  addChild(sourceLayer_, 100);
}

void EncImg::showEncNum(int64_t count) {
  // Only this overload records the count; the text one leaves count_ as it was.
  count_ = count;
  showEncNum(countText(count));
}

void EncImg::showEncNum(const std::string& text) {
  if (curIcon_) return;  // a hero reward shows no count
  const Size size = getContentSize();
  if (!labEncNum_) {
    LabelParams p;
    p.color = Color3B::white();
    labEncNum_ = MyLabel::newShadow(p);
    labEncNum_->setName("count");
    addChild(labEncNum_, 10);
  }
  labEncNum_->setString(text);
  // Shards get the number in the bottom right corner without a plate; other goods get it centred,
  // over a plate one order lower (9 under 10).
  const bool shard = itemId_ && idInRange(*itemId_, CHIP_MIN_ID, CHIP_MAX_ID);
  if (shard) {
    labEncNum_->setAnchorPoint({1, 0});
    labEncNum_->setPosition(size.width, kCountDrop);
    if (bgForNum_) bgForNum_->setVisible(false);
    return;
  }
  labEncNum_->setAnchorPoint({0.5f, 0});
  labEncNum_->setPosition(size.width / 2, kCountDrop);
  if (!bgForNum_) {
    bgForNum_ = ui::ImageView::create(kCountPlate);
    bgForNum_->setName("countPlate");
    bgForNum_->setAnchorPoint({0.5f, 0});
    bgForNum_->setScale(kCountPlateScaleX, kCountPlateScaleY);
    bgForNum_->setPosition(size.width / 2, 0);
    addChild(bgForNum_, 9);
  }
  bgForNum_->setVisible(true);
}

void EncImg::setShowSource(bool on) {
  sourceLayer_->setVisible(on);
  if (icon_) icon_->setColor(on ? kSourceTint : Color3B::white());
}

void EncImg::sourceCallback(TouchEventType phase) {
  if (phase != TouchEventType::Ended || !goodsID_) return;
  if (!MenuM) {
    logInfo("EncImg: no router; the information of item %lld stays closed", static_cast<long long>(*goodsID_));
    return;
  }
  // There may be no current screen: the panel then goes on the running scene, and with no scene
  // either it is not attached.
  auto controller = screenGlobals().CurUiControler.lock();
  UIControl* screen = controller ? controller->uiC() : nullptr;
  auto panel = MenuM->makePopup(menu_entry::GoodsInfo, screen, Menu::ScreenArgs::array({*goodsID_}));
  if (!panel) return;
  NodePtr layer = screen ? NodePtr(screen->getLayer()) : nullptr;
  if (!layer) {
    auto* d = Director::current();
    if (d && d->getRunningScene()) layer = d->getRunningScene()->shared_from_this();
  }
  if (layer) layer->addChild(panel, kCardDepth);
}

touchInfoBase* EncImg::bubble() const {
  // Null until the first press has made the card, so callers check it.
  if (kind_ && *kind_ == ERK_Item) return info_.get();
  return resInfo_.get();
}

void EncImg::onPress(TouchEventType phase) {
  if (!kind_) return;
  switch (phase) {
    case TouchEventType::Began: {
      // Each card is made on the first press and refilled on later ones.
      touchInfoBase* card = nullptr;
      if (*kind_ == ERK_Item) {
        if (!info_) info_ = itemInfo::create(options_.hideInfoArrow);
        info_->setData({itemId_.value_or(0), true, 0, 0});
        card = info_.get();
      } else {
        if (!resInfo_) resInfo_ = resItemInfo::create();
        resInfo_->setData({*kind_});
        card = resInfo_.get();
      }
      // onExit takes the card off its parent but info_ and resInfo_ keep it, so a press after the
      // icon returns adds it here again.
      if (!card->getParent()) {
        auto* d = Director::current();
        if (d && d->getRunningScene()) d->getRunningScene()->addChild(card->shared_from_this(), kCardDepth);
      }
      // Placed after setData and before it shows, as placing reads the card's size.
      placeBubble(*card);
      card->setVisible(true);
      if (Audio) Audio->playSound(kPressSound, soundOwnerOf(kitCurrentScreen()), false);
      break;
    }
    case TouchEventType::Moved:
      if (auto* card = bubble()) placeBubble(*card);
      break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      if (auto* card = bubble()) card->setVisible(false);
      break;
  }
}

// The card's bottom-left corner (where its arrow points) goes to the icon's
// top centre, then is held inside the screen.
void EncImg::placeBubble(touchInfoBase& card) {
  const Size size = getContentSize();
  Vec2 at = convertToWorldSpace({size.width / 2, size.height});
  const Size b = card.getContentSize();
  if (auto* d = Director::current()) {
    const Size screen = d->getVisibleSize();
    if (at.y + b.height > screen.height) at.y = screen.height - b.height;
    // On a 960 wide screen a 300 wide card asked for at 800 goes to 660. The left edge is checked
    // last, so a card wider than the screen starts at 0.
    if (at.x + b.width > screen.width) at.x = screen.width - b.width;
    if (at.x < 0) at.x = 0;
  }
  card.setPosition(at);
}

std::optional<std::string> EncImg::picturePath() const {
  if (!icon_) return std::nullopt;
  return icon_->getTexture().name;
}

void EncImg::onExit() {
  // The cards stand on the running scene: they leave it with their icon.
  for (touchInfoBase* card : {static_cast<touchInfoBase*>(info_.get()), static_cast<touchInfoBase*>(resInfo_.get())}) {
    if (!card) continue;
    card->setVisible(false);
    card->removeFromParent();
  }
  ui::Layout::onExit();
}

}  // namespace orv::app
