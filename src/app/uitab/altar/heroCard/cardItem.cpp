/*
 * Builds one card from stacked images and flips it by narrowing one side to nothing and then
 * widening the other. The show methods set a side at once, while the turn methods animate it and
 * can replace a turn still under way. The open flag changes when a turn begins, not when it ends,
 * so callers see the new state immediately. The card decides nothing about the game: it asks one
 * callback whether its hero is the activity's and reports taps through another.
 */
#include "app/uitab/altar/heroCard/cardItem.h"

#include <algorithm>
#include <string>

#include "app/Audio.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/actions/Actions.h"

namespace orv::app::altar {

using namespace engine;

namespace {

constexpr float kItemPlateW = 130, kItemPlateH = 35, kItemPlateX = 65, kItemPlateY = 15;
constexpr float kItemDiamondScale = 0.5f, kItemDiamondX = 55, kItemPriceX = 70, kItemPriceY = 17, kItemPriceSize = 20;
constexpr float kItemGlowScale = 0.67f;
// The gaps matter in one respect: the plate and glow must stay above the front and its frame.
constexpr int kItemBackZ = 1, kItemUnknownZ = 2, kItemFrontZ = 4, kItemFrameZ = 5, kItemPlateZ = 10, kItemGlowZ = 15;
// The stretch: down, squash, up, tall, down to where it started.
constexpr float kItemDip = 42, kItemJump = 102, kItemLand = 60;
constexpr double kItemStretchStep = 0.1;
// The card's own turn steps, stopped by the next turn.
constexpr int kItemTurnTag = 0x7e4d;

// Stops just the earlier turn, by its tag, so a half-finished flip cannot show the wrong side
// later. Moves that the grid runs on the same card carry on.
void runTurn(Node& card, ActionPtr steps) {
  card.stopAllActionsByTag(kItemTurnTag);
  steps->setTag(kItemTurnTag);
  card.runAction(std::move(steps));
}

// Fits an image to the card's height: one twice as tall as the card gets 0.5. Width follows by the
// same factor, and clipping cuts off what sticks out. A height of zero gives 1, which avoids a
// division by zero.
float heightScale(const ui::ImageView& img) {
  const float h = img.getContentSize().height;
  return h > 0 ? cardItem::kHeight / h : 1.0f;
}

}  // namespace

cardItem::cardItem(std::function<bool(int64_t)> isActHero, std::function<void(cardItem&)> onTap)
    : isActHero_(std::move(isActHero)), onTap_(std::move(onTap)) {}

std::shared_ptr<cardItem> cardItem::create(std::function<bool(int64_t)> isActHero,
                                           std::function<void(cardItem&)> onTap) {
  auto card = make<cardItem>(std::move(isActHero), std::move(onTap));
  card->build();
  return card;
}

// Touch starts off and stays so until the grid enables it. The front has no picture before
// setCardHero.
void cardItem::build() {
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.5f});
  setClippingEnabled(true);
  setTouchEnabled(false);
  const Vec2 mid{kWidth / 2, kHeight / 2};

  back_ = ui::ImageView::create(kBack);
  back_->setName("back");
  back_->setAnchorPoint({0.5f, 0.5f});
  back_->setPosition(mid);
  back_->setScale(backScale());
  addChild(back_, kItemBackZ);
  unknown_ = ui::ImageView::create(kUnknown);
  unknown_->setName("unknown");
  unknown_->setAnchorPoint({0.5f, 0.5f});
  unknown_->setPosition(mid);
  addChild(unknown_, kItemUnknownZ);
  front_ = ui::ImageView::create();
  front_->setName("front");
  front_->setAnchorPoint({0.5f, 0.5f});
  front_->setPosition(mid);
  front_->setVisible(false);
  addChild(front_, kItemFrontZ);
  frame_ = ui::ImageView::create(kFrame);
  frame_->setName("frame");
  frame_->setScale9Enabled(true);
  frame_->ignoreContentAdaptWithSize(false);
  frame_->setContentSize({kWidth, kHeight});
  frame_->setAnchorPoint({0.5f, 0.5f});
  frame_->setPosition(mid);
  frame_->setVisible(false);
  addChild(frame_, kItemFrameZ);

  plate_ = ui::ImageView::create(kPlate);
  plate_->setName("costPlate");
  plate_->setScale9Enabled(true);
  plate_->setCapInsets({5, 5, 74, 20});
  plate_->ignoreContentAdaptWithSize(false);
  plate_->setContentSize({kItemPlateW, kItemPlateH});
  plate_->setAnchorPoint({0.5f, 0.5f});
  plate_->setPosition(kItemPlateX, kItemPlateY);
  plate_->setVisible(false);
  addChild(plate_, kItemPlateZ);
  diamond_ = ui::ImageView::create(kDiamond);
  diamond_->setScale(kItemDiamondScale);
  diamond_->setAnchorPoint({0.5f, 0.5f});
  diamond_->setPosition(kItemDiamondX, kItemPriceY);
  // Icon and price are children of the plate, so showing or hiding the plate covers both.
  plate_->addChild(diamond_);
  price_ = MyLabel::create("", kItemPriceSize, kPriceColour);
  price_->setName("price");
  price_->setAnchorPoint({0, 0.5f});
  price_->setPosition(kItemPriceX, kItemPriceY);
  plate_->addChild(price_);

  glow_ = MyArm::newArm(std::string(kGlow), std::string(kGlowDir), true);
  glow_->setScale(kItemGlowScale);
  glow_->setPosition(mid);
  glow_->setVisible(false);
  addChild(glow_, kItemGlowZ);

  // Capturing this is enough here, as the listener belongs to the card itself.
  addTouchEventListener([this](ui::Widget&, ui::TouchEventType phase) {
    if (phase == ui::TouchEventType::Ended && onTap_) onTap_(*this);
  });
}

float cardItem::backScale() const { return back_ ? heightScale(*back_) : 1.0f; }
float cardItem::frontScale() const { return front_ ? heightScale(*front_) : 1.0f; }

void cardItem::setCardHero(int64_t heroId) {
  heroId_ = heroId;
  front_->loadTexture(std::string(kHeroDir) + std::to_string(heroId) + ".jpg");
  // Worked out again after loading, because the new picture may have a different height.
  front_->setScale(frontScale());
}

void cardItem::showUnknowImg(bool visible) { unknown_->setVisible(visible); }
void cardItem::showFrameImg(bool visible) { frame_->setVisible(visible); }

// Without a price, the text set last stays on the plate.
void cardItem::showCost(bool visible, std::optional<int64_t> price) {
  if (price) price_->setString(std::to_string(*price));
  plate_->setVisible(visible);
}

void cardItem::showEffectFrame(bool visible) {
  if (visible) {
    glow_->setVisible(true);
    glow_->play(std::string(kGlow));
  } else {
    glow_->stopAndHide();
  }
}

// Used to resume a game, where no turn is played. Running actions stop first, and the scale is set
// again because an interrupted turn may have left the front at zero width.
void cardItem::showFront() {
  stopAllActions();
  back_->stopAllActions();
  front_->stopAllActions();
  front_->setScale(frontScale());
  front_->setVisible(true);
  back_->setVisible(false);
  frame_->setVisible(true);
  unknown_->setVisible(false);
  showEffectFrame(showsActHero());
  openFlag_ = true;
  // A face-up card has nothing more to give: it takes no finger.
  setTouchEnabled(false);
}

// Hides the cost plate too, but leaves the unknown image and the touch setting alone; resetCard
// shows the former itself.
void cardItem::showBack() {
  stopAllActions();
  back_->stopAllActions();
  front_->stopAllActions();
  front_->setVisible(false);
  back_->setScale(backScale());
  back_->setVisible(true);
  showEffectFrame(false);
  frame_->setVisible(false);
  plate_->setVisible(false);
  openFlag_ = false;
}

// The back narrows for kTurnSecs, then the front widens for as long. Raising the flag and dropping
// touch at the start keeps a second tap from asking for the same card. The plate is left to the
// grid's showCost.
void cardItem::turnFront(bool withSound) {
  openFlag_ = true;
  setTouchEnabled(false);
  back_->stopAllActions();
  front_->stopAllActions();
  back_->setScale(backScale());
  back_->setVisible(true);
  front_->setScale(frontScale());
  front_->setVisible(false);
  unknown_->setVisible(false);
  const float fs = frontScale();
  back_->runAction(Sequence::create(ScaleTo::create(kTurnSecs, 0, backScale()), Hide::create()));
  // The front widens once the back is edge on; every step runs on the card.
  runTurn(*this, Sequence::create(DelayTime::create(kTurnSecs), CallFunc::create([this, fs] {
                                    // Starting at zero width and full height makes the uniform
                                    // scale that follows widen the picture without changing its
                                    // height.
                                    front_->setScale(0, fs);
                                    front_->setVisible(true);
                                    front_->runAction(ScaleTo::create(kTurnSecs, fs));
                                  }),
                                  DelayTime::create(kTurnSecs), CallFunc::create([this, withSound] {
                                    frame_->setVisible(true);
                                    // A silent turn ends here, so the activity's hero gets no glow
                                    // while the deal shows the cards.
                                    if (!withSound) return;
                                    const bool hero = showsActHero();
                                    if (Audio) Audio->playSound(hero ? kHeroSound : kNormalSound, this);
                                    if (hero) showEffectFrame(true);
                                  })));
}

// Mirrors turnFront, except that frame and glow go at the start rather than the end. The unknown
// image stays hidden, and touch stays off until the grid enables it.
void cardItem::turnBack() {
  openFlag_ = false;
  back_->stopAllActions();
  front_->stopAllActions();
  frame_->setVisible(false);
  showEffectFrame(false);
  const float bs = backScale();
  front_->runAction(Sequence::create(ScaleTo::create(kTurnSecs, 0, frontScale()), Hide::create()));
  runTurn(*this, Sequence::create(DelayTime::create(kTurnSecs), CallFunc::create([this, bs] {
                                    back_->setScale(0, bs);
                                    back_->setVisible(true);
                                    back_->runAction(ScaleTo::create(kTurnSecs, bs));
                                  })));
}

// The zero-length moves jump rather than glide, and cancel out: -42 + 102 - 60 = 0, so the card
// ends where it began. Four scalings of 0.1 s make 0.4 s, and the 0.3 s tilt fits within that.
void cardItem::stretch() {
  // The squash and jump first: the tilt multiplies the width they set.
  auto squash = Sequence::create(MoveBy::create(0, {0, -kItemDip}), ScaleTo::create(kItemStretchStep, 0.5f),
                                 ScaleTo::create(kItemStretchStep, 1.0f), MoveBy::create(0, {0, kItemJump}),
                                 ScaleTo::create(kItemStretchStep, 1.1f, 1.7f), ScaleTo::create(kItemStretchStep, 1.0f),
                                 MoveBy::create(0, {0, -kItemLand}));
  auto tilt = Sequence::create(Orbit::create(0.2, 0, -30, 0, -50), Orbit::create(0.1, -30, 30, -50, 50));
  runAction(Spawn::create(std::move(squash), std::move(tilt)));
}

}  // namespace orv::app::altar
