#include "app/uitab/privateShop/bottom/mySelfBottom.h"

namespace orv::app::priShop {

mySelfBottom::mySelfBottom(std::weak_ptr<UIControl> uiC) : baseBottom(kOwnGuardBar, std::move(uiC)) {}
mySelfBottom::~mySelfBottom() = default;
std::shared_ptr<mySelfBottom> mySelfBottom::create(std::weak_ptr<UIControl> uiC) {
  return engine::make<mySelfBottom>(std::move(uiC));
}
int64_t mySelfBottom::refreshGuardTeam(std::vector<GuardHero>&) { return 0; }
void mySelfBottom::onTeamSaved() {}
void mySelfBottom::tick() {}
void mySelfBottom::buildParts() {}
void mySelfBottom::addOwnListeners() {}
void mySelfBottom::removeOwnListeners() {}
void mySelfBottom::stopTimer() {}
void mySelfBottom::buildTeam() {}
void mySelfBottom::showTime() {}

}  // namespace orv::app::priShop
