#pragma once
// The facts of the last battle of the instance path, kept from its end
// until the next PvE battle ends or the special-instance panel is tapped
// away: what the battle screen reported and the server's answer. It also
// tells the instance families apart (trial, bone and the four middle lines).
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battle/BattleEndRecords.h"
#include "app/battle/BattleRecords.h"
#include "app/common/GameplayConstants.h"

namespace orv::app {

class SpeInsSettlementData {
 public:
  struct BattleOver {
    battle::InsKey insID;
    int ret = 0;
    int star = 0;
    int64_t myHeorNum = 0;
    std::vector<battle::EndHpMp> myHeroHPMPInfo;
    int64_t enemyHeorNum = 0;
    std::optional<std::vector<battle::EndHpMp>> enemyHeroHPMPInfo;
    int64_t battlePassTime = 0;
    int boxNum = 0;
    int bossD = 0;
  };

  void setDataByBattleOver(BattleOver record) { dataForBattleOver_ = std::move(record); }
  void setDataByBOverAck(nlohmann::json answer) { dataForBOverAck_ = std::move(answer); }
  const std::optional<BattleOver>& dataForBattleOver() const { return dataForBattleOver_; }
  const std::optional<nlohmann::json>& dataForBOverAck() const { return dataForBOverAck_; }

  int getInsID() const { return dataForBattleOver_ ? dataForBattleOver_->insID.ID : 0; }
  // INS_TYPE_SPE, INS_TYPE_MID_SPE or INS_TYPE_NOR by the instance's family.
  int getInsType() const;
  // The family's sub-type; 0 outside the special instances.
  int getSpeInsType() const;
  int getBattleRet() const;
  int getBattleBossDead() const { return dataForBattleOver_ ? dataForBattleOver_->bossD : 0; }
  bool getEnemyHasLive() const;
  bool getSelfHasLive() const;
  // The instance's time limit minus the time used; 0 when either is unknown.
  int64_t getBattleLastTime() const;

  // The family of an instance id: {instance type, sub-type}.
  static std::pair<int, int> familyOf(int insId);

 private:
  std::optional<BattleOver> dataForBattleOver_;
  std::optional<nlohmann::json> dataForBOverAck_;
};

// The record of the last instance-path battle; none when there is none.
std::optional<SpeInsSettlementData>& currentSpeInsSettlement();

}  // namespace orv::app
