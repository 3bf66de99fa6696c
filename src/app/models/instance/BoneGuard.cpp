/*
 * Appends the protected monster to side 1 when the stage id lies in the bone range, using the
 * player's level and the colour and star of the stage's row.
 */
#include "app/models/instance/BoneGuard.h"

#include "app/battle/BDefine.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/LuaDefine.h"
#include "app/props/instanceprop.h"
#include "base/Log.h"

namespace orv::app::insM {

using namespace battle;

void moduleChangeBData(SideBattleData& myData, SideBattleData&, const InsKey& insID, int playerLevel) {
  namespace ld = luaDefine;
  // Both ends of the range count as bone stages.
  if (insID.ID < ld::BONE_START_INS_ID || insID.ID > ld::BONE_START_INS_ID + ld::MAX_SPE_INS_DIFFICULTY) return;
  // These values stand when the stage has no row.
  int colour = 10, star = 1;
  if (const props::InstanceRow* row = props::instanceprop().getProp(insID.ID, insID.SID)) {
    const props::MonsterLvlColorStar lcs = props::getMonsterLvlColorStar(*row);
    colour = lcs.color;
    star = lcs.star;
  }
  auto guard = monster::getBattleData(kBoneGuardMonsterId, playerLevel, colour, star);
  if (!guard) {
    logError("bone stage: the protected unit (monster %d) is not in the monster table", kBoneGuardMonsterId);
    return;
  }
  guard->FmtIdx = SpeFmtIdx;
  guard->Pos = BPos{200, 150};
  // Taken before push_back, so it is the unit's place counted from 1: after five heroes it gets 6.
  guard->BIdx = static_cast<int>(myData.HeroIf.size()) + 1;
  guard->DieFailFlag = true;
  guard->initMPValue = std::array<double, 2>{0, 0};
  guard->SkillLv = {0, 0, 0, 0};
  myData.HeroIf.push_back(std::move(*guard));
}

}  // namespace orv::app::insM
