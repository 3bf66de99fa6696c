#include "app/uitab/privateShop/record/privateShopRecord.h"

namespace orv::app::priShop {

privateShopRecord::privateShopRecord(std::weak_ptr<UIControl> uiC, std::function<void()> hideMarker)
    : uiC_(std::move(uiC)), hideMarker_(std::move(hideMarker)) {}

privateShopRecord::~privateShopRecord() = default;

std::shared_ptr<privateShopRecord> privateShopRecord::create(std::weak_ptr<UIControl> uiC,
                                                             std::function<void()> hideMarker) {
  return engine::make<privateShopRecord>(std::move(uiC), std::move(hideMarker));
}

void privateShopRecord::onGetShopPubLog() {}
void privateShopRecord::onGetShopPerLog() {}
void privateShopRecord::showPubLog() {}
void privateShopRecord::showPerLog() {}
bool privateShopRecord::nextPage() { return true; }
void privateShopRecord::setSelButton(const std::string& name) { selected_ = name; }
void privateShopRecord::onExit() { closed_ = true; }
void privateShopRecord::onPubLogReply(const nlohmann::json&) {}
void privateShopRecord::onPerLogReply(const nlohmann::json&) {}
std::string privateShopRecord::title() const { return {}; }
engine::ui::Button* privateShopRecord::tab(const std::string&) const { return nullptr; }

}  // namespace orv::app::priShop
