/*
 * Runs nine cards through three states: at rest with a start button, dealing, and open to taps. A
 * tap on start leads to a request, and the game goes on when the reply reaches onDeal; a tap on a
 * card likewise turns nothing until onTurn hears back. The deal ties this together: it gives card
 * k a hero and an end slot, and from then on the card's index is that slot, which requests and
 * replies refer to. The cards animate themselves, while one tagged sequence on the grid paces
 * them.
 */
#include "app/uitab/altar/heroCard/cardInfo.h"

#include <algorithm>
#include <climits>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityHeroCard.h"
#include "app/models/activity/ActivityM.h"
#include "app/network/MsgID.h"
#include "app/uitab/altar/heroCard/UIHeroCardController.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/actions/Actions.h"

namespace orv::app::altar {

using namespace engine;

namespace {

constexpr float kGridAreaW = 1136, kGridAreaH = 640;
constexpr float kGridStartW = 170, kGridStartH = 50, kGridStartFont = 24;
constexpr uint8_t kGridDimmerOpacity = 200;
// Marks the deal's sequence, so that it can be stopped and dealing() can tell whether it still
// runs.
constexpr int kGridTimelineTag = 0x7e4c;
constexpr size_t kGridMaxRewards = 200;
constexpr int64_t kGridRuffleLow = 91, kGridRuffleSpan = 10;

// The downward cast is unchecked. It holds because the weak pointers passed in come from the
// grid's own weak_from_this(); an expired one gives null.
std::shared_ptr<cardInfo> lockGrid(const std::weak_ptr<Node>& weak) {
  return std::static_pointer_cast<cardInfo>(weak.lock());
}

}  // namespace

cardInfo::cardInfo(std::weak_ptr<UIHeroCardController> fromClass) : fromClass_(std::move(fromClass)) {
  setName("cardInfo");
  setContentSize({kGridAreaW, kGridAreaH});
  setTouchEnabled(false);
}

// The order matters. initUI needs a shared owner, since weak_from_this() is empty inside a
// constructor; setData then moves the cards and hides the button that initUI made.
std::shared_ptr<cardInfo> cardInfo::create(std::weak_ptr<UIHeroCardController> fromClass) {
  auto grid = make<cardInfo>(std::move(fromClass));
  grid->initUI();
  grid->setData();
  grid->listen();
  return grid;
}

// Looked up afresh on each call and null once the controller is gone, so callers check the result
// before use.
ActivityObjHeroCard* cardInfo::actObj() const {
  auto c = fromClass_.lock();
  return c ? c->actObj() : nullptr;
}

// The first hops are drawn inside create(), before setRandom() can be called, so they come from
// the runtime's generator.
Random& cardInfo::random() const { return random_ ? *random_ : orv::rng(); }

void cardInfo::initUI() {
  hops_ = drawShuffleHops(random());
  std::weak_ptr<Node> weak = weak_from_this();
  for (int k = 1; k <= kHeroCards; ++k) {
    // Both callbacks hold the grid weakly: the grid owns its cards, and a strong pointer back
    // would form a cycle that keeps both alive.
    auto card = cardItem::create(
        [weak](int64_t hero) {
          auto me = lockGrid(weak);
          auto* obj = me ? me->actObj() : nullptr;
          return obj && obj->getActHeroID() == hero;
        },
        [weak](cardItem& c) {
          if (auto me = lockGrid(weak)) me->onCardTap(c);
        });
    card->setName("card" + std::to_string(k));
    card->setIdx(k);
    // Cards take depths 11 to 19, above the dimmer at 2 and below the start button at 999.
    addChild(card, k + kCardZ);
    cards_[static_cast<size_t>(k - 1)] = card;
  }
  initCardPos();

  startBtn_ = ui::Button::create(kStartNormal, kStartPressed);
  startBtn_->setName("startBtn");
  startBtn_->setScale9Enabled(true);
  startBtn_->setCapInsets({20, 20, 47, 11});
  startBtn_->ignoreContentAdaptWithSize(false);
  startBtn_->setContentSize({kGridStartW, kGridStartH});
  startBtn_->setAnchorPoint({0.5f, 0.5f});
  startBtn_->setPosition(kStartX, kStartY);
  startBtn_->setTitleText(getLangTxt("开始翻牌"));
  startBtn_->setTitleFontSize(kGridStartFont);
  if (auto* title = startBtn_->getTitleRenderer()) title->enableShadow();
  startBtn_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = lockGrid(weak)) me->onStart();
  });
  addChild(startBtn_, kStartZ);

  dimmer_ = ui::Layout::create();
  dimmer_->setName("dimmer");
  dimmer_->setContentSize({kGridAreaW, kGridAreaH});
  dimmer_->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  dimmer_->setBackGroundColor({0, 0, 0});
  dimmer_->setBackGroundColorOpacity(kGridDimmerOpacity);
  // A visible dimmer stops touches from reaching what lies beneath it. It sits under the cards, so
  // openCard has to switch their touch off separately.
  dimmer_->setTouchEnabled(true);
  dimmer_->setSwallowTouches(true);
  dimmer_->setVisible(false);
  addChild(dimmer_, kDimmerZ);
}

void cardInfo::initCardPos() {
  for (int k = 1; k <= kHeroCards; ++k) card(k).setPosition(playGridPos(k));
}

// Does nothing while listening_ is set, so the handlers are not added twice. A reply without a
// payload is passed on as an empty object and meets the same checks as the others.
void cardInfo::listen() {
  if (!ObjNotificationM || listening_) return;
  listening_ = true;
  std::weak_ptr<Node> weak = weak_from_this();
  ObjNotificationM->addEventListener(
      HERO_CARD_OPEN,
      [weak](EventData* payload) {
        if (auto me = lockGrid(weak)) me->onDeal(payload ? *payload : EventData::object());
      },
      ListenerKey(kListenerKey), this);
  ObjNotificationM->addEventListener(
      EXTRACT_HEROCARD,
      [weak](EventData* payload) {
        if (auto me = lockGrid(weak)) me->onTurn(payload ? *payload : EventData::object());
      },
      ListenerKey(kListenerKey), this);
}

void cardInfo::onExit() {
  if (ObjNotificationM && listening_)
    for (auto event : {HERO_CARD_OPEN, EXTRACT_HEROCARD})
      ObjNotificationM->removeEventListener(event, ListenerKey(kListenerKey));
  listening_ = false;
  ui::Layout::onExit();
}

// Before a deal, a card's slot is its own number. With endSlot[0] = 7, card 1 ends at place 7; the
// subtraction turns the 1-based k into an array index.
int cardInfo::endSlotOf(int k) const { return deal_ ? deal_->endSlot[static_cast<size_t>(k - 1)] : k; }

bool cardInfo::dealing() const { return static_cast<bool>(getActionByTag(kGridTimelineTag)); }

// A face-up card stays off even when enabled is true, so the open flags must be settled before
// this is called.
void cardInfo::setCardTouchEnabled(bool enabled) {
  for (const auto& c : cards_) c->setTouchEnabled(enabled && !c->getIsOpen());
}

// Puts the cards back at rest, whatever a deal or a game left behind. The timeline stops first, or
// a later step would move cards already put back. Heroes, indexes and the stored deal stay until
// the next deal replaces them.
void cardInfo::resetCard() {
  stopAllActionsByTag(kGridTimelineTag);
  for (int k = 1; k <= kHeroCards; ++k) {
    cardItem& c = card(k);
    c.stopAllActions();
    // A deal cut short during the ruffle leaves a card shrunken and at a depth of 91 or more;
    // scale and depth are both restored here.
    c.setScale(1);
    c.setLocalZOrder(k + kCardZ);
    c.setPosition(playGridPos(k));
    c.showUnknowImg(true);
    c.showBack();
  }
  setLayoutVisible(false);
}

// Shows the price of the next turn: with two slots open, the third turn's price appears on the
// seven other cards. A price of zero or less returns early and leaves the plates as they were.
void cardInfo::showCost(const std::vector<int>& openedSlots) {
  const int64_t n = std::min<int64_t>(static_cast<int64_t>(openedSlots.size()), kHeroCards);
  const int64_t price = heroCardTurnPrice(n + 1);
  if (price <= 0) return;
  for (const auto& c : cards_) {
    const bool opened = std::find(openedSlots.begin(), openedSlots.end(), c->getIdx()) != openedSlots.end();
    c->showCost(!opened, price);
  }
}

std::optional<HeroCardDeal> cardInfo::readDeal(const nlohmann::json& info, const char* what) const {
  ServerFieldReader r(what);
  const nlohmann::json* cond = r.object(info, "ActCond");
  // An absent ActCond is noted as a fault, and reading continues with an empty object, so the
  // faults of one record are logged together whether or not a deal results.
  if (!cond && !r.has(info, "ActCond")) r.fault("ActCond", "absent");
  static const nlohmann::json kNone = nlohmann::json::object();
  const nlohmann::json& c = cond ? *cond : kNone;
  auto deal = readHeroCardDeal(r, r.list(c, "IniHCLst", kHeroCards), r.list(c, "EndHCLst", kHeroCards));
  r.logFaults();
  return deal;
}

void cardInfo::setCardHero(const HeroCardDeal& deal) {
  for (int k = 1; k <= kHeroCards; ++k) card(k).setCardHero(deal.ini[static_cast<size_t>(k - 1)]);
}

// Also renumbers the cards. With end slot 7, card 1 answers to index 7 at once, though it still
// stands at place 1, and a reply that opens slot 7 turns card 1.
void cardInfo::setCardEndPos(const HeroCardDeal& deal) {
  deal_ = deal;
  for (int k = 1; k <= kHeroCards; ++k) card(k).setIdx(deal.endSlot[static_cast<size_t>(k - 1)]);
}

void cardInfo::getRandomPos() { hops_ = drawShuffleHops(random()); }

void cardInfo::setLayoutVisible(bool visible) { dimmer_->setVisible(visible); }

// Rebuilds a running game at its final positions without playing the deal. With no game, or an
// unreadable one, the cards and the start button stay as initUI left them.
void cardInfo::setData() {
  ActivityObjHeroCard* obj = actObj();
  if (!obj || obj->getIniHCNum() == 0) return;
  nlohmann::json info = nlohmann::json::object();
  if (obj->receivedData() && obj->receivedData()->is_object()) info = *obj->receivedData();
  auto deal = readDeal(info, "hero card game on entry");
  if (!deal) {
    logError("cardInfo: the running game holds no readable deal; the cards stay at rest");
    return;
  }
  setCardHero(*deal);
  setCardEndPos(*deal);
  // Opened slots are matched against getIdx(), so setCardEndPos has to run first.
  const std::vector<int> opened = slotsOf(obj->getOpenCardLst());
  for (int k = 1; k <= kHeroCards; ++k) {
    cardItem& c = card(k);
    c.setPosition(endPos(k));
    c.showUnknowImg(false);
    if (std::find(opened.begin(), opened.end(), c.getIdx()) != opened.end()) c.showFront();
  }
  if (obj->getIsEnd())
    if (auto ctl = fromClass_.lock()) ctl->showCardResult();
  startBtn_->setVisible(false);
  // Comes after the showFront calls, whose open flags keep the face-up cards untouchable.
  setCardTouchEnabled(true);
  showCost(opened);
}

void cardInfo::onStart() {
  ActivityObjHeroCard* obj = actObj();
  auto ctl = fromClass_.lock();
  if (!obj || !ctl) {
    logError("cardInfo: the card-flip activity is gone; no game starts");
    return;
  }
  if (obj->getLeftOpenNum() <= 0) {
    ctl->openBuyDialog();
    return;
  }
  // Stays off while the request is pending, so a second tap cannot start another game. onDeal or
  // startBack turns it on again.
  startBtn_->setTouchEnabled(false);
  getRandomPos();
  resetCard();
  const nlohmann::json body = {{"ActID", obj->getActivityID()}, {"Idx", obj->getPropIdx()}};
  std::weak_ptr<Node> weak = weak_from_this();
  // This delayed request carries no tag, so stopping the deal's timeline by tag does not cancel
  // it.
  runAction(Sequence::create(DelayTime::create(kStartDelay), CallFunc::create([weak, body] {
                               if (auto me = lockGrid(weak); me && ActivityM) ActivityM->doHeroCard(body);
                             })));
}

void cardInfo::startBack() {
  startBtn_->setVisible(true);
  startBtn_->setTouchEnabled(true);
}

// An unreadable deal brings back the start button and touches neither the cards nor the stored
// deal. Otherwise the slots are stored before openCard, because its later steps read them through
// endSlotOf.
void cardInfo::onDeal(const nlohmann::json& actInfo) {
  auto deal = readDeal(actInfo, "hero card start reply");
  if (!deal) {
    logError("cardInfo: a start reply without a readable deal deals nothing; the start button comes back");
    startBack();
    return;
  }
  resetCard();
  setCardHero(*deal);
  setCardEndPos(*deal);
  ++deals_;
  openCard();
  startBtn_->setVisible(false);
  startBtn_->setTouchEnabled(true);
  if (auto ctl = fromClass_.lock()) ctl->setFreeOpenNum();
}

// The marks count from the start of the deal, so each delay is the gap between two of them:
// turning down at 2.0 and gathering at 2.7 gives 0.7 s. The cards' own actions have to fit into
// these gaps, so change both together.
void cardInfo::openCard() {
  stopAllActionsByTag(kGridTimelineTag);
  setCardTouchEnabled(false);
  setLayoutVisible(true);
  turnCard();
  // Every step runs on the grid itself, so none outlives it.
  auto timeline =
      Sequence::create(DelayTime::create(kTurnDownAt), CallFunc::create([this] { turnAllBack(); }),
                       DelayTime::create(kGatherAt - kTurnDownAt), CallFunc::create([this] { moveCard(); }),
                       DelayTime::create(kStretchAt - kGatherAt), CallFunc::create([this] { stretchCard(); }),
                       DelayTime::create(kRuffleAt - kStretchAt), CallFunc::create([this] { ruffleCard(); }),
                       DelayTime::create(kSpreadAt - kRuffleAt), CallFunc::create([this] { moveToEndPos(); }),
                       DelayTime::create(kDealtAt - kSpreadAt), CallFunc::create([this] { dealt(); }));
  timeline->setTag(kGridTimelineTag);
  runAction(std::move(timeline));
}

void cardInfo::turnCard() {
  for (const auto& c : cards_) c->turnFront(false);
}

void cardInfo::turnAllBack() {
  for (const auto& c : cards_) c->turnBack();
}

// The last card waits 8 × 0.05 = 0.4 s and glides for 0.1 s, so the pile is complete after 0.5 s
// of the 0.7 s before the stretch.
void cardInfo::moveCard() {
  for (int k = 1; k <= kHeroCards; ++k)
    card(k).runAction(
        Sequence::create(DelayTime::create(kGatherStep * (k - 1)), MoveTo::create(kGatherSecs, gatheredGridPos(k))));
}

// The last card starts after 0.8 s and needs 0.4 s, which ends at 1.2 s of the 1.3 s before the
// ruffle.
void cardInfo::stretchCard() {
  for (int k = 1; k <= kHeroCards; ++k) {
    cardItem& c = card(k);
    c.setLocalZOrder(k + kCardZ);
    // The raw pointer is captured by an action that runs on that same card, so it does not outlive
    // its target.
    cardItem* p = &c;
    c.runAction(Sequence::create(DelayTime::create(kStretchStep * (k - 1)), CallFunc::create([p] { p->stretch(); })));
  }
}

void cardInfo::ruffleCard() {
  for (int k = 1; k <= kHeroCards; ++k) {
    cardItem* p = &card(k);
    // A hop: the card's height in the pile and its size, and the glide to its next place.
    auto hop = [this, p, k](int n) {
      // Drawn while the sequence is being built, so the random order runs card by card and does
      // not depend on frame timing. One number sets both depth and size: 91 gives a scale of
      // 0.8281, 100 gives 1.
      const int64_t r = kGridRuffleLow + random().below(kGridRuffleSpan);
      const Vec2 to = gatheredGridPos(hops_[static_cast<size_t>(k - 1)][static_cast<size_t>(n)]);
      return [p, r, to] {
        p->setLocalZOrder(static_cast<int>(r));
        p->setScale(static_cast<float>(r * r) / 10000.0f);
        p->runAction(MoveTo::create(kHopSecs, to));
      };
    };
    hop(0)();
    std::vector<ActionPtr> steps;
    for (int n = 1; n < kShuffleHops; ++n) {
      steps.push_back(DelayTime::create(kHopStep));
      steps.push_back(CallFunc::create(hop(n)));
    }
    // Fills the time after the last hop so that the final glide starts at 2.1 s and ends at 2.55
    // s, before the spread at 2.7 s. The hops together must not take longer than 2.1 s.
    steps.push_back(DelayTime::create(kGatherEndAfter - kHopStep * (kShuffleHops - 1)));
    steps.push_back(MoveTo::create(kGatherEndSecs, gatheredGridPos(endSlotOf(k))));
    p->runAction(std::make_unique<Sequence>(std::move(steps)));
  }
}

// Takes 0.02 + 0.03 + 0.2 = 0.25 s of the 0.5 s left. The settling step also brings the scale back
// to 1 after the ruffle's sizes.
void cardInfo::moveToEndPos() {
  for (int k = kHeroCards; k >= 1; --k) {
    cardItem& c = card(k);
    c.runAction(Sequence::create(
        Spawn::create(ScaleTo::create(kSpreadSecs, kSpreadScale),
                      MoveTo::create(kSpreadSecs, spreadGridPos(endSlotOf(k)))),
        DelayTime::create(kSettleAfter - kSpreadSecs),
        Spawn::create(ScaleTo::create(kSettleSecs, 1.0f), MoveTo::create(kSettleSecs, playGridPos(endSlotOf(k))))));
  }
}

void cardInfo::dealt() {
  setLayoutVisible(false);
  setCardTouchEnabled(true);
}

// Checks the turn and sends it, but leaves the card face down; onTurn flips it when the reply
// comes.
void cardInfo::onCardTap(cardItem& c) {
  if (c.getIsOpen() || dealing()) return;
  ActivityObjHeroCard* obj = actObj();
  auto ctl = fromClass_.lock();
  if (!obj || !ctl) {
    logError("cardInfo: the card-flip activity is gone; no card is turned");
    return;
  }
  const int64_t price = heroCardTurnPrice(obj->getOpenCardCount() + 1);
  // A missing player counts as having no gold. A balance equal to the price is enough, and a price
  // of zero or less skips the check.
  if (price > 0 && price > (Player ? Player->getGold() : 0)) {
    ctl->notEnoughDiamonds();
    return;
  }
  if (!NetworkM) {
    logError("cardInfo: no game-server session; the card is not turned");
    return;
  }
  NetworkM->sendMsg(MsgID::msgid_P_EXTRACT_HEROCARD_REQ,
                    MsgData{{"ActID", obj->getActivityID()}, {"Idx", obj->getPropIdx()}, {"ExtractIdx", c.getIdx()}});
}

void cardInfo::updateResBag(const nlohmann::json& encLst) {
  if (!ActivityM) return;
  ServerFieldReader r("hero card turn rewards");
  const nlohmann::json* list = r.list(encLst, "EncInfo", kGridMaxRewards);
  const auto n = r.whole(encLst, "EncNum", 0, static_cast<int64_t>(kGridMaxRewards));
  r.logFaults();
  if (!list) return;
  // Without a readable count every record is applied: none is lost.
  const size_t count = n.present() ? std::min(list->size(), static_cast<size_t>(*n.value)) : list->size();
  for (size_t i = 0; i < count; ++i) {
    const nlohmann::json& rec = (*list)[i];
    // Item records are passed on with just their ID, Param2 and CurValue; other records go through
    // whole.
    if (rec.is_object() && rec.contains("ID") && platform::intValue(rec["ID"]) == ERK_Item) {
      nlohmann::json item = {{"ID", ERK_Item}};
      for (const char* key : {"Param2", "CurValue"})
        if (rec.contains(key)) item[key] = rec[key];
      ActivityM->updataResBatByOne(item);
    } else {
      ActivityM->updataResBatByOne(rec);
    }
  }
}

// Gold and rewards are applied before the slots are checked, so they still count when the slots
// are unreadable and no card turns.
void cardInfo::onTurn(const nlohmann::json& reply) {
  ServerFieldReader r("hero card turn reply");
  if (auto gold = r.whole(reply, "CurGold", 0, PlayerRecord::kMaxAmount); gold.present() && Player)
    Player->setGold(*gold.value);
  if (const nlohmann::json* enc = r.object(reply, "EncLst")) updateResBag(*enc);
  auto opened = readOpenedSlots(r, reply);
  r.logFaults();
  if (!opened) {
    logError("cardInfo: a turn reply without readable opened slots turns no card");
    return;
  }
  // The reply names a slot, not a card number. Slots are distinct, so the search stops at the
  // first match.
  for (const auto& c : cards_)
    if (c->getIdx() == opened->opened) {
      c->turnFront(true);
      break;
    }
  ActivityObjHeroCard* obj = actObj();
  if (!obj) return;
  nlohmann::json list = nlohmann::json::array();
  for (int s : opened->slots) list.push_back(s);
  // The object takes the new list before getIsEnd() is asked, so the answer can take this turn
  // into account.
  obj->setOpenCardLst(list);
  showCost(opened->slots);
  if (obj->getIsEnd())
    if (auto ctl = fromClass_.lock()) ctl->showCardResult();
}

}  // namespace orv::app::altar
