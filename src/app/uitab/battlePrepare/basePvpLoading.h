#pragma once
// The PvP loading layer in its least form: both sides and the two loading
// percentages, fed by the battle manager's relay (half-PvP modes, the
// opponent shown as loaded) and by the duel server's percent messages (the
// ladder). The battle preparation screens replace it.
#include <cstdint>
#include <memory>

#include "app/BattleViews.h"
#include "app/MsgOwner.h"
#include "app/NetworkM.h"
#include "app/battle/BattleRecords.h"
#include "base/LifeToken.h"

namespace orv::app {

class BasePvpLoading : public MsgOwner, public PvpLoadingLayer {
 public:
  BasePvpLoading(battle::SideBattleData myData, battle::SideBattleData enemyData);
  ~BasePvpLoading() override;
  BasePvpLoading(const BasePvpLoading&) = delete;
  BasePvpLoading& operator=(const BasePvpLoading&) = delete;

  void registerMsg(int msgID) override { registered_ = msgID; }
  // (sessionId, serial, msgId, {PlayerID1, PerCent1, PlayerID2, PerCent2}).
  void onPercent(int32_t sessionId, uint32_t serial, int msgId, MsgData& record);
  int myPercent() const { return myPercent_; }
  int enemyPercent() const { return enemyPercent_; }

 private:
  battle::SideBattleData myData_, enemyData_;
  int myPercent_ = 0;
  int enemyPercent_ = 0;
  int registered_ = 0;
  LifeToken token_;
};

}  // namespace orv::app
