/*
 * Looks up what the secret-area cards and panels show, and writes a fight reply's defender to the
 * tower model. The lookups keep no state of their own; where a row is missing they answer with
 * defaults or an empty optional, which the caller has to handle. Only towerSecretStoreDefender
 * changes anything, and it returns at once without a model or when the reply part is no object.
 */
#include "app/uitab/climbTower/tower/TowerSecretReads.h"

#include "app/common/BattleOverConstants.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/props/instanceprop.h"
#include "app/props/towerlayerprop.h"
#include "app/props/towersaprop.h"
#include "app/uitab/climbTower/config/TowerFloorCon.h"
#include "app/uitab/climbTower/config/TowerSecretTypeCon.h"
#include "base/Log.h"

namespace orv::app {

int towerSecretFloorCount() { return TowerFloorCon::getFloors(); }

const char* towerSecretRewardKey(int t) {
  switch (t) {
    case 2: return "更多的金币";
    case 3: return "一件神秘物品";
    case 4: return "额外太阳石币";
    case 5: return "最终魔王宝箱";
    default: return "无";
  }
}

// The two tables are read independently, so a kind missing from one still gets the other's half.
// Without a row areaType stays empty and desc stays a null json.
TowerSecretCardLook towerSecretCardLook(int kind) {
  TowerSecretCardLook look;
  if (const TowerSecretTypeRow* con = TowerSecretTypeCon::getCon(kind)) {
    look.imgName = con->imgName;
    look.titleColor = con->titleColor;
  }
  if (const props::TowerSaRow* row = props::towersaprop().getProp(kind)) {
    look.areaType = row->SecretAreaType;
    look.name = row->SecretAreaName.pick();
    const props::TowerSaDesc& d = row->SecretAreaDesc.pick();
    if (d.isRuns()) {
      look.desc = nlohmann::json::array();
      for (const props::TowerSaRun& r : d.runs) look.desc.push_back({{"txt", r.txt}, {"color", r.color}});
    } else {
      look.desc = d.text;
    }
  }
  return look;
}

std::optional<int> towerSecretBattleBg(int floor, int code) {
  const props::InstanceRow* row = props::instanceprop().getProp(TOWER_INS_ID + floor, code);
  if (!row || row->BG.empty()) return std::nullopt;
  return row->BG.front();
}

std::optional<double> towerSecretCoinReward(int floor, int level) {
  return props::towerlayerprop().encCoin(floor, level);
}

std::optional<int64_t> towerSecretSunReward(int floor) {
  const props::TowerLayerRow* row = props::towerlayerprop().getProp(floor);
  if (!row) return std::nullopt;
  return row->EncSunMny;
}

void towerSecretStoreDefender(const nlohmann::json& saIf) {
  if (!ClimbTowerM || !saIf.is_object()) return;
  // The player may come in AvgDfsPIf's BaseIf or in AvgDfsPIf itself; the
  // line-up and power in AvgDfsPIf or beside it.
  nlohmann::json block = nlohmann::json::object();
  const auto avg = saIf.find("AvgDfsPIf");
  if (avg != saIf.end() && avg->is_object()) {
    block = *avg;
    // An AvgDfsPIf that is itself the player is copied under BaseIf, so the test below can take
    // BaseIf as the sign that a player came.
    if (!block.contains("BaseIf")) block["BaseIf"] = *avg;
  } else {
    logError("TowerSecretSelPanel: the adventurer team comes without its defender (AvgDfsPIf)");
  }
  // A value inside AvgDfsPIf wins over one beside it. The contains test also guards saIf[key],
  // which on a const json must not be used with a missing key.
  for (const char* key : {"HeroFmt", "DefPower"})
    if (saIf.contains(key) && !block.contains(key)) block[key] = saIf[key];
  if (block.contains("BaseIf")) ClimbTowerM->setAvgDfsPIf(block);
  if (saIf.contains("PvpData")) ClimbTowerM->setPvpData(saIf["PvpData"]);
}

}  // namespace orv::app
