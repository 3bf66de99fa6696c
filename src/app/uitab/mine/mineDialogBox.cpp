#include "app/uitab/mine/mineDialogBox.h"

#include "app/models/mine/MineRequests.h"
#include "base/Log.h"

namespace orv::app {

std::shared_ptr<mineDialogBox> mineDialogBox::create(std::function<void()> onOpen, std::function<void()> onClose,
                                                     std::weak_ptr<UIControl> uiC, int kind, nlohmann::json data) {
  if (kind < kBuyEnergy || kind > kSlotTaken) {
    logError("mineDialogBox: kind %d is not known; no dialog", kind);
    return nullptr;
  }
  auto d = engine::make<mineDialogBox>(std::move(onOpen), std::move(onClose), std::move(uiC));
  d->kind_ = kind;
  d->fill(data);
  d->virtualInit();
  return d;
}
std::string mineDialogBox::shownText() const { return {}; }
int64_t mineDialogBox::energyPrice(int64_t) { return 0; }
void mineDialogBox::fill(const nlohmann::json&) {}
void mineDialogBox::act() {
  if (kind_ == kBuyEnergy) mineReq::sendBuyEnergy();
}
void mineDialogBox::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType == engine::ui::TouchEventType::Ended && !acted_) {
    acted_ = true;
    act();
  }
}

}  // namespace orv::app
