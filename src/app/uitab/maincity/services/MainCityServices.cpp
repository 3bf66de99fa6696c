#include "app/uitab/maincity/services/MainCityServices.h"

#include "app/models/achieve/AchievementForPower.h"
#include "app/uitab/maincity/CrossDayCheck.h"
#include "app/uitab/maincity/MainCityEvil.h"
#include "app/uitab/maincity/MainCityMailLoad.h"
#include "app/uitab/maincity/MainCitySweep.h"
#include "app/uitab/maincity/services/MainCityInvitation.h"

namespace orv::app {

MainCityServices::MainCityServices(std::weak_ptr<UIControl> city) : city_(std::move(city)) {}
MainCityServices::~MainCityServices() { stop(); }
void MainCityServices::setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
void MainCityServices::askBlacklist() {}
void MainCityServices::registerActivities() {}
void MainCityServices::startMail() {}
void MainCityServices::listenForeground() {}
void MainCityServices::registerModelPushes() {}
void MainCityServices::startSweep() {}
void MainCityServices::registerModData() {}
void MainCityServices::registerMines() {}
void MainCityServices::serviceTick() {}
void MainCityServices::registerInvitations() {}
void MainCityServices::registerAchievement() {}
void MainCityServices::checkArenaPower() {}
void MainCityServices::listenBlackShop() {}
void MainCityServices::startEvil() {}
void MainCityServices::startLevelWatch() {}
void MainCityServices::registerUnionWarehouse() {}
void MainCityServices::startServiceTimer() {}
void MainCityServices::listenFloatBar() {}
void MainCityServices::requestActivityTable() {}
void MainCityServices::reloadUnionLater() {}
void MainCityServices::startCrossDayTimer() {}
void MainCityServices::askWorldBoss() {}
void MainCityServices::stop() {}
void MainCityServices::onForeground() {}
void MainCityServices::onPlayerData() {}
void MainCityServices::unscheduleAll() {}

}  // namespace orv::app
