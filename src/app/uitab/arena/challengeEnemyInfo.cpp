/*
 * Shows one opponent as a card and turns touches on it into two actions: the button posts the
 * challenge, and holding the card shows a detail card. The calls must come in order: setUic() for
 * the layer, a first init() that builds empty parts, then further init() calls that fill them.
 * Filling keeps a copy of the opponent, and both actions work from that copy, so they do nothing
 * until it exists. The detail card lives on the owner's layer and is placed anew at each hold.
 */
#include "app/uitab/arena/challengeEnemyInfo.h"

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/ArenaEvents.h"
#include "app/uitab/arena/ArenaChallengeSteps.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/ladder/playerDetail.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;
using ui::TouchEventType;

namespace {

constexpr Color3B kCardPowerColor{255, 227, 104};
constexpr Color3B kCardRankColor{255, 113, 51};
constexpr Color3B kCardBtnColor{255, 250, 146};
constexpr float kCardFont = 20;
constexpr float kCardBtnW = 140, kCardBtnH = 44;
// The part positions, from the card's bottom edge.
constexpr float kCardHeadY = 175, kCardNameY = 108, kCardPowerY = 80, kCardRankY = 56, kCardBtnY = 26;

}  // namespace

challengeEnemyInfo::challengeEnemyInfo() = default;

challengeEnemyInfo::~challengeEnemyInfo() {
  // The detail card stands on the owner's layer, not under the card.
  if (intro_) intro_->removeFromParent();
}

// The texture is loaded here, ahead of build(), which centres the parts on the card's content
// size.
std::shared_ptr<challengeEnemyInfo> challengeEnemyInfo::create() {
  auto card = make<challengeEnemyInfo>();
  card->loadTexture(kBg);
  card->setTouchEnabled(true);
  card->setSwallowTouches(false);
  return card;
}

// Needs the card to be held by a shared_ptr already, so it cannot be used from the constructor.
std::weak_ptr<challengeEnemyInfo> challengeEnemyInfo::weakSelf() {
  return std::static_pointer_cast<challengeEnemyInfo>(shared_from_this());
}

// The layer is read once, in build(). A later call does not move a detail card that is already
// attached.
void challengeEnemyInfo::setUic(PvpPanelOwner& owner) {
  uiC_ = owner.panelUiC();
  layer_ = owner.panelLayer();
}

// The first call returns without filling: name, power and rank stay blank and there is no opponent
// to challenge. To show one on a new card, call init() twice, even with the same challenger.
void challengeEnemyInfo::init(const challenger& x) {
  if (!isInit_) {
    build(x);
    return;
  }
  fill(x);
}

void challengeEnemyInfo::build(const challenger& x) {
  isInit_ = true;
  const Size size = getContentSize();
  const float cx = size.width / 2;

  head_ = arenaIcon::playerTouchIcon::create(x.data.mid);
  head_->setLen(kHeadLen);
  // The head leaves touches unswallowed so that a hold starting on it can also reach the card's
  // own listener.
  head_->setSwallowTouches(false);
  head_->setAnchorPoint({0.5f, 0.5f});
  head_->setPosition(cx, kCardHeadY);
  addChild(head_, 1);

  name_ = MyLabel::newOutline("", kCardFont, Color3B::white());
  name_->setAnchorPoint({0.5f, 0.5f});
  name_->setPosition(cx, kCardNameY);
  addChild(name_, 1);

  // Each caption ends where its value begins, both about the card's middle.
  auto line = [&](const char* caption, Color3B color, float y, std::shared_ptr<ui::Text>& cap,
                  std::shared_ptr<ui::Text>& value) {
    cap = MyLabel::newOutline(getLangTxt(caption) + getLangTxt("："), kCardFont, Color3B::white());
    cap->setAnchorPoint({1, 0.5f});
    cap->setPosition(cx, y);
    addChild(cap, 1);
    value = MyLabel::newOutline("", kCardFont, color);
    value->setAnchorPoint({0, 0.5f});
    value->setPosition(cx, y);
    addChild(value, 1);
  };
  line("战力", kCardPowerColor, kCardPowerY, powerCap_, power_);
  line("排名", kCardRankColor, kCardRankY, rankCap_, rankLab_);

  btn_ = ui::Button::create(kBtn, kBtnPressed);
  btn_->setScale9Enabled(true);
  btn_->setContentSize({kCardBtnW, kCardBtnH});
  btn_->setAnchorPoint({0.5f, 0.5f});
  btn_->setPosition(cx, kCardBtnY);
  btn_->setTitleText(getLangTxt("挑战"));
  btn_->setTitleFontSize(22);
  btn_->setTitleColor(kCardBtnColor);
  if (auto* t = btn_->getTitleRenderer()) t->enableOutline({0, 0, 0, 255}, MyLabel::kOutlineWidth);
  // Both listeners hold the card weakly. The card owns its button and its own listener, so a
  // strong pointer in either would form a cycle and the card would never be destroyed.
  std::weak_ptr<challengeEnemyInfo> self = weakSelf();
  btn_->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
    // Only a completed press counts; one that ends as Canceled posts nothing.
    if (t != TouchEventType::Ended) return;
    if (auto me = self.lock()) me->challenge();
  });
  addChild(btn_, 2);

  // Without a layer the detail card still exists but has no parent. fill() can therefore set its
  // data without a check, and showIntro() stops at its parent test.
  intro_ = ladderCard::playerDetail::create(2);
  intro_->setAnchorPoint({0.5f, 0});
  intro_->setVisible(false);
  if (auto layer = layer_.lock()) layer->addChild(intro_, kIntroZ);
  else logInfo("challengeEnemyInfo: no screen layer for the detail card; it will not show");

  addTouchEventListener([self](ui::Widget&, TouchEventType t) {
    auto me = self.lock();
    if (!me) return;
    if (t == TouchEventType::Began) me->showIntro();
    else if (t == TouchEventType::Ended || t == TouchEventType::Canceled) me->hideIntro();
  });
}

// Relies on build() having made every part. The id alone decides whether anything changes: if
// opponent 42 is shown at rank 10 and comes again at rank 8, the card keeps 10. The starting id_
// of -1 marks a card that shows nobody. An opponent without a nickname is shown by id.
void challengeEnemyInfo::fill(const challenger& c) {
  if (c.data.id == id_) return;
  head_->init(c.data.mid);
  name_->setString(c.data.nickName.empty() ? std::to_string(c.data.id) : c.data.nickName);
  power_->setString(std::to_string(c.data.power));
  rankLab_->setString(std::to_string(c.data.rank));
  id_ = c.data.id;
  rank_ = c.data.rank;
  data_ = c;
  intro_->setData(c);
}

// Tests only for a stored opponent, not whether the card is enabled; a disabled card is held back
// by its button taking no touches.
void challengeEnemyInfo::challenge() {
  if (!data_) return;
  if (ObjNotificationM) ObjNotificationM->postEvent(ARENA_CHALLENGER, challengerPayload(*data_));
}

void challengeEnemyInfo::showIntro() {
  if (!intro_ || !data_ || !intro_->getParent()) return;
  // The card's own place on screen, moved up and to the right of it.
  Vec2 at = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  // The two nodes have different parents, so the position goes through screen coordinates. A card
  // at (100, 50) in an unscaled parent standing at (200, 100) is at (300, 150) on screen; the
  // offset makes that (380, 385), which is then turned into the layer's own coordinates. The
  // bottom middle of the detail card lands there.
  at = intro_->getParent()->convertToNodeSpace({at.x + kIntroDx, at.y + kIntroDy});
  intro_->setPosition(at);
  intro_->setVisible(true);
}

void challengeEnemyInfo::hideIntro() {
  if (intro_) intro_->setVisible(false);
}

// A card disabled during a hold may get no release event, so the detail card is hidden here or it
// could stay on screen.
void challengeEnemyInfo::onEnabledChanged() {
  if (!isEnabled()) hideIntro();
}

// These three read the labels as shown, and give an empty string before the parts are built as
// well as before the first fill.
std::string challengeEnemyInfo::nameText() const { return name_ ? name_->getString() : std::string(); }
std::string challengeEnemyInfo::powerText() const { return power_ ? power_->getString() : std::string(); }
std::string challengeEnemyInfo::rankText() const { return rankLab_ ? rankLab_->getString() : std::string(); }

}  // namespace orv::app
