/*
 * Draws one dot of the mine screen's bar and carries out its tap. The tap scrolls to the dot's
 * page, moves the selection here and, for an own mine, either shows the finished mine's chest or
 * schedules the details request. Screen and page are held weakly and looked up at each tap, so
 * setItemInfo has to run first and a tap after either has gone does nothing.
 */
#include "app/uitab/mine/mineInfo/mineStatusItem.h"

#include <utility>

#include "app/UIControl.h"
#include "app/models/mine/MineRequests.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/minePage.h"
#include "base/Log.h"
#include "engine/ui/PageView.h"

namespace orv::app::mineUi {

using namespace engine;

mineStatusItem::mineStatusItem(int kind) : kind_(kind) {}

std::shared_ptr<mineStatusItem> mineStatusItem::create(int kind) {
  auto dot = make<mineStatusItem>(kind);
  // build is kept out of the constructor because it calls shared_from_this, which needs the shared
  // pointer to exist already.
  dot->build();
  return dot;
}

std::string mineStatusItem::normalPicture(int kind) {
  return "res/uitab/uiMine/textures/status_" + std::to_string(kind) + "_1.png";
}

std::string mineStatusItem::selectedPicture(int kind) {
  return "res/uitab/uiMine/textures/status_" + std::to_string(kind) + "_0.png";
}

void mineStatusItem::build() {
  if (kind_ < kMainPage || kind_ > 4)
    logError("mine dot: kind %d is not a page kind; it shows as the main page", kind_);
  picture_ = normalPicture(kind_);
  loadTextureNormal(picture_);
  setScale(kScale);
  setTouchEnabled(true);
  tick_ = ui::ImageView::create(kTick);
  tick_->setScale(kTickScale);
  const Size size = getContentSize();
  // Placed by fractions of the dot's own size: on a 40 by 40 picture the tick stands at 32, 8.
  tick_->setPosition(size.width * 0.8f, size.height * 0.2f);
  tick_->setVisible(false);
  addChild(tick_, 1);
  // The dot stores this listener itself, so a shared pointer in it would keep the dot alive for
  // good.
  std::weak_ptr<mineStatusItem> weak = std::static_pointer_cast<mineStatusItem>(shared_from_this());
  addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    if (auto me = weak.lock(); me && t == ui::TouchEventType::Ended) me->onTap();
  });
}

void mineStatusItem::setItemInfo(std::weak_ptr<UIControl> uiC, minePage* page) {
  uiC_ = std::move(uiC);
  page_.reset();
  // weak_from_this gives an empty reference for a page no shared pointer owns, where
  // shared_from_this would throw.
  if (page) page_ = std::static_pointer_cast<minePage>(page->weak_from_this().lock());
}

void mineStatusItem::setImage(bool selected) {
  selected_ = selected;
  // The dot of the page on show has no page to turn to: only an own mine's
  // dot still asks for that mine's news there.
  setTouchEnabled(!selected || kind_ == minePage::kGoldMine || kind_ == minePage::kReputationMine);
  // The touch state is set before this return, so a selected rob dot stops taking taps as well.
  if (kind_ > 2) return;  // the rob page's dot keeps its picture
  picture_ = selected ? selectedPicture(kind_) : normalPicture(kind_);
  loadTextureNormal(picture_);
}

void mineStatusItem::setFinish(bool finished) {
  if (tick_) tick_->setVisible(finished);
}

bool mineStatusItem::finishShown() const { return tick_ && tick_->isVisible(); }

void mineStatusItem::onTap() {
  auto screen = mineScreenOf(uiC_);
  auto page = page_.lock();
  ui::PageView* view = screen ? screen->pageView() : nullptr;
  if (!screen || !page || !view) return;
  const auto& pages = view->getPages();
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (pages[i].get() == page.get()) view->scrollToPage(i);
  // This dot is cleared along with the others, so its own setImage(true) has to come after the
  // loop.
  for (const auto& dot : screen->statusItems())
    if (dot) dot->setImage(false);
  setImage(true);
  if (kind_ != minePage::kGoldMine && kind_ != minePage::kReputationMine) return;
  const std::optional<int64_t> own = page->getOwnIdx();
  if (!own) return;  // the placeholder of a mine being opened
  if (page->getIsFinish()) {
    page->showAward(nlohmann::json{{"type", page->getMineType()}, {"income", 0}, {"Idx", *own}});
    return;
  }
  scheduleOnce(guarded(life_, [this](float) { sendDetails(); }), kRequestDelay, kRequestKey);
}

void mineStatusItem::sendDetails() {
  // The page may have gone, or ended, within the delay.
  auto page = page_.lock();
  if (!page || page->getIsFinish()) return;
  // The index is read again here, not carried over from the tap, so the request names the mine the
  // page holds now.
  if (const std::optional<int64_t> own = page->getOwnIdx()) mineReq::sendGetMineInfo(*own);
}

}  // namespace orv::app::mineUi
