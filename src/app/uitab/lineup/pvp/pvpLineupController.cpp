#include "app/uitab/lineup/pvp/pvpLineupController.h"

#include <nlohmann/json.hpp>

#include "app/uitab/common/actorIcon/fmtIcon.h"

namespace orv::app {

pvpLineupController::pvpLineupController(pvpFight fight, std::weak_ptr<UIControl> opener)
    : fight_(std::move(fight)), opener_(std::move(opener)) {}
pvpLineupController::~pvpLineupController() = default;
void pvpLineupController::onEnter() {}
void pvpLineupController::onExit() {}
void pvpLineupController::onUpdate(double) {}
void pvpLineupController::onConfirm() {}
LineUp pvpLineupController::fillAtRandom(LineUp l, std::vector<int>, int, Random&) { return l; }
int pvpLineupController::maxHeroes() { return kMaxHeroes; }
void pvpLineupController::build() {}
void pvpLineupController::showLineUp() {}
void pvpLineupController::showCountdown() {}
void pvpLineupController::save(const LineUp&) {}
void pvpLineupController::onSaveReply(const nlohmann::json&) {}
void pvpLineupController::startDuel() {}

bool openPvpLineup(int64_t, const PvpOpponentIf&, std::weak_ptr<UIControl>) { return false; }

}  // namespace orv::app
