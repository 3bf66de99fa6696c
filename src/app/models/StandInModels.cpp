#include "app/models/StandInModels.h"

#include "app/GlobalRegMsgM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/EventNames.h"
#include "native/QzDateTime.h"
#include "platform/JsonFields.h"

namespace orv::app {

void CampaignModel::onInit(const nlohmann::json*) {
  if (GlobalRegMsgM) GlobalRegMsgM->checkBattleSpeedOpen();
}

void MysteryShopModel::onClear() {
  isOpen = isClimbFlag = battleOn = selfGuard = playerGuard = false;
  lastStayTimes = lastID = 0;
}

int64_t VipModel::getMonthCardLastDays() const {
  if (!section() || !TimeEventM) return 0;
  auto end = platform::readInt(*section(), "MCRcEndT", TimeEvent::kEarliestServerSecs, TimeEvent::kLatestServerSecs,
                               "vipM MCRcEndT")
                 .valueOr(0);
  if (end == 0) return 0;
  const int64_t now = TimeEventM->getTimes();
  const int64_t endTime = TimeEventM->getServTZTimes(end);
  if (endTime <= now) return 0;
  int64_t days = CQzDateTime(endTime).DiffDay(CQzDateTime(now)) + 1;
  return days < 0 ? 0 : days;
}

void EvilModel::initHBNum(const nlohmann::json&) { ++hbNumInits_; }
void EvilModel::initKillNum(const nlohmann::json&) { ++killNumInits_; }

void EvilModel::onReEnter(const nlohmann::json*) {
  if (ObjNotificationM) ObjNotificationM->postEvent(EVIL_REENTEGS_RECONNECT);
}

void OnlineBagModel::onReEnter(const nlohmann::json*) {
  if (ObjNotificationM) ObjNotificationM->postEvent(ONLINEBAG_REENTEGS_RECONNECT);
}

void WorldBossModel::setIsOpen(std::optional<int64_t> maxPlayerLevel) {
  open_ = maxPlayerLevel && *maxPlayerLevel >= kOpenLvl;
}

void SkyArenaModel::onClear() {
  joinFlag_ = false;
  leftChlgN_.reset();
  joinTotal_.reset();
  zoneID_.reset();
}

bool BattleManager::wholePvpType() const { return pvpType == EPVP_Ladder; }

}  // namespace orv::app
