#pragma once
// The climb tower's run: the server's record of it (TowerIf: floor, step,
// offer, resets, the carried health of both sides, the defender, the hired
// mercenary) and what the client derives from it (the kind of the coming
// fight, its enemy side and the team the fight panel shows). Screens, the
// line-ups, the battle settlement and the formation model read and write it;
// it shows nothing itself and sends one message only (the tutorial record).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battle/BattleRecords.h"
#include "app/models/SectionModel.h"
#include "app/models/climbtower/TowerKinds.h"
#include "base/ServiceRef.h"

namespace orv::app {

using battle::UnitHpMp;

// A mercenary fixed for the run that has not fought yet carries this MP.
inline constexpr double kTowerMcryNotFoughtMp = 65535;
// The tutorial the top floor completes.
inline constexpr int kTowerTopGuideId = 25;

// The defender of an adventurer team as the floor offered it.
struct TowerDefenderBase {
  std::optional<int64_t> PlayerID;
  std::optional<std::string> Nickname;
  std::optional<int> MID;  // avatar model
  std::optional<int> Lvl;
};
// The defender's line-up: Num heroes of HeroLst ({HeroID, ...}) in order.
struct TowerHeroFmt {
  int Num = 0;
  nlohmann::json HeroLst = nlohmann::json::array();
};
struct TowerDefender {
  TowerDefenderBase BaseIf;
  std::optional<TowerHeroFmt> HeroFmt;
  std::optional<int64_t> DefPower;
};

// Entry 1 of the run's hired-hero list.
struct TowerMercenaryOwner {
  int64_t PlayerID = 0;
  std::string Nickname;
};
struct TowerMercenary {
  std::optional<TowerMercenaryOwner> PlayerIf;
  std::optional<nlohmann::json> HeroIf;  // the hired hero's record (ID, Color, Star, Lvl, Power, ...)
  std::optional<UnitHpMp> HeroHM;        // its health, HirePID = the owner
};

// The last tower fight's result as the result screens read it: {ret, star}
// after a reported fight, {ret = time-out, myHeroHPMPInfo} after a time-out.
struct TowerBattleOver {
  int ret = 0;
  std::optional<int> star;
  std::optional<std::vector<UnitHpMp>> myHeroHPMPInfo;
};

// One unit of the enemy team the fight panel and the line-up show.
struct TowerTeamMember {
  int HeroID = 0;
  std::optional<int> monsterID;  // monster areas: the monster row
  std::optional<int> Lvl, Color, Star;
  double MaxHP = 1, CurHP = 1, MP = 0;  // a unit not met yet is whole
  bool isBoss = false;
  nlohmann::json extra = nlohmann::json::object();  // the defender entry's other fields
};
// The enemy team: who leads it (the defender, or the strongest boss), the
// instance's name for monster areas, and its units in line-up order.
struct TowerTeamInfo {
  std::optional<int> MID;
  std::optional<std::string> Nickname;
  std::optional<int> Lvl;
  std::optional<std::string> Name_CN;  // the instance's name in the build's language
  std::vector<TowerTeamMember> Fmt;
  bool empty() const { return !MID && !Nickname && !Lvl && !Name_CN && Fmt.empty(); }
  // {MID, Nickname, Lvl, Name_CN, Fmt: [{HeroID, monsterID, Lvl, Color, Star,
  // MaxHP, CurHP, MP, isBoss}]}; unset fields are left out.
  nlohmann::json toJson() const;
};

// The run as the server keeps it plus the client's own fields.
struct TowerRunState {
  std::optional<int> LstChlgLyr;  // floor 1..15
  std::optional<int> LstLyrStat;  // step 1..6
  std::optional<int> SelSANum;
  std::optional<std::vector<int>> SelSA;
  std::optional<int64_t> ResetNum;
  std::optional<int64_t> LstResetT;
  std::optional<int64_t> GetHBoxNum;
  std::vector<UnitHpMp> HeroIf;
  std::map<int, UnitHpMp> HeroIfMap;  // HeroIf by Idx (a later record wins)
  std::optional<int> BtHeroNum;
  std::vector<UnitHpMp> MonsterIf;
  std::optional<int> MonsterNum;
  std::optional<double> BtTime;
  TowerDefender AvgDfsPIf;
  std::optional<battle::SideBattleData> PvpData;
  std::optional<int> McryFlag;
  std::optional<std::vector<TowerMercenary>> McryIf;
  std::optional<int> secretBattleType;
  std::optional<TowerBattleOver> BattleOverData;
};

class ClimbTowerModel : public SectionModel {
 public:
  ClimbTowerModel();

  // ---- life ----
  // `init(towerIf)` (SectionModel) replaces the whole run with the block.
  // The whole run as a TowerIf block, for readers of the record form.
  nlohmann::json info() const;
  const TowerRunState& state() const { return s_; }

  // ---- the run's record ----
  int getLstChlgLyr();  // absent or 0 reads as 1 (stored)
  void setLstChlgLyr(int floor);
  int getLstLyrStat();  // absent reads as 1 (stored)
  void setLstLyrStat(int step);
  std::optional<int> getSelSANum() const { return s_.SelSANum; }
  void setSelSANum(int n);
  const std::optional<std::vector<int>>& getSelSA() const { return s_.SelSA; }
  void setSelSA(std::vector<int> codes);
  int64_t getResetNum();  // absent reads as 1 (stored): a missing count is one reset used
  void setResetNum(int64_t n);
  std::optional<int64_t> getLstResetT() const { return s_.LstResetT; }
  void setLstResetT(int64_t t);
  int64_t getGetHBoxNum() const { return s_.GetHBoxNum.value_or(0); }
  // Posts TOWER_HBOXNUM_UPDATE when the count changes.
  void setGetHBoxNum(int64_t n);
  std::optional<double> getBtTime() const { return s_.BtTime; }
  void setBtTime(std::optional<double> t);
  std::optional<int> getMonsterNum() const { return s_.MonsterNum; }
  void setMonsterNum(std::optional<int> n);
  const std::vector<UnitHpMp>& getMonsterIf() const { return s_.MonsterIf; }
  void setMonsterIf(std::vector<UnitHpMp> records);
  std::optional<int> getBtHeroNum() const { return s_.BtHeroNum; }
  void setBtHeroNum(std::optional<int> n);
  const std::vector<UnitHpMp>& getHeroIf() const { return s_.HeroIf; }
  // Also rebuilds the map by Idx.
  void setHeroIf(std::vector<UnitHpMp> records);

  // ---- the adventurer team's defender ----
  std::optional<int64_t> getAvgDfsPID() const { return s_.AvgDfsPIf.BaseIf.PlayerID; }
  void setAvgDfsPID(std::optional<int64_t> id) { s_.AvgDfsPIf.BaseIf.PlayerID = id; }
  const std::optional<std::string>& getNickname() const { return s_.AvgDfsPIf.BaseIf.Nickname; }
  void setNickname(std::optional<std::string> name) { s_.AvgDfsPIf.BaseIf.Nickname = std::move(name); }
  std::optional<int> getMID() const { return s_.AvgDfsPIf.BaseIf.MID; }
  void setMID(std::optional<int> mid) { s_.AvgDfsPIf.BaseIf.MID = mid; }
  std::optional<int> getLvl() const { return s_.AvgDfsPIf.BaseIf.Lvl; }
  void setLvl(std::optional<int> lvl) { s_.AvgDfsPIf.BaseIf.Lvl = lvl; }
  const std::optional<TowerHeroFmt>& getHeroFmt() const { return s_.AvgDfsPIf.HeroFmt; }
  void setHeroFmt(std::optional<TowerHeroFmt> fmt) { s_.AvgDfsPIf.HeroFmt = std::move(fmt); }
  std::optional<int64_t> getDefPower() const { return s_.AvgDfsPIf.DefPower; }
  void setDefPower(std::optional<int64_t> p) { s_.AvgDfsPIf.DefPower = p; }
  // The whole defender from a reply's AvgDfsPIf (checked; a block without
  // BaseIf reads as an empty defender).
  void setAvgDfsPIf(const nlohmann::json& block);
  // The server's battle block of the defender ({PlayerID, Nickname,
  // TltSklBag, HeroIf}); null or an empty text leaves the stored side.
  void setPvpData(const nlohmann::json& block);
  // Forgets the defender's battle side (the floor's offer is gone).
  void clearPvpData() { s_.PvpData.reset(); }
  const std::optional<battle::SideBattleData>& getStoredPvpData() const { return s_.PvpData; }

  // ---- the hired mercenary ----
  int getMcryFlag() const { return s_.McryFlag.value_or(0); }
  void setMcryFlag(int flag) { s_.McryFlag = flag; }
  const std::optional<std::vector<TowerMercenary>>& getMcryIf() const { return s_.McryIf; }
  void setMcryIf(std::vector<TowerMercenary> list) { s_.McryIf = std::move(list); }
  // The hired-hero list of a record ([{PlayerIf, HeroIf, HeroHM}], checked).
  void setMcryIf(const nlohmann::json& list);
  // The hired hero's record of entry 1, or null.
  const nlohmann::json* getMcryIfHeroInfo() const;
  // Whether entry 1 is that owner's hero.
  bool checkUseMcryIsOK(int64_t playerId, int heroId) const;
  // The mercenary's health: nothing without one or while it has not fought
  // (MP 65535: it starts whole); a MaxHP of 0 is read and stored as 1.
  std::optional<UnitHpMp> getMcryLastHM();
  // Creates entry 1 when missing.
  void setMcryLastHM(const UnitHpMp& record);

  // ---- fights ----
  std::optional<TowerBattleOver> getBattleOverData() const { return s_.BattleOverData; }
  void setBattleOverData(TowerBattleOver data) { s_.BattleOverData = std::move(data); }
  // The chosen area's code.
  void setSecretType(int code) { s_.secretBattleType = code; }
  // The current fight's area code; unset, the offer's first code is stored
  // and used (0 with an empty offer).
  int getInsType();
  // Its kind (0 with an empty offer: no fight, no panel).
  int getSecretType() { return towerKindOf(getInsType()); }
  // (TOWER_PLAYER_INS_ID, 0) for the adventurer team, else (TOWER_INS_ID +
  // floor, code).
  battle::InsKey getLstInsID();
  // EPVP_PVEData for the adventurer team, else EPVP_PVEIns.
  int getPvpType();
  // The enemy side of the coming fight; nothing for areas that are no
  // fight, or an adventurer team without its defender's side.
  std::optional<battle::SideBattleData> getBattleData();
  // The defender's side without the defenders killed on this floor; each
  // hero's BIdx is its id. Nothing without a stored side.
  std::optional<battle::SideBattleData> getPvpData() const;
  // The enemy team of the coming fight (empty for areas that are no fight).
  TowerTeamInfo getTeamInfo();
  TowerTeamInfo getAVGTeamInfo() const;
  // {MaxHP, CurHP, MP} of the defender's carried record, {1, 1, 0} without one.
  UnitHpMp getAVGInfoById(int heroId) const;
  TowerTeamInfo getMonsterTeamInfo(int code);

  // ---- own heroes ----
  // The hero's record of this run, or null (it has not fought: whole).
  const UnitHpMp* getHeroIfByID(int heroId) const;
  // Merges a fight's records: hired heroes' go to the mercenary, own
  // heroes' replace or join theirs.
  void setHeroInfoByChange(const std::vector<UnitHpMp>& records);
  // Roster heroes without a record or with health left.
  int getLiveHeroNum() const;

  // ---- module values (kept across init) ----
  bool getSweepFlag() const { return sweepFlag_; }
  void setSweepFlag(bool f) { sweepFlag_ = f; }
  bool guideNodeRegFlag() const { return guideNodeRegFlag_; }
  void setGuideNodeRegFlag(bool f) { guideNodeRegFlag_ = f; }
  // The highest floor a sweep may take (towerbaseprop row 1).
  int getMaxHookLayer() const;
  // Diamonds of one sweep at the player's VIP level; the VIP level from
  // which a sweep is free.
  int64_t getSweepCost() const;
  int getFreeVipLvl() const;

  // ---- run changes the floor flow makes ----
  // The hero climbs: enemy records, fight time and the defender (with its
  // battle side) go.
  void clearFloorFight();
  // A new run: the floor's fight as above, the mercenary and the sweep flag.
  void clearForReset();

 protected:
  void onInit(const nlohmann::json* section) override;
  void onClear() override;
  void onPassToday() override;

 private:
  void readBlock(const nlohmann::json& block);

  TowerRunState s_;
  bool sweepFlag_ = false;
  bool guideNodeRegFlag_ = false;
};

// Checked readers of the run's health records: a record without Idx or
// CurHP is skipped with a log line; a value that is no list reads as empty.
std::optional<UnitHpMp> readTowerHpMp(const nlohmann::json& record, const char* what);
std::vector<UnitHpMp> readTowerHpMpList(const nlohmann::json* list, const char* what);
nlohmann::json towerHpMpJson(const UnitHpMp& h);

inline ServiceRef<ClimbTowerModel> ClimbTowerM{"ClimbTowerM"};  // 24

}  // namespace orv::app
