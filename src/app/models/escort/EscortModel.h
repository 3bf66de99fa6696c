#pragma once
// The magic-stone escort's model (the global EscortM): the enter-game
// EscortIf record kept whole, the day's counts in it, the player's own
// running caravan, the caravan chosen as the robbery target and its owner's
// player info, and every constant, price and reward the escort screens ask.
// It sends nothing: the escort's message wrapper and screens write into it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/battle/BattleRecords.h"
#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

namespace props {
class VipNumProp;
}

// A caravan on the road, as the escort list gives it.
struct EscortRobTarget {
  int64_t PlayerID = 0;
  std::string Nickname;
  int64_t EscortKind = 0;  // its grade, 1 to 5
  int64_t StartEsctT = 0, EscortT = 0;
};

// Reads a caravan record {PlayerID, Nickname, EscortKind, StartEsctT,
// EscortT}; nothing (logged) without a usable PlayerID.
std::optional<EscortRobTarget> readEscortCaravan(const nlohmann::json& record, std::string_view where);

class EscortModel : public SectionModel {
 public:
  static constexpr int kFirstGrade = 1, kLastGrade = 5;
  static constexpr int kFreeRefreshTimes = 3;
  // The caravan guard: a monster of the grade's colour with a grade × 10 aura.
  static constexpr int kGuardMonsterId = 10026;
  static constexpr int kGuardAuraStatus = 72;

  EscortModel() : SectionModel("EscortM") {}

  // The VIP function table the bonuses and times are read from (the shipped
  // one unless a test gives its own; it must outlive the model).
  void setVipTable(const props::VipNumProp* table) { vipTable_ = table; }

  // ---- the record; a missing or unreadable field reads as its default ----
  int64_t getEscortNum() const { return count("EscortNum", 0); }
  void setEscortNum(int64_t n) { record_["EscortNum"] = n; }
  int64_t getRobNum() const { return count("RobNum", 0); }
  void setRobNum(int64_t n) { record_["RobNum"] = n; }
  int64_t getRefreshNum() const { return count("RefreshNum", 0); }
  void setRefreshNum(int64_t n) { record_["RefreshNum"] = n; }
  // The grade on offer; 1 when absent, 0 or no grade.
  int64_t getCurKind() const;
  void setCurKind(int64_t grade) { record_["CurKind"] = grade; }
  // The grade of the last escort started; 0 means none; 1 when absent.
  int64_t getEscortKind() const { return count("EscortKind", 1); }
  void setEscortKind(int64_t grade) { record_["EscortKind"] = grade; }
  int64_t getLstEscortT() const { return time("LstEscortT"); }
  void setLstEscortT(int64_t t) { record_["LstEscortT"] = t; }
  int64_t getLstRefreshT() const { return time("LstRefreshT"); }
  void setLstRefreshT(int64_t t) { record_["LstRefreshT"] = t; }
  int64_t getLstRobT() const { return time("LstRobT"); }
  void setLstRobT(int64_t t) { record_["LstRobT"] = t; }
  const nlohmann::json& record() const { return record_; }

  // ---- constants of the escort table ----
  int64_t getMaxEscortNum() const;
  int64_t getMaxRobNum() const;
  int64_t getMaxBeRobNum() const;
  int64_t getRefreshTime() const;
  int64_t getMaxEscortPlayerNum() const;
  int64_t getMaxEscortLegendNum() const;
  int64_t getCallLegendKindCost() const;
  int64_t getFreeRefleshTimes() const { return kFreeRefreshTimes; }
  int64_t getLegendKindMarker() const;
  int64_t getEscortPlayerBusy() const;
  // Diamonds of the n-th grade refresh of the day (callers pass the day's
  // count plus 1); 0 when the table gives no number.
  int64_t getRefreshCost(int64_t n) const;
  bool checkIsLegendKind() const { return getCurKind() == getLegendKindMarker(); }

  // ---- VIP-dependent values at the player's own VIP level ----
  // The base rate plus the VIP points, in percent.
  int64_t getRobMagicStoneRate() const;
  // The escort's travel time in seconds; nothing without a VIP row.
  std::optional<int64_t> getEscortTime() const;
  // The magic stones an escort of the grade pays at the team level and VIP
  // level given (the player's own when not): the grade's stones × (1 + the
  // VIP bonus / 100), rounded up. An unknown grade reads as the first.
  int64_t getEscortKindEncMagicStone(int64_t grade, std::optional<int64_t> level = std::nullopt,
                                     std::optional<int64_t> vipLevel = std::nullopt) const;
  // What robbing a caravan of that reward takes: reward × rate / 100, rounded up.
  int64_t getRobMagicStone(int64_t caravanReward) const;

  // ---- the day's allowances (purchases counted by CostM) ----
  int64_t getEscortsLeft() const;
  int64_t getRobsLeft() const;
  bool canStartEscort() const;
  bool canRob() const;

  // ---- the own caravan ----
  int64_t getSelfStartEsctT() const { return selfStartEsctT_; }
  void setSelfStartEsctT(int64_t t) { selfStartEsctT_ = t; }
  std::optional<int64_t> getSelfEscortT() const { return selfEscortT_; }
  void setSelfEscortT(std::optional<int64_t> t) { selfEscortT_ = t; }

  // 0 until the first caravan list was asked for, then 1 for the process.
  int getFirstGetPlayer() const { return firstGetPlayer_; }
  void setFirstGetPlayer(int flag) { firstGetPlayer_ = flag; }

  // ---- the robbery target ----
  const std::optional<EscortRobTarget>& getRobPlayerData() const { return robTarget_; }
  void setRobPlayerData(std::optional<EscortRobTarget> target) { robTarget_ = std::move(target); }
  // The target's grade; 1 without a target or with an unknown grade.
  int64_t getRobPlayerDataKind() const;
  void setRobPlayerDataByRob(nlohmann::json reply) { robInfo_ = std::move(reply); }
  const std::optional<nlohmann::json>& getRobPlayerDataByRob() const { return robInfo_; }
  // The target's team level (BaseIf.BaseIf.Lvl of its info); 1 without one.
  int64_t getRobPlayerDataByRobLvl() const;

  // The caravan guard on the robbed side of an escort robbery: the side
  // loses its player id and takes the guard at the target's grade and level
  // (nothing is added when the monster table has no guard).
  void moduleChangeBData(battle::SideBattleData& myData, battle::SideBattleData& enemyData, const battle::InsKey& insID) const;

 protected:
  void onInit(const nlohmann::json* section) override;
  void onPassToday() override;
  void onClear() override;

 private:
  int64_t count(std::string_view key, int64_t fallback) const;
  int64_t time(std::string_view key) const;
  std::optional<int64_t> vipNum(int func, std::optional<int64_t> vipLevel = std::nullopt) const;

  nlohmann::json record_ = nlohmann::json::object();
  const props::VipNumProp* vipTable_ = nullptr;
  int64_t selfStartEsctT_ = 0;
  std::optional<int64_t> selfEscortT_;
  int firstGetPlayer_ = 0;  // process-wide: a clear keeps it
  std::optional<EscortRobTarget> robTarget_;
  std::optional<nlohmann::json> robInfo_;
};

inline ServiceRef<EscortModel> EscortM{"EscortM"};  // 25

}  // namespace orv::app
