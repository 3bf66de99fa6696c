#include "app/uitab/mine/UIMineController.h"

#include "app/uitab/mine/minePage.h"

namespace orv::app::mineUi {

UIMineController::UIMineController() = default;
UIMineController::~UIMineController() = default;

void UIMineController::onEnter() {}
void UIMineController::onExit() {}
void UIMineController::addMineInfo(int, const nlohmann::json*, std::optional<int>, std::optional<bool>) {}
void UIMineController::setMineTitle(int) {}
void UIMineController::showSearch() {}
void UIMineController::hideSearch() {}
void UIMineController::setStatusItem() {}
void UIMineController::setStatusItemFinish() {}
void UIMineController::removeStatusItem(const minePage*) {}
void UIMineController::updatePageView() {}
void UIMineController::setRemindText() {}
std::string UIMineController::remindText() { return {}; }
void UIMineController::showInfoPanel(const std::string&) {}
void UIMineController::gotoPage(std::size_t) {}
engine::ui::PageView* UIMineController::pageView() const { return nullptr; }
std::size_t UIMineController::pageCount() const { return pages_.size(); }
std::size_t UIMineController::currentIndex() const { return 0; }
minePage* UIMineController::pageAt(std::size_t index) const {
  return index < pages_.size() ? pages_[index].get() : nullptr;
}
minePage* UIMineController::currentPage() const { return pageAt(currentIndex()); }
mineMain* UIMineController::mainPage() const { return main_.get(); }
minePage* UIMineController::robPage() const { return rob_.get(); }
engine::ui::Widget* UIMineController::recordArea() const { return nullptr; }
ScreenLayerPtr UIMineController::layer() const {
  auto c = uiCPtr();
  return c ? c->getLayer() : nullptr;
}
std::weak_ptr<UIMineController> UIMineController::weakSelf() {
  return std::static_pointer_cast<UIMineController>(shared_from_this());
}
bool UIMineController::searchShown() const { return false; }
std::optional<int> UIMineController::searchCount() const { return std::nullopt; }
bool UIMineController::recordsShown() const { return false; }
bool UIMineController::helpMarkerShown() const { return false; }
bool UIMineController::recordMarkerShown() const { return false; }
bool UIMineController::claimMarkerShown() const { return false; }
std::string UIMineController::energyText() const { return {}; }
std::string UIMineController::claimableText() const { return {}; }
bool UIMineController::prevArrowShown() const { return false; }
bool UIMineController::nextArrowShown() const { return false; }

std::shared_ptr<UIMineController> mineScreenOf(const std::weak_ptr<UIControl>& uiC) {
  return mineScreenOf(uiC.lock().get());
}
std::shared_ptr<UIMineController> mineScreenOf(const UIControl* uiC) {
  if (!uiC) return nullptr;
  return std::dynamic_pointer_cast<UIMineController>(uiC->controllerPtr());
}

}  // namespace orv::app::mineUi
