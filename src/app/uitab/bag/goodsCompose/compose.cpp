/*
 * Builds the dialog that turns a bag material into its product, and sends the compose requests.
 * Creation takes one of three courses: a gem gets a nested panel, a material without a target just
 * its icon, and anything else the icons, texts and buttons fed by the record from setDataByGoods.
 * A press leads through _surBtnHandle, which checks count and coin, to sendMse; the reply arrives
 * in the request's done callback. The material icon listens for bag events by itself to refresh
 * its count. Handlers and timers hold their owners weakly, so a late call finds nothing to touch.
 */
#include "app/uitab/bag/goodsCompose/compose.h"

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/MyArm.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/goods/Goods.h"
#include "app/props/compsubitemprop.h"
#include "app/uitab/bag/BagEffects.h"
#include "app/uitab/bag/goodsInfo/GoodsDesc.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/GemCompPanelNew.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr int kSourceZ = 30;
constexpr float kIconY = 420;

bool composeIsShardId(int64_t id) { return idInRange(id, CHIP_MIN_ID, CHIP_MAX_ID); }

// Prefers the object the bag holds and builds a fresh one from the id when there is none; an id
// that yields neither gives an empty name.
std::string composeNameOf(int64_t id) {
  auto g = BagM ? BagM->getObjById(id) : nullptr;
  if (!g) g = Bag::newObj(id);
  return g ? g->getName() : std::string();
}

void composePostBagSound(int eff) {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", eff}, {"name", "bag"}});
}

// Loaded hidden a few hundredths of a second later (the bag's own delays).
std::shared_ptr<MyArm> composeEffect(const char* dir, const char* name) {
  return delayedBagEffect(std::string(name), std::string(dir));
}

}  // namespace

// ---- the target ----

std::optional<tagerGoodsRecord> tagerGoodsData::setDataByGoods(const Goods& material) {
  const int64_t id = material.getId();
  tagerGoodsRecord r;
  if (composeIsShardId(id)) {
    const auto* chip = dynamic_cast<const Chip*>(&material);
    // needNum is left unset for a shard. The objGoods constructor then reads it from the same
    // compose row, and compose::initData takes it from the icon.
    if (!chip || chip->getDestID() == 0 || !chip->getNeedNum()) return std::nullopt;
    r.tagerID = chip->getDestID();
    r.comCost = chip->getCostCoin();
  } else if (idInRange(id, MATE_MIN_TAG_ID, MATE_MAX_TAG_ID) || idInRange(id, STRAN_MIN_ID, STRAN_MAX_ID) ||
             idInRange(id, SHENYUAN_MIN_ID, SHENYUAN_MAX_ID)) {
    const auto& products = props::compsubitemprop().getCanCompDestIDLst(id);
    if (products.empty()) return std::nullopt;
    // A material may be an input of several products; the dialog offers the first in the list.
    r.tagerID = products.front();
    r.comCost = props::compsubitemprop().getCompNeedCoin(r.tagerID);
    const auto& inputs = props::compsubitemprop().getCompNeedSubItems(r.tagerID);
    const auto need = inputs.find(static_cast<int>(id));
    // Refusing a missing or non-positive need here means a non-shard target has a need of at least
    // 1, so the count check in _surBtnHandle can't pass with none held.
    if (need == inputs.end() || need->second <= 0) return std::nullopt;
    r.needNum = need->second;
  } else {
    return std::nullopt;
  }
  r.tagerName = composeNameOf(r.tagerID);
  GoodsDescriber* desc = GoodsDesc().setGood(static_cast<int64_t>(r.tagerID));
  if (desc) r.tagerDest = desc->getGoodDesc();
  return r;
}

// ---- the icon ----

baseGoodsIcon::baseGoodsIcon(int64_t id, int type) : id_(id) { side_ = type == 2 ? 60.0f : uiBaseGoodsIcon::kSide; }

// Kept out of the constructor because initIcon takes a weak reference to this node through ptr().
// The init methods of the derived icons call it first, after `make` has returned the shared
// object.
void baseGoodsIcon::build() {
  setContentSize({side_, side_});
  initIcon(id_);
}

void baseGoodsIcon::setCallback(std::function<void()> fn) {
  callback_ = std::move(fn);
  // Touch follows the callback, so passing an empty function turns taps off again. initIcon
  // repeats this for a new icon, which lets the callback be set before or after the icon is built.
  if (icon_) icon_->setTouchEnabled(static_cast<bool>(callback_));
}

// Can run again to show another id: the old icon and mask leave the tree first, while the side,
// the callback and the mask flag carry over to the new ones.
void baseGoodsIcon::initIcon(int64_t id) {
  id_ = id;
  if (icon_) icon_->removeFromParent();
  if (mask_) mask_->removeFromParent();
  icon_ = uiBaseGoodsIcon::create(id);
  icon_->setLen(side_);
  icon_->setTouchEnabled(static_cast<bool>(callback_));
  icon_->setSwallowTouches(true);
  // The icon is owned by this node, so a strong reference in its listener would form a cycle and
  // neither would be freed.
  std::weak_ptr<baseGoodsIcon> self = std::static_pointer_cast<baseGoodsIcon>(ptr());
  icon_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
    auto me = self.lock();
    if (!me || phase != ui::TouchEventType::Ended || !me->callback_) return;
    me->icon_->selectAction(me->callback_);
  });
  addChild(icon_, 1);
  auto mask = LayerColor::create(Color4B{0, 0, 0, 130}, Size{side_, side_});
  auto plus = ui::ImageView::create(kMaskImage);
  plus->setAnchorPoint({0.5f, 0.5f});
  plus->setPosition(side_ / 2, side_ / 2);
  mask->addChild(plus);
  mask_ = mask;
  addChild(mask_, 2);
  mask_->setVisible(showMaskLayerFlag_);
}

void baseGoodsIcon::isShowMaskLayer(bool flag) {
  // The flag is stored even when no mask exists yet; initIcon applies it once the mask is made.
  showMaskLayerFlag_ = flag;
  if (mask_) mask_->setVisible(flag);
}

void baseGoodsIcon::setSizeType(int type) {
  side_ = type == 2 ? 60.0f : uiBaseGoodsIcon::kSide;
  setContentSize({side_, side_});
  if (icon_) icon_->setLen(side_);
}

// ---- the material ----

objGoods::objGoods(int64_t materialId, int targetId, std::weak_ptr<UIControl> uiC, std::optional<int> needNum)
    : baseGoodsIcon(materialId, 2), uiC_(std::move(uiC)) {
  // An explicit need wins, even 0, which the dialog passes for a material without a target.
  if (needNum) {
    needNum_ = *needNum;
  } else {
    // A shard's need is its compose row's, whatever the target.
    auto g = Bag::newObj(materialId);
    // An id that doesn't build a Chip, or a shard without a compose row, ends with a need of 0.
    const auto* chip = dynamic_cast<const Chip*>(g.get());
    needNum_ = chip ? chip->getNeedNum().value_or(0) : 0;
  }
  (void)targetId;
}

std::shared_ptr<objGoods> objGoods::create(int64_t materialId, int targetId, std::weak_ptr<UIControl> uiC,
                                           std::optional<int> needNum) {
  auto o = make<objGoods>(materialId, targetId, std::move(uiC), needNum);
  o->init();
  return o;
}

// Adds the count and the two effects around the icon, which sits at depth 1 with its mask at 2:
// the warning effect at 0 shows behind them, the count at 3 and the compose effect at 4 in front.
void objGoods::init() {
  build();
  const float s = side();
  LabelParams p;
  p.size = 20;
  num_ = MyLabel::newOutline(p);
  num_->setPosition(s / 2, -14);
  addChild(num_, 3);
  comEff_ = composeEffect(kSmallDir, "tab_13");
  comEff_->setPosition(s / 2, s / 2);
  addChild(comEff_, 4);
  warnEff_ = composeEffect(kBigDir, "tab_14");
  warnEff_->setPosition(s / 2, s / 2);
  addChild(warnEff_, 0);
  std::weak_ptr<objGoods> self = std::static_pointer_cast<objGoods>(ptr());
  setCallback([self] {
    if (auto me = self.lock()) me->gotoGoodsSource();
  });
  // Runs after num_ exists and before the notification check, so the count is shown even when
  // there is nothing to subscribe to.
  upNumData();
  if (!ObjNotificationM) return;
  // Keyed by this icon; the subscriptions also end when it leaves the screen.
  static int64_t nextKey = 0;
  // The running number gives two icons different keys, so one that unsubscribes doesn't take the
  // other's listeners with it.
  const ListenerKey key("objGoods_" + std::to_string(++nextKey));
  ObjNotificationM->addEventListener(
      BAG_ADD_GOODS,
      [self](EventData*) {
        if (auto me = self.lock()) me->upNumData();
      },
      key, this);
  // Removes the three subscriptions, its own included, as soon as the dialog or the bag announces
  // its exit. The dialog's close button posts BAG_COM_EXIT, see compose::initBg.
  auto drop = [key](EventData*) {
    if (!ObjNotificationM) return;
    for (std::string_view e : {BAG_ADD_GOODS, BAG_COM_EXIT, BAG_EXIT}) ObjNotificationM->removeEventListener(e, key);
  };
  ObjNotificationM->addEventListener(BAG_COM_EXIT, drop, key, this);
  ObjNotificationM->addEventListener(BAG_EXIT, drop, key, this);
}

// Writes held over needed, such as 7/10 for seven held and ten needed. Without a bag the held part
// is 0.
void objGoods::upNumData() {
  const int64_t held = BagM ? BagM->getNumById(static_cast<int>(id())) : 0;
  if (num_) num_->setString(std::to_string(held) + "/" + std::to_string(needNum_));
}

void objGoods::playComEff() {
  // Refreshes the count along with the effect, so the number is current even if no BAG_ADD_GOODS
  // event came with the compose.
  upNumData();
  if (comEff_) comEff_->playAndHide(std::string("tab_13"), 0);
}

void objGoods::playWaringEff() {
  if (warnEff_) warnEff_->playAndHide(std::string("tab_14_2"), 0);
}

void objGoods::gotoGoodsSource() {
  auto ui = uiC_.lock();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!MenuM || !layer) return;
  // The popup goes on the opening screen's layer, not into this dialog. Once that screen is gone
  // uiC_ no longer locks, and the tap does nothing.
  if (auto popup = MenuM->makePopup(menu_entry::GoodsSource, ui.get(), nlohmann::json::array({id()})))
    layer->addChild(popup, kSourceZ);
}

// ---- the product ----

tagerGoods::tagerGoods(int targetId, std::string) : baseGoodsIcon(targetId, 1) {}

std::shared_ptr<tagerGoods> tagerGoods::create(int targetId, std::string name) {
  auto t = make<tagerGoods>(targetId, name);
  t->init(name);
  return t;
}

void tagerGoods::init(const std::string& name) {
  build();
  const float s = side();
  LabelParams p;
  p.text = config().isEnglish() ? std::string() : name;
  // size() counts bytes, not characters: at three bytes per Chinese character in UTF-8, a name of
  // eight or more characters (8 * 3 = 24) gets the smaller font.
  p.size = name.size() >= 24 ? 18.0f : 20.0f;
  name_ = MyLabel::newOutline(p);
  name_->setPosition(s / 2, -16);
  addChild(name_, 3);
  effTop_ = composeEffect(objGoods::kBigDir, "tab_14");
  effTop_->setPosition(s / 2, s / 2);
  addChild(effTop_, 4);
  effBot_ = composeEffect(objGoods::kBigDir, "tab_14");
  effBot_->setPosition(s / 2, s / 2);
  addChild(effBot_, 0);
}

// The product's effects start kEffDelay after the call, while onComposed starts the material's at
// once, so the animation seems to pass from left to right.
void tagerGoods::playComEff() {
  std::weak_ptr<tagerGoods> self = std::static_pointer_cast<tagerGoods>(ptr());
  scheduleOnce(
      [self](float) {
        auto me = self.lock();
        if (!me || !me->effTop_ || !me->effBot_) return;
        me->effTop_->playAndHide(std::string("tab_14_1"), 0);
        me->effBot_->playAndHide(std::string("tab_14_2"), 0);
      },
      kEffDelay, kEffKey);
}

// ---- the dialog ----

compose::compose(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC)
    : baseTowLvlUI("bag"), goods_(std::move(goods)), uiC_(std::move(uiC)) {}

std::shared_ptr<compose> compose::create(std::shared_ptr<Goods> goods, std::weak_ptr<UIControl> uiC) {
  // Refusing null here is what lets the rest of the class dereference goods_ unchecked.
  if (!goods) return nullptr;
  auto d = make<compose>(std::move(goods), std::move(uiC));
  d->init();
  return d;
}

bool compose::isShard() const { return composeIsShardId(goods_->getId()); }

// The order matters: initBg comes first because the later steps add their nodes to bg(), and
// initData comes before the explanation, title and cost, which read what it stores and dereference
// target_ without a check.
void compose::init() {
  initBg();
  if (idInRange(goods_->getId(), GEM_MIN_ID, GEM_MAX_ID)) {
    // A gem: the gem's compose line composes by itself, inside this frame.
    gemList_ = GemCompPanelNew::create(uiC_);
    gemList_->setData(goods_->getId());
    if (auto* frame = gemList_->frameBg()) frame->setVisible(false);
    gemList_->setPosition((kGemWidth - GemCompPanelNew::kWidth) / 2, (kGemHeight - GemCompPanelNew::kHeight) / 2);
    bg()->addChild(gemList_, 2);
    // target_, the icons and the buttons stay null for a gem, which is why the accessors can
    // return null and setBtnNormal and onComposed test before use.
    return;
  }
  initData();
  if (!target_) {
    // Nothing to compose into: the material alone, no buttons.
    logInfo("compose: item %lld composes into nothing; the dialog shows the item only",
            static_cast<long long>(goods_->getId()));
    // The explicit 0 keeps the icon from looking up a compose row.
    objIcon_ = objGoods::create(goods_->getId(), 0, uiC_, 0);
    objIcon_->numLabel()->setVisible(false);  // there is no need to count against
    objIcon_->setPosition(kWidth / 2 - objIcon_->side() / 2, kIconY);
    bg()->addChild(objIcon_, 2);
    LabelParams tp;
    tp.text = goods_->getName();
    tp.size = 25;
    title_ = MyLabel::newOutline(tp);
    title_->setPosition(kWidth / 2, kHeight - 30);
    bg()->addChild(title_, 2);
    return;
  }
  initBtn();
  _initExplain();
  _initTitle();
  _initCost();
}

void compose::initBg() {
  CloseParams close;
  close.event = [] {
    if (ObjNotificationM) ObjNotificationM->postEvent(BAG_COM_EXIT);
  };
  // goods_ decides the frame size before anything is drawn: 365 by 540 for a gem, 350 by 550
  // otherwise.
  const bool gem = idInRange(goods_->getId(), GEM_MIN_ID, GEM_MAX_ID);
  initBgImgAndCBtn({"res/common/texture/background/bg_2.png", 20.0f, 20.0f, gem ? kGemWidth : kWidth,
                    gem ? kGemHeight : kHeight},
                   close);
}

void compose::initData() {
  target_ = tagerGoodsData::setDataByGoods(*goods_);
  if (!target_) return;
  comCost_ = target_->comCost;
  objIcon_ = objGoods::create(goods_->getId(), target_->tagerID, uiC_, target_->needNum);
  // For a shard the record has no need, so the value comes from the icon; objIcon_ therefore has
  // to be created before this line.
  needNum_ = target_->needNum.value_or(objIcon_->getNeedNum());
  tagerIcon_ = tagerGoods::create(target_->tagerID, target_->tagerName);
  // The offsets line up the centres with the arrow. For the 60 wide material, x = 70 - 30 = 40 and
  // y = 420 - 30 + 40 = 430, which puts its centre at (70, 460); the target's lies at (280, 460)
  // and the arrow's at (175, 460).
  objIcon_->setPosition(70 - objIcon_->side() / 2, kIconY - objIcon_->side() / 2 + 40);
  tagerIcon_->setPosition(kWidth - 70 - tagerIcon_->side() / 2, kIconY - tagerIcon_->side() / 2 + 40);
  bg()->addChild(objIcon_, 2);
  bg()->addChild(tagerIcon_, 2);
  // The change arrow points from the material on the left to the target.
  auto arrow = ui::ImageView::create(kArrow);
  arrow->setAnchorPoint({0.5f, 0.5f});
  arrow->setPosition(kWidth / 2, kIconY + 40);
  bg()->addChild(arrow, 1);
}

// The button reports press, release and cancel separately because a short press and a hold behave
// differently. A shard has this button alone, centred; other materials get it at two thirds of the
// width, with the one-key button at one third.
void compose::initBtn() {
  NineSliceParams p = plainButtonSkin(130, 56);
  std::weak_ptr<compose> self = std::static_pointer_cast<compose>(ptr());
  NineEnabledButton::Events ev;
  ev.began = [self](ui::Widget&, ui::TouchEventType) {
    if (auto me = self.lock()) me->comBegan();
  };
  ev.ended = [self](ui::Widget&, ui::TouchEventType) {
    if (auto me = self.lock()) me->comEnded();
  };
  ev.cancle = [self](ui::Widget&, ui::TouchEventType) {
    if (auto me = self.lock()) me->comCancelled();
  };
  comBtn_ = NineEnabledButton::create(p, ev);
  comBtn_->setOutlineTitle({getLangTxt("合  成"), 25, std::nullopt, std::nullopt});
  bg()->addChild(comBtn_, 2);
  if (isShard()) {
    comBtn_->setPosition(kWidth / 2, 55);
    return;
  }
  comBtn_->setPosition(kWidth * 2 / 3, 55);
  initOneKeyBtn();
}

void compose::initOneKeyBtn() {
  NineSliceParams p = plainButtonSkin(130, 56);
  std::weak_ptr<compose> self = std::static_pointer_cast<compose>(ptr());
  NineEnabledButton::Events ev;
  // Handles the release alone, so holding this button doesn't repeat.
  ev.ended = [self](ui::Widget&, ui::TouchEventType) {
    if (auto me = self.lock()) me->oneKeyPressed();
  };
  oneKeyBtn_ = NineEnabledButton::create(p, ev);
  oneKeyBtn_->setOutlineTitle({getLangTxt("一键合成"), 25, std::nullopt, std::nullopt});
  oneKeyBtn_->setPosition(kWidth / 3, 55);
  bg()->addChild(oneKeyBtn_, 2);
}

void compose::_initExplain() {
  LabelParams lp;
  lp.text = getLangTxt("合成预览");
  lp.size = 20;
  lp.color = Color3B{255, 210, 120};
  auto cap = MyLabel::create(lp);
  cap->setPosition(kWidth / 2, 320);
  bg()->addChild(cap, 2);
  LabelParams dp;
  dp.text = target_->tagerDest;
  dp.size = 18;
  auto desc = MyLabel::create(dp);
  desc->setMaxLineWidth(250);
  desc->setAnchorPoint({0, 0});
  const float h = desc->getContentSize().height;
  auto box = ui::ScrollView::create();
  box->setDirection(ui::ScrollView::Direction::Vertical);
  // The visible height is capped at 140 while the inner container keeps the full text height. The
  // top edge stays at 300: a text 90 high gives a box at y = 210, one 200 high a box of 140 at y =
  // 160 with 60 left to scroll.
  box->setContentSize({250, std::min(h, 140.0f)});
  box->setInnerContainerSize({250, h});
  box->addChild(desc);
  box->setPosition((kWidth - 250) / 2, 300 - std::min(h, 140.0f));
  bg()->addChild(box, 2);
}

void compose::_initTitle() {
  auto plate = ui::ImageView::create("res/common/texture/background/name_bg.png");
  plate->setAnchorPoint({0.5f, 0.5f});
  plate->setPosition(kWidth / 2, kHeight - 30);
  bg()->addChild(plate, 1);
  LabelParams tp;
  tp.text = target_->tagerName;
  tp.size = 25;
  title_ = MyLabel::newOutline(tp);
  title_->setPosition(kWidth / 2, kHeight - 30);
  bg()->addChild(title_, 2);
}

void compose::_initCost() {
  LabelParams lp;
  lp.text = getLangTxt("合成花费") + langMarks("：");
  lp.size = 20;
  auto cap = MyLabel::create(lp);
  cap->setAnchorPoint({0, 0.5f});
  cap->setPosition(60, 120);
  bg()->addChild(cap, 2);
  auto coin = ui::ImageView::create("res/common/texture/coin.png");
  coin->setScale(0.6f);
  // The coin and the number are placed from the measured caption width, since the caption's length
  // changes with the language. A width of 100 puts the coin at 176 and the number at 196.
  const float x = 60 + cap->getContentSize().width + 16;
  coin->setPosition(x, 120);
  bg()->addChild(coin, 2);
  LabelParams np;
  np.text = std::to_string(comCost_);
  np.size = 20;
  cost_ = MyLabel::create(np);
  cost_->setAnchorPoint({0, 0.5f});
  cost_->setPosition(x + 20, 120);
  bg()->addChild(cost_, 2);
}

// ---- composing ----

void compose::comBegan() {
  std::weak_ptr<compose> self = std::static_pointer_cast<compose>(ptr());
  scheduleOnce(
      [self](float) {
        auto me = self.lock();
        if (!me) return;
        // Marks the press as a hold, so comEnded doesn't compose once more on release. A release
        // after 0.6 s finds the flag false and composes once; one after 1.2 s finds it true and
        // just stops the timers.
        me->isSchedule_ = true;
        me->schedule(
            [self](float) {
              if (auto d = self.lock()) d->_surBtnHandle(false);
            },
            kRepeat, kRepeatKey);
      },
      kArmDelay, kArmKey);
}

void compose::comEnded() {
  if (!isSchedule_ && comBtn_) {
    comBtn_->setTouchEnabled(false);  // resets the touch look, so the highlight comes after
    comBtn_->setHighlighted(true);
    // The button now takes no touch, which blocks a second press while a request is under way.
    // setBtnNormal gives it back, either from a refused check or from the reply.
    _surBtnHandle(false);
  }
  // Must come after the test above, because it clears isSchedule_.
  rmvScheduler();
}

void compose::comCancelled() { rmvScheduler(); }

void compose::oneKeyPressed() { _surBtnHandle(true); }

// Both keys are removed because the press can end before or after the hold was armed. Clearing the
// flag makes the next press start as a short one.
void compose::rmvScheduler() {
  unschedule(kArmKey);
  unschedule(kRepeatKey);
  isSchedule_ = false;
}

void compose::setBtnNormal() {
  if (!comBtn_) return;
  comBtn_->setHighlighted(false);
  comBtn_->setTouchEnabled(true);
}

// Checks material before coin, so a player short of both sees just the material notice. The checks
// cover a single compose even for one-key, and having exactly the needed amount is enough: 10 held
// for a need of 10 passes.
bool compose::_surBtnHandle(bool oneKey) {
  if (!target_) return false;
  const int64_t held = BagM ? BagM->getNumById(static_cast<int>(goods_->getId())) : 0;
  if (held < needNum_) {
    auto t = InfoPanel::create();
    t->setText(" " + getLangTxt("材料不足") + " ");
    t->fadeInOut(screenRefOf(uiC_.lock().get()));
    setBtnNormal();
    if (objIcon_) objIcon_->playWaringEff();
    // Ends a running hold, so the notice isn't raised again at each repeat while the finger stays
    // down.
    rmvScheduler();
    return false;
  }
  // Without a Player the coin counts as 0, which refuses any price above 0.
  const int64_t coin = Player ? Player->getCoin() : 0;
  if (coin < comCost_) {
    auto ui = uiC_.lock();
    if (auto layer = ui ? ui->getLayer() : nullptr)
      if (auto dlg = costNotEnough::create(costNotEnough::kCoins, uiC_)) layer->addChild(dlg, costNotEnough::kZ);
    setBtnNormal();
    rmvScheduler();
    return false;
  }
  sendMse(oneKey);
  return true;
}

void compose::sendMse(bool oneKey) {
  auto owner = uiC_.lock();
  if (!BagM || !owner) return;
  std::weak_ptr<compose> self = std::static_pointer_cast<compose>(ptr());
  // The callback keeps the material itself alive, because it needs the id for BAG_COM_GOODS even
  // when the dialog has been closed before the reply.
  auto material = goods_;
  CompRequest req;
  // Shards have no one-key compose, so the flag is forced to false for them whatever the caller
  // asked.
  req.oneKey = isShard() ? false : oneKey;
  req.done = [self, material](bool ok) {
    auto me = self.lock();
    if (!ok) {
      if (me) me->setBtnNormal();  // the server refused: the button works again
      return;
    }
    // Only the widget work depends on the dialog still existing; the event and the sound below go
    // out for a successful compose either way.
    if (me) me->onComposed();
    if (ObjNotificationM) ObjNotificationM->postEvent(BAG_COM_GOODS, EventData{{"obj", material->getId()}});
    composePostBagSound(2);
  };
  // A shard is requested by its own id, anything else by the id of the product.
  if (isShard())
    BagM->compChip(static_cast<int>(goods_->getId()), owner.get(), std::move(req));
  else
    BagM->comp(0, 0, target_->tagerID, owner.get(), std::move(req));
}

// Runs after a successful reply, from a short press, a repeat or the one-key button alike, and
// frees the compose button before starting the effects.
void compose::onComposed() {
  setBtnNormal();
  if (objIcon_) objIcon_->playComEff();
  if (tagerIcon_) tagerIcon_->playComEff();
}

}  // namespace orv::app
