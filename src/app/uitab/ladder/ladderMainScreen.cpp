#include "app/uitab/ladder/ladderMainScreen.h"

#include "app/common/MyArm.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "app/uitab/ladder/playerDetail.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

std::string ladderSeasonDate(int64_t, int64_t) { return {}; }
std::string ladderDailyWindow(int64_t, int64_t, int64_t) { return {}; }
std::string ladderCountdownText(int64_t) { return "00:00:00"; }

ladderMainScreen::ladderMainScreen() = default;
ladderMainScreen::~ladderMainScreen() = default;

void ladderMainScreen::init(PvpPanelOwner& hall) { hall_ = &hall; }
void ladderMainScreen::setAllData() {}
void ladderMainScreen::setTimeEvent() {}
void ladderMainScreen::exit() {}
void ladderMainScreen::setWarIntro() {}
void ladderMainScreen::setInfor() {}
void ladderMainScreen::setRanking() {}
void ladderMainScreen::setStrong() {}
void ladderMainScreen::setGod() {}
void ladderMainScreen::clickReady() {}
void ladderMainScreen::clickEnter() {}
void ladderMainScreen::clickShop() {}
void ladderMainScreen::clickBest(Best) {}
void ladderMainScreen::tapRankLayer() {}
std::string ladderMainScreen::warText(int) const { return {}; }
std::string ladderMainScreen::sameGroupCaption() const { return {}; }
std::string ladderMainScreen::scoreText() const { return {}; }
std::string ladderMainScreen::rewardText(int) const { return {}; }
std::string ladderMainScreen::awardCountdownText() const { return {}; }
std::string ladderMainScreen::strongText(int) const { return {}; }
engine::Color3B ladderMainScreen::scoreChangeColor() const { return kBlue; }
std::optional<std::string> ladderMainScreen::scoreChangeArrow() const { return arrowPic_; }
std::string ladderMainScreen::readyText() const { return {}; }
bool ladderMainScreen::readyMarkShown() const { return false; }
void ladderMainScreen::onSetMatchAck(const nlohmann::json&) {}
void ladderMainScreen::onInviteAck(const nlohmann::json&) {}
void ladderMainScreen::onNewChallenger(const nlohmann::json&) {}
void ladderMainScreen::onProcInviteNtf(const nlohmann::json&) {}
void ladderMainScreen::onBeInvited(const nlohmann::json&) {}
void ladderMainScreen::onProcInviteAck(const nlohmann::json&) {}

}  // namespace orv::app
