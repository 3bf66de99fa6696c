/*
 * Completes the versus layer's data for a mine rob and takes the launch back when the start is
 * refused. withRobbery runs before the base class is constructed, so the base receives line-up,
 * ids and health records together. Without mineM the rob record is left unset, and without FmtM
 * the player's line-up is empty.
 */
#include "app/uitab/mine/MineRobPvpLoading.h"

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/battle/FieldReader.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/MineEvents.h"
#include "app/models/mine/MineM.h"
#include "app/props/minebaseprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// An unreadable entry costs only itself. A null pointer or a value that is no array gives an empty
// list without a log line.
std::vector<battle::UnitHpMp> robHealthList(const nlohmann::json* list, const char* what) {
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

std::vector<PvpLoadingHero> MineRobPvpLoading::lineUpHeroes(const LineUp& robLineUp) {
  // The rob line-up holds own heroes only, so the roster has each of them.
  return lineUpLoadingHeroes(robLineUp, "MineRobPvpLoading");
}

PvpLoadingData MineRobPvpLoading::withRobbery(PvpLoadingData data) {
  data.myData = ownLoadingPlayer();
  data.myHeroLst = FmtM ? lineUpHeroes(FmtM->getRobMine()) : std::vector<PvpLoadingHero>{};
  data.tagerData.guildName.clear();
  if (!mineM) return data;
  PvpLoadingData::MineRob rob;
  rob.ownMineId = mineM->getPlayerID().value_or(0);
  rob.targetId = data.tagerData.id;
  rob.mineIdx = mineM->getMineIdx().value_or(0);
  rob.insId = mineM->getRobInstanceId();
  // The optional lives to the end of the function, so the pointer taken from it on the next line
  // stays valid.
  const std::optional<nlohmann::json> defenders = mineM->getEnergyHeroHm(rob.targetId);
  rob.defenderHPMP = robHealthList(defenders ? &*defenders : nullptr, "defenders' health records");
  rob.myHPMP = robHealthList(mineM->getMyHPMP(), "own health records");
  data.mine = std::move(rob);
  return data;
}

MineRobPvpLoading::MineRobPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : myLoadingLayout(uiC, withRobbery(std::move(data)), EPVP_MineRob) {
  if (Audio) Audio->playEffByKey(kSound, uiC.get());
}

std::shared_ptr<MineRobPvpLoading> MineRobPvpLoading::create(const std::shared_ptr<UIControl>& uiC,
                                                             PvpLoadingData data) {
  return engine::make<MineRobPvpLoading>(uiC, std::move(data));
}

void MineRobPvpLoading::onStartRefused() {
  // Only a launch that took the energy and set the battle mark is undone.
  if (!mineM || !mineM->getIsPlundering()) return;
  // With the mark cleared, a second call returns at the test above and the energy is not returned
  // twice. With 10 energy left and a cost of 2, the model is set to 12.
  mineM->setIsPlundering(false);
  const int cost = props::minebaseprop().getProp().DecEnergyPerRob;
  mineM->setEnergyState(mineM->getEnergy() + cost, std::nullopt, std::nullopt);
  logInfo("MineRobPvpLoading: the rob battle did not start; %d energy returned", cost);
  // Both events follow the change to the model, so a listener that reads the energy finds the
  // returned figure.
  if (ObjNotificationM) {
    ObjNotificationM->postEvent(MINE_ENERGY_UPDATE);
    ObjNotificationM->postEvent(kStartRefused);
  }
}

}  // namespace orv::app
