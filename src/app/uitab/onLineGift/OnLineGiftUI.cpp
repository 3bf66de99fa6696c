#include "app/uitab/onLineGift/OnLineGiftUI.h"

#include "app/uitab/common/EncImg.h"

namespace orv::app {

OnLineGiftUI::OnLineGiftUI(std::weak_ptr<UIControl> owner, std::function<void()> onClose)
    : owner_(std::move(owner)), onClose_(std::move(onClose)) {
  setName("OnLineGiftUI");
}

OnLineGiftUI::~OnLineGiftUI() = default;

std::shared_ptr<OnLineGiftUI> OnLineGiftUI::create(std::weak_ptr<UIControl> owner, std::function<void()> onClose) {
  return engine::make<OnLineGiftUI>(std::move(owner), std::move(onClose));
}

void OnLineGiftUI::init() {}
void OnLineGiftUI::timeUpdate(std::optional<OnlineBagModel::Countdown> countdown) { countdown_ = countdown; }
void OnLineGiftUI::lottery(int, const nlohmann::json&) {}
void OnLineGiftUI::drawFailed() { btnOn_ = true; }
void OnLineGiftUI::btnChange() {}
void OnLineGiftUI::onLottery() {}
void OnLineGiftUI::doExit() {}
void OnLineGiftUI::showWarningMsg(const std::string&) {}

int OnLineGiftUI::ringPosOf(int index) { return index <= 5 ? index : 16 - index; }

}  // namespace orv::app
