#include "app/uitab/ladder/history/ladderHistoryScreen.h"

#include "app/uitab/ladder/PvpPanelOwner.h"
#include "app/uitab/ladder/playerRank.h"

namespace orv::app {

ladderHistoryScreen::ladderHistoryScreen() = default;
ladderHistoryScreen::~ladderHistoryScreen() = default;

void ladderHistoryScreen::init(PvpPanelOwner& owner) { owner_ = &owner; }
void ladderHistoryScreen::sendMsg() {}
void ladderHistoryScreen::onScoreboard(const nlohmann::json&) {}
void ladderHistoryScreen::onHistoryEvent(const nlohmann::json&) {}
void ladderHistoryScreen::onExit() {}
void ladderHistoryScreen::tabTouched(int, engine::ui::TouchEventType) {}
void ladderHistoryScreen::closeIntro() {}
playerRank* ladderHistoryScreen::row(int i) const {
  return i >= 1 && i <= kRows ? playerInfo_[static_cast<size_t>(i - 1)].get() : nullptr;
}

}  // namespace orv::app
