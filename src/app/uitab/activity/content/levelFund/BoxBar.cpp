/*
 * Draws a progress bar with one box per threshold and opens a dialog when a box is tapped.
 * setData() replaces the entries, rebuilds boxes and numbers and sets the full mark that box
 * positions and setProcess() share. entries_ and boxes_ run in parallel, so a box's place in one
 * is the index into the other. A confirmed dialog looks its entry up again by that index and
 * passes it to the claim callback. The bar holds its screen and dialog weakly and keeps neither
 * alive.
 */
#include "app/uitab/activity/content/levelFund/BoxBar.h"

#include <algorithm>
#include <utility>

#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/content/levelFund/BoxOpenDialog.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::activityUi::fund {

using namespace engine;

// Gives the reason a box cannot be claimed. A claimable box has none, and openBox() does not ask
// for it; statuses not named here fall to the text about too few participants.
std::string BoxBar::stateText(int status) {
  switch (status) {
    case kActRowClaimable: return "";
    case kActRowClaimed: return getLangTxt("已经领取");
    case kActRowLocked:
    case kActRowDayPassed: return getLangTxt("您尚未购买基金，无法参与活动");
    default: return getLangTxt("尚未达到活动人数，请耐心等待");
  }
}

BoxBar::BoxBar(std::weak_ptr<UIControl> screen, ClaimFn claim) : screen_(std::move(screen)), claim_(std::move(claim)) {
  setContentSize({kW, kH});
  barBg_ = ui::ImageView::create(kBarBg);
  barBg_->setScale9Enabled(true);
  barBg_->ignoreContentAdaptWithSize(false);
  barBg_->setContentSize({kW, kBarH});
  barBg_->setAnchorPoint({0, 0.5f});
  barBg_->setPosition({0, kBarY});
  addChild(barBg_);
  bar_ = ui::LoadingBar::create(kBarFill, 0);
  bar_->setDirection(ui::LoadingBar::Direction::Left);
  bar_->setScale9Enabled(true);
  bar_->ignoreContentAdaptWithSize(false);
  bar_->setContentSize({kW, kBarH});
  bar_->setAnchorPoint({0, 0.5f});
  bar_->setPosition({0, kBarY});
  addChild(bar_);
}

std::shared_ptr<BoxBar> BoxBar::create(std::weak_ptr<UIControl> screen, ClaimFn claim) {
  return make<BoxBar>(std::move(screen), std::move(claim));
}

void BoxBar::setData(std::vector<BoxEntry> entries) {
  // The bar's children are held by the node tree as well, so clearing the vectors alone would
  // leave the old boxes and numbers on screen.
  for (auto& b : boxes_) b->removeFromParent();
  for (auto& l : numLabels_) l->removeFromParent();
  boxes_.clear();
  numLabels_.clear();
  entries_ = std::move(entries);
  fullMark_ = 0;
  // The largest threshold is the full mark, so entries need not be sorted. Starting from 0 keeps
  // it from going negative.
  for (const auto& e : entries_) fullMark_ = std::max(fullMark_, e.num);
  // The tap callback is stored in a box the bar itself owns; a strong pointer here would form a
  // cycle and keep both alive. shared_from_this() also needs the bar to be owned by a shared_ptr
  // already, so this cannot run in the constructor.
  std::weak_ptr<Node> self = shared_from_this();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const BoxEntry& e = entries_[i];
    auto box = taskLiveBox::create([self](taskLiveBox& tapped) {
      if (auto bar = std::static_pointer_cast<BoxBar>(self.lock())) bar->openBox(tapped);
    });
    box->setBoxID(e.boxType);
    box->pos = static_cast<float>(e.num);
    // Thresholds of 0 only (no full mark) all stand at the right end.
    const float x =
        fullMark_ > 0
            ? static_cast<float>(static_cast<double>(std::max<int64_t>(e.num, 0)) / static_cast<double>(fullMark_) * kW)
            : kW;
    box->setAnchorPoint({0.5f, 0.5f});
    box->setScale(kBoxScale);
    // Boxes stand in proportion to the full mark: with thresholds 10, 50 and 100, the box for 50
    // is at half of kW. Negative thresholds count as 0.
    box->setPosition({x, kBarY});
    addChild(box, 2);
    auto num = MyLabel::newOutline(std::to_string(e.num), kNumFont, Color3B::white());
    num->setPosition({x, kNumY});
    addChild(num, 3);
    boxes_.push_back(std::move(box));
    numLabels_.push_back(std::move(num));
  }
  refresh();
}

void BoxBar::refresh() {
  for (std::size_t i = 0; i < entries_.size() && i < boxes_.size(); ++i) {
    const int status = entries_[i].status;
    boxes_[i]->showBox(status == kActRowClaimed ? taskLiveBox::kOpened : taskLiveBox::kClosed);
    // Only a claimable box glows; the others have the effect cleared, as a box may have been
    // claimable at the last refresh.
    if (status == kActRowClaimable) boxes_[i]->showEffect();
    else boxes_[i]->clearEffect();
  }
}

// Uses the same scale as the boxes, so the fill reaches a box when its threshold is met: 30 of 120
// gives 25 percent. Counts below 0 show as empty, and counts past the full mark stay at 100.
// Without entries the bar is empty.
void BoxBar::setProcess(int64_t count) {
  float percent = 0;
  if (fullMark_ > 0) {
    percent = count >= fullMark_ ? 100.0f
                                 : static_cast<float>(static_cast<double>(std::max<int64_t>(count, 0)) * 100.0 /
                                                      static_cast<double>(fullMark_));
  } else if (!entries_.empty()) {
    percent = count >= 0 ? 100.0f : 0.0f;  // every threshold is 0: reached
  }
  bar_->setPercent(percent);
}

void BoxBar::openBox(taskLiveBox& box) {
  // The tapped box is found by address; one that setData() has since replaced is not in the list
  // and is ignored.
  auto it = std::find_if(boxes_.begin(), boxes_.end(), [&](const auto& b) { return b.get() == &box; });
  if (it == boxes_.end()) return;
  const auto i = static_cast<std::size_t>(it - boxes_.begin());
  if (i >= entries_.size()) return;
  auto screen = screen_.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) {
    logInfo("fund box: no screen to open its dialog on");
    return;
  }
  // A dialog that is closed but not yet destroyed does not block a new one.
  if (auto open = dialog_.lock(); open && !open->closed()) return;  // one dialog at a time
  const BoxEntry& entry = entries_[i];
  auto dialog = BoxOpenDialog::create(entry.EncIf, screen);
  layer->addChild(dialog, BoxOpenDialog::kZ);
  std::weak_ptr<Node> self = shared_from_this();
  // The entry is read again at the confirm: the bar keeps it up to date.
  dialog->doInit(
      [self, i] {
        auto bar = std::static_pointer_cast<BoxBar>(self.lock());
        // Confirming claims nothing unless the entry is claimable at that moment, so a box already
        // claimed while the dialog was open is not claimed again.
        if (!bar || i >= bar->entries_.size() || bar->entries_[i].status != kActRowClaimable) return;
        if (bar->claim_) bar->claim_(bar->entries_[i]);
      },
      nullptr, 1);
  // A box that cannot be claimed still opens its dialog, with the reason shown in it.
  if (entry.status != kActRowClaimable) dialog->showInfo(stateText(entry.status));
  dialog_ = dialog;
}

}  // namespace orv::app::activityUi::fund
