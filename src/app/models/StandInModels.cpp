#include "app/models/StandInModels.h"

#include "app/models/ModelViews.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/EventNames.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LuaDefine.h"
#include "app/props/buildopenprop.h"
#include "app/tools/DeviceBridge.h"
#include "native/QzDateTime.h"
#include "native/SaturatingInt.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

#include <algorithm>

namespace orv::app {

void CampaignModel::onInit(const nlohmann::json* section) {
  // The progress counts of the enter-game block: Normal {InstNum}, NSID and
  // Elite {InstNum}; absent ones leave what the model had, bad ones are
  // logged and read as 0.
  if (section && section->is_object()) {
    auto count = [&](const char* part, int& out) {
      auto it = section->find(part);
      if (it == section->end()) return;
      if (!it->is_object()) {
        logError("InsM: InstIf.%s is no record", part);
        out = 0;
        return;
      }
      const auto n = platform::readInt(*it, "InstNum", 0, luaDefine::ELITE_BASE_ID, "InsM InstNum");
      if (!n.absent()) out = static_cast<int>(n.valueOr(0));
    };
    count("Normal", normal_);
    count("Elite", elite_);
    const auto sid = platform::readInt(*section, "NSID", 0, 99, "InsM NSID");
    if (!sid.absent()) normalSid_ = static_cast<int>(sid.valueOr(0));
  }
  if (ModelViewsM) ModelViewsM->checkBattleSpeedOpen();
}

std::optional<CampaignModel::NextIns> CampaignModel::getNextNormalIns() const {
  if (!section()) return std::nullopt;
  // Normal instances count from 1 below the elite band; until the campaign's
  // chapter table lands, the band's start is where every one is passed.
  const int next = normal_ + 1;
  if (next >= luaDefine::ELITE_BASE_ID) return NextIns{std::nullopt, 0, true};
  return NextIns{next, 0, false};
}

std::optional<CampaignModel::NextIns> CampaignModel::getNextEliteIns() const {
  if (!section()) return std::nullopt;
  return NextIns{luaDefine::ELITE_BASE_ID + elite_ + 1, 0, false};
}

void CampaignModel::setInstp(int instanceId, int subStage) {
  logInfo("InsM: instance %d/%d is the next to fight", instanceId, subStage);
  instp_ = std::make_pair(instanceId, subStage);
}

int CampaignModel::heroInstOpenIID() {
  const props::BuildOpenRow* row = props::buildopenprop().getProp(HEROINST_OPEN);
  return row ? row->IID : 0;
}

void PeerlessArenaModel::openWushuang(const std::function<void()>& callback) {
  logInfo("wushuangM: the peerless arena opens without asking the server in this build");
  if (callback) callback();
}

int64_t ClimbTowerModel::getGetHBoxNum() const {
  if (!section() || !section()->is_object()) return 0;
  return platform::readInt(*section(), "GetHBoxNum", 0, INT32_MAX, "ClimbTowerM GetHBoxNum").valueOr(0);
}

void SkyArenaModel::onClear() {
  SeriesArenaModel::onClear();
  joinFlag_ = false;
  leftChlgN_.reset();
  joinTotal_.reset();
  zoneID_.reset();
}

void ClimbTowerModel::setRunMercenary(int64_t ownerId, int heroId, bool fixed, std::optional<nlohmann::json> block) {
  mcryOwner_ = ownerId;
  mcryHero_ = heroId;
  mcryFixed_ = fixed;
  mcryBlock_ = std::move(block);
}

void ClimbTowerModel::onClear() {
  mcryFixed_ = false;
  mcryOwner_.reset();
  mcryHero_ = 0;
  mcryBlock_.reset();
  resetNum_.reset();
  fight_ = TowerFightRecord{};
}

int PeerlessArenaModel::resultReqId() const { return MsgID::msgid_P_ARENABTOVER_AL_REQ; }
std::optional<int64_t> SkyArenaModel::getZoneID() const {
  if (zoneID_) return zoneID_;
  const int chosen = sessionGlobals().ZoneID;
  return chosen > 0 ? std::optional<int64_t>(chosen) : std::nullopt;
}

int64_t SkyArenaModel::getRealZoneID(int64_t zoneId) {
  constexpr int64_t kShiftedZones = 18;
  if (zoneId <= kShiftedZones || !DeviceBridgeM) return zoneId;
  const auto package = DeviceBridgeM->getPackgeName();
  return package && package->find("com.quarn") != std::string::npos ? zoneId - kShiftedZones : zoneId;
}

int SkyArenaModel::resultReqId() const { return MsgID::msgid_P_ARENABTOVER_SKY_REQ; }

}  // namespace orv::app
