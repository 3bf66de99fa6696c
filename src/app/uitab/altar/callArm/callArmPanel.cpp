/*
 * Shows the result of a summon and books its rewards as it goes. start() reads the reply, lays the
 * places and either shows a single reward at once or starts playAction(), which applies entries
 * and schedules their reveals. The chain halts at each hero: revealAt() opens the hero's display,
 * and the CALL_IS_HERO event brings it back through onHeroConfirmed(). i_, time_ and waitingHero_
 * carry the chain across these halts. finish() wakes the buttons, and removeThis() posts the gains
 * and closes the panel.
 */
#include "app/uitab/altar/callArm/callArmPanel.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/Decimal.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/altar/AltarM.h"
#include "app/props/altarbaseprop.h"
#include "app/props/heroprop.h"
#include "app/props/herotoherochipprop.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/ButtonStyle.h"
#include "app/uitab/common/discountTag.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app::altar {

using namespace engine;

namespace {

constexpr ButtonStyle kResultButton = ButtonStyle{}
                                          .withPictures(kit::kBtn1, kit::kBtn2, kit::kBtn2)
                                          .withInsets({})
                                          .withSize({callArmPanel::kButtonW, callArmPanel::kButtonH})
                                          .withAnchor({0.5f, 0.5f});
constexpr float kTitleSize = 26, kButtonTitleSize = 24, kPriceSize = 22;
constexpr Color3B kTenAgainColour{255, 210, 60};
constexpr Color4B kBadgeOutline{110, 0, 0, 255};
constexpr float kPriceBoxW = 140, kPriceBoxH = 40;

struct KindLook {
  const char* icon;
  std::optional<int64_t> price;
  std::string title;
};

// The price of another summon of the same kind and count, its currency and the title.
KindLook lookOf(int kind, bool ten) {
  const props::AltarBaseRow& row = props::altarbaseprop().getProp();
  if (ten) {
    if (kind == callArmPanel::kCoin)
      return {callArmPanel::kCoinIcon, row.CoinBuyTenCost, getLangTxt("神秘召唤秘药10次，赠送") + getLangTxt("：")};
    if (kind == callArmPanel::kDiamond)
      return {callArmPanel::kGoldIcon, altarM ? altarM->getDmdTenCost() : int64_t{row.DmdBuyTenCost},
              getLangTxt("史诗召唤秘药10次，赠送") + getLangTxt("：")};
  } else {
    if (kind == callArmPanel::kCoin)
      return {callArmPanel::kCoinIcon, row.CoinBuyOneCost, getLangTxt("神秘召唤秘药1次，赠送") + ":"};
    if (kind == callArmPanel::kDiamond)
      return {callArmPanel::kGoldIcon, row.DmdBuyOneCost, getLangTxt("史诗召唤秘药1次，赠送") + ":"};
    if (kind == callArmPanel::kSoul)
      return {callArmPanel::kGoldIcon, row.SoulBuyCost, getLangTxt("灵魂召唤高级秘药1次，赠送") + ":"};
  }
  // Reached by an unknown kind and by a ten summon of souls. Without a price, finish() leaves the
  // price box hidden.
  return {callArmPanel::kGoldIcon, std::nullopt, std::string()};
}

}  // namespace

callArmPanel::callArmPanel(UIControl* uiC) {
  if (uiC) uiC_ = std::static_pointer_cast<UIControl>(uiC->shared_from_this());
}

callArmPanel::~callArmPanel() = default;

std::shared_ptr<callArmPanel> callArmPanel::create(UIControl* uiC) {
  auto panel = std::shared_ptr<callArmPanel>(new callArmPanel(uiC));
  // Both steps use weak_from_this(), which is empty until a shared_ptr owns the panel, so they
  // cannot move into the constructor.
  panel->build();
  panel->listen();
  return panel;
}

// Null once the screen is gone. The pointer does not keep the screen alive, so use it at once and
// do not store it.
UIControl* callArmPanel::screen() const { return uiC_.lock().get(); }

void callArmPanel::build() {
  const Size s = screenSize();
  setAnchorPoint({0, 0});
  setContentSize(s);
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(kBackdropOpacity);
  setTouchEnabled(true);
  setSwallowTouches(true);

  area_ = ui::Layout::create();
  area_->setAnchorPoint({0.5f, 0.5f});
  area_->setContentSize({kAreaW, kAreaH});
  area_->setPosition(s.width / 2, s.height / 2 - kAreaDrop);
  addChild(area_, 1);

  title_ = MyLabel::newOutline("", kTitleSize);
  title_->setPosition(s.width / 2, s.height / 2 - kAreaDrop + kAreaH / 2 + 30);
  addChild(title_, 1);

  std::weak_ptr<Node> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<callArmPanel>(weak.lock()); };

  const float againX = s.width / 2 - kButtonDx, sureX = s.width / 2 + kButtonDx;
  againBtn_ = makeButton(kResultButton);
  againBtn_->setPosition(againX, kButtonY);
  againLab_ = MyLabel::newOutline(" ", kButtonTitleSize);
  againLab_->setPosition(kButtonW / 2, kButtonH / 2);
  againBtn_->addChild(againLab_, 1);
  againBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    if (auto me = self()) me->onAgain();
  });
  addChild(againBtn_, 2);

  sureBtn_ = makeButton(kResultButton);
  sureBtn_->setPosition(sureX, kButtonY);
  sureBtn_->setTouchEnabled(false);  // the wider area below takes its touches
  auto sureLab = MyLabel::newOutline(getLangTxt("确 定"), kButtonTitleSize);
  sureLab->setPosition(kButtonW / 2, kButtonH / 2);
  sureBtn_->addChild(sureLab, 1);
  sureArea_ = ui::Layout::create();
  sureArea_->setAnchorPoint({0.5f, 0.5f});
  sureArea_->setContentSize({kSureAreaW, kSureAreaH});
  sureArea_->setPosition(kButtonW / 2, kButtonH / 2);
  sureArea_->setSwallowTouches(true);
  // This area takes the touches in place of the button, so it has to drive the button's highlight
  // itself. Canceled clears it here; after Ended, onSure() does.
  sureArea_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    auto me = self();
    if (!me) return;
    if (type == ui::TouchEventType::Began) me->sureBtn_->setHighlighted(true);
    else if (type == ui::TouchEventType::Canceled) me->sureBtn_->setHighlighted(false);
    else if (type == ui::TouchEventType::Ended) me->onSure();
  });
  sureBtn_->addChild(sureArea_, 2);
  addChild(sureBtn_, 2);
  if (GuideM) {
    GuideM->regGuidNodeClickEvent(
        sureArea_, kGuideName,
        [self](Node&, ui::TouchEventType phase, int) {
          auto me = self();
          // The guide's click obeys the same rule as a real one: it counts on release and once the
          // reveal has ended.
          if (!me || !me->done_ || phase != ui::TouchEventType::Ended) return false;
          me->onSure();
          return true;
        },
        sureBtn_);
  }

  // Left of the again button, shown when the reveal ends.
  priceBg_ = ui::ImageView::create(kPriceBg);
  priceBg_->setScale9Enabled(true);
  priceBg_->setContentSize({kPriceBoxW, kPriceBoxH});
  priceBg_->setAnchorPoint({1, 0.5f});
  priceBg_->setPosition(againX - kButtonW / 2 - 10, kButtonY);
  priceBg_->setVisible(false);
  priceIcon_ = ui::ImageView::create(kCoinIcon);
  priceIcon_->setAnchorPoint({0.5f, 0.5f});
  priceIcon_->setPosition(22, kPriceBoxH / 2);
  priceBg_->addChild(priceIcon_, 1);
  priceLab_ = MyLabel::newOutline("", kPriceSize);
  priceLab_->setAnchorPoint({0, 0.5f});
  priceLab_->setPosition(44, kPriceBoxH / 2);
  priceBg_->addChild(priceLab_, 1);
  addChild(priceBg_, 2);

  badge_ = discountTag::create(Decimal::fromDouble(AltarModel::kTenDiscount));
  if (auto* lab = badge_->label()) lab->enableOutline(kBadgeOutline, MyLabel::kOutlineWidth);
  badge_->setScale(kBadgeScale);
  badge_->setPosition(againX - kButtonW / 2, kButtonY + kButtonH / 2);
  badge_->setVisible(false);
  addChild(badge_, 3);

  // The buttons sleep until finish(). Rewards are applied along the chain, so closing the panel
  // earlier would leave those behind an unconfirmed hero out of the bag.
  setButtonsEnabled(false);
}

void callArmPanel::listen() {
  if (!ObjNotificationM) return;
  std::weak_ptr<Node> weak = weak_from_this();
  auto handle = ObjNotificationM->addEventListener(
      CALL_IS_HERO,
      [weak] {
        if (auto me = std::static_pointer_cast<callArmPanel>(weak.lock())) me->onHeroConfirmed();
      },
      ListenerKey(kListenerKey), this);
  // An empty handle means the subscription was not granted. The panel still opens and its single
  // results work, but a chain would stop at its first hero.
  listening_ = handle.has_value();
  if (!listening_)
    logError("callArmPanel: another summon result follows the hero displays; this one will not go on after a hero");
}

// Reached from onSure(), onAgain() and removeThis(); the flag makes the later calls harmless.
void callArmPanel::stopListening() {
  // Only our own subscription: the key may be another panel's.
  if (!listening_) return;
  listening_ = false;
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    bus->removeEventListener(CALL_IS_HERO, ListenerKey(kListenerKey));
}

// sureBtn_ only changes its look here, since sureArea_ is the one that takes the touches.
void callArmPanel::setButtonsEnabled(bool on) {
  againBtn_->setTouchEnabled(on);
  againBtn_->setBright(on);
  sureBtn_->setBright(on);
  sureArea_->setTouchEnabled(on);
}

// A soul summon is one purchase that fills kSoulPlaces places, so it does not share the single
// place of the other kinds. An unknown kind is logged and still shown, without title or price.
void callArmPanel::initOne(int kind, const nlohmann::json& reply) {
  if (kind == kSoul) {
    start(kind, kSoulPlaces, false, reply);
    return;
  }
  if (kind != kCoin && kind != kDiamond) logError("callArmPanel: a single summon of unknown kind %d", kind);
  start(kind, 1, false, reply);
}

void callArmPanel::initTen(int kind, const nlohmann::json& reply) {
  if (kind != kCoin && kind != kDiamond) logError("callArmPanel: a ten summon of unknown kind %d", kind);
  start(kind, kTenPlaces, true, reply);
}

void callArmPanel::start(int kind, int places, bool ten, const nlohmann::json& reply) {
  if (started_) {
    logError("callArmPanel: a second result for one panel is ignored");
    return;
  }
  started_ = true;
  kind_ = kind;
  ten_ = ten;
  data_ = readSummonEntries(reply, places);
  // Counts the entries that could be read, which may be fewer than `places`. The chain runs to
  // this number, so a left-out reward cannot stall it.
  totalTimes_ = static_cast<int>(data_.size());
  // Both lists are as long as data_: entry k, counted from 1, is at k - 1 in each of them and in
  // tenArm_.
  params_.assign(data_.size(), std::nullopt);
  isHero_.assign(data_.size(), false);

  KindLook look = lookOf(kind, ten);
  title_->setString(look.title);
  price_ = look.price;
  currencyIcon_ = look.icon;
  priceIcon_->loadTexture(currencyIcon_);
  priceLab_->setString(price_ ? std::to_string(*price_) : std::string());
  againLab_->setString(getLangTxt(ten ? "再召唤10次" : "再召唤1次"));
  const float room = kButtonW - 16;
  // A caption wider than the room is shrunk to it: with 100 of room, a width of 125 gives a scale
  // of 0.8.
  againLab_->setScale(againLab_->getContentSize().width > room ? room / againLab_->getContentSize().width : 1.0f);
  if (ten) againLab_->setTextColor({kTenAgainColour.r, kTenAgainColour.g, kTenAgainColour.b, 255});
  if (ten) {
    const double factor = kind == kDiamond ? (altarM ? altarM->getDmdDcnt().factor : AltarModel::kTenDiscount)
                                           : (altarM ? altarM->getCoinDcnt() : AltarModel::kTenDiscount);
    badge_->setDcnt(Decimal::fromDouble(factor));
    badge_->setVisible(false);
  }
  layPlaces(places);

  if (places == 1) {
    // A single draw: applied and shown at once.
    if (totalTimes_ >= 1) {
      i_ = 1;
      // A single hero's display is opened inside applyEntry(), and nothing waits for its
      // confirmation.
      applyEntry(1, kSingle);
      tenArm_[0]->effect();
      if (Audio) Audio->playSound(kRevealSound, screen(), false);
    }
    finish();
    return;
  }
  // With no entries no reveal would ever reach finish(), and the buttons would stay dead.
  if (totalTimes_ == 0) {
    finish();
    return;
  }
  playAction();
}

// The grid follows the slots asked for, not the entries read, so a short reply keeps the usual
// spacing and leaves the last slots empty. At five places a row, k = 7 falls in row 1, column 2,
// centred 2.5 columns across.
void callArmPanel::layPlaces(int slots) {
  const int n = totalTimes_;
  const int perRow = std::min(slots, kRowPlaces);
  const int rows = slots > kRowPlaces ? 2 : 1;
  const float colW = kAreaW / static_cast<float>(perRow);
  for (int k = 0; k < n; ++k) {
    auto place = callArm::create(kind_);
    const int row = k / kRowPlaces, col = k % kRowPlaces;
    const float y = rows == 1 ? kAreaH / 2 : (row == 0 ? kAreaH * 0.72f : kAreaH * 0.24f);
    place->setPosition(colW * (static_cast<float>(col) + 0.5f), y);
    area_->addChild(place);
    tenArm_.push_back(place);
  }
}

// Fills place k and books its reward in the models at once, before the place is revealed. Returns
// true for a hero that gets a display, new or owned, which tells playAction() to halt; a hero
// missing from the table returns false and the chain runs on.
bool callArmPanel::applyEntry(int k, int isOne) {
  const SummonEntry& e = data_[k - 1];
  callArm& place = *tenArm_[k - 1];
  switch (e.kind) {
    case SummonEntry::Kind::Hero: {
      const props::HeroRow* row = props::heroprop().getProp(e.heroId);
      if (!row) {
        logError("callArmPanel: hero %d has no row in the hero table; its place stays blank and nothing is added",
                 e.heroId);
        place.initPlaceholder();
        return false;
      }
      if (!e.owned) {
        place.initHead(e.heroId);
        if (HeroM) HeroM->_addHeroFromChipById(e.heroId, row->Star);
      } else {
        const props::HeroToHeroChipRow* shards = props::herotoherochipprop().getProp(row->Star);
        // The count must be read before the bag is set below, or the gain would come out as 0.
        // With 30 held and 40 in the reply, the gain is 10 and the bag is set to 40.
        const int64_t held = BagM ? BagM->getNumById(e.shardId) : 0;
        const int64_t gain = e.shardNum - held;
        if (!shards)
          logError("callArmPanel: no shards row for a duplicate of star %d (hero %d); the place shows the gain",
                   row->Star, e.heroId);
        // The place shows the table's shard number for this star, while the list of gains takes
        // the real difference. The two can differ.
        place.initGoods(e.shardId, shards ? shards->HeroChipNum : std::max<int64_t>(gain, 0), true);
        if (gain > 0) getGoodsLst_.push_back({e.shardId, gain});
        if (BagM) BagM->setGoodsNumByID(e.shardId, e.shardNum, false);
      }
      isHero_[k - 1] = true;
      // Must be stored before openHero(), which reads it to learn whether the chain waits for the
      // display.
      params_[k - 1] = SummonOptions{e.owned, isOne};
      if (isOne == kSingle) openHero(k);
      return true;
    }
    case SummonEntry::Kind::Item: {
      place.initGoods(e.goodsId, e.gained, false);
      if (e.gained > 0) getGoodsLst_.push_back({e.goodsId, e.gained});
      // Counted on from the bag, never taken from the entry's total: the
      // summon's bonus may be the same goods and was counted in just before.
      if (BagM) BagM->setGoodsNumByID(e.goodsId, BagM->getNumById(e.goodsId) + e.gained, false);
      return false;
    }
    case SummonEntry::Kind::Resource: {
      EncRecord rec;
      rec.ID = e.resKind;
      rec.Param1 = e.gained;
      place.initRes(rec);
      if (Player) {
        // The reply's own total wins. Without it the gain is added to what the player holds: 100
        // and a gain of 20 make 120.
        const int64_t total = e.curValue ? *e.curValue : Player->getEncNumByID(e.resKind) + e.gained;
        Player->setEncourage(nlohmann::json{{"ID", e.resKind}, {"Param1", e.gained}, {"CurValue", total}}, false);
      }
      return false;
    }
  }
  return false;
}

// i_ is the last entry applied, and time_ counts the reveal steps since the chain started or went
// on. If entry 3 is a hero, entries 1 to 3 are scheduled at 1, 2 and 3 steps; after the
// confirmation time_ is back at 0, and entry 4 comes one step later.
void callArmPanel::playAction() {
  while (i_ < totalTimes_) {
    ++i_;
    ++time_;
    const bool hero = applyEntry(i_, kChain);
    scheduleReveal(i_, time_);
    if (hero) return;  // the chain goes on when the player confirms this hero
  }
}

void callArmPanel::scheduleReveal(int k, int time) {
  callArm& place = *tenArm_[k - 1];
  // The first place gets its light burst now, one step ahead of its reveal.
  if (k == 1) place.showLight();
  std::weak_ptr<Node> weak = weak_from_this();
  // The delay runs on the place but calls the panel, held weakly so that a waiting reveal does not
  // keep it alive.
  place.runAction(Sequence::create(DelayTime::create(kRevealStep * time), CallFunc::create([weak, k] {
                                     if (auto me = std::static_pointer_cast<callArmPanel>(weak.lock())) me->revealAt(k);
                                   })));
}

void callArmPanel::revealAt(int k) {
  if (closed_) return;
  // The index counts from 0, so this is the first place of the second row: at five a row, the
  // reveal of place 5 lights place 6 ahead of its turn. It exists already because layPlaces() laid
  // every place before the chain began.
  if (kind_ != kSoul && k == kRowPlaces && totalTimes_ > kRowPlaces) tenArm_[kRowPlaces]->showLight();
  // A hero in the last place opens its display after this, so the buttons are already awake when
  // the player comes back from it.
  if (k == totalTimes_) finish();
  if (isHero_[k - 1]) openHero(k);
  tenArm_[k - 1]->effect();
  if (Audio) Audio->playSound(kRevealSound, screen(), false);
}

void callArmPanel::openHero(int k) {
  const SummonEntry& e = data_[k - 1];
  const std::optional<SummonOptions>& options = params_[k - 1];
  const bool chain = options && options->isOne == kChain;
  UIControl* owner = screen();
  // The display goes on the screen's layer or, without one, on the panel's parent.
  NodePtr layer = owner ? NodePtr(owner->getLayer()) : nullptr;
  if (!layer && getParent()) layer = getParent()->ptr();
  if (!layer) {
    // Nowhere to show the hero: the chain must not wait for it.
    logError("callArmPanel: no layer to show hero %d on; the reveal goes on", e.heroId);
    if (chain) {
      // Does what onHeroConfirmed() would have done, since no confirmation can come without a
      // display.
      time_ = 0;
      playAction();
    }
    return;
  }
  auto display = summonHero::create(e.heroId, options, owner);
  layer->addChild(display, kSummonZ);
  shown_.push_back(display);
  if (Audio) Audio->playSound(kHeroSound, owner, false);
  // Set for chains alone: a confirmation after a single summon finds nothing waiting and is
  // ignored.
  if (chain) waitingHero_ = true;
}

void callArmPanel::onHeroConfirmed() {
  // Only the display this panel waits for moves it on.
  if (!waitingHero_ || closed_) return;
  waitingHero_ = false;
  time_ = 0;
  // If the confirmed hero was the last entry, i_ has already reached totalTimes_ and this does
  // nothing.
  playAction();
}

// The end of each route: a single result, an empty one, or the last reveal of a chain. done_ is
// what onSure() and onAgain() test before they act.
void callArmPanel::finish() {
  if (done_) return;
  done_ = true;
  setButtonsEnabled(true);
  priceBg_->setVisible(price_.has_value());
  if (ten_ && kind_ == kDiamond) badge_->setVisible(badge_->discount().has_value());
}

void callArmPanel::onSure() {
  if (!done_ || closed_) return;
  if (Audio) Audio->playSound(kSureSound, screen(), false);
  sureBtn_->setHighlighted(false);
  stopListening();
  removeThis(false);
}

void callArmPanel::onAgain() {
  if (!done_ || closed_) return;
  // Shut first, so that a second tap cannot order another summon while the first is under way.
  againBtn_->setTouchEnabled(false);
  // The key is free before the next summon may open its own panel.
  stopListening();
  // The action may let go of the panel, and removeThis() still needs it afterwards. The callback
  // is copied too, so replacing again_ during the call does not destroy the one that is running.
  auto keep = ptr();
  if (auto action = again_) action();
  removeThis(true);
}

void callArmPanel::removeThis(bool fromAgain) {
  if (closed_) return;
  // Set before the events go out, so a listener that leads back here finds the panel closed and
  // the gains are not posted twice.
  closed_ = true;
  stopListening();
  auto keep = ptr();
  if (ObjNotification* bus = ObjNotificationM.tryGet()) {
    bus->postEvent(BAG_ADD_GOODS);
    // The gains are announced one by one when the player leaves with the sure button; going
    // straight into another summon skips these notices but not BAG_ADD_GOODS.
    if (!fromAgain)
      for (const Gain& g : getGoodsLst_)
        bus->postEvent(SHOW_ADD_GOODS, EventData{{"goodID", g.goodID}, {"addedNum", g.addedNum}});
  }
  // The parent may hold the last reference; `keep` lets the method end on a living panel.
  removeFromParent();
}

}  // namespace orv::app::altar
