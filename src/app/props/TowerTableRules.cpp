#include "app/props/TowerTableRules.h"

#include <string>

#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/core/TableSet.h"
#include "app/props/instanceprop.h"
#include "app/props/towerlayerprop.h"
#include "app/props/vipnumprop.h"

namespace orv::app::props {

// The settlement counts every id from the first floor's to the adventurer
// team's as a tower fight, so no other mode may sit between them.
static_assert(luaDefine::TOWER_PLAYER_INS_ID > TOWER_INS_ID + TowerLayerProp::kFloors,
              "the adventurer-team instance must lie above the last floor's");

namespace {

std::string insKey(int id, int sid) { return "ID " + std::to_string(id) + ", SID " + std::to_string(sid); }

}  // namespace

std::vector<LoadError> checkTowerTables(TableSet& set) {
  std::vector<LoadError> faults;
  const auto& stages = set.slot<InstanceProp>()->table;
  const auto& floors = set.slot<TowerLayerProp>()->table;
  const auto& vip = set.slot<VipNumProp>()->table;
  const std::string stageFile = set.source().fileFor(InstanceProp::kName);
  const std::string floorFile = set.source().fileFor(TowerLayerProp::kName);
  const std::string vipFile = set.source().fileFor(VipNumProp::kName);

  // A fight row the card and the battle can use: a background and monsters.
  auto checkFight = [&](int id, int sid) {
    const InstanceRow* row = stages.getProp(id, sid);
    if (!row) {
      faults.push_back(LoadError{stageFile, 0, insKey(id, sid), "SID",
                                 "expected an instance row of the tower fight " + insKey(id, sid)});
      return;
    }
    if (row->BG.empty())
      faults.push_back(
          LoadError{stageFile, 0, insKey(id, sid), "BG", "expected a battle background of " + insKey(id, sid)});
    if (!row->MonsterCfg || row->MonsterCfg->fmt.empty())
      faults.push_back(LoadError{stageFile, 0, insKey(id, sid), "MonsterCfg",
                                 "expected the floor's monsters in " + insKey(id, sid)});
  };
  for (int f = 1; f < TowerLayerProp::kFloors; ++f)
    for (int code : kTowerFloorFightCodes) checkFight(TOWER_INS_ID + f, code);
  for (int code : kTowerTopFightCodes) checkFight(TOWER_INS_ID + TowerLayerProp::kFloors, code);
  if (!stages.getProp(luaDefine::TOWER_PLAYER_INS_ID, 0))
    faults.push_back(
        LoadError{stageFile, 0, insKey(luaDefine::TOWER_PLAYER_INS_ID, 0), "ID",
                  "expected the adventurer-team instance row " + insKey(luaDefine::TOWER_PLAYER_INS_ID, 0)});

  // Floors 1 to 15, each once (the table's own load refuses a gap; a set
  // whose floor file failed shows here as floors missing).
  for (int f = 1; f <= TowerLayerProp::kFloors; ++f)
    if (!floors.getProp(f))
      faults.push_back(LoadError{floorFile, 0, "LayerID " + std::to_string(f), "LayerID",
                                 "expected floors 1 to 15, floor " + std::to_string(f) + " missing"});

  // Resets a day never fall as VIP rises; the sweep's price never rises,
  // and from the first free VIP level on it stays free.
  int lastResets = 0;
  std::optional<int> lastPrice, freeFrom;
  for (int level = 0; level <= VipNumProp::kHighestVipLvl; ++level) {
    const std::string lv = std::to_string(level);
    if (const VipNumRow* r = vip.getProp(EVF_TowerReset, level)) {
      if (r->Num < 1 || r->Num < lastResets)
        faults.push_back(LoadError{
            vipFile, 0, "FuncKind 7, VipLvl " + lv, "Num",
            "expected at least one tower reset a day at VIP " + lv + ", never fewer than the VIP level below"});
      lastResets = std::max(lastResets, r->Num);
    } else {
      faults.push_back(
          LoadError{vipFile, 0, "FuncKind 7, VipLvl " + lv, "Num", "expected the tower resets of VIP " + lv});
    }
    if (const VipNumRow* r = vip.getProp(EVF_TowerHookCostGold, level)) {
      if (freeFrom && r->Num != 0)
        faults.push_back(LoadError{
            vipFile, 0, "FuncKind 31, VipLvl " + lv, "Num",
            "expected the sweep free from VIP " + std::to_string(*freeFrom) + " on, found a price at VIP " + lv});
      else if (r->Num < 0 || (lastPrice && r->Num > *lastPrice))
        faults.push_back(
            LoadError{vipFile, 0, "FuncKind 31, VipLvl " + lv, "Num",
                      "expected a sweep price of 0 or more at VIP " + lv + ", never above the VIP level below"});
      if (r->Num == 0 && !freeFrom) freeFrom = level;
      lastPrice = r->Num;
    } else {
      faults.push_back(
          LoadError{vipFile, 0, "FuncKind 31, VipLvl " + lv, "Num", "expected the sweep price of VIP " + lv});
    }
  }
  if (!freeFrom)
    faults.push_back(LoadError{vipFile, 0, "FuncKind 31", "Num", "expected a VIP level from which the sweep is free"});
  return faults;
}

}  // namespace orv::app::props
