#include "app/models/ModeExtraUnits.h"

#include <algorithm>

#include "app/battle/BDefine.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/LuaDefine.h"
#include "app/props/instanceprop.h"
#include "base/Log.h"

namespace orv::app {

using namespace battle;

namespace escortM {

void moduleChangeBData(SideBattleData&, SideBattleData& enemyData, const InsKey&) {
  enemyData.PlayerID = 0;
  // The robbed player's level is that of the strongest unit guarding the
  // cart; the escort kind (and so the colour) is the first until the escort
  // model keeps it.
  int lvl = 1;
  for (const UnitBattleData& u : enemyData.HeroIf) lvl = std::max(lvl, u.Lvl);
  const int escortKind = 1;
  const int colour = escortKind * 10;
  auto cart = monster::getBattleData(kEscortCartMonsterId, lvl, colour, 1);
  if (!cart) {
    logError("escort: the cart (monster %d) is not in the monster table", kEscortCartMonsterId);
    return;
  }
  cart->FmtIdx = SpeFmtIdx;
  cart->Pos = BPos{880, 180};
  cart->BIdx = static_cast<int>(enemyData.HeroIf.size()) + 1;
  cart->initMPValue = std::array<double, 2>{0, 0};
  cart->Boss = true;
  cart->BossBuff = HaloRecord{72, static_cast<double>(colour)};
  enemyData.HeroIf.push_back(std::move(*cart));
}

}  // namespace escortM

namespace insM {

void moduleChangeBData(SideBattleData& myData, SideBattleData&, const InsKey& insID, int playerLevel) {
  namespace ld = luaDefine;
  if (insID.ID < ld::BONE_START_INS_ID || insID.ID > ld::BONE_START_INS_ID + ld::MAX_SPE_INS_DIFFICULTY) return;
  int colour = 10, star = 1;
  if (const props::InstanceRow* row = props::instanceprop().getProp(insID.ID, insID.SID)) {
    colour = row->MonsterColor;
    star = row->MonsterStar;
  }
  auto guard = monster::getBattleData(kBoneGuardMonsterId, playerLevel, colour, star);
  if (!guard) {
    logError("bone instance: the protected unit (monster %d) is not in the monster table", kBoneGuardMonsterId);
    return;
  }
  guard->FmtIdx = SpeFmtIdx;
  guard->Pos = BPos{200, 150};
  guard->BIdx = static_cast<int>(myData.HeroIf.size()) + 1;
  guard->DieFailFlag = true;
  guard->initMPValue = std::array<double, 2>{0, 0};
  guard->SkillLv = {0, 0, 0, 0};
  myData.HeroIf.push_back(std::move(*guard));
}

}  // namespace insM

}  // namespace orv::app
