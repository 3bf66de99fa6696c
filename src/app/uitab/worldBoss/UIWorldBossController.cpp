#include "app/uitab/worldBoss/UIWorldBossController.h"

#include "app/uitab/common/button/PanelBackButton.h"

namespace orv::app {

UIWorldBossController::UIWorldBossController() = default;
UIWorldBossController::~UIWorldBossController() = default;

void UIWorldBossController::onEnter() {}
void UIWorldBossController::onExit() {}
std::optional<std::string> UIWorldBossController::closedRefusal() { return std::nullopt; }
std::string UIWorldBossController::countdownText(int64_t) { return "00:00:00"; }
void UIWorldBossController::refresh() {}
void UIWorldBossController::fight() {}
void UIWorldBossController::startBattle() {}
void UIWorldBossController::setAutoFight(bool) {}
void UIWorldBossController::close() {}
std::string UIWorldBossController::levelText() const { return {}; }
std::string UIWorldBossController::nameText() const { return {}; }
std::string UIWorldBossController::hpText() const { return {}; }
float UIWorldBossController::hpPercent() const { return 0; }
std::string UIWorldBossController::statusText() const { return {}; }
std::string UIWorldBossController::timeText() const { return {}; }
std::vector<std::string> UIWorldBossController::awardRanks() const { return awardRanks_; }
std::vector<std::string> UIWorldBossController::awardCoins() const { return awardCoins_; }
bool UIWorldBossController::autoFightShown() const { return false; }
bool UIWorldBossController::fightEnabled() const { return false; }
void UIWorldBossController::buildNodes() {}
void UIWorldBossController::buildAwards() {}
void UIWorldBossController::addListeners() {}
void UIWorldBossController::startTicker() {}
void UIWorldBossController::tick() {}
void UIWorldBossController::onTimeOut() {}

}  // namespace orv::app
