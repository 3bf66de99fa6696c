#include "app/uitab/escort/UIEscortController.h"

#include "app/models/escort/EscortNetWork.h"

namespace orv::app::escortUi {

UIEscortController::UIEscortController() = default;
UIEscortController::~UIEscortController() = default;

void UIEscortController::onEnter() {}
void UIEscortController::onExit() {}
void UIEscortController::onUpdate(double) {}
void UIEscortController::onResume() {}
void UIEscortController::getPlayers(int, std::optional<int>) {}
void UIEscortController::updatePlayer(const nlohmann::json&, std::optional<int>) {}
void UIEscortController::setCanDoTimes() {}
void UIEscortController::showPlayerSelf() {}
void UIEscortController::onPlayerSelfEscortEnd() {}
void UIEscortController::onEscortEnd(int64_t) {}
void UIEscortController::showRule() {}
void UIEscortController::showReport() {}
void UIEscortController::showSel() {}
void UIEscortController::showLineup() {}
void UIEscortController::showPlayerInfo(const nlohmann::json&) {}
int64_t UIEscortController::getSelfEscortLastTime() const { return 0; }
engine::Node* UIEscortController::getTxtById(RichParagraph&, const std::string&) const { return nullptr; }
void UIEscortController::setAlphaBgVisible(bool) {}
void UIEscortController::setAwardVisible(bool) {}
void UIEscortController::setTimeLab(std::shared_ptr<engine::Node>) {}
void UIEscortController::showInfoPanel(const std::string&) {}
ScreenLayerPtr UIEscortController::layer() const {
  auto c = uiCPtr();
  return c ? c->getLayer() : nullptr;
}
void UIEscortController::forgetPlayerInfo() { playerInfo_.reset(); }

std::shared_ptr<UIEscortController> escortScreenOf(const std::weak_ptr<UIControl>& uiC) {
  return escortScreenOf(uiC.lock().get());
}
std::shared_ptr<UIEscortController> escortScreenOf(const UIControl* uiC) {
  if (!uiC) return nullptr;
  return std::dynamic_pointer_cast<UIEscortController>(uiC->controllerPtr());
}

}  // namespace orv::app::escortUi
