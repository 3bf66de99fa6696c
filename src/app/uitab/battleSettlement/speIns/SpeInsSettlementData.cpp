/*
 * Answers questions about the last instance battle from the stored battle report: its family, who
 * was left alive and how much time was to spare. With no report the getters fall back to plain
 * values, so callers need no check of their own.
 */
#include "app/uitab/battleSettlement/speIns/SpeInsSettlementData.h"

#include <algorithm>

#include "app/battle/BDefine.h"
#include "app/common/GameplayConstants.h"
#include "app/props/instanceprop.h"

namespace orv::app {

std::pair<int, int> SpeInsSettlementData::familyOf(int insId) {
  struct Family {
    int start, steps, type, sub;
  };
  static const Family families[] = {
      {TRIAL_START_INS_ID, MAX_SPE_INS_DIFFICULTY, INS_TYPE_SPE, SPEINS_SELT_YPE_TRIAL},
      {BONE_START_INS_ID, MAX_SPE_INS_DIFFICULTY, INS_TYPE_SPE, SPEINS_SELT_YPE_BONE},
      {MAN_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY, INS_TYPE_MID_SPE, SPEINS_SELT_YPE_MAN},
      {KNIFE_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY, INS_TYPE_MID_SPE, SPEINS_SELT_YPE_KNIFE},
      {WOMAN_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY, INS_TYPE_MID_SPE, SPEINS_SELT_YPE_WOMAN},
      {MAGIC_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY, INS_TYPE_MID_SPE, SPEINS_SELT_YPE_MAGIC},
  };
  // The start id itself belongs to no family, while the last step does: with a start of 100 and 5
  // steps, ids 101 to 105 match and 100 does not. An id outside the table is a normal instance.
  for (const Family& f : families)
    if (insId > f.start && insId <= f.start + f.steps) return {f.type, f.sub};
  return {INS_TYPE_NOR, 0};
}

int SpeInsSettlementData::getInsType() const { return familyOf(getInsID()).first; }
int SpeInsSettlementData::getSpeInsType() const { return familyOf(getInsID()).second; }

// Without a report the battle counts as lost.
int SpeInsSettlementData::getBattleRet() const { return dataForBattleOver_ ? dataForBattleOver_->ret : battle::BLOSE; }

static bool speInsAnyAlive(const std::vector<battle::EndHpMp>& units) {
  return std::any_of(units.begin(), units.end(), [](const battle::EndHpMp& u) { return u.CurHP > 0; });
}

// A report with no enemy list gives false, the same answer as a list in which nobody has HP left.
bool SpeInsSettlementData::getEnemyHasLive() const {
  return dataForBattleOver_ && dataForBattleOver_->enemyHeroHPMPInfo &&
         speInsAnyAlive(*dataForBattleOver_->enemyHeroHPMPInfo);
}

bool SpeInsSettlementData::getSelfHasLive() const {
  return dataForBattleOver_ && speInsAnyAlive(dataForBattleOver_->myHeroHPMPInfo);
}

// Turns negative once the battle has run past its limit: a limit of 90 and 100 used give -10.
int64_t SpeInsSettlementData::getBattleLastTime() const {
  if (!dataForBattleOver_ || dataForBattleOver_->insID.ID == 0) return 0;
  const auto* row = props::instanceprop().getProp(dataForBattleOver_->insID.ID, dataForBattleOver_->insID.SID);
  if (!row || row->MaxBattleTime.empty()) return 0;
  return static_cast<int64_t>(row->MaxBattleTime.front()) - dataForBattleOver_->battlePassTime;
}

// Handed out by reference, so callers fill and clear the one shared record in place.
std::optional<SpeInsSettlementData>& currentSpeInsSettlement() {
  static std::optional<SpeInsSettlementData> record;
  return record;
}

}  // namespace orv::app
