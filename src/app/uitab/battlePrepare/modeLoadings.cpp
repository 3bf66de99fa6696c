#include "app/uitab/battlePrepare/modeLoadings.h"

#include "app/Audio.h"
#include "app/battle/FieldReader.h"
#include "app/common/ClientConstants.h"
#include "app/models/ServerFields.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/battlePrepare/coopLoadingData.h"
#include "base/Log.h"

namespace orv::app {

using engine::make;

escortLoading::escortLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : myLoadingLayout(uiC, std::move(data), EPVP_Escort) {
  if (Audio) Audio->playEffByKey(kSound, uiC.get());
}

std::shared_ptr<escortLoading> escortLoading::create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data) {
  return make<escortLoading>(uiC, std::move(data));
}

namespace {

std::vector<battle::UnitHpMp> healthList(const nlohmann::json* list, const char* what) {
  std::vector<battle::UnitHpMp> out;
  if (!list || !list->is_array()) return out;
  int unread = 0;
  for (const nlohmann::json& e : *list) {
    battle::FieldReader r(what);
    if (auto h = battle::readUnitHpMp(e, r)) out.push_back(*h);
    else ++unread;
  }
  if (unread) logError("MineRobPvpLoading: %d of the %s do not read and are left out", unread, what);
  return out;
}

}  // namespace

PvpLoadingData MineRobPvpLoading::withRobbery(PvpLoadingData data) {
  if (!mineM) return data;
  PvpLoadingData::MineRob rob;
  rob.ownMineId = mineM->getPlayerID().value_or(0);
  rob.targetId = data.tagerData.id;
  rob.mineIdx = mineM->getMineIdx().value_or(0);
  rob.insId = mineM->getRobInstanceId();
  const std::optional<nlohmann::json> defenders = mineM->getEnergyHeroHm(rob.targetId);
  rob.defenderHPMP = healthList(defenders ? &*defenders : nullptr, "defenders' health records");
  rob.myHPMP = healthList(mineM->getMyHPMP(), "own health records");
  data.mine = std::move(rob);
  return data;
}

MineRobPvpLoading::MineRobPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : myLoadingLayout(uiC, withRobbery(std::move(data)), EPVP_MineRob) {}

std::shared_ptr<MineRobPvpLoading> MineRobPvpLoading::create(const std::shared_ptr<UIControl>& uiC,
                                                             PvpLoadingData data) {
  return make<MineRobPvpLoading>(uiC, std::move(data));
}

EvilPvpLoading::EvilPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : myLoadingLayout(uiC, std::move(data), EPVP_DevilInvade) {}

std::shared_ptr<EvilPvpLoading> EvilPvpLoading::create(const std::shared_ptr<UIControl>& uiC,
                                                       const PvpLoadingData& fallback) {
  return make<EvilPvpLoading>(uiC, EvilPvpData() ? *EvilPvpData() : fallback);
}

PvpLoadingData UnionPvpLoading::asUnion(PvpLoadingData data) {
  data.PvpType = EPVP_UnionIns;
  return data;
}

UnionPvpLoading::UnionPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : myLoadingLayout(uiC, asUnion(std::move(data)), EPVP_UnionIns) {}

std::shared_ptr<UnionPvpLoading> UnionPvpLoading::create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data) {
  return make<UnionPvpLoading>(uiC, std::move(data));
}

}  // namespace orv::app
