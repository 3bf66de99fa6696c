/*
 * Shows the month's sign-in calendar and turns taps into requests to signM. create runs build,
 * which lays out the title, grid and bottom bar, subscribes to the day-change event and calls
 * refresh. refresh updates the model, rebuilds the cell widgets only when the month has changed,
 * and lets redraw derive every cell's state from the model again. Signing, repairing and topping
 * up all go through signM->signIn with a callback that refreshes, so a tap never edits the view's
 * state itself. cells_ and cellWidgets_ run in step, with day n at index n - 1. Once onExit has
 * run, refreshes and actions do nothing.
 */
#include "app/uitab/signIn/uiSignInController.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/LangFill.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/sign/SignM.h"
#include "app/props/signgoodsprop.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kCellW = 78, kCellH = 80, kCellGap = 6, kTitleH = 40, kGridGap = 4, kBarH = 64;
// "Sign in" and "Signed" stand in the band between the reward's count (on the
// picture's lower edge) and the VIP badge along the cell's top: at the top
// they were drawn over the badge, at the middle over the count.
constexpr float kStateWordY = 48;
// The stamp fills the band between the reward's count (on the picture's lower
// edge) and the cell's top.
constexpr float kStampSide = 40, kStampTopGap = 4;
// The grid is laid out for the longest month, so its size and scale stay the same when a shorter
// month is shown.
constexpr int kMaxCells = 31;

// "02" gives 2. Text that does not start with a number leaves v at 0, which daysInMonth then
// treats as an unknown month.
int asNumber(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Gregorian rule: February has 29 days in 2024 and 2000 but 28 in 1900. A month outside 1 to 12
// counts as 31 days, which also keeps the table index in range.
int daysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return kMaxCells;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::shared_ptr<ui::Text> signInLabel(const std::string& text, float size, Color3B color = {255, 255, 255}) {
  LabelParams lp;
  lp.text = text;
  lp.size = size;
  lp.color = color;
  return MyLabel::newOutline(lp);
}

// Starts at 1 and counts up, giving each view a listener key of its own, so two views alive at
// once do not share one.
uint64_t nextViewId() {
  static uint64_t id = 0;
  return ++id;
}

}  // namespace

std::shared_ptr<uiSignInController> uiSignInController::create(const ui::WidgetPtr& host, const UIControlPtr& wrapper,
                                                               const ui::WidgetPtr& bottom) {
  // A shared pointer has to own the view before build runs, because build hands weak references to
  // itself to its buttons and its listener. The result is never null: without a host the view
  // comes back unbuilt, and its refresh returns at once.
  std::shared_ptr<uiSignInController> view(new uiSignInController());
  view->build(host, wrapper, bottom);
  return view;
}

// Removes the view's widgets if nobody called onExit before; exited_ makes a second run harmless.
uiSignInController::~uiSignInController() { onExit(); }

void uiSignInController::build(const ui::WidgetPtr& host, const UIControlPtr& wrapper, const ui::WidgetPtr& bottom) {
  host_ = host;
  wrapper_ = wrapper;
  bottom_ = bottom;
  if (!host) {
    logError("uiSignInController: no host group; the sign-in view is not built");
    return;
  }
  const Size size = host->getContentSize();
  root_ = ui::Layout::create();
  root_->setContentSize(size);
  root_->setName("SignInView");
  host->addChild(root_, 1);

  title_ = signInLabel("", 26, Color3B{250, 222, 150});
  title_->setPosition(size.width / 2, size.height - kTitleH / 2);
  root_->addChild(title_, 2);

  // The grid lies under the month's title and inside the host: a wide host
  // takes more columns, so fewer rows; a host still too small for the whole
  // month gets the grid shrunk, never laid over the title or past the host.
  columns_ = std::clamp(static_cast<int>((size.width + kCellGap) / (kCellW + kCellGap)), kColumns, kMaxCells);
  // Rounds up: with 7 columns, (31 + 6) / 7 = 5 rows. The grid is then 7 * 78 + 6 * 6 = 582 wide
  // and 5 * 80 + 4 * 6 = 424 high.
  const int rows = (kMaxCells + columns_ - 1) / columns_;
  const float gridW = columns_ * kCellW + (columns_ - 1) * kCellGap;
  const float gridH = rows * kCellH + (rows - 1) * kCellGap;
  // A host lower than the title would give a negative room and so a negative scale; the floor of 1
  // prevents that. A host 400 high leaves 356, so a grid of 424 shrinks to about 0.84.
  const float roomH = std::max(1.f, size.height - kTitleH - kGridGap);
  const float scale = std::min({1.f, size.width / gridW, roomH / gridH});
  grid_ = ui::Layout::create();
  grid_->setName("SignInGrid");
  grid_->setContentSize({gridW, gridH});
  // Anchored at its top left corner, the grid keeps its top edge under the title whatever the
  // scale.
  grid_->setAnchorPoint({0, 1});
  grid_->setScale(scale);
  // Centres the grid by its scaled width, not by its content size.
  grid_->setPosition(std::max(0.f, (size.width - gridW * scale) / 2), size.height - kTitleH - kGridGap);
  root_->addChild(grid_, 1);

  // The bottom bar: the panel's when it gives one, else a strip of the view's own.
  bar_ = ui::Layout::create();
  bar_->setName("SignInBar");
  bar_->setContentSize({size.width, kBarH});
  // Inside the panel's own widget the bar takes that widget's width and at least 64 of height. It
  // is then no child of root_, which is why onExit removes it separately.
  if (bottom) {
    bar_->setContentSize({bottom->getContentSize().width, std::max(kBarH, bottom->getContentSize().height)});
    bottom->addChild(bar_, 5);
  } else {
    root_->addChild(bar_, 3);
  }
  // Read only now that the bar has its final size, since everything on it is placed by fractions.
  // With a width of 600 the two buttons are centred at 384 and 522; being 120 wide, they leave 18
  // between them.
  const Size bar = bar_->getContentSize();
  signedLabel_ = signInLabel("", 22);
  signedLabel_->setAnchorPoint({0, 0.5f});
  signedLabel_->setPosition(16, bar.height * 0.68f);
  bar_->addChild(signedLabel_);

  // Weak, because the view owns these buttons: a strong capture would keep the view alive through
  // its own children.
  auto self = weakSelf();
  repairBtn_ = ui::Button::create(kit::kBtn1, "res/common/texture/button/btn_2.png");
  repairBtn_->setScale9Enabled(true);
  repairBtn_->setContentSize({120, 46});
  repairBtn_->setAnchorPoint({0.5f, 0.5f});
  repairBtn_->setTitleText(getLangTxt("补签"));
  repairBtn_->setTitleFontSize(22);
  repairBtn_->setPosition(bar.width * 0.64f, bar.height / 2);
  repairBtn_->addClickEventListener([self](ui::Widget&) {
    if (auto me = self.lock()) me->repair();
  });
  bar_->addChild(repairBtn_);
  repairLabel_ = signInLabel("", 17, Color3B{200, 230, 255});
  repairLabel_->setAnchorPoint({0, 0.5f});
  repairLabel_->setPosition(16, bar.height * 0.26f);
  bar_->addChild(repairLabel_);

  topUpBtn_ = ui::Button::create(kit::kBtn1, "res/common/texture/button/btn_2.png");
  topUpBtn_->setScale9Enabled(true);
  topUpBtn_->setContentSize({120, 46});
  topUpBtn_->setAnchorPoint({0.5f, 0.5f});
  topUpBtn_->setTitleText(getLangTxt("补领"));
  topUpBtn_->setTitleFontSize(22);
  topUpBtn_->setPosition(bar.width * 0.87f, bar.height / 2);
  topUpBtn_->addClickEventListener([self](ui::Widget&) {
    if (auto me = self.lock()) me->topUp();
  });
  bar_->addChild(topUpBtn_);

  // The day's share: no share service runs, so its row never shows.
  shareRow_ = ui::Layout::create();
  shareRow_->setName("SignInShare");
  shareRow_->setVisible(false);
  root_->addChild(shareRow_);

  // Comes last because refresh writes into the grid, the labels and the buttons made above.
  listen();
  refresh();
}

void uiSignInController::listen() {
  if (!ObjNotificationM || !root_) return;
  auto self = weakSelf();
  const std::string key = std::string(kListenerKey) + std::to_string(nextViewId());
  ObjNotificationM->addEventListener(
      kPassTodayEvent,
      [self](EventData*) {
        // The event may arrive when the view is already gone; the failed lock then makes it a
        // no-op.
        if (auto me = self.lock()) me->refresh();
      },
      ListenerKey(key), root_.get());
  listening_ = true;
}

// exited_ is set first and stays set. root_ is not reset, so this flag is what stops a late reply
// or event from refreshing a view that has left the scene.
void uiSignInController::onExit() {
  if (exited_) return;
  exited_ = true;
  // The subscription ends with the view's root leaving the scene.
  if (root_) root_->removeFromParent();
  if (bar_) bar_->removeFromParent();
  cellWidgets_.clear();
  listening_ = false;
}

void uiSignInController::refresh() {
  if (exited_ || !root_) return;
  // Both model calls come before any sign-in value is read, so redraw works with what they leave
  // behind.
  if (signM) {
    signM->passMonth();
    signM->canRepair();
  }
  const std::string month = TimeEventM ? TimeEventM->getMonthTime() : std::string("01");
  // A new day within the same month keeps the widgets and only redraws their contents.
  if (month != builtMonth_) buildCells();
  redraw();
}

void uiSignInController::buildCells() {
  // Stored even when the month turns out to have no rewards, so the error below is logged once for
  // that month and not on every refresh.
  builtMonth_ = TimeEventM ? TimeEventM->getMonthTime() : std::string("01");
  for (auto& c : cellWidgets_) c->removeFromParent();
  cellWidgets_.clear();
  const int days =
      TimeEventM ? daysInMonth(asNumber(TimeEventM->getYearTime()), asNumber(builtMonth_)) : kMaxCells;
  const props::SignGoodsRow* row = props::signgoodsprop().getProp(builtMonth_);
  if (title_) title_->setString(row ? row->Title.pick() : getLangTxt("每日签到"));
  if (!row) logError("uiSignInController: no sign-in rewards for month %s", builtMonth_.c_str());
  const float gridH = grid_ ? grid_->getContentSize().height : 0;
  auto self = weakSelf();
  // Without a reward row no cell is made, and the first day without an entry ends the loop. The
  // cells therefore always cover days 1 to some n without a hole.
  for (int n = 1; row && n <= days; ++n) {
    const props::SignGoodsEntry* e = props::signgoodsprop().entry(builtMonth_, n);
    if (!e) break;
    auto cell = ui::Layout::create();
    cell->setName("SignCell_" + std::to_string(n));
    cell->setContentSize({kCellW, kCellH});
    cell->setBackGroundImage(kCellBack);
    cell->setBackGroundImageScale9Enabled(true);
    const int col = (n - 1) % columns_, line = (n - 1) / columns_;
    cell->setPosition(col * (kCellW + kCellGap), gridH - (line + 1) * kCellH - line * kCellGap);
    cell->setTouchEnabled(true);
    // Only the day number is captured; the day's state is looked up at the moment of the tap, so
    // this listener stays right after any redraw.
    cell->addClickEventListener([self, n](ui::Widget&) {
      if (auto me = self.lock()) me->tapCell(n);
    });
    grid_->addChild(cell);
    cellWidgets_.push_back(cell);
  }
}

// Without a model the sign count is 0, nothing is stamped or claimable and multiples are 1, so the
// cells still show the plain rewards.
void uiSignInController::redraw() {
  cells_.clear();
  const SignModel* model = signM.tryGet();
  const int signNum = model ? model->getSignNum() : 0;
  const bool today = model && model->signedToday();
  const int vip = Player ? static_cast<int>(Player->getVipLvl()) : 0;
  const int multiple = model ? model->getVipDoubleNum() : 1;
  // The fallback vector makes this expression a temporary; binding it to a const reference keeps
  // it alive to the end of the method.
  const auto& list = model && model->getData() ? model->getData()->SignLst : std::vector<std::optional<int>>{};
  for (size_t i = 0; i < cellWidgets_.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    const props::SignGoodsEntry* e = props::signgoodsprop().entry(builtMonth_, n);
    if (!e) break;
    Cell c;
    c.n = n;
    // Cells count sign-ins, not calendar dates: after 5 sign-ins days 1 to 5 are stamped, and day
    // 6 is claimable unless today's sign-in is done.
    c.stamped = n <= signNum;
    c.claimable = model && model->getData() && n == signNum + 1 && !today;
    c.vipLvl = e->VipLvl;
    // The bonus needs the player's level to reach the entry's: an entry at level 2 with Param1 100
    // and a multiple of 2 shows 200 at VIP 3 but 100 at VIP 1.
    c.multiple = e->VipLvl > 0 && vip >= e->VipLvl ? multiple : 1;
    // The VIP level the day was stamped at; a day without one is never topped up.
    const int at = i < list.size() ? list[i].value_or(INT_MAX) : INT_MAX;
    // True when the bonus was out of reach at stamping but is within reach now. Stamped at VIP 1
    // with a bonus at 2, a player now at 3 qualifies; stamped at VIP 2 they do not, since the
    // bonus was reached then.
    c.topUp = c.stamped && at < vip && at < e->VipLvl && e->VipLvl <= vip;
    // Widened before multiplying, so a large reward does not overflow int.
    c.count = static_cast<int64_t>(e->Param1) * c.multiple;
    cells_.push_back(c);

    auto& cell = *cellWidgets_[i];
    // Empties the cell but keeps the widget with its position and click listener. The z orders
    // below then stack glow, icon, stamp, day, badge and state word, from bottom to top.
    cell.removeAllChildren();
    EncRecord rec{e->ID, c.count, e->Param2, std::nullopt};
    auto icon = EncImg::create(rec, true, nullptr, true);
    icon->setScale(0.62f);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(kCellW / 2, kCellH / 2 + 4);
    cell.addChild(icon, 1);
    auto day = signInLabel(getLangTxtFilled("第%d天", std::to_string(n)), 14);
    day->setPosition(kCellW / 2, 8);
    cell.addChild(day, 3);
    if (c.vipLvl > 0) {
      const std::string vip = getLangTxtFilled("VIP%d", std::to_string(c.vipLvl));
      // The badge shows on each day that has a VIP bonus: gold with the multiple when the player
      // gets more than the plain reward, grey otherwise.
      auto badge = signInLabel(c.multiple > 1 ? vip + " x" + std::to_string(c.multiple) : vip, 13,
                               c.multiple > 1 ? Color3B{255, 214, 90} : Color3B{190, 190, 190});
      badge->setAnchorPoint({0, 1});
      badge->setPosition(2, kCellH - 2);
      badge->setName("VipBadge");
      cell.addChild(badge, 4);
    }
    if (c.stamped) {
      // The stamp marks the reward's picture, not the words around it: drawn
      // under them and kept above the count, it hides neither the day it
      // marks nor what the day gave.
      auto stamp = ui::ImageView::create(kStamp);
      stamp->setName("Stamp");
      stamp->setAnchorPoint({0.5f, 0.5f});
      // Scales any picture to a height of 40; the floor of 1 avoids dividing by zero when the
      // picture has no size. The stamp's centre lands at 80 - 4 - 20 = 56, so it covers 36 to 76.
      stamp->setScale(kStampSide / std::max(1.f, stamp->getContentSize().height));
      stamp->setPosition(kCellW / 2, kCellH - kStampTopGap - kStampSide / 2);
      cell.addChild(stamp, 2);
      auto done = signInLabel(getLangTxt("已签"), 18, Color3B{255, 120, 90});
      done->setPosition(kCellW / 2, kStateWordY);
      cell.addChild(done, 6);
    }
    // A claimable day is the one after the last stamped day, so it never carries a stamp as well
    // and the two state words can share one spot.
    if (c.claimable) {
      auto glow = ui::ImageView::create(kGlow);
      glow->setName("Glow");
      glow->setAnchorPoint({0.5f, 0.5f});
      glow->setPosition(kCellW / 2, kCellH / 2);
      cell.addChild(glow, 0);
      auto tap = signInLabel(getLangTxt("签到"), 16, Color3B{120, 255, 140});
      tap->setPosition(kCellW / 2, kStateWordY);
      cell.addChild(tap, 6);
    }
  }
  const int can = model ? model->getCanNum() : 0;
  if (signedLabel_) signedLabel_->setString(getLangTxtFilled("本月已签到%d天", std::to_string(signNum)));
  // With all cells stamped there is no day left to repair, so the button hides even if repairs
  // remain.
  if (repairBtn_) repairBtn_->setVisible(can > 0 && signNum < static_cast<int>(cellWidgets_.size()));
  if (repairLabel_) {
    repairLabel_->setVisible(repairShown());
    std::string text = getLangTxtFilled("%d钻石", std::to_string(model ? model->getRepairMoney() : 0));
    text += "  " + getLangTxtFilled("可补签%d次", std::to_string(can));
    repairLabel_->setString(text);
  }
  if (topUpBtn_) topUpBtn_->setVisible(model && model->checkVipMore());
}

// Returns false when no request was tried, else what signIn reports. The wrapper is held weakly,
// so signIn gets null for it once it is gone.
bool uiSignInController::sign() {
  if (exited_ || !signM) return false;
  if (signM->signedToday()) return false;
  auto self = weakSelf();
  return signM->signIn(SignModel::kSignToday, signM->getWillSign(), wrapper_.lock().get(), [self] {
    if (auto me = self.lock()) me->refresh();
  });
}

bool uiSignInController::tapCell(int n) {
  // Checked against cells_, which the last redraw filled, so a day without a computed state is
  // refused.
  if (exited_ || n < 1 || n > static_cast<int>(cells_.size())) return false;
  const Cell& c = cells_[n - 1];
  if (c.claimable) return sign();
  // A day that cannot be signed now says why, so the tap is not lost on the
  // player: signed already, today's sign-in done, or how far off it is.
  std::string why;
  if (c.stamped) {
    // After 5 sign-ins including today's, day 3 says it is already claimed, day 6 says to come
    // back tomorrow and day 8 says that 8 sign-ins are needed.
    why = getLangTxt("这天已签到，奖励已领取");
  } else if (signM && signM->signedToday() && n == signM->getSignNum() + 1) {
    why = getLangTxt("今日已签到，明天再来");
  } else {
    why = getLangTxtFilled("累计签到%d天可领取", std::to_string(n));
  }
  showToast(why, wrapper_.lock().get());
  return false;
}

// Asks for the same next day as sign does, but as a repair. It does not depend on today's sign-in,
// only on repairs being left.
bool uiSignInController::repair() {
  if (exited_ || !signM || signM->getCanNum() <= 0) return false;
  auto self = weakSelf();
  return signM->signIn(SignModel::kSignRepair, signM->getWillSign(), wrapper_.lock().get(), [self] {
    if (auto me = self.lock()) me->refresh();
  });
}

bool uiSignInController::topUp() {
  if (exited_ || !signM) return false;
  // One press sends one day, the one the model names first; with none to top up no request goes
  // out.
  const auto which = signM->firstTopUp();
  if (!which) return false;
  auto self = weakSelf();
  return signM->signIn(SignModel::kSignTopUp, *which, wrapper_.lock().get(), [self] {
    if (auto me = self.lock()) me->refresh();
  });
}

ui::Widget* uiSignInController::cellWidget(int n) const {
  // Days count from 1, so 0 and numbers past the built cells give null.
  return n >= 1 && n <= static_cast<int>(cellWidgets_.size()) ? cellWidgets_[n - 1].get() : nullptr;
}

}  // namespace orv::app
