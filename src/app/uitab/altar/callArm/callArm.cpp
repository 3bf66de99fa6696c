/*
 * Builds one reward place and plays its reveal. create() makes the place with its burst, then one
 * of the init methods fills content_ and, for goods and heroes, chooses a light. effect() starts
 * the burst and, after a delay, showContent() makes content_ and the light visible together.
 * Presses on a goods place go through onPress(), which opens a card on the running scene and hides
 * it on release. The card is not a child of the place, so onExit() has to take it down.
 */
#include "app/uitab/altar/callArm/callArm.h"

#include <algorithm>

#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/props/heroprop.h"
#include "app/uitab/altar/callArm/goodsIcon.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/touchInfo/itemInfo.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app::altar {

using namespace engine;

namespace {

// The light lies behind the content and the burst covers both.
constexpr int kLightZ = -1, kContentZ = 1, kBurstZ = 10;
constexpr float kNameDrop = 14;

// The bag's own object is preferred; goods the player does not hold get a fresh one just for the
// name, and an empty string comes back if that fails too.
std::string goodsNameOf(int64_t goodsID) {
  std::shared_ptr<Goods> g = BagM ? BagM->getObjById(goodsID) : nullptr;
  if (!g) g = Bag::newObj(goodsID);
  return g ? g->getName() : std::string();
}

}  // namespace

callArm::callArm(int kind) : kind_(kind) {
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({kSide, kSide});
  setTouchEnabled(true);
  auto content = ui::Layout::create();
  content->setAnchorPoint({0.5f, 0.5f});
  content->setContentSize({kSide, kSide});
  content->setPosition(kSide / 2, kSide / 2);
  content->setScale(kStartScale);
  content->setVisible(false);
  content->setCascadeOpacityEnabled(true);
  content_ = content;
  addChild(content_, kContentZ);
}

std::shared_ptr<callArm> callArm::create(int kind) {
  auto place = make<callArm>(kind);
  place->initArm();
  return place;
}

void callArm::initArm() {
  if (arm_) return;
  arm_ = MyArm::newArm(std::string(kArmName), std::string(kArmDir), true);
  arm_->setPosition(kSide / 2, kSide / 2);
  addChild(arm_, kBurstZ);
}

// Adds without clearing, so a place takes one init call: a second would lay its icon over the
// first.
void callArm::addContent(const NodePtr& icon) {
  icon->setPosition(kSide / 2, kSide / 2);
  content_->addChild(icon);
}

void callArm::addName(const std::string& name, std::optional<int64_t> goodsID) {
  if (name.empty()) return;
  LabelParams lp;
  lp.text = name;
  // size() counts bytes. In UTF-8 six Chinese characters make 18 and keep the larger size, while
  // seven make 21 and get the smaller one.
  lp.size = name.size() > kLongName ? kLongNameSize : kNameSize;
  name_ = specialLabel::create(lp);
  name_->enableOutline({0, 0, 0, 255}, MyLabel::kOutlineWidth);
  // The goods-kind mark reads only beside the Chinese names.
  if (goodsID && !config().isEnglish()) name_->setIcon(*goodsID);
  name_->setAnchorPoint({0.5f, 0.5f});
  name_->setPosition(kSide / 2, -kNameDrop);
  // Long names shrink to their column rather than run into the next place.
  if (name_->getWidth() > kNameMaxWidth) name_->setScale(kNameMaxWidth / name_->getWidth());
  content_->addChild(name_);
}

// The light is a child of the place, not of content_, so it neither grows nor appears with the
// content: showContent() has to switch it on. An earlier light is removed first, and no path
// leaves the place without one.
void callArm::setLight(const std::optional<std::string>& path) {
  lightPath_ = path;
  if (light_) {
    light_->removeFromParent();
    light_.reset();
  }
  if (!path) return;
  light_ = ui::ImageView::create(*path);
  light_->setAnchorPoint({0.5f, 0.5f});
  light_->setPosition(kSide / 2, kSide / 2);
  light_->setScale(kLightScale);
  light_->setVisible(false);
  light_->runAction(RepeatForever::create(RotateBy::create(kLightTurnTime, kLightTurn)));
  addChild(light_, kLightZ);
}

// An empty `colour` equals no number, so the colour rules pass it by. For example, colour 2 gives
// the evolve light for kind 1 and none for kind 2, unless a later rule applies.
std::optional<std::string> callArm::lightFor(int kind, int64_t goodsID, std::optional<int> colour, bool isChip) {
  std::optional<std::string> light;
  if (kind == 1 && colour == 2) light = kEvolveLight;
  if (colour == 3) light = kPurpleLight;
  else if (colour == 4) light = kSweepLight;
  if (isChip) light = kPurpleLight;
  // The range check comes before the cast, so a goods id too large for int is treated as belonging
  // to no hero rather than cut down to another id.
  const int hero =
      goodsID > 0 && goodsID <= INT32_MAX ? props::heroprop().getHeroIDByHChipID(static_cast<int>(goodsID)) : 0;
  if (hero == 0) return light;
  const props::HeroRow* row = props::heroprop().getProp(hero);
  if (!row) return light;
  // For a hero's shards the star has the last word, even over isChip: RealStar 3 takes away the
  // purple light set above, 7 replaces it, and a star above 7 keeps it.
  const int real = row->RealStar;
  if (real <= 3) light.reset();
  else if (real == 4) light = kEvolveLight;
  else if (real == 5 || real == 6) light = kPurpleLight;
  else if (real == 7) light = kStarLight;
  return light;
}

void callArm::initGoods(int64_t goodsID, int64_t count, bool isChip) {
  goodsID_ = goodsID;
  hero_ = false;
  auto icon = goodsIcon::create(goodsID);
  addContent(icon);
  if (count > 1) {
    count_ = MyLabel::newOutline(std::to_string(count), 20);
    count_->setAnchorPoint({1, 0});
    count_->setPosition(kSide - 4, 4);
    content_->addChild(count_, 1);
  }
  // goodsID_ and hero_ must be set before goodsIntro() at the end, which gives no touch listener
  // to a hero or to a place without goods.
  addName(goodsNameOf(goodsID), goodsID);
  setLight(lightFor(kind_, goodsID, icon->color(), isChip));
  goodsIntro();
}

// goodsID_ stays empty for a hero, which keeps onPress() from opening a card. A hero without a row
// is drawn with one star and no name.
void callArm::initHead(int heroID) {
  heroID_ = heroID;
  hero_ = true;
  setTouchEnabled(false);
  const props::HeroRow* row = props::heroprop().getProp(heroID);
  HeroIconParams p;
  p.id = heroID;
  p.star = row ? row->Star : 1;
  p.color = 10;
  p.delWidth = kSide;
  auto icon = ActorIcon::create(p);
  icon->setAnchorPoint({0.5f, 0.5f});
  addContent(icon);
  addName(row ? row->Name.pick() : std::string(), std::nullopt);
  setLight(std::string(kPurpleLight));
}

void callArm::initRes(const EncRecord& record) {
  hero_ = false;
  auto icon = EncImg::create(record);
  const Size s = icon->getContentSize();
  // The longer side is fitted to the place: 160 by 100 is scaled by 0.5 to 80 by 50, and 40 by 40
  // is doubled. The test keeps an empty picture from dividing by zero.
  if (s.width > 0 && s.height > 0) icon->setScale(kSide / std::max(s.width, s.height));
  icon->setAnchorPoint({0.5f, 0.5f});
  addContent(icon);
  if (record.Param1 > 1) {
    count_ = MyLabel::newOutline(std::to_string(record.Param1), 20);
    count_->setAnchorPoint({1, 0});
    count_->setPosition(kSide - 4, 4);
    content_->addChild(count_, 1);
  }
  setTouchEnabled(false);
}

void callArm::initPlaceholder() {
  hero_ = false;
  setTouchEnabled(false);
  // The catalogue's frame of an unknown goods: our own blank picture.
  addContent(goodsIcon::create(0));
}

// Runs once for a place; revealed_ turns later calls away.
void callArm::effect() {
  if (revealed_) return;
  revealed_ = true;
  if (arm_) {
    // A missing burst completes at once.
    if (arm_->isPlaceholder()) {
      arm_->removeFromParent();
    } else {
      arm_->setVisible(true);
      arm_->playAndRemove(std::string(kRevealMove), 1);
    }
    // Only the member is dropped here: a playing burst is still a child of the place until
    // playAndRemove() takes it off.
    arm_.reset();
  }
  // The place owns the action and the action owns the callback, so a strong pointer here would be
  // a cycle for as long as the action lives.
  std::weak_ptr<Node> weak = weak_from_this();
  runAction(Sequence::create(DelayTime::create(kIconDelay), CallFunc::create([weak] {
                               if (auto self = std::static_pointer_cast<callArm>(weak.lock())) self->showContent();
                             })));
}

// The content goes from 0.1 to 1.1 in 0.1 s and back to 1.0 in 0.2 s, so it rests 0.8 s after
// effect() was called.
void callArm::showContent() {
  content_->setVisible(true);
  content_->setScale(kStartScale);
  content_->runAction(Sequence::create(ScaleTo::create(kGrowTime, kGrowScale), ScaleTo::create(kSettleTime, 1.0f)));
  if (light_) light_->setVisible(true);
}

// Uses an armature of its own, so arm_ is still there for effect(). The counter goes up even when
// there is nothing to play.
void callArm::showLight() {
  ++lightBursts_;
  auto burst = MyArm::newArm(std::string(kArmName), std::string(kArmDir));
  if (burst->isPlaceholder()) return;  // nothing to play: done at once
  burst->setPosition(kSide / 2, kSide / 2);
  addChild(burst, kBurstZ + 1);
  burst->playAndRemove(std::string(kLightMove), 1);
}

void callArm::goodsIntro() {
  if (hero_ || !goodsID_) return;
  setTouchEnabled(true);
  std::weak_ptr<Node> weak = weak_from_this();
  addTouchEventListener([weak](ui::Widget&, ui::TouchEventType type) {
    if (auto self = std::static_pointer_cast<callArm>(weak.lock())) self->onPress(type);
  });
}

void callArm::onPress(ui::TouchEventType type) {
  // A place that is still hidden ignores presses, so the card cannot give a reward away before its
  // reveal.
  if (!goodsID_ || !iconShown()) return;
  if (type == ui::TouchEventType::Began) {
    // The card is made on the first press and then kept: release only hides it through setData().
    if (!card_) {
      card_ = itemInfo::create();
      if (Scene* s = runningScene()) s->addChild(card_, kCardDepth);
    }
    // Beside the place: the card's corner at the place's top right.
    const Vec2 at = convertToWorldSpace({kSide, kSide});
    card_->setData({*goodsID_, true, at.x - itemTInfo::kOffsetX, at.y - itemTInfo::kOffsetY});
    const Size screen = screenSize(), c = card_->getContentSize();
    // A card that would pass the right edge moves to the left of the place. On a screen 1000 wide,
    // a card 300 wide at 800 would end at 1100; with the place's left side at 720 it goes to 420.
    // This follows setData(), whose position it corrects.
    if (card_->getPositionX() + c.width > screen.width)
      card_->setPosition(convertToWorldSpace({0, 0}).x - c.width, card_->getPosition().y);
  } else if (type == ui::TouchEventType::Ended || type == ui::TouchEventType::Canceled) {
    if (card_) card_->setData({*goodsID_, false, 0, 0});
  }
}

void callArm::onExit() {
  // The card stands on the running scene: it goes with its place.
  if (card_) {
    card_->removeFromParent();
    card_.reset();
  }
  ui::Layout::onExit();
}

}  // namespace orv::app::altar
