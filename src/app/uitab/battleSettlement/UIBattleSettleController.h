#pragma once
// The battle-over router in its least form: it takes each kind of ending,
// logs the result, posts BATTLE_SUCCESS (a win) or BATTLE_FAILURE and closes
// the battle screen a second later. It sends no result request and opens no
// result screen yet; the router proper replaces it.
#include <memory>
#include <optional>
#include <string>

#include "app/battle/BattleEndRecords.h"
#include "app/uitab/uiBattle/UIBDps.h"
#include "base/LifeToken.h"

namespace orv::app {

class UIControl;

class UIBattleSettleController {
 public:
  static constexpr double kCloseDelay = 1.0;

  UIBattleSettleController(std::weak_ptr<UIControl> uiC, int pvpType) : uiC_(std::move(uiC)), pvpFlag_(pvpType) {}

  void setDpsData(DpsData dps) { dpsData_ = std::move(dps); }
  const std::optional<DpsData>& dpsData() const { return dpsData_; }
  int pvpFlag() const { return pvpFlag_; }

  // A battle ended from outside (the world boss's end).
  void onBattleTerminalExtern(battle::InsKey ins, int pvpType);
  // A PvE fight or sparring ended.
  void onPveBattleOver(battle::InsKey ins, int ret, int star, const battle::HpMpInfo& info, int boxes,
                       int speBossDead);
  // A half-PvP fight ended and its report went to the game server.
  void onHalfPvpReported(int ret, int star);
  // A watched live battle, or a stored replay, played to its end.
  void onPveBattleOver4BLogView(int64_t bsid, int pvpType, int64_t battleIdx, int ret, int star,
                                const std::string& nickname1, const std::string& nickname2, int64_t maxBattleNum);
  void onPveBattleOver4Replay(int ret, int star, const std::string& nickname1, const std::string& nickname2);

  // The last ending it took, as its log line said it.
  const std::string& lastResult() const { return lastResult_; }

 private:
  void finish(std::string line, bool win);

  std::weak_ptr<UIControl> uiC_;
  int pvpFlag_ = 0;
  std::optional<DpsData> dpsData_;
  std::string lastResult_;
  LifeToken token_;
};

}  // namespace orv::app
