#include "app/uitab/privateShop/bottom/baseBottom.h"

namespace orv::app::priShop {

baseBottom::baseBottom(int bottomType, std::weak_ptr<UIControl> uiC) : bottomType_(bottomType), uiC_(std::move(uiC)) {}
baseBottom::~baseBottom() = default;
const char* baseBottom::layoutOf(int bottomType) { return bottomType == kOwnGuardBar ? kOwnLayout : kOtherLayout; }
void baseBottom::onSetEnc(const nlohmann::json&) {}
void baseBottom::onShopExit() {}
void baseBottom::onGuardChange(const nlohmann::json&) {}
void baseBottom::build() {}
void baseBottom::showEnc(std::optional<int64_t>, std::optional<int64_t>) {}
engine::Node* baseBottom::part(const std::string&) const { return nullptr; }
void baseBottom::end() {}
bool baseBottom::shopScreenActive() const { return false; }

}  // namespace orv::app::priShop
