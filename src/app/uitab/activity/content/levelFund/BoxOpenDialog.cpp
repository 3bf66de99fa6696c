/*
 * Builds the reward popup of a fund box on the base dialog and sees to it that a single callback
 * runs when it is gone. mode_ starts at 0 and is set once, by the confirm, by doClose or, failing
 * both, when the base reports the dialog gone; its value then picks the callback. showContent
 * turns the reward block into list rows.
 */
#include "app/uitab/activity/content/levelFund/BoxOpenDialog.h"

#include <cstdint>
#include <utility>

#include "app/common/ClientConstants.h"
#include "app/models/ServerFields.h"
#include "base/Log.h"

namespace orv::app::activityUi::fund {

namespace {
constexpr const char* kRewardReader = "fund box rewards";
// Also keeps the later cast of a reward kind to int in range.
constexpr int64_t kMaxId = INT32_MAX;
constexpr int64_t kMaxAmount = int64_t{1} << 52;
}  // namespace

BoxOpenDialog::BoxOpenDialog(nlohmann::json rewardBlock, std::weak_ptr<UIControl> uiC)
    : TowerBoxOpenInfo(std::move(rewardBlock), std::move(uiC)) {}

std::shared_ptr<BoxOpenDialog> BoxOpenDialog::create(nlohmann::json rewardBlock, std::weak_ptr<UIControl> uiC) {
  return engine::make<BoxOpenDialog>(std::move(rewardBlock), std::move(uiC));
}

void BoxOpenDialog::doInit(Action onConfirm, Action onClose, int popIn) {
  // A second call returns here and leaves the first pair of callbacks in place.
  if (mainPanel()) return;
  onConfirm_ = std::move(onConfirm);
  onClose_ = std::move(onClose);
  // Weak, because the dialog's own button holds a listener with it: a strong pointer would keep
  // the dialog alive through itself.
  std::weak_ptr<LiveBoxOpenDialog> self = weakSelf();
  // The base runs its confirm before zooming out and its close once gone:
  // the first only notes the mode, the second runs the one function due.
  auto sure = [self] {
    if (auto me = std::static_pointer_cast<BoxOpenDialog>(self.lock()))
      if (me->mode_ == 0) me->mode_ = kModeConfirm;
  };
  auto gone = [self] {
    auto me = std::static_pointer_cast<BoxOpenDialog>(self.lock());
    if (!me) return;
    // Still 0 here means that neither button was used, so leaving with the layer counts as a
    // close.
    if (me->mode_ == 0) me->mode_ = kModeClose;
    // The chosen function is moved out and both members are emptied before it runs, so it cannot
    // run twice and what the other one captured is released.
    Action run = std::move(me->mode_ == kModeClose ? me->onClose_ : me->onConfirm_);
    me->onConfirm_ = nullptr;
    me->onClose_ = nullptr;
    if (run) run();
  };
  LiveBoxOpenDialog::doInit(std::move(sure), std::move(gone), popIn);
  addCloseBtn();
  // The close button goes through doClose, so that it closes in its own mode.
  if (engine::ui::Button* btn = closeBtn())
    btn->addTouchEventListener([self](engine::ui::Widget&, engine::ui::TouchEventType type) {
      if (type != engine::ui::TouchEventType::Ended) return;
      if (auto me = std::static_pointer_cast<BoxOpenDialog>(self.lock())) me->doClose(kModeClose);
    });
  if (!popIn) {
    if (engine::Node* panel = mainPanel()) {
      panel->stopAllActions();
      panel->setScale(1.0f);
    }
  }
}

void BoxOpenDialog::doClose(int mode) {
  // The first close wins: a later call cannot change the mode during the zoom-out.
  if (closed() || mode_ != 0) return;
  // Set before close(), since the final callback reads it. A value other than kModeClose counts as
  // a confirm.
  mode_ = mode == kModeClose ? kModeClose : kModeConfirm;
  if (engine::Node* panel = mainPanel()) panel->stopAllActions();
  close();
}

void BoxOpenDialog::onExit() {
  if (engine::Node* panel = mainPanel()) panel->stopAllActions();
  TowerBoxOpenInfo::onExit();
}

void BoxOpenDialog::showContent() {
  ServerFieldReader r(kRewardReader);
  const nlohmann::json* list = r.list(data(), "EncInfo", kMaxRewards);
  if (!list) {
    // A cut list is still shown in part.
    auto it = data().is_object() ? data().find("EncInfo") : data().end();
    if (!data().is_object() || it == data().end() || !it->is_array()) {
      r.logFaults();
      return;
    }
    list = &*it;
  }
  std::size_t shown = 0;
  for (const nlohmann::json& entry : *list) {
    if (shown == kMaxRewards) break;
    if (!entry.is_object()) {
      r.fault("EncInfo entry", "not a record");
      continue;
    }
    const auto kind = r.whole(entry, "ID", 0, kMaxId);
    const auto amount = r.whole(entry, "Param1", 0, kMaxAmount);
    if (!kind.present()) continue;
    // Counts entries with a readable ID, even an item then skipped for its goods id; entries
    // without one use up no place.
    ++shown;
    const int64_t n = amount.valueOr(0);
    if (*kind.value == ERK_Item) {
      const auto goodsId = r.whole(entry, "Param2", 1, kMaxId);
      if (!goodsId.present()) continue;
      lvContent()->pushBackCustomItem(createContentItemByID(*goodsId.value, ERK_Item, RowCount{n}));
      continue;
    }
    // Kinds other than items have no goods id and pass their amount as text, so 500 reads "X500".
    lvContent()->pushBackCustomItem(
        createContentItemByID(0, static_cast<int>(*kind.value), RowCount{"X" + std::to_string(n)}));
  }
  r.logFaults();
}

}  // namespace orv::app::activityUi::fund
