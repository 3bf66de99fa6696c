/*
 * Runs the dialog that chooses how many of an item to sell (type 1), donate (2), open (3), use (4)
 * or break down (5). build() takes the limits and the starting count once, then lays out the
 * sections from top to bottom. Buttons, bar and hold timer all change sellNum_ and then call
 * _showSelectNum, which redraws the count, bar, total and button states. Types 1, 3 and 4 send a
 * request on confirm and stay open until the reply handler removes them. Types 2 and 5 close at
 * once and post the count to their screen.
 */
#include "app/uitab/bag/goodsInfo/bagGoodsSell.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/TalentEvents.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/goods/Goods.h"
#include "app/network/MsgID.h"
#include "app/props/goodskindprop.h"
#include "app/uitab/bag/goodsInfo/BoxOpenDialog.h"
#include "app/uitab/bag/goodsInfo/infoLayoutTop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/props/mysteryshopbaseprop.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr int64_t kMaxCount = INT32_MAX;
constexpr int64_t kMaxCoin = 9'000'000'000'000'000;

// The {ID, Num} entries of a LeftIf (one record or a list); each read is
// checked, the faults go to the reader's log line.
void applyLeftIf(const nlohmann::json& reply, ServerFieldReader& r) {
  // An absent or null LeftIf is a normal reply with nothing to update, so it is not reported as a
  // fault.
  auto it = reply.find("LeftIf");
  if (it == reply.end() || it->is_null()) return;
  // The entries are pointers into the reply, which saves copying them but ties them to the reply's
  // lifetime.
  std::vector<const nlohmann::json*> entries;
  if (it->is_object()) {
    entries.push_back(&*it);
  } else if (const nlohmann::json* list = r.list(reply, "LeftIf", bagGoodsSell::kMaxRewards)) {
    for (const auto& e : *list) entries.push_back(&e);
  }
  for (const nlohmann::json* e : entries) {
    auto id = r.whole(*e, "ID", 1, INT32_MAX);
    auto num = r.whole(*e, "Num", 0, kMaxCount);
    // Both fields must have been read; an entry with only one of them is skipped and the others
    // still apply. A Num of 0 is in range and is passed on like any other count.
    if (id.present() && num.present() && BagM) BagM->setGoodsNumByID(static_cast<int>(*id.value), *num.value, false);
  }
}

void postBagSell(int64_t goodsId) {
  if (!ObjNotificationM) return;
  ObjNotificationM->postEvent(BAG_SELL, EventData{{"obj", goodsId}});
  ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 3}, {"name", "bag"}});
}

}  // namespace

// ---- the dialog ----

bagGoodsSell::bagGoodsSell(std::shared_ptr<Goods> goods, int type, std::weak_ptr<UIControl> uiC,
                           std::optional<int64_t> startNum, std::weak_ptr<Node> icon)
    : baseTowLvlUI("bag"), goods_(std::move(goods)), type_(type), uiC_(std::move(uiC)), beforeNum_(startNum),
      movIcon_(std::move(icon)) {}

std::shared_ptr<bagGoodsSell> bagGoodsSell::create(std::shared_ptr<Goods> goods, int type, std::weak_ptr<UIControl> uiC,
                                                   std::optional<int64_t> startNum, std::weak_ptr<Node> icon) {
  // The type is checked here because later code uses type - 1 as an array index, for example into
  // kTotal.
  if (!goods || type < 1 || type > 5) {
    logError("bagGoodsSell: no dialog of type %d without an item", type);
    return nullptr;
  }
  auto d = make<bagGoodsSell>(std::move(goods), type, std::move(uiC), startNum, std::move(icon));
  // build() is kept out of the constructor because it calls ptr() for the shared pointer that its
  // callbacks hold weakly.
  d->build();
  return d;
}

int64_t bagGoodsSell::maxOpenBoxNum() { return luaDefine::MAX_OPEN_BOX_NUM; }

std::string bagGoodsSell::boxCapText() {
  return getLangTxt("宝箱每次最多同时开启") + std::to_string(maxOpenBoxNum()) + getLangTxt("个");
}

std::string bagGoodsSell::countLabelOf(int type) {
  static const char* kWhat[] = {"出售数量", "捐献数量", "开启数量", "使用数量", "分解数量"};
  if (type < 1 || type > 5) return {};
  return getLangTxt("选择") + captionOf(kWhat[type - 1]);
}

std::string bagGoodsSell::confirmTitleOf(int type) {
  static const char* kTitle[] = {"确认出售", "确认捐献", "确认开启", "确认使用", "确 认"};
  return type >= 1 && type <= 5 ? getLangTxt(kTitle[type - 1]) : std::string();
}

// True only for boxes when the bag holds more than one opening allows. A bag holding exactly the
// cap is treated as an ordinary maximum, without the cap message.
bool bagGoodsSell::overBoxCap() const { return type_ == 3 && bagMaxNum_ > maxOpenBoxNum(); }

void bagGoodsSell::postSound(int eff) const {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", eff}, {"name", "bag"}});
}

void bagGoodsSell::playButtonSound(const char* file) {
  if (Audio) Audio->playSound(std::string(kSoundDir) + file, uiC_.lock().get());
}

void bagGoodsSell::build() {
  const int64_t id = goods_->getId();
  // The held count is read once; a change in the bag while the dialog is open does not move
  // bagMaxNum_.
  bagMaxNum_ = BagM ? BagM->getNumById(static_cast<int>(id)) : 0;
  // The worth of one piece: reputation when donating, the shop table's figure when breaking down,
  // and the item's coin price otherwise.
  switch (type_) {
    case 2: oneSell_ = goods_->getDonateRept(); break;
    case 5: oneSell_ = props::mysteryshopbaseprop().getProp().GetHeroChipPerHC; break;
    default: oneSell_ = goods_->getShellCoin(); break;
  }
  // Donating and breaking down may hand back 0, which takes an earlier choice away; the types that
  // send a request start from 1.
  minNum_ = (type_ == 2 || type_ == 5) ? 0 : 1;
  // An earlier choice is cut to what is still held: 12 chosen before with 8 in the bag starts at
  // 8. Without an earlier choice the count starts at 0.
  if (type_ == 2 || type_ == 5) sellNum_ = std::clamp<int64_t>(beforeNum_.value_or(0), 0, bagMaxNum_);
  else if (type_ == 3) sellNum_ = std::min(bagMaxNum_, maxOpenBoxNum());
  else sellNum_ = 1;

  initBgImgAndCBtn({"res/common/texture/background/bg_1.png", 20.0f, 20.0f, kWidth, kHeight});
  // The sections take y by reference and each lowers it by the room it uses, so the order of the
  // calls is the order on screen.
  float y = kHeight - 20;
  _initTop(y);
  _initSellCoin(y);
  _initNumSelect(y);
  _initAllSell(y);
  // Only the types whose confirm sends a request need the reply handlers.
  if (type_ == 1 || type_ == 3 || type_ == 4) _sellNetWorkCallBack();
  _initSureBtn();
  // This comes last because it writes into the labels, bar and step buttons that the calls above
  // create.
  _showSelectNum();
}

void bagGoodsSell::_initTop(float& y) {
  auto top = infoLayoutTop::create(goods_->getId());
  y -= infoLayoutTop::kHeight;
  top->setPosition(30, y);
  bg()->addChild(top);
}

void bagGoodsSell::_initSellCoin(float& y) {
  // Opening and using show the item's description in place of a price line.
  if (type_ == 3 || type_ == 4) {
    auto desc = infoDesc::create(goods_->getId(), 60);
    if (desc->labDesc2()) desc->labDesc2()->setVisible(false);
    y -= desc->getContentSize().height + 6;
    desc->setPosition(30, y);
    bg()->addChild(desc);
    return;
  }
  std::string caption = type_ == 1 ? captionOf("出售价格") : type_ == 2 ? getLangTxt("捐献单个声望：") : getLangTxt("分解单个获得：");
  y -= 36;
  LabelParams p;
  p.text = caption + (type_ == 1 ? "" : " ") + std::to_string(oneSell_);
  p.size = 20;
  p.color = infoLayoutTop::kCaption;
  auto l = MyLabel::create(p);
  l->setAnchorPoint({0, 0.5f});
  l->setPosition(40, y);
  bg()->addChild(l);
}

void bagGoodsSell::_initNumSelect(float& y) {
  y -= 34;
  LabelParams lp;
  lp.text = countLabelOf(type_);
  lp.size = 20;
  lp.color = infoLayoutTop::kCaption;
  auto label = MyLabel::create(lp);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(40, y);
  bg()->addChild(label);

  y -= 40;
  auto barBg = ui::ImageView::create("res/common/texture/background/bg_30.png");
  barBg->setScale9Enabled(true);
  barBg->setContentSize({kBarW, kBarH});
  // The bar stands centred between "-" and "+", on their line.
  barBg->setAnchorPoint({0.5f, 0.5f});
  barBg->setPosition(kWidth / 2, y);
  bg()->addChild(barBg);
  bar_ = ui::LoadingBar::create("res/common/texture/button/btn_2.png", 0);
  bar_->setScale9Enabled(true);
  bar_->setContentSize({kBarW, kBarH});
  bar_->setAnchorPoint({0.5f, 0.5f});
  bar_->setPosition(kWidth / 2, y);
  bar_->setTouchEnabled(true);
  // The callbacks below are kept by children of this dialog, so they hold it weakly; a strong
  // pointer would make a cycle and the dialog would never be freed.
  std::weak_ptr<bagGoodsSell> self = std::static_pointer_cast<bagGoodsSell>(ptr());
  bar_->addTouchEventListener([self](ui::Widget& w, ui::TouchEventType phase, std::optional<int>) {
    auto me = self.lock();
    if (!me) return false;
    // At the start of a touch the began position is used; later phases use the move position.
    const Vec2 at = w.convertToNodeSpace(phase == ui::TouchEventType::Began ? w.getTouchBeganPosition()
                                                                          : w.getTouchMovePosition());
    // A cancelled touch counts as ended too, so the cap message can also appear when the finger is
    // lost to another widget.
    me->barAt(at.x / kBarW, phase == ui::TouchEventType::Ended || phase == ui::TouchEventType::Canceled);
    return phase == ui::TouchEventType::Ended;
  });
  bg()->addChild(bar_, 1);
  LabelParams np;
  np.size = 18;
  numText_ = MyLabel::newOutline(np);
  numText_->setPosition(kWidth / 2, y);
  bg()->addChild(numText_, 2);

  // Builds one step button. Only "-" and "+" are holdable and get the began and cancel handlers;
  // MIN and MAX react to the lift alone.
  auto small = [this, self](const char* title, float x, bool holdable, bool plus, void (bagGoodsSell::*tap)()) {
    NineSliceParams p = plainButtonSkin(holdable ? kStepW : kEndW, 36);
    NineEnabledButton::Events ev;
    ev.ended = [self, tap, holdable](ui::Widget&, ui::TouchEventType) {
      if (auto me = self.lock()) {
        // Lifting the finger stops the repeat before the tap's own step runs, while a cancelled
        // touch stops it without a step.
        if (holdable) me->holdStopped();
        ((*me).*tap)();
      }
    };
    if (holdable) {
      ev.began = [self, plus](ui::Widget&, ui::TouchEventType) {
        if (auto me = self.lock()) me->holdBegan(plus);
      };
      ev.cancle = [self](ui::Widget&, ui::TouchEventType) {
        if (auto me = self.lock()) me->holdStopped();
      };
    }
    auto b = NineEnabledButton::create(p, ev);
    b->setOutlineTitle({title, 18, std::nullopt, std::nullopt});
    b->setName(title);
    b->setPosition(x, bar_->getPositionY());
    bg()->addChild(b, 2);
    return b;
  };
  // One row, edge to edge with a gap between neighbours: MIN, -, the bar, +, MAX.
  const float minX = kRowMargin + kEndW / 2, stepX = minX + kEndW / 2 + kRowGap + kStepW / 2;
  steppers_[kMinStep] = small("MIN", minX, false, false, &bagGoodsSell::minPressed);
  steppers_[kMinusStep] = small("-", stepX, true, false, &bagGoodsSell::minusPressed);
  steppers_[kPlusStep] = small("+", kWidth - stepX, true, true, &bagGoodsSell::plusPressed);
  steppers_[kMaxStep] = small(" MAX ", kWidth - minX, false, false, &bagGoodsSell::maxPressed);

  y -= 30;
  LabelParams hp;
  hp.text = getLangTxt("长按“+”“-”可快速加减数量");
  hp.size = 16;
  hp.color = Color3B{140, 140, 160};
  auto hint = MyLabel::create(hp);
  hint->setPosition(kWidth / 2, y);
  bg()->addChild(hint);
}

void bagGoodsSell::_initAllSell(float& y) {
  // total_ stays null for these types, and _showSelectNum tests for that.
  if (type_ == 3 || type_ == 4) return;
  // The empty entries hold the places of types 3 and 4 so that type 5 still lands on its own
  // caption.
  static const char* kTotal[] = {"获得金币", "获得声望", "", "", "获得英灵碎片"};
  y -= 36;
  LabelParams p;
  p.text = captionOf(kTotal[type_ - 1]);
  p.size = 20;
  p.color = infoLayoutTop::kCaption;
  auto cap = MyLabel::create(p);
  cap->setAnchorPoint({0, 0.5f});
  cap->setPosition(40, y);
  bg()->addChild(cap);
  LabelParams v;
  v.size = 20;
  v.color = infoLayoutTop::kValue;
  total_ = MyLabel::newShadow(v);
  total_->setAnchorPoint({0, 0.5f});
  total_->setPosition(40 + cap->getContentSize().width + 30, y);
  bg()->addChild(total_);
  if (type_ == 1) {
    auto coin = ui::ImageView::create("res/common/texture/coin.png");
    coin->setScale(0.6f);
    coin->setPosition(40 + cap->getContentSize().width + 12, y);
    bg()->addChild(coin);
  }
}

void bagGoodsSell::_initSureBtn() {
  NineSliceParams p = plainButtonSkin(160, 56);
  std::weak_ptr<bagGoodsSell> self = std::static_pointer_cast<bagGoodsSell>(ptr());
  NineEnabledButton::Events ev;
  ev.ended = [self](ui::Widget&, ui::TouchEventType) {
    if (auto me = self.lock()) me->confirm();
  };
  auto b = NineEnabledButton::create(p, ev);
  b->setOutlineTitle({confirmTitleOf(type_), 22, std::nullopt, std::nullopt});
  b->setPosition(kWidth / 2, 50);
  bg()->addChild(b, 2);
  sureBtn_ = b;
}

void bagGoodsSell::_showSelectNum() {
  if (numText_) numText_->setString(std::to_string(sellNum_) + "/" + std::to_string(bagMaxNum_));
  // With 3 of 20 chosen the label reads "3/20" and the bar stands at 15 percent. An empty bag
  // gives 0 instead of a division by zero.
  if (bar_) bar_->setPercent(bagMaxNum_ > 0 ? static_cast<float>(sellNum_) * 100.0f / static_cast<float>(bagMaxNum_) : 0.0f);
  if (total_) total_->setString(std::to_string(sellNum_ * oneSell_));
  showStepperBounds();
}

void bagGoodsSell::showStepperBounds() {
  // A step that cannot move the count is greyed and takes no finger, as the
  // bar does when there is only one count to choose. Over the box cap "+"
  // and MAX stay live: they tell why the count stops there.
  const bool atLowest = sellNum_ <= minNum_;
  // Over the box cap this is false even when the count stands at the cap, which leaves "+" and MAX
  // pressable.
  const bool atHighest = !overBoxCap() && sellNum_ >= bagMaxNum_;
  // The entries follow the slots of steppers_: the two that lower the count first, then the two
  // that raise it. Reordering the slots needs the same change here.
  const bool usable[kSteppers] = {!atLowest, !atLowest, !atHighest, !atHighest};
  for (size_t i = 0; i < kSteppers; ++i) {
    if (!steppers_[i]) continue;
    steppers_[i]->setBright(usable[i]);
    steppers_[i]->setTouchEnabled(usable[i]);
  }
  // The bar needs at least two possible counts; one piece with a minimum of 1 leaves nothing to
  // drag.
  if (bar_) bar_->setTouchEnabled(bagMaxNum_ > minNum_);
}

void bagGoodsSell::_selectNumAction() {
  if (!numText_) return;
  // A blink may still be running when the next one is asked for. Stopping it and restoring full
  // opacity keeps quick presses from stacking fades or leaving the number dim.
  numText_->stopAllActions();
  numText_->setOpacity(255);
  numText_->runAction(Sequence::create(FadeTo::create(0.1, 10), FadeTo::create(0.1, 255)));
}

void bagGoodsSell::_showBoxGetMaxOpenNumMsg() {
  auto toast = InfoPanel::create();
  toast->setText(boxCapText());
  toast->fadeInOut(screenRefOf(uiC_.lock().get()));
}

void bagGoodsSell::minusPressed() {
  if (sellNum_ - 1 >= minNum_) {
    --sellNum_;
    playButtonSound("stone_close.mp3");
  } else {
    sellNum_ = minNum_;
    _selectNumAction();
  }
  _showSelectNum();
}

void bagGoodsSell::plusPressed() {
  // The cap is tested before the bag count because here the bag holds more than the cap. Were the
  // cap 50 with 80 held, the test below would let the count climb to 80.
  if (overBoxCap() && sellNum_ >= maxOpenBoxNum()) {
    sellNum_ = maxOpenBoxNum();
    _selectNumAction();
    _showBoxGetMaxOpenNumMsg();
  } else if (sellNum_ + 1 > bagMaxNum_) {
    sellNum_ = bagMaxNum_;
    _selectNumAction();
  } else {
    ++sellNum_;
    playButtonSound("stone_open.mp3");
  }
  _showSelectNum();
}

void bagGoodsSell::maxPressed() {
  // Over the cap the message appears on each press of MAX, including the one that first brings the
  // count up to it.
  if (overBoxCap()) {
    sellNum_ = maxOpenBoxNum();
    _selectNumAction();
    _showBoxGetMaxOpenNumMsg();
  } else if (sellNum_ != bagMaxNum_) {
    sellNum_ = bagMaxNum_;
    playButtonSound("stone_open.mp3");
  } else {
    _selectNumAction();
  }
  _showSelectNum();
}

void bagGoodsSell::minPressed() {
  if (sellNum_ != minNum_) {
    sellNum_ = minNum_;
    playButtonSound("stone_open.mp3");
  } else {
    _selectNumAction();
  }
  _showSelectNum();
}

void bagGoodsSell::barAt(float fraction, bool ended) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  // Adding 0.5 before floor rounds to the nearest count: with 10 held, a fraction of 0.33 gives 3
  // and 0.36 gives 4.
  int64_t n = static_cast<int64_t>(std::floor(static_cast<double>(bagMaxNum_) * fraction + 0.5));
  // Dragging to the far left gives 0, which is raised to minNum_ for the types that start at 1.
  if (overBoxCap() && n >= maxOpenBoxNum()) n = maxOpenBoxNum();
  else if (n < minNum_) n = minNum_;
  sellNum_ = n;
  _showSelectNum();
  // The message waits for the end of the touch; otherwise each move along the capped part of the
  // bar would raise another one.
  if (ended && overBoxCap() && sellNum_ == maxOpenBoxNum()) {
    _selectNumAction();
    _showBoxGetMaxOpenNumMsg();
  }
}

void bagGoodsSell::holdBegan(bool plus) {
  // The delay and the repeat share kHoldKey, so this clears whichever of them an earlier press
  // left behind.
  holdStopped();
  holding_ = true;
  std::weak_ptr<bagGoodsSell> self = std::static_pointer_cast<bagGoodsSell>(ptr());
  // A tap shorter than kHoldDelay never starts the repeat, because lifting the finger removes this
  // timer first.
  scheduleOnce(
      [self, plus](float) {
        if (auto me = self.lock()) me->_btnScheduler(plus);
      },
      kHoldDelay, kHoldKey);
}

void bagGoodsSell::_btnScheduler(bool plus) {
  holdRange_ = plus ? bagMaxNum_ - sellNum_ : sellNum_ - 1;
  // The range above is fixed when the repeat starts and the ticks count from there, so the step
  // depends on how long the button has been held and not on how little is left to cover.
  holdTicks_ = 0;
  std::weak_ptr<bagGoodsSell> self = std::static_pointer_cast<bagGoodsSell>(ptr());
  schedule(
      [self, plus](float) {
        auto me = self.lock();
        if (!me) return;
        ++me->holdTicks_;
        // k = held time + 0.5, taken down, between 1 and 10 (ticks of 0.1 s).
        const int64_t k = std::clamp<int64_t>((me->holdTicks_ + 5) / 10, 1, kHoldSteps);
        // Adding the divisor less one rounds up, so any range above 0 moves the count by at least
        // 1 per tick, however small it is.
        const int64_t step = (me->holdRange_ * k + kHoldDivisor - 1) / kHoldDivisor;
        me->sellNum_ += plus ? step : -step;
        // A step can overshoot, so the count is set back to the limit it passed and the repeat
        // ends. The cap comes first, as in plusPressed, because it lies below the bag count.
        if (plus && me->overBoxCap() && me->sellNum_ >= maxOpenBoxNum()) {
          me->sellNum_ = maxOpenBoxNum();
          me->holdStopped();
        } else if (plus && me->sellNum_ >= me->bagMaxNum_) {
          me->sellNum_ = me->bagMaxNum_;
          me->holdStopped();
          me->_selectNumAction();
        } else if (!plus && me->sellNum_ <= me->minNum_) {
          me->sellNum_ = me->minNum_;
          me->holdStopped();
          me->_selectNumAction();
        }
        me->_showSelectNum();
      },
      kHoldTick, kHoldKey);
}

void bagGoodsSell::holdStopped() {
  holding_ = false;
  // Removes either the waiting delay or the running repeat, since both use this key; calling it
  // when neither is set is part of normal use, as at the start of holdBegan.
  unschedule(kHoldKey);
}

void bagGoodsSell::removeNow() {
  holdStopped();
  removeFromParent();
}

void bagGoodsSell::confirm() {
  const int64_t id = goods_->getId();
  // Types 1, 3 and 4 return with the dialog still open. It goes only when the matching reply
  // arrives, so the count stays on screen meanwhile.
  switch (type_) {
    case 1:
      if (NetworkM)
        NetworkM->sendMsg(MsgID::msgid_P_SELLITEM_REQ,
                          MsgData{{"Num", 1}, {"GoodsLst", nlohmann::json::array({{{"ID", id}, {"Num", sellNum_}}})}});
      return;
    case 3: openBox(); return;
    case 4: useVit(); return;
    default: break;
  }
  // Donating and breaking down hand the count back to their screen.
  holdStopped();
  // The button's callback holds a locked pointer to the dialog, so sellNum_ and beforeNum_ can
  // still be read below after closing.
  closeUI(true);
  if (ObjNotificationM) {
    // subNum is the change against the earlier choice: 3 before and 5 now gives 2, while 1 now
    // gives -2. Without an earlier choice it equals num.
    EventData p{{"num", sellNum_},
                {"id", id},
                {"subNum", sellNum_ - beforeNum_.value_or(0)},
                {"obj", id},
                {"isNumSelect", true},
                {"icon", id}};
    ObjNotificationM->postEvent(TALENT_BAG_DONATE_NUM_SURE, std::move(p));
  }
  postSound(203);
}

void bagGoodsSell::openBox() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_OPENBOX_REQ, MsgData{{"ID", goods_->getId()}, {"OpenNum", sellNum_}});
}

void bagGoodsSell::useVit() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_USEVIT_REQ, MsgData{{"ID", goods_->getId()}, {"Num", sellNum_}});
}

// Registers the handlers for the three replies under the screen, not the dialog, so a reply can be
// handled after the dialog has gone. That is why they capture the id by value and the dialog
// weakly: the counts and events are still processed, and only the closing step is skipped. Without
// a network or screen nothing is registered.
void bagGoodsSell::_sellNetWorkCallBack() {
  Network* net = NetworkM.tryGet();
  auto owner = uiC_.lock();
  if (!net || !owner) return;
  std::weak_ptr<bagGoodsSell> self = std::static_pointer_cast<bagGoodsSell>(ptr());
  const int64_t id = goods_->getId();
  std::weak_ptr<UIControl> uiC = uiC_;
  net->registerMsg(
      MsgID::msgid_P_SELLITEM_ACK,
      [self, id](int32_t, uint32_t, int32_t, MsgData& reply) {
        ServerFieldReader r("sell reply");
        auto coin = r.whole(reply, "CurCoin", 0, kMaxCoin);
        // A missing or rejected CurCoin leaves the player's coins as they were; the item counts
        // below are still applied.
        if (coin.present() && Player) Player->setCoin(*coin.value);
        applyLeftIf(reply, r);
        r.logFaults();
        // Posted after the coins and counts are set, so that listeners reading the models see the
        // new values.
        postBagSell(id);
        if (auto me = self.lock()) me->removeNow();
      },
      owner.get());
  net->registerMsg(
      MsgID::msgid_P_OPENBOX_ACK,
      [self, id, uiC](int32_t, uint32_t, int32_t, MsgData& reply) {
        ServerFieldReader r("box reply");
        applyLeftIf(reply, r);
        // Stays an empty array when the reply has no usable EncInfo; showOrApply is called either
        // way.
        nlohmann::json rewards = nlohmann::json::array();
        if (const nlohmann::json* encLst = r.object(reply, "EncLst")) {
          auto it = encLst->find("EncInfo");
          if (it != encLst->end() && it->is_array()) {
            if (it->size() > kMaxRewards) r.fault("EncInfo", "more than 200 records; the first 200 are kept");
            // Records beyond kMaxRewards are neither shown nor applied; the fault logged above is
            // their only trace.
            for (size_t i = 0; i < it->size() && i < kMaxRewards; ++i) rewards.push_back((*it)[i]);
          }
        }
        r.logFaults();
        // The rewards go to the box dialog with the screen pointer, not this dialog's, so the
        // popup does not depend on this dialog, which is removed just after.
        BoxOpenDialog::showOrApply(rewards, uiC);
        postBagSell(id);
        if (auto me = self.lock()) me->removeNow();
      },
      owner.get());
  net->registerMsg(
      MsgID::msgid_P_USEVIT_ACK,
      [self, id](int32_t, uint32_t, int32_t, MsgData& reply) {
        ServerFieldReader r("stamina pack reply");
        applyLeftIf(reply, r);
        // Enc is a single record here and is applied at once, with no popup in between.
        if (const nlohmann::json* enc = r.object(reply, "Enc"))
          if (Player) Player->setEncourage(*enc, true);
        r.logFaults();
        postBagSell(id);
        if (auto me = self.lock()) me->removeNow();
      },
      owner.get());
}

}  // namespace orv::app
