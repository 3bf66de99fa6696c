#include "app/uitab/maincity/services/MainCityInvitation.h"

namespace orv::app {

class UIImageMsg {};

MainCityInvitation::MainCityInvitation(std::weak_ptr<UIControl> city) : city_(std::move(city)) {}
MainCityInvitation::~MainCityInvitation() = default;
void MainCityInvitation::start() {}
void MainCityInvitation::onInvite(const nlohmann::json&) {}
void MainCityInvitation::onAnswerAck(const nlohmann::json&) {}
void MainCityInvitation::accept() {}
void MainCityInvitation::refuse() {}
bool MainCityInvitation::dialogOpen() const { return !dialog_.expired(); }
void MainCityInvitation::answer(int) {}

}  // namespace orv::app
