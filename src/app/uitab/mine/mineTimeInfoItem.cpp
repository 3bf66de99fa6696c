/*
 * Shows one countdown on the mine main page, either for an own mine or for the rob. Building it
 * picks the icon, colour and end time, then a one-second timer rewrites the label until the end is
 * reached. An own mine then switches to its ready look, while the rob's clock just halts at zero.
 * The page and the screen are held weakly, so a tap has to find both alive before it scrolls there
 * and, for an own mine, opens the award or asks for fresh details.
 */
#include "app/uitab/mine/mineTimeInfoItem.h"

#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRequests.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/minePage.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"

namespace orv::app::mineUi {
namespace {

constexpr const char* kTickKey = "mineTimeInfoItem.tick";
constexpr const char* kRefreshKey = "mineTimeInfoItem.refresh";
constexpr const char* kFightDir = "res/common/animations/union/";
constexpr const char* kFightArm = "unionfight";
constexpr double kRefreshDelay = 0.5;

int64_t nowLocal() { return TimeEventM ? TimeEventM->getTimes() : 0; }
// End times are kept as server seconds, so they pass through here before being compared with
// nowLocal(). Without TimeEventM the seconds come back unchanged.
int64_t toLocal(int64_t serverSecs) { return TimeEventM ? TimeEventM->getServTZTimes(serverSecs) : serverSecs; }

// Hours are not wrapped into days: 3725 gives "01:02:05" and 360000 gives "100:00:00". Callers
// pass zero or more.
std::string hms(int64_t secs) {
  return strfmt("%02lld:%02lld:%02lld", static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                static_cast<long long>(secs % 60));
}

std::string statusIcon(int mineType) {
  return "res/uitab/uiMine/textures/status_" + std::to_string(mineType) + "_0.png";
}

}  // namespace

// The three fields are set before build(), which reads the flag and the page to choose the icon
// and the end time.
std::shared_ptr<mineTimeInfoItem> mineTimeInfoItem::create(bool plunderFlag, std::weak_ptr<minePage> page,
                                                           std::weak_ptr<UIControl> uiC) {
  auto item = engine::make<mineTimeInfoItem>();
  item->plunderFlag_ = plunderFlag;
  item->page_ = std::move(page);
  item->uiC_ = std::move(uiC);
  item->build();
  return item;
}

void mineTimeInfoItem::build() {
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0, 0.5f});
  setTouchEnabled(true);
  setSwallowTouches(true);
  addTouchEventListener(
      TouchEventListener(guarded(alive_, [this](engine::ui::Widget&, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) onTap();
      })));
  auto p = page_.lock();
  // With the page already gone the type keeps its default of 1, which still names a status icon.
  if (p) mineType_ = p->getMineType();

  bg_ = engine::ui::ImageView::create(kBg);
  bg_->setScale9Enabled(true);
  bg_->setContentSize({kWidth, kHeight});
  bg_->setAnchorPoint({0, 0});
  addChild(bg_, -1);

  icon_ = engine::ui::ImageView::create(statusIcon(mineType_));
  icon_->setScale(0.7f);
  icon_->setAnchorPoint({0.5f, 0.5f});
  icon_->setPosition({24, kHeight / 2});
  addChild(icon_);

  tick_ = engine::ui::ImageView::create(kTick);
  tick_->setScale(0.5f);
  tick_->setAnchorPoint({0.5f, 0.5f});
  tick_->setPosition({kWidth - 18, kHeight / 2});
  tick_->setVisible(false);
  addChild(tick_, 2);

  auto label = BaseLabel::create();
  label->setFontSize(kFontSize);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition({48, kHeight / 2});
  label->setUnderline();
  addChild(label, 1);
  label_ = label;

  if (plunderFlag_) {
    // A waiting reward needs no countdown, so build() leaves here with endTime_ empty and no timer
    // running.
    if (mineM && mineM->getPlunderAwardFlag()) {
      showReady();
      return;
    }
    // The rob's window: from its search for RobKeepTime seconds.
    icon_->setVisible(false);
    fight_ = MyArm::newArm(kFightArm, kFightDir);
    fight_->setPosition(icon_->getPosition());
    addChild(fight_);
    fight_->play(kFightArm, 1);  // a positive count plays on until stopped
    const int64_t start = mineM ? mineM->getStartBtT() : 0;
    endTime_ = satAdd(start, static_cast<int64_t>(props::minebaseprop().getProp().RobKeepTime));
    setColor(kRobRed);
  } else {
    endTime_ = p ? p->endTime() : std::nullopt;
    if (!endTime_) {
      logError("mineTimeInfoItem: the mine of this item has no end; its time is not shown");
      setString("");
      return;
    }
    setColor(kGreen);
  }
  // The first tick fills the label at once. The timer is started only if time is left, and the
  // seconds are tested as well as ready_ because an expired rob never becomes ready.
  tick();
  if (!ready_ && secondsLeft() > 0) schedule(guarded(alive_, [this](float) { tick(); }), 1.0, kTickKey);
}

// Never negative, and 0 when there is no end. With a local end of 1300 and a clock at 1240 it
// gives 60; at 1310 it gives 0.
int64_t mineTimeInfoItem::secondsLeft() const {
  if (!endTime_) return 0;
  return std::max<int64_t>(0, satSub(toLocal(*endTime_), nowLocal()));
}

void mineTimeInfoItem::tick() {
  const int64_t left = secondsLeft();
  if (left <= 0) {
    unschedule(kTickKey);
    // The rob's clock stops on its last figure; a mine's becomes ready.
    if (plunderFlag_) setString(hms(0));
    else showReady();
    return;
  }
  setString(hms(left));
}

void mineTimeInfoItem::showReady() {
  unschedule(kTickKey);
  ready_ = true;
  setString(getLangTxt("可收矿"));
  setColor(kYellow);
  tick_->setVisible(true);
  bg_->loadTexture(kReadyBg);
}

void mineTimeInfoItem::setString(const std::string& text) {
  label_->setString(text);
  label_->_redraw();
}

void mineTimeInfoItem::setColor(engine::Color3B colour) {
  label_->setColor(colour);
  label_->_redraw();
}

std::string mineTimeInfoItem::text() const { return label_.get()->getString(); }
engine::Color3B mineTimeInfoItem::textColor() const { return label_.get()->getColor(); }
// Null once the page is gone. The pointer does not keep the page alive, so use it at once and
// don't store it.
minePage* mineTimeInfoItem::page() const { return page_.lock().get(); }

void mineTimeInfoItem::onTap() {
  auto screen = mineScreenOf(uiC_);
  auto p = page_.lock();
  if (!screen || !p) return;
  // Pages are matched by identity and the index is looked up on each tap, so pages added or
  // removed since the item was built don't send the tap to the wrong one.
  for (std::size_t i = 0; i < screen->pageCount(); ++i) {
    if (screen->pageAt(i) != p.get()) continue;
    if (auto* view = screen->pageView()) view->scrollToPage(i);
    break;
  }
  if (plunderFlag_) return;
  const std::optional<int64_t> own = p->getOwnIdx();
  if (!own) return;
  // A finished mine opens its chest directly; one still running falls through to the delayed
  // request below.
  if (p->getIsFinish()) {
    p->showAward({{"type", mineType_}, {"income", 0}, {"Idx", *own}});
    return;
  }
  // Asked once the page has scrolled into view.
  const int64_t idx = *own;
  scheduleOnce(guarded(alive_, [idx](float) { mineReq::sendGetMineInfo(idx); }), kRefreshDelay, kRefreshKey);
}

}  // namespace orv::app::mineUi
