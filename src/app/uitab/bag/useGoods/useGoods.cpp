/*
 * Runs a dialog that spends books on heroes: a touch on a board changes the hero, the bag and the
 * bar at once, and the server is told afterwards. A board counts its uses in useCount_ and keeps
 * the starting state in before_. _sendMes turns both into one report, adds it to the ledger shared
 * by the dialog and its boards, and sends it. applyReply takes the oldest ledger entry for each
 * reply, so replies must come in the order of the reports. A failure restores the hero and the
 * books from that entry; a success writes the server's values.
 */
#include "app/uitab/bag/useGoods/useGoods.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/goods/Goods.h"
#include "app/network/MsgID.h"
#include "app/props/commonprop.h"
#include "app/props/heroprop.h"
#include "app/common/MyArm.h"
#include "app/uitab/bag/BagEffects.h"
#include "app/uitab/bag/useGoods/heroLst.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

// Below this level a hero takes experience whatever the player's level is; from it on, the
// player's level holds the hero back.
constexpr int kLvlRuleFrom = 10;
constexpr const char* kBg = "res/common/texture/background/bg_6.png";
constexpr const char* kBgPressed = "res/common/texture/background/bg_6_1.png";

int maxPlayerLvl() { return props::commonprop().getProp().MaxPlayerLvl; }
int playerLvl() { return Player ? Player->getLvl() : 1; }

void postBookSell(int64_t bookId) {
  if (ObjNotificationM) ObjNotificationM->postEvent(BAG_SELL, EventData{{"obj", bookId}});
}
void postBagSound(int eff) {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", eff}, {"name", "bag"}});
}

// Callers pass color / 10, so color 23 gives tier 2, the green entry. Values outside 0 to 5 are
// clamped to stay inside the table.
Color3B nameColorOf(int tier) {
  static constexpr Color3B kTiers[] = {{255, 255, 255}, {255, 255, 255}, {80, 220, 80},
                                       {80, 160, 255},  {200, 90, 255},  {255, 160, 40}};
  return kTiers[std::clamp(tier, 0, 5)];
}

}  // namespace

// ---- the bar ----

expLoadingBar::expLoadingBar() {
  setContentSize({kWidth, kHeight});
  auto back = ui::ImageView::create("res/common/texture/progress_pink_bg.png");
  back->setAnchorPoint({0, 0});
  addChild(back);
  load_ = ui::ImageView::create("res/common/texture/progress_pink.png");
  // Anchored at its left edge, the fill grows to the right when scaled, so scaleX is the shown
  // fraction and fraction() can read it back even during an animation.
  load_->setAnchorPoint({0, 0.5f});
  load_->setPosition(0, kHeight / 2);
  load_->setScaleY(0.8f);
  load_->setScaleX(0);
  addChild(load_, 1);
}

float expLoadingBar::fraction() const { return load_->getScaleX(); }

void expLoadingBar::setExp(int64_t now, int64_t full) {
  // Experience beyond the full amount is shown one short of it: 120 of 100 becomes 99.
  if (now > full) now = full - 1;
  // Unchanged numbers return early, so a reply that confirms the predicted values lets a running
  // fill finish. addExpAction stores its numbers for this test.
  if (isFull_ || (now == nowExp_ && full == fullExp_)) return;
  nowExp_ = now;
  fullExp_ = full;
  load_->stopAllActions();
  load_->setScaleX(full > 0 ? std::clamp(static_cast<float>(now) / static_cast<float>(full), 0.0f, 1.0f) : 0.0f);
}

void expLoadingBar::addExpAction(int64_t now, int64_t full, int levels) {
  if (isFull_) return;
  const float target = full > 0 ? std::clamp(static_cast<float>(now) / static_cast<float>(full), 0.0f, 1.0f) : 0.0f;
  nowExp_ = now;
  fullExp_ = full;
  // The old fill stops where it stands. When a level is gained, the first step below is timed from
  // that scale.
  load_->stopAllActions();
  if (levels <= 0) {
    load_->runAction(ScaleTo::create(kTime * target, target, 0.8f));
    return;
  }
  // Runs to the end and starts empty; the fills of the further levels all
  // start 0.3 s after the call (from empty, so they show as one whole bar);
  // after the last fill the bar starts empty again and grows to the target.
  const double first = kTime * (1 - fraction());
  if (levels == 1) {
    load_->runAction(Sequence::create(ScaleTo::create(first, 1.0f, 0.8f), ScaleTo::create(0, 0.0f, 0.8f),
                                      ScaleTo::create(kTime * target, target, 0.8f)));
    return;
  }
  // With the bar at 0.25, the first fill takes 0.75 of kTime and the delay the remaining 0.25, so
  // the next full bar starts at the same moment however full the bar was.
  load_->runAction(Sequence::create(ScaleTo::create(first, 1.0f, 0.8f), ScaleTo::create(0, 0.0f, 0.8f),
                                    DelayTime::create(kTime - first), ScaleTo::create(kTime, 1.0f, 0.8f),
                                    ScaleTo::create(0, 0.0f, 0.8f), ScaleTo::create(kTime * target, target, 0.8f)));
}

// Once isFull_ is set, setExp and addExpAction return without touching the bar.
void expLoadingBar::setLvlExpFull() {
  load_->stopAllActions();
  load_->setScaleX(1);
  isFull_ = true;
}

// ---- the portrait and the count ----

std::shared_ptr<heroIcon> heroIcon::create(const HeroIconParams& params) {
  auto icon = make<heroIcon>(params);
  icon->initEffects();
  return icon;
}

// One level-up effect lies above the portrait at order 10 and its partner behind it at -1, so
// upLvlAction surrounds the hero.
void heroIcon::initEffects() {
  const Size s = getContentSize();
  eat_ = delayedBagEffect("tab_22", kEatDir);
  eat_->setPosition(s.width / 2, s.height / 2);
  addChild(eat_, 10);
  upFront_ = delayedBagEffect("tab_17", kUpDir);
  upFront_->setPosition(s.width / 2, s.height / 2);
  addChild(upFront_, 10);
  upBack_ = MyArm::newArm(std::string("tab_17"), std::string(kUpDir), true);
  upBack_->setPosition(s.width / 2, s.height / 2);
  upBack_->setScale(kBackScale);
  addChild(upBack_, -1);
}

void heroIcon::eatAction() {
  if (eat_) eat_->playAndHide(std::string("tab_22"), 0);
}

void heroIcon::upLvlAction() {
  if (upFront_) upFront_->playAndHide(std::string("tab_17_2"), 0);
  if (upBack_) upBack_->playAndHide(std::string("tab_17_1"), 0);
}

expCountLab::expCountLab() {
  lab_ = ui::TextBMFont::create("", kFont);
  lab_->setAnchorPoint({1, 0.5f});
  lab_->setVisible(false);
  addChild(lab_);
}

// This count is the label's own and _sendMes does not clear it, so the number runs on over several
// reports.
void expCountLab::addExpCount() {
  ++useCount_;
  lab_->setString("x" + std::to_string(useCount_));
  lab_->setVisible(true);
  // The fade of the previous book may still be running; without the stop and the reset opacity the
  // new number would go on fading with it.
  lab_->stopAllActions();
  lab_->setOpacity(255);
  lab_->runAction(Sequence::create(DelayTime::create(kHold), FadeOut::create(kFade)));
}

// ---- a board ----

heroBoard::heroBoard(int heroId, std::shared_ptr<Goods> book, std::weak_ptr<UIControl> uiC,
                     std::shared_ptr<ExpLedger> ledger)
    : heroId_(heroId), book_(std::move(book)), uiC_(std::move(uiC)), ledger_(std::move(ledger)) {
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<heroBoard> heroBoard::create(int heroId, std::shared_ptr<Goods> book, std::weak_ptr<UIControl> uiC,
                                             std::shared_ptr<ExpLedger> ledger) {
  // build runs on the finished object because it needs ptr() for the weak references in its
  // callbacks.
  auto b = make<heroBoard>(heroId, std::move(book), std::move(uiC), std::move(ledger));
  b->build();
  return b;
}

// The hero is looked up by id at each use instead of being kept as a pointer, so callers must
// handle null.
Hero* heroBoard::hero() const { return HeroM ? HeroM->getHeroById(heroId_) : nullptr; }

// Thresholds are tested from the highest down and the first match wins: 120 pending gives 4, 19
// gives 1.
int64_t heroBoard::stepFor(int64_t pending) {
  if (pending >= 400) return 10;
  if (pending >= 300) return 9;
  if (pending >= 250) return 8;
  if (pending >= 200) return 7;
  if (pending >= 150) return 6;
  if (pending >= 100) return 4;
  if (pending >= 50) return 3;
  if (pending >= 20) return 2;
  return 1;
}

void heroBoard::build() {
  bg_ = ui::ImageView::create(kBg);
  bg_->setScale9Enabled(true);
  bg_->setContentSize({kWidth, kHeight});
  bg_->setAnchorPoint({0.5f, 0.5f});
  bg_->setPosition(kWidth / 2, kHeight / 2);
  bg_->setTouchEnabled(true);
  std::weak_ptr<heroBoard> self = std::static_pointer_cast<heroBoard>(ptr());
  bg_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
    auto me = self.lock();
    if (!me) return;
    switch (phase) {
      case ui::TouchEventType::Began: me->touchEventBegan(); break;
      case ui::TouchEventType::Moved: me->touchEventMoved(); break;
      case ui::TouchEventType::Canceled: me->touchEventCancelled(); break;
      case ui::TouchEventType::Ended: me->touchEventEnd(); break;
    }
  });
  addChild(bg_);
  Hero* h = hero();
  // Without a hero the board stays a bare plate. lvl_, load_ and countLab_ are then not made, and
  // the methods that need them first check that hero() is not null.
  if (!h) return;
  const HeroData& d = h->getData();
  HeroIconParams ip;
  ip.id = d.id;
  ip.star = d.star;
  ip.color = d.color;
  ip.bgType = 1;
  head_ = heroIcon::create(ip);
  head_->setPosition(70, kHeight / 2);
  addChild(head_, 1);

  LabelParams np;
  np.text = h->getProp().Name.pick();
  np.size = 25;
  np.color = nameColorOf(d.color / 10);
  auto name = MyLabel::newOutline(np);
  name->setAnchorPoint({0, 0.5f});
  name->setPosition(150, 110);
  addChild(name, 1);
  // The last digit of color is shown from 2 up: 23 adds "+3", 21 adds nothing. Reusing np keeps
  // the name's size and colour.
  if (d.color % 10 >= 2) {
    np.text = "+" + std::to_string(d.color % 10);
    auto plus = MyLabel::newOutline(np);
    plus->setAnchorPoint({0, 0.5f});
    plus->setPosition(150 + name->getContentSize().width + 4, 110);
    addChild(plus, 1);
  }
  const int career = h->getProp().CareerID;
  auto badgeBg = ui::ImageView::create("res/common/texture/career_" + std::to_string(career) + "_bg.png");
  badgeBg->setPosition(135, 110);
  addChild(badgeBg, 1);
  auto badge = ui::ImageView::create("res/common/texture/career_" + std::to_string(career) + ".png");
  badge->setPosition(135, 110);
  addChild(badge, 2);
  auto lvIcon = ui::ImageView::create("res/common/texture/lv.png");
  lvIcon->setPosition(160, 75);
  addChild(lvIcon, 1);
  LabelParams lp;
  lp.text = std::to_string(d.lvl);
  lp.size = 22;
  lvl_ = MyLabel::newOutline(lp);
  lvl_->setAnchorPoint({0, 0.5f});
  lvl_->setPosition(185, 75);
  addChild(lvl_, 1);
  load_ = expLoadingBar::create();
  load_->setPosition(145, 25);
  addChild(load_, 1);
  load_->setExp(d.exp, d.maxExp);
  countLab_ = expCountLab::create();
  countLab_->setPosition(kWidth - 10, 75);
  addChild(countLab_, 3);
  // Must follow the creation of load_, because a hero already at the limit has its bar set full
  // here.
  checkFull();
  // The hero id is the listener key, so a board removes its own listener and leaves those of the
  // other heroes in place.
  if (ObjNotificationM)
    ObjNotificationM->addEventListener(
        BAG_USE_GOODS_CLOSE,
        [self](EventData*) {
          if (auto me = self.lock()) {
            if (ObjNotificationM) ObjNotificationM->removeEventListener(BAG_USE_GOODS_CLOSE, ListenerKey(me->heroId_));
            me->_removeScheduler();
          }
        },
        ListenerKey(heroId_), this);
}

void heroBoard::toast(const char* text) {
  auto t = InfoPanel::create();
  t->setText(" " + getLangTxt(text) + " ");
  t->fadeInOut(screenRefOf(uiC_.lock().get()));
}

void heroBoard::touchEventBegan() {
  bg_->loadTexture(kBgPressed);
  if (isExpFull_) return;
  std::weak_ptr<heroBoard> self = std::static_pointer_cast<heroBoard>(ptr());
  // A press becomes a hold only after kPressDelay. Moving or lifting the finger earlier removes
  // kPressKey, and the release then counts as a tap.
  scheduleOnce(
      [self](float) {
        if (auto me = self.lock()) me->_longTouchEvent();
      },
      kPressDelay, kPressKey);
}

void heroBoard::touchEventMoved() {
  unschedule(kPressKey);
  if (isExpFull_) return;
  if (repeating_) {
    _removeScheduler();
    _sendMes();
  }
}

// Stops a hold without reporting it; books already counted stay in useCount_ and go out with the
// next _sendMes.
void heroBoard::touchEventCancelled() {
  bg_->loadTexture(kBg);
  unschedule(kPressKey);
  if (!isExpFull_) _removeScheduler();
}

void heroBoard::touchEventEnd() {
  bg_->loadTexture(kBg);
  unschedule(kPressKey);
  if (isExpFull_) {
    toast("无法超过战队等级");
    return;
  }
  // A hold sends one report for all its books on release, while a tap uses one book and reports it
  // at once.
  if (repeating_) {
    _removeScheduler();
    _sendMes();
  } else {
    _addExpHandle(1, true);
  }
}

void heroBoard::_longTouchEvent() {
  step_ = stepFor(useCount_);
  repeating_ = true;
  std::weak_ptr<heroBoard> self = std::static_pointer_cast<heroBoard>(ptr());
  auto tick = [self](float) {
    auto me = self.lock();
    if (!me || !me->repeating_) return;
    if (!me->_addExpHandle(me->step_, false)) {
      me->_removeScheduler();
      me->_sendMes();
    }
  };
  schedule(tick, kTick, kRepeatKey);
  // The first books are used without waiting for kTick. The timer is set beforehand, so if this
  // call finds nothing to use, _removeScheduler also takes the timer away.
  tick(0);
}

void heroBoard::_removeScheduler() {
  repeating_ = false;
  unschedule(kRepeatKey);
}

// Returns false when no book was used, because the hero is full or missing or the books have run
// out; that result ends a hold.
bool heroBoard::_addExpHandle(int64_t n, bool reportNow) {
  Hero* h = hero();
  if (isExpFull_ || !h || !book_) return false;
  const int64_t bookId = book_->getId();
  const int64_t held = BagM ? BagM->getNumById(static_cast<int>(bookId)) : 0;
  if (held <= 0) {
    toast("该物品已耗尽");
    return false;
  }
  // A step larger than the stock uses what is left: a step of 10 with 3 books held uses 3.
  n = std::min(n, held);
  // Taken before the hero changes, and only at the first use since the last report, so a rollback
  // returns to the state before the whole batch.
  if (!before_) before_ = ExpReport{heroId_, bookId, 0, h->getData().lvl, h->getData().exp};
  const int64_t exp = n * static_cast<int64_t>(book_->getData().param1Val);
  const int lvlBefore = h->getData().lvl;
  // A level 8 hero passes at any player level; a level 12 hero passes only while the player is at
  // level 13 or more.
  if (lvlBefore < kLvlRuleFrom || playerLvl() > lvlBefore) {
    h->addExp(exp);
  } else if (h->getData().exp + exp >= h->getData().maxExp - 1 || lvlBefore >= maxPlayerLvl()) {
    h->setExpFull();
    setLvlExpFull();
  }
  // One use can bring several levels: going from 12 to 14 gives 2, which plays two level-up
  // effects and sends the bar through a whole extra fill.
  const int gained = h->getData().lvl - lvlBefore;
  if (!isExpFull_) load_->addExpAction(h->getData().exp, h->getData().maxExp, gained);
  for (int i = 0; i < gained; ++i) {
    if (head_) head_->upLvlAction();
    postBagSound(6);
  }
  lvl_->setString(std::to_string(h->getData().lvl));
  for (int64_t i = 0; i < n; ++i) {
    countLab_->addExpCount();
    if (head_) head_->eatAction();
    ++useCount_;
    postBagSound(4);
  }
  // The bag is reduced before the event is posted, so a listener that reads the count finds the
  // new one.
  if (BagM) BagM->removeGoods(static_cast<int>(bookId), n);
  postBookSell(bookId);
  // Reporting comes last, when useCount_ already includes these books.
  if (reportNow) _sendMes();
  return true;
}

// Gathers all uses since the last report into one message. With nothing counted it does nothing,
// so repeated calls do not send a batch twice.
void heroBoard::_sendMes() {
  if (useCount_ == 0 || !book_) return;
  ExpReport r = before_.value_or(ExpReport{heroId_, book_->getId(), 0, 0, 0});
  r.books = useCount_;
  useCount_ = 0;
  before_.reset();
  // The entry goes into the ledger before the request is sent, so that applyReply finds it when
  // the answer comes.
  if (ledger_) ledger_->push_back(r);
  if (NetworkM)
    NetworkM->sendMsg(MsgID::msgid_P_USEEXP_REQ, MsgData{{"Num", r.books}, {"ID", r.bookId}, {"HeroID", heroId_}});
}

// The early return keeps a second call, such as one from checkFull, from adding another label.
void heroBoard::setLvlExpFull() {
  if (isExpFull_) return;
  isExpFull_ = true;
  LabelParams p;
  p.text = getLangTxt("经验值已满");
  p.size = 18;
  p.color = Color3B{255, 165, 0};
  fullLab_ = MyLabel::newOutline(p);
  fullLab_->setPosition(kWidth - 70, 25);
  addChild(fullLab_, 3);
  if (load_) load_->setLvlExpFull();
  _removeScheduler();
}

void heroBoard::checkFull() {
  Hero* h = hero();
  if (!h) return;
  const HeroData& d = h->getData();
  // Below level 10 a book raises a hero whatever the player's level (the
  // use below takes it so): only the top level holds such a hero.
  const bool heldByPlayer = d.lvl >= kLvlRuleFrom && playerLvl() <= d.lvl && d.exp >= d.maxExp - 1;
  // A level 12 hero under a level 12 player is held once exp reaches maxExp - 1; at the top level
  // the experience does not matter.
  if (heldByPlayer || d.lvl >= maxPlayerLvl()) {
    h->setExpFull();
    setLvlExpFull();
  }
}

void heroBoard::redraw() {
  Hero* h = hero();
  if (!h) return;
  lvl_->setString(std::to_string(h->getData().lvl));
  load_->setExp(h->getData().exp, h->getData().maxExp);
}

// Serves confirmed values and rollbacks alike. The hero is written first because redraw and
// checkFull read from it.
void heroBoard::setHeroDataByNetWork(int lvl, int64_t exp) {
  if (Hero* h = hero()) {
    h->setLvl(lvl);
    h->setExp(exp);
  }
  redraw();
  checkFull();
}

// ---- the dialog ----

useGoods::useGoods(std::shared_ptr<Goods> book, std::weak_ptr<UIControl> uiC)
    : baseTowLvlUI("bag"), book_(std::move(book)), uiC_(std::move(uiC)), ledger_(std::make_shared<ExpLedger>()) {}

std::shared_ptr<useGoods> useGoods::create(std::shared_ptr<Goods> book, std::weak_ptr<UIControl> uiC) {
  if (!book) return nullptr;
  auto d = make<useGoods>(std::move(book), std::move(uiC));
  d->build();
  return d;
}

void useGoods::build() {
  std::weak_ptr<useGoods> self = std::static_pointer_cast<useGoods>(ptr());
  CloseParams close;
  close.event = [self] {
    auto me = self.lock();
    if (!me) return;
    if (me->asyn_) me->asyn_->removeEvent();
    // Unsent books are reported before the close event makes the boards drop their listeners and
    // timers.
    me->reportAll();
    if (ObjNotificationM) ObjNotificationM->postEvent(BAG_USE_GOODS_CLOSE);
  };
  initBgImgAndCBtn({"res/common/texture/background/bg_2.png", 20.0f, 20.0f, kWidth, kHeight}, close);
  LabelParams tp;
  tp.text = getLangTxt("长按英雄头像可以快速连续使用经验道具");
  tp.size = 20;
  auto title = MyLabel::newOutline(tp);
  title->setPosition(kWidth / 2, kHeight - 30);
  bg()->addChild(title);

  auto list = ui::ListView::create();
  list->setDirection(ui::ScrollView::Direction::Vertical);
  list->setContentSize({700, 400});
  list->setPosition(20, 20);
  bg()->addChild(list);
  std::vector<int> ids;
  for (Hero* h : heroLst::getExpHeroLst()) ids.push_back(h->getId());
  ListViewGrid::Options o;
  o.itemW = 350;
  o.itemH = 130;
  o.xNum = 2;
  o.yNum = 3;
  o.spaceX = 12;
  o.spaceY = 12;
  auto book = book_;
  auto uiC = uiC_;
  auto ledger = ledger_;
  asyn_ = ListViewDoAsyn<int>::create(
      list, ids, [](const int& id) { return std::to_string(id); },
      [](const int& id) { return "res/common/icons/hero/" + std::to_string(id) + ".jpg"; },
      [self, book, uiC, ledger](const int& id) -> NodePtr {
        auto board = heroBoard::create(id, book, uiC, ledger);
        // boards_ holds weak references, so it does not keep a board alive that the list has
        // dropped; board() then returns null.
        if (auto me = self.lock()) me->boards_[id] = board;
        return board;
      },
      o);

  Network* net = NetworkM.tryGet();
  auto owner = uiC_.lock();
  if (!net || !owner) return;
  std::weak_ptr<UIControl> weakOwner = owner;
  // The handler belongs to the screen, not the dialog, and shares ownership of the ledger, so a
  // reply that arrives after the dialog has closed can still be matched and applied.
  net->registerMsg(
      MsgID::msgid_P_USEEXP_ACK,
      [self, ledger, weakOwner](int32_t, uint32_t, int32_t, MsgData& reply) {
        applyReply(reply, *ledger, self, weakOwner.lock().get());
      },
      owner.get(), true);
}

heroBoard* useGoods::board(int heroId) const {
  auto it = boards_.find(heroId);
  return it == boards_.end() ? nullptr : it->second.lock().get();
}

std::vector<int> useGoods::heroIds() const { return asyn_ ? asyn_->listData() : std::vector<int>{}; }

// Runs on closing and again on exit; the second run finds the counts cleared and sends nothing. It
// also picks up books left over from a cancelled touch.
void useGoods::reportAll() {
  for (auto& [id, weak] : boards_)
    if (auto b = weak.lock()) {
      b->_removeScheduler();
      b->_sendMes();
    }
}

void useGoods::onExit() {
  reportAll();  // the bag closed under the dialog: nothing used stays unreported
  baseTowLvlUI::onExit();
}

void useGoods::setHeroData(int heroId, int lvl, int64_t exp, useGoods* dialog) {
  // The board redraws with the hero; without one only the hero is written.
  if (heroBoard* b = dialog ? dialog->board(heroId) : nullptr) {
    b->setHeroDataByNetWork(lvl, exp);
  } else if (Hero* h = HeroM ? HeroM->getHeroById(heroId) : nullptr) {
    h->setLvl(lvl);
    h->setExp(exp);
  }
}

void useGoods::applyReply(const nlohmann::json& reply, ExpLedger& ledger, const std::weak_ptr<useGoods>& dialog,
                          const MsgOwner* owner) {
  ServerFieldReader r("experience book reply");
  auto code = r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX);
  std::optional<ExpReport> report;
  // Matching is by order alone. The front entry is removed on success and failure alike, otherwise
  // the next reply would be paired with the wrong report.
  if (!ledger.empty()) {
    report = ledger.front();
    ledger.pop_front();
  }
  auto me = dialog.lock();
  // A missing or unreadable code counts as a failure.
  if (!code.present() || *code.value != 0) {
    // The report failed: the hero and the bag go back to what they were.
    if (NetworkM) NetworkM->showReplyError(code.present() ? std::optional<int>(static_cast<int>(*code.value)) : std::nullopt, owner);
    if (!report) return;
    logInfo("useGoods: a report of %lld books for hero %d failed; the hero and the bag are set back",
            static_cast<long long>(report->books), report->heroId);
    // Later reports of this hero were predicted on top of this one.
    for (ExpReport& later : ledger)
      if (later.heroId == report->heroId) {
        // If the first report began at level 5 with 100 experience and the second at 300, the
        // failure of the first moves the second's starting point back to 100.
        later.lvl = report->lvl;
        later.exp = report->exp;
      }
    // The books are added to the present count, so later uses stay deducted: 15 held and 5 in the
    // failed report give 20.
    if (BagM)
      BagM->setGoodsNumByID(static_cast<int>(report->bookId),
                            BagM->getNumById(static_cast<int>(report->bookId)) + report->books, false);
    setHeroData(report->heroId, report->lvl, report->exp, me.get());
    postBookSell(report->bookId);
    return;
  }
  int64_t bookId = report ? report->bookId : 0;
  // The server's count replaces the predicted one, and its id is the one announced below. Without
  // a usable LeftIf the report's book is announced.
  if (const nlohmann::json* left = r.object(reply, "LeftIf")) {
    auto id = r.whole(*left, "ID", 1, INT32_MAX);
    auto num = r.whole(*left, "Num", 0, INT32_MAX);
    if (id.present() && num.present() && BagM) {
      BagM->setGoodsNumByID(static_cast<int>(*id.value), *num.value, false);
      bookId = *id.value;
    }
  }
  if (const nlohmann::json* info = r.object(reply, "HeroIf")) {
    auto heroId = r.whole(*info, "HeroID", 1, INT32_MAX);
    auto lvl = r.whole(*info, "Lvl", 1, 100000);
    auto exp = r.whole(*info, "Exp", 0, INT64_MAX / 2);
    // All three fields must be valid, so an incomplete HeroIf cannot pair a new level with old
    // experience.
    if (heroId.present() && lvl.present() && exp.present())
      setHeroData(static_cast<int>(*heroId.value), static_cast<int>(*lvl.value), *exp.value, me.get());
  }
  r.logFaults();
  // bookId is still 0 when neither the ledger nor the reply named a book, and then no event is
  // posted.
  if (bookId) postBookSell(bookId);
}

}  // namespace orv::app
