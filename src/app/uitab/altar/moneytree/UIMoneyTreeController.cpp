/*
 * Runs the money-tree screen: shaking the tree for rewards, opening the progress boxes, listing
 * recent shakes and counting down to the activity's end. fromRouterArgs admits only a loaded
 * money-tree activity; entering then finds the layout's widgets, builds the parts on them and
 * registers the listeners. Requests go out through NetworkM, their replies update the activity
 * object, and setSharkInfo redraws the counts, price, bar and boxes from that object. The tree's
 * own animation waits for the broadcast that onShakeNotice handles. Callbacks hold the controller
 * weakly, and leaving undoes the model callback, the clock and the event listener.
 */
#include "app/uitab/altar/moneytree/UIMoneyTreeController.h"

#include <algorithm>
#include <limits>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/MoneyTreeEvents.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityMoneyTree.h"
#include "app/network/MsgID.h"
#include "app/props/boxprop.h"
#include "app/props/moneytreevipprop.h"
#include "app/uitab/altar/altarSummon.h"
#include "app/uitab/altar/moneytree/moneyBox.h"
#include "app/uitab/altar/moneytree/moneytreeBuyNum.h"
#include "app/uitab/altar/moneytree/moneytreeLayer.h"
#include "app/uitab/altar/moneytree/moneytreeNoticeLab.h"
#include "app/uitab/altar/moneytree/moneytreeRewardLst.h"
#include "app/uitab/altar/moneytree/moneytreeShake.h"
#include "app/uitab/altar/moneytree/moneytreeStringTime.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/FloatInfoBar.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app::moneytree {

using namespace engine;

namespace {

// Upper limits for numbers read from server replies; a value outside its range is not taken over.
constexpr int64_t kTreeMaxCount = 1'000'000'000;
constexpr int64_t kTreeMaxStamp = 32'503'680'000;  // year 3000
// Goods ids are narrowed to int before they reach the bag, so they must fit in 32 bits.
constexpr int64_t kTreeMaxValue = std::numeric_limits<int32_t>::max();
// Marks the clock action on the time strip, so leaving the screen can stop it alone.
constexpr int kTreeTimeTag = 7302;
constexpr float kTreeStripFont = 20;
constexpr size_t kTreeMaxBoxRewards = 64;

void treeBoxCloseSound(const void* owner) {
  if (Audio) Audio->playEffByKey("bd_box_close", owner);
}

// A null widget gives the origin.
Vec2 treeMiddleOf(const ui::Widget* w) {
  const Size s = w ? w->getContentSize() : Size();
  return {s.width / 2, s.height / 2};
}

}  // namespace

UIMoneyTreeController::UIMoneyTreeController(int64_t activityType) : activityType_(activityType) {}
UIMoneyTreeController::~UIMoneyTreeController() = default;

// The arguments may be an object or an array whose first element is that object. An empty array is
// not an object, so it yields no type and ends in the refusal below. The activity must also be
// loaded already, so a refused screen is never constructed.
std::shared_ptr<UIMoneyTreeController> UIMoneyTreeController::fromRouterArgs(const nlohmann::json& args) {
  const nlohmann::json* a = args.is_array() && !args.empty() ? &args[0] : &args;
  ServerFieldReader r("money tree screen argument");
  auto type = a->is_object() ? r.whole(*a, "ActivityType", 0, kTreeMaxValue) : Field<int64_t>{};
  r.logFaults();
  if (!type.present() || *type.value != luaDefine::ACT_Money_Tree) {
    logError("uiMoneyTree: the argument %s names no money-tree activity; nothing opens", a->dump().c_str());
    return nullptr;
  }
  if (!ActivityM || !dynamic_cast<ActivityObjMoneytree*>(ActivityM->getDataObjByActivityType(*type.value))) {
    logError("uiMoneyTree: no money-tree activity is loaded; nothing opens");
    return nullptr;
  }
  return std::make_shared<UIMoneyTreeController>(*type.value);
}

// Gives null for a null screen as well as for a screen run by another controller.
std::shared_ptr<UIMoneyTreeController> moneyTreeScreenOf(UIControl* screen) {
  return screen ? std::dynamic_pointer_cast<UIMoneyTreeController>(screen->controllerPtr()) : nullptr;
}

// Needs the controller to be owned by a shared_ptr already, so it cannot serve in the constructor.
std::weak_ptr<UIMoneyTreeController> UIMoneyTreeController::weakSelf() {
  return std::static_pointer_cast<UIMoneyTreeController>(shared_from_this());
}

// Looked up at each call and not kept, because the activity may go away or be replaced while the
// screen is open. Callers must expect null.
ActivityObjMoneytree* UIMoneyTreeController::tree() const {
  return ActivityM ? dynamic_cast<ActivityObjMoneytree*>(ActivityM->getDataObjByActivityType(activityType_)) : nullptr;
}

// ---- opening ----

void UIMoneyTreeController::onEnter() {
  // Cleared first, since tick() and onBackClick() do nothing while it is set.
  closing_ = false;
  if (Audio) Audio->playSound(kOpenSound, uiC());
  syncLoadResMenuChat(*this, true, std::nullopt, false);
  addBackButton();
  // Everything below works on the widgets found here, and each step skips a part whose widget is
  // absent.
  findWidgets();
  if (main_) scene_ = std::make_unique<moneytreeLayer>(main_);
  bindButtons();
  initStrips();
  initReward();
  initBoxes();
  initNoticeLab();
  // Comes after the strips and boxes are built, because it writes into their labels and states.
  setSharkInfo();
  showTime();
  if (ActivityObjMoneytree* t = tree()) {
    std::weak_ptr<UIMoneyTreeController> self = weakSelf();
    // The model outlives this screen's visit, so the callback is weak and onExit takes it back.
    t->setPassTodayCallback([self] {
      if (auto me = self.lock()) me->setSharkInfo();
    });
  }
  registerReplies();
}

void UIMoneyTreeController::addBackButton() {
  auto uic = uiCPtr();
  // The button goes on the screen's layer, or on the root widget when there is no layer.
  Node* parent = uic && uic->getLayer() ? static_cast<Node*>(uic->getLayer().get()) : uiWidget();
  if (!parent) return;
  std::weak_ptr<UIMoneyTreeController> self = weakSelf();
  back_ = PanelBackButton::create(parent, [self](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->onBackClick();
  });
}

// Without Panel_main the other members stay unset and the screen builds nothing on them. A single
// missing widget is only logged, and the rest still work.
void UIMoneyTreeController::findWidgets() {
  auto* root = uiWidget();
  main_ = root ? root->seekByNameAs<ui::Widget>("Panel_main") : nullptr;
  if (!main_) {
    logError("uiMoneyTree: the layout lacks Panel_main; the screen shows nothing of its own");
    return;
  }
  rewardList_ = main_->seekByNameAs<ui::ListView>("reward_list");
  noticeBg_ = main_->seekByNameAs<ui::Widget>("notice_bg");
  timeBg_ = main_->seekByNameAs<ui::Widget>("time_bg");
  costBg_ = main_->seekByNameAs<ui::Widget>("cost_bg");
  // The trailing space is part of the name that is looked up; trimming it would ask for a
  // different widget.
  barFrame_ = main_->seekByNameAs<ui::Widget>("progress_bar_1 ");
  barFill_ = main_->seekByNameAs<ui::Widget>("progress_bar_2");
  showAll_ = main_->seekByNameAs<ui::Button>("Button_show_all");
  shark_ = main_->seekByNameAs<ui::Button>("Button_shark");
  rule_ = main_->seekByNameAs<ui::Button>("Button_rule");
  if (!rewardList_ || !noticeBg_ || !timeBg_ || !costBg_ || !barFrame_ || !barFill_ || !showAll_ || !shark_ || !rule_)
    logError("uiMoneyTree: the layout lacks some of its widgets; the screen shows what it has");
  // The strips and buttons stand in front of the scene built on the same panel.
  for (ui::Widget* w : std::initializer_list<ui::Widget*>{rewardList_, timeBg_, costBg_, barFrame_, shark_, rule_})
    if (w) w->setLocalZOrder(kStripZ);
  if (noticeBg_) noticeBg_->setLocalZOrder(kNoticeZ);
}

// The three buttons share one listener shape: run the member function, then play the closing
// sound. The locked pointer keeps the controller alive until both are done, even if the action
// closes the screen.
void UIMoneyTreeController::bindButtons() {
  std::weak_ptr<UIMoneyTreeController> self = weakSelf();
  auto bind = [&](ui::Button* b, const std::string& title, void (UIMoneyTreeController::*act)()) {
    if (!b) return;
    b->setTitleText(title);
    b->addClickEventListener([self, act](ui::Widget& w) {
      auto me = self.lock();
      if (!me) return;
      ((*me).*act)();
      treeBoxCloseSound(&w);
    });
  };
  bind(showAll_, "", &UIMoneyTreeController::toggleNotice);
  bind(shark_, getLangTxt(" 摇一摇 "), &UIMoneyTreeController::sharkCallback);
  bind(rule_, getLangTxt("规则说明"), &UIMoneyTreeController::showRule);
  // Matches the collapsed notice area; toggleNotice turns it to -270 when expanded.
  if (showAll_) showAll_->setRotation(-90);
}

// Builds the labels of the time, cost and progress strips, mostly empty; setSharkInfo and tick
// fill them in. The cost strip carries two alternatives on the same spot, a centred message or the
// diamond with price and count.
void UIMoneyTreeController::initStrips() {
  if (timeBg_) {
    timeTitle_ = MyLabel::newOutline(getLangTxt("剩余时间: "), kTreeStripFont);
    timeTitle_->setAnchorPoint({0, 0.5f});
    timeBg_->addChild(timeTitle_, 2);
    timeLab_ = MyLabel::newOutline("", kTreeStripFont, {0, 255, 0});
    timeLab_->setAnchorPoint({0, 0.5f});
    timeBg_->addChild(timeLab_, 2);
  }
  if (costBg_) {
    const Vec2 mid = treeMiddleOf(costBg_);
    freeLab_ = MyLabel::newOutline(getLangTxt("本次免费"), kTreeStripFont);
    freeLab_->setPosition(mid);
    costBg_->addChild(freeLab_, 2);
    diamond_ = ui::ImageView::create(kDiamondIcon);
    diamond_->setScale(0.8f);
    // On a strip 200 wide the diamond is centred at 50, the price starts at 70 and the count at
    // 110.
    diamond_->setPosition(Vec2(mid.x - 50, mid.y));
    costBg_->addChild(diamond_, 2);
    costLab_ = MyLabel::newOutline("", kTreeStripFont);
    costLab_->setAnchorPoint({0, 0.5f});
    costLab_->setPosition(mid.x - 30, mid.y);
    costBg_->addChild(costLab_, 2);
    countLab_ = MyLabel::newOutline("", kTreeStripFont);
    countLab_->setAnchorPoint({0, 0.5f});
    countLab_->setPosition(mid.x + 10, mid.y);
    costBg_->addChild(countLab_, 2);
    // Hides the price group until setSharkInfo has chosen which alternative applies.
    showPrice(false);
    // The add control is built hidden and untouchable: no state shows it.
    add_ = ui::Layout::create();
    add_->setContentSize({100, 60});
    add_->setAnchorPoint({0, 0.5f});
    add_->setPosition(Vec2(costBg_->getContentSize().width, mid.y));
    auto plus = ui::ImageView::create(kAddIcon);
    plus->setPosition(Vec2(50, 30));
    add_->addChild(plus);
    add_->setVisible(false);
    add_->setTouchEnabled(false);
    std::weak_ptr<UIMoneyTreeController> self = weakSelf();
    add_->addClickEventListener([self](ui::Widget&) {
      auto me = self.lock();
      ActivityObjMoneytree* t = me ? me->tree() : nullptr;
      if (!t) return;
      me->addToLayer(moneytreeBuyNum::create(nullptr, nullptr, me->uiCPtr(), t->getCurOpenNum()), costVipDB::kZ);
    });
    costBg_->addChild(add_, 2);
  }
  if (barFrame_) {
    totalLab_ = MyLabel::newOutline("", kTreeStripFont);
    // Anchored at its right edge, so a growing number extends to the left and stays 20 clear of
    // the bar's frame.
    totalLab_->setAnchorPoint({1, 0.5f});
    totalLab_->setPosition(-20, barFrame_->getContentSize().height / 2);
    barFrame_->addChild(totalLab_, 2);
  }
}

// Shows what kinds of reward a shake can drop, following the player's VIP level to its row, that
// row's box and the box's guaranteed entries. The level is clamped to the table's range, and a
// missing Player counts as level 0.
void UIMoneyTreeController::initReward() {
  if (!rewardList_) return;
  const int vip = static_cast<int>(
      std::clamp<int64_t>(Player ? Player->getVipLvl() : 0, 0, props::MoneyTreeVipProp::kHighestVipLvl));
  const props::MoneyTreeVipRow* row = props::moneytreevipprop().getProp(vip);
  const props::BoxRow* box = row ? props::boxprop().getProp(row->BoxGoodsID) : nullptr;
  if (!box) {
    logError("uiMoneyTree: VIP %d names no reward box; the reward kinds are not shown", vip);
    return;
  }
  // One icon per item and one per other kind; the first row of each wins.
  std::vector<std::pair<int, int>> seen;
  for (const props::BoxEntry& e : box->ItemCfg.Must) {
    // Items are told apart by their Param2, other kinds by ID alone. Items 5, 5 and 7 give two
    // icons, while two entries of one other kind give a single icon whatever their Param2.
    const std::pair<int, int> id{e.ID, e.ID == ERK_Item ? e.Param2 : 0};
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    seen.push_back(id);
    auto icon = EncImg::create(EncRecord{e.ID, e.MaxNum, id.second, 1}, false, nullptr, true);
    icon->setScale(0.8f);
    // Scaling leaves the icon's content size unchanged, so a holder of the scaled size gives the
    // list the right spacing: a 100 wide icon takes up 80.
    auto holder = ui::Layout::create();
    const Size s = icon->getContentSize();
    holder->setContentSize({s.width * 0.8f, s.height * 0.8f});
    icon->setAnchorPoint({0, 0});
    icon->setPosition(0, 0);
    holder->addChild(icon);
    rewardList_->pushBackCustomItem(holder);
  }
  rewardKinds_ = seen.size();
  rewardList_->setBounceEnabled(true);
  rewardList_->refreshView();
  if (auto* parent = rewardList_->getParent()) {
    auto caption = MyLabel::newOutline(getLangTxt("红包掉落类型: "), kTreeStripFont);
    caption->setAnchorPoint({0, 0});
    const Vec2 at = rewardList_->getPosition();
    // Finds the list's top edge whatever its anchor, plus a gap of 4. With y 100, height 80 and
    // anchor 0.5, the caption starts at 144.
    caption->setPosition(at.x, at.y + rewardList_->getContentSize().height * (1 - rewardList_->getAnchorPoint().y) + 4);
    parent->addChild(caption, kStripZ);
  }
}

// Boxes are numbered from 1, so box i sits at boxes_[i - 1]; the third is placed at x 330. A box
// joins the vector even without a bar to stand on, which keeps that indexing true.
void UIMoneyTreeController::initBoxes() {
  ActivityObjMoneytree* t = tree();
  for (int i = 1; i <= ActivityObjMoneytree::kBoxCount; ++i) {
    auto box = moneyBox::create(weakSelf(), i);
    box->setPosition(110.0f * static_cast<float>(i), 30);
    box->setNum(std::to_string(t ? t->getBoxOpenNum(i) : 0));
    if (barFrame_) barFrame_->addChild(box, 3);
    boxes_.push_back(std::move(box));
  }
}

// ---- the notice area ----

float UIMoneyTreeController::noticeHeightFor(size_t lines) {
  // The height grows with the number of lines, but never drops below the collapsed height or
  // exceeds the maximum.
  return std::clamp(static_cast<float>(lines) * kLineHeight, kNoticeCollapsed, kNoticeMax);
}

// The lines sit in a clipping panel of the collapsed height, so those above it are hidden until
// toggleNotice enlarges the panel. Unreadable records are skipped.
void UIMoneyTreeController::initNoticeLab() {
  if (!noticeBg_) return;
  clip_ = ui::Layout::create();
  clip_->setContentSize({kNoticeW, kNoticeCollapsed});
  clip_->setClippingEnabled(true);
  clip_->setTouchEnabled(true);
  clip_->setSwallowTouches(true);
  noticeBg_->addChild(clip_, 1);
  // Every record the model holds gets its line, newest lowest.
  if (ActivityM)
    for (const nlohmann::json& rec : ActivityM->getMTreeLst())
      if (auto r = readShakeRecord(rec)) {
        auto line = moneytreeNoticeLab::create(*r);
        clip_->addChild(line);
        lines_.push_back(std::move(line));
      }
  placeLines();
}

// Index 0 is the lowest line. The height stored here is the one toggleNotice uses when it expands
// the area.
void UIMoneyTreeController::placeLines() {
  for (size_t i = 0; i < lines_.size(); ++i) lines_[i]->setPosition(0, kLineBase + kLineStep * static_cast<float>(i));
  noticeHeight_ = noticeHeightFor(lines_.size());
}

// Puts a new shake at the bottom and moves the others up one step. At kMaxLines the line at the
// back, the topmost, is dropped first, so the list never grows past that limit.
void UIMoneyTreeController::setNoticeLab(const nlohmann::json& rec) {
  auto r = readShakeRecord(rec);
  if (!r || !clip_) return;
  if (lines_.size() >= kMaxLines) {
    lines_.back()->removeFromParent();
    lines_.pop_back();
  }
  auto line = moneytreeNoticeLab::create(*r);
  clip_->addChild(line);
  lines_.insert(lines_.begin(), std::move(line));
  placeLines();
}

void UIMoneyTreeController::toggleNotice() {
  if (!noticeBg_ || !clip_) return;
  expanded_ = !expanded_;
  if (showAll_) showAll_->setRotation(expanded_ ? -270 : -90);
  // The background is 5 taller than the clipping panel when expanded; collapsed, both go back to
  // fixed heights.
  noticeBg_->setContentSize({kNoticeW, expanded_ ? noticeHeight_ + 5 : 90});
  clip_->setContentSize({kNoticeW, expanded_ ? noticeHeight_ : kNoticeCollapsed});
}

// ---- the shake information and the time left ----

void UIMoneyTreeController::setSharkInfo() {
  // Redraws everything that depends on the counts from the activity object alone, so it is safe to
  // repeat and has to follow a change to that object. Without the object the screen keeps what it
  // shows.
  ActivityObjMoneytree* t = tree();
  if (!t) return;
  if (t->getIsFree() && freeLab_) {
    // Free from the opening, or again after the day change while the
    // screen stayed open over it.
    freeLab_->setVisible(true);
    freeLab_->setString(getLangTxt("本次免费"));
    showPrice(false);
  } else if (freeLab_) {
    // A non-null freeLab_ means the whole cost strip was built, so the labels below need no test
    // of their own. At 3 of 10 shakes the strip shows the price and "(3/10)"; at 10 of 10 it shows
    // the used-up message instead.
    const bool usedUp = t->getCurOpenNum() >= t->getMaxOpenNum();
    freeLab_->setVisible(usedUp);
    if (usedUp) freeLab_->setString(getLangTxt("今日次数已用完"));
    showPrice(!usedUp);
    costLab_->setString(std::to_string(t->getRockGold()));
    countLab_->setString("(" + std::to_string(t->getCurOpenNum()) + "/" + std::to_string(t->getMaxOpenNum()) + ")");
    if (add_ && usedUp && (Player ? Player->getVipLvl() : 0) < props::MoneyTreeVipProp::kHighestVipLvl)
      add_->setVisible(false);
  }
  if (totalLab_) totalLab_->setString(std::to_string(t->getAllOpenNum()));
  fill_ = t->getBoxOpenprogress();
  if (barFill_) barFill_->setScaleX(static_cast<float>(fill_));
  // The vector counts from 0, the model's boxes from 1.
  for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setBoxState(t->getBoxState(static_cast<int64_t>(i) + 1));
}

// The three parts are null when the layout has no cost strip, so each is tested.
void UIMoneyTreeController::showPrice(bool shown) {
  for (Node* n : {static_cast<Node*>(diamond_.get()), static_cast<Node*>(costLab_.get()),
                  static_cast<Node*>(countLab_.get())})
    if (n) n->setVisible(shown);
}

// Returns what the cost strip currently reads: the message if it is visible, otherwise price and
// count, or nothing when neither is shown.
std::string UIMoneyTreeController::costText() const {
  if (freeLab_ && freeLab_->isVisible()) return freeLab_->getString();
  if (!costLab_ || !costLab_->isVisible()) return "";
  return costLab_->getString() + " " + countLab_->getString();
}

bool UIMoneyTreeController::diamondShown() const { return diamond_ && diamond_->isVisible(); }
std::string UIMoneyTreeController::totalText() const { return totalLab_ ? totalLab_->getString() : ""; }
std::string UIMoneyTreeController::timeText() const { return timeLab_ ? timeLab_->getString() : ""; }

// The call stands before the delay in the sequence, so the time appears at once and not after a
// second. The repeating action lives on the time strip and holds the controller weakly.
void UIMoneyTreeController::showTime() {
  if (!timeBg_) return;
  std::weak_ptr<UIMoneyTreeController> self = weakSelf();
  auto tick = RepeatForever::create(Sequence::create(CallFunc::create([self] {
                                                       if (auto me = self.lock()) me->tick();
                                                     }),
                                                     DelayTime::create(1)));
  tick->setTag(kTreeTimeTag);
  timeBg_->runAction(std::move(tick));
}

// Runs once a second. When the time is up it posts the event and closes the screen; closing_ then
// stops further ticks from posting it again.
void UIMoneyTreeController::tick() {
  ActivityObjMoneytree* t = tree();
  if (!t || !TimeEventM || closing_) return;
  const std::optional<int64_t> end = t->getActEndTimeSeconds();
  if (!end) return;
  // The end stamp is converted before the subtraction, so that both sides are on the server's
  // clock.
  const int64_t left = TimeEventM->getServTZTimes(*end) - TimeEventM->getTimes();
  if (left <= 0) {
    if (ObjNotificationM) ObjNotificationM->postEvent(MTREE_TIME_OUT);
    onBackClick();
    return;
  }
  if (!timeLab_ || !timeTitle_) return;
  timeLab_->setString(getStringTime(left).value_or(""));
  // Centres title and time as one pair, measured anew because the time's width changes. With
  // widths 100 and 60 around a middle of 150, the title starts at 70 and the time at 170.
  const float w1 = timeTitle_->getContentSize().width, w2 = timeLab_->getContentSize().width;
  const Vec2 mid = treeMiddleOf(timeBg_);
  timeTitle_->setPosition(mid.x - (w1 + w2) / 2, mid.y);
  timeLab_->setPosition(mid.x - (w1 + w2) / 2 + w1, mid.y);
}

// ---- shaking ----

void UIMoneyTreeController::sharkCallback() {
  ActivityObjMoneytree* t = tree();
  if (!t) return;
  // The limit is tested before the gold, so a player with no shakes left gets the message and not
  // the offer to buy diamonds.
  if (t->getCurOpenNum() >= t->getMaxOpenNum()) {
    toast(getLangTxt("今日次数已用完"));
    return;
  }
  // A free shake skips the gold check, and gold equal to the price is enough. A missing Player
  // counts as 0 gold.
  if (!t->getIsFree() && (Player ? Player->getGold() : 0) < t->getRockGold()) {
    if (auto dlg = costNotEnough::create(costNotEnough::kDiamonds, uiCPtr())) addToLayer(dlg, costNotEnough::kZ);
    return;
  }
  doShark();
}

// The reply handler is registered before the request is sent, so the answer cannot arrive without
// a receiver.
void UIMoneyTreeController::doShark() {
  ActivityObjMoneytree* t = tree();
  if (!t || !NetworkM || !uiC()) return;
  std::weak_ptr<UIMoneyTreeController> self = weakSelf();
  NetworkM->registerMsg(
      MsgID::msgid_P_MTREE_ROCK_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& data) {
        if (auto me = self.lock()) me->onShakeAck(data);
      },
      uiC());
  NetworkM->sendMsg(MsgID::msgid_P_MTREE_ROCK_REQ,
                    nlohmann::json{{"ActID", t->getActivityID()}, {"Idx", t->getPropIdx()}}, true);
}

// Updates the model first and then redraws, since setSharkInfo reads the model. Each field is
// taken on its own: a missing or out-of-range one leaves the old value and does not stop the
// others.
void UIMoneyTreeController::onShakeAck(const nlohmann::json& reply) {
  ActivityObjMoneytree* t = tree();
  if (!t || !altar::altarReplySucceeded(reply, "money tree shake reply")) return;
  ServerFieldReader r("money tree shake reply");
  const nlohmann::json* info = r.object(reply, "ActInfo");
  const nlohmann::json* cond = info ? r.object(*info, "ActCond") : nullptr;
  if (cond) {
    if (auto n = r.whole(*cond, "CurOpenNum", 0, kTreeMaxCount); n.present()) t->setCurOpenNum(*n.value);
    if (auto n = r.whole(*cond, "AllOpenNum", 0, kTreeMaxCount); n.present()) t->setAllOpenNum(*n.value);
    if (auto n = r.whole(*cond, "LstOpenT", 0, kTreeMaxStamp); n.present()) t->setLstOpenT(*n.value);
  } else {
    r.fault("ActInfo.ActCond", "absent; the counts stay");
  }
  auto gold = r.whole(reply, "CurGold", 0, PlayerRecord::kMaxAmount);
  const nlohmann::json* enc = r.object(reply, "EncIf");
  r.logFaults();
  setSharkInfo();
  if (enc) showSharkReward(*enc);
  // Set after the reward's own total, so CurGold has the last word if that reward was gold too.
  if (gold.present() && Player) Player->setGold(*gold.value);
  if (Audio) Audio->playSound(kShakeSound, uiC());
}

// CurValue is stored as the player's new holding, while Param1 is just the amount the floating bar
// shows. A missing CurValue therefore changes no holding but still shows the gain, and without a
// readable kind nothing happens.
void UIMoneyTreeController::showSharkReward(const nlohmann::json& enc) {
  ServerFieldReader r("money tree shake reward");
  auto kind = r.whole(enc, "ID", 1, 1000);
  auto amount = r.whole(enc, "Param1", 0, kTreeMaxValue);
  auto goods = r.whole(enc, "Param2", 0, kTreeMaxValue);
  auto total = r.whole(enc, "CurValue", 0, PlayerRecord::kMaxAmount);
  r.logFaults();
  if (!kind.present()) return;
  const int k = static_cast<int>(*kind.value);
  const int64_t id = goods.present() ? *goods.value : 0;
  if (total.present()) {
    // Items are counted in the bag under their goods id; every other kind is handed to the Player.
    if (k == ERK_Item) {
      if (BagM && id > 0) BagM->setGoodsNumByID(static_cast<int>(id), *total.value, false);
    } else if (Player) {
      Player->setEncourage({{"ID", k}, {"Param2", id}, {"CurValue", *total.value}});
    }
  }
  const std::string name = rewardName(k, id);
  // The bar is a shared instance, not a child of this screen, so onExit has to hide it.
  auto bar = FloatInfoBar::getInstance();
  if (!bar) return;
  bar->setStayTime(0.5);
  bar->setScaleInfo({2, 2});
  // An empty name is passed as no name at all.
  bar->addBar2(GainRecord{k, id, name.empty() ? std::nullopt : std::optional<std::string>(name)},
               static_cast<double>(amount.present() ? *amount.value : 0));
  bar->play();
}

// Handles broadcasts of any player's shake: each readable one adds a notice line. An id of 0 never
// counts as the player's own.
void UIMoneyTreeController::onShakeNotice(const nlohmann::json& rec) {
  auto r = readShakeRecord(rec);
  if (!r) return;
  // The tree shakes for the player's own shakes only, when the broadcast arrives.
  if (scene_ && Player && r->playerId != 0 && r->playerId == Player->getID()) scene_->shark(r->xNum);
  setNoticeLab(rec);
}

// ---- boxes ----

void UIMoneyTreeController::previewBox(int box) {
  ActivityObjMoneytree* t = tree();
  if (!t) return;
  nlohmann::json list = t->getBoxReward(box);
  // The size is taken before the list is moved into the popup's data.
  const size_t n = list.size();
  if (auto popup = openPopup({{"EncInfo", std::move(list)}, {"EncNum", n}}, true))
    popup->setTitle(getLangTxt("宝箱预览"));
}

// The box number is sent counting from 1; the answer comes to onOpenBoxAck, registered when the
// screen opened.
void UIMoneyTreeController::sendOpenBox(int box) {
  ActivityObjMoneytree* t = tree();
  if (!t || !NetworkM) return;
  NetworkM->sendMsg(MsgID::msgid_P_MTREE_OBOX_REQ,
                    nlohmann::json{{"ActID", t->getActivityID()}, {"Idx", t->getPropIdx()}, {"BIdx", box}}, true);
}

// All fields are read and their faults logged before any is used. The popup, the box's state and
// the model's flags then depend on their own field alone, so a damaged reward list still lets the
// box show as opened.
void UIMoneyTreeController::onOpenBoxAck(const nlohmann::json& reply) {
  ActivityObjMoneytree* t = tree();
  if (!t || !altar::altarReplySucceeded(reply, "money tree box reply")) return;
  ServerFieldReader r("money tree box reply");
  auto box = r.whole(reply, "BIdx", 1, ActivityObjMoneytree::kBoxCount);
  const nlohmann::json* encLst = r.object(reply, "EncLst");
  const nlohmann::json* list = encLst ? r.list(*encLst, "EncInfo", kTreeMaxBoxRewards) : nullptr;
  const nlohmann::json* info = r.object(reply, "ActInfo");
  const nlohmann::json* cond = info ? r.object(*info, "ActCond") : nullptr;
  const nlohmann::json* flags = cond ? r.list(*cond, "IdxLst", ActivityObjMoneytree::kBoxCount * 4) : nullptr;
  r.logFaults();
  if (list) openPopup({{"EncInfo", *list}, {"EncNum", list->size()}}, false);
  // Changes the picture of this one box directly, without a full redraw. The flags stored below
  // keep the model in step for the next setSharkInfo.
  if (box.present() && *box.value <= static_cast<int64_t>(boxes_.size()))
    boxes_[static_cast<size_t>(*box.value - 1)]->setBoxState(ActivityObjMoneytree::kBoxOpened);
  if (flags) t->setIdxLst(*flags);
}

// Serves both the preview of a box and the rewards of an opened one, told apart by the preview
// flag. popup_ refers to the latest one.
std::shared_ptr<moneytreeRewardLst> UIMoneyTreeController::openPopup(const nlohmann::json& data, bool preview) {
  auto popup = moneytreeRewardLst::create({data, uiCPtr(), preview});
  popup->doInit();
  addToLayer(popup, kPopupZ);
  popup_ = popup;
  return popup;
}

// ---- the rest ----

void UIMoneyTreeController::toast(const std::string& text) { showToast(text, uiC()); }

void UIMoneyTreeController::showRule() {
  addToLayer(ruleInfo::create({screenRefOf(uiC()), kRuleType, nullptr}), kRuleZ);
}

// Does nothing without a layer; a node that nobody else holds is then freed when the caller
// returns.
void UIMoneyTreeController::addToLayer(const std::shared_ptr<Node>& node, int z) {
  auto uic = uiCPtr();
  auto layer = uic ? uic->getLayer() : nullptr;
  if (!layer || !node) return;
  layer->addChild(node, z);
}

// Registers the box reply for the whole visit, whereas the shake reply is registered by doShark.
// listening_ prevents a second event listener, which would add each notice twice.
void UIMoneyTreeController::registerReplies() {
  if (NetworkM && uiC()) {
    std::weak_ptr<UIMoneyTreeController> self = weakSelf();
    NetworkM->registerMsg(
        MsgID::msgid_P_MTREE_OBOX_ACK,
        [self](int32_t, uint32_t, int32_t, MsgData& data) {
          if (auto me = self.lock()) me->onOpenBoxAck(data);
        },
        uiC());
  }
  if (ObjNotificationM && !listening_) {
    listening_ = true;
    std::weak_ptr<UIMoneyTreeController> self = weakSelf();
    ObjNotificationM->addEventListener(
        MTREE_SHARK_NOTICE,
        [self](EventData* e) {
          auto me = self.lock();
          // The event's data is checked for its shape here; the record inside is checked by
          // readShakeRecord.
          if (!me || !e || !e->is_object() || !e->contains("MtreeRcd")) return;
          me->onShakeNotice((*e)["MtreeRcd"]);
        },
        ListenerKey(kListenerKey), uiWidget());
  }
}

void UIMoneyTreeController::onResume() {
  // The first resume only sets the flag; later ones redraw, since the counts may have changed
  // while the screen was covered.
  if (activated_) setSharkInfo();
  activated_ = true;
}

// Reached from the back button and from tick() when the time runs out. The flag lets just the
// first call close the screen.
void UIMoneyTreeController::onBackClick() {
  if (closing_) return;
  closing_ = true;
  auto* ui = uiC();
  if (!ui) return;
  ui->unscheduleUpdate();
  if (ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

// Takes back what entering set up. Stopping by tag leaves other actions on the time strip alone,
// and clearing listening_ lets a later entry register its listener again.
void UIMoneyTreeController::onExit() {
  FloatInfoBar::hideInstance();
  if (ActivityObjMoneytree* t = tree()) t->setPassTodayCallback(nullptr);
  if (timeBg_) timeBg_->stopAllActionsByTag(kTreeTimeTag);
  if (ObjNotificationM && listening_)
    ObjNotificationM->removeEventListener(MTREE_SHARK_NOTICE, ListenerKey(kListenerKey));
  listening_ = false;
}

}  // namespace orv::app::moneytree
