#include "app/uitab/privateShop/breakDown/uiBreak.h"

namespace orv::app::priShop {

uiBreak::uiBreak(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
uiBreak::~uiBreak() = default;

std::shared_ptr<uiBreak> uiBreak::create(std::weak_ptr<UIControl>) { return nullptr; }

void uiBreak::onExit() {
  engine::ui::Layout::onExit();
  left_ = true;
}
void uiBreak::close() {}
goodsIcon* uiBreak::iconOf(int64_t) const { return nullptr; }
int uiBreak::flightsWaiting() const { return 0; }
bool uiBreak::build() { return false; }
void uiBreak::listen() {}
void uiBreak::removeListeners() {}

}  // namespace orv::app::priShop
