#pragma once
// The world boss: whether it is open in the zone (some player's team reached
// its opening level), the daily window it is in or waits for and the status
// the main city shows, the server's world-boss record with the boss level and
// hit points derived from it, the inspires and cool-down resets of the
// window, the tenths of the boss's hit points, the line-up summary sent with
// a battle result and the rewards by rank band.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/battle/BattleRecords.h"
#include "app/models/FmtHeroSummary.h"
#include "app/models/SectionModel.h"
#include "app/models/worldboss/worldBossNetwork.h"
#include "base/ServiceRef.h"

namespace orv::app {

// The boss as every player of the zone shares it.
struct WBPubData {
  int64_t BossLvl = 0;  // 0: the zone has no boss level yet
  double CurHP = 0;
  double MaxHP = 0;
  int64_t FirstBT = 0;      // server seconds of the window's first fight
  int64_t lastChlgRes = 0;  // 1: killed in its last window
  bool operator==(const WBPubData&) const = default;
};

// The player's own part of the record.
struct WBPerData {
  int64_t LstChlgT = 0;  // server seconds
  int64_t LstInspireT = 0;
  int64_t InspireNum = 0;
  int64_t LstResetCDT = 0;
  int64_t ResetCDNum = 0;
  bool operator==(const WBPerData&) const = default;
};

// The record of the server's world-boss replies (their Info block). The
// rows of the ranking and of the preparation area are the screens'.
struct WorldBossRecord {
  WBPubData pub;
  WBPerData per;
  nlohmann::json RankLst = nlohmann::json::array();
  nlohmann::json SelfRank = nlohmann::json::object();
  nlohmann::json PLst = nlohmann::json::array();
  int64_t Num = 0;  // players in the preparation area
};

// The line-up summary the world boss's battle report carries.
using WorldBossFmtHero = FmtHeroEntry;
using WorldBossFmtSummary = FmtHeroSummary;

// One reward band as the reward list shows it.
struct WorldBossAwardRank {
  std::string Rank;  // "1", or "4-5"
  int FontsType = 1;  // 1 a single rank, 2 a band
  int RankNum = 0;    // the band's best rank
  double EncCoin = 0;
  double EncGold = 0;
  double EncBSoul = 0;
  int ItemID = 0;
  int ItemNum = 0;
};

class WorldBossModel : public SectionModel {
 public:
  enum Status { kClosed = 1, kSoon = 2, kOpen = 3 };
  // Seconds before a start from which the status shows the window coming.
  static constexpr int64_t kSoonSecs = 3600;

  WorldBossModel();

  // ---- open state and time ----
  // Open when a level is given and the opening level is at most it.
  void setIsOpen(std::optional<int64_t> maxPlayerLevel);
  bool getIsOpen() const { return isOpen_; }
  int openLvl() const;
  // (start, end) of the current or next window, on the server's wall clock.
  std::pair<int64_t, int64_t> getWorldBossTime() const;
  // Recomputes the status; leaving an open window ends a boss battle from
  // outside and tells the screens the window is over.
  void checkOpenTime();
  int getWorldBossStatus() const { return status_; }

  // ---- the record ----
  // Stores the Info block of a world-boss reply and derives the boss level
  // and hit points. A block that is not an object changes nothing.
  void setData(const nlohmann::json& info);
  bool hasData() const { return data_.has_value(); }
  // Before a record: empty copies, 0 and false.
  WBPubData getBossData() const { return data_ ? data_->pub : WBPubData{}; }
  void setBossData(const WBPubData& pub);
  WBPerData getPerData() const { return data_ ? data_->per : WBPerData{}; }
  nlohmann::json getRankData() const { return data_ ? data_->RankLst : nlohmann::json::array(); }
  void setRankData(nlohmann::json list);
  nlohmann::json getPerRankData() const { return data_ ? data_->SelfRank : nlohmann::json::object(); }
  nlohmann::json getReadyPLst() const { return data_ ? data_->PLst : nlohmann::json::array(); }
  int64_t getPrepareAreaPNum() const { return data_ ? data_->Num : 0; }
  void setPrepareAreaPNum(int64_t n);
  int getMaxPrepareAreaPNum() const;

  // ---- the boss ----
  const std::vector<battle::UnitHpMp>& getBossIf() const { return bossIf_; }
  void setBossIf(const battle::UnitHpMp& record);
  std::optional<battle::SideBattleData> getBattleData() const;
  bool getBossIsDied() const { return data_ && data_->pub.CurHP <= 0; }
  bool getBenginFlag() const;

  // ---- counts of the window ----
  int64_t getInspireNum() const;
  void setInspireNum(int64_t lstInspireT, int64_t inspireNum);
  int64_t getInspireAddValue() const;
  int64_t getResetCDNum() const;
  void setResetCDNum(int64_t lstResetCDT, int64_t resetCDNum);

  // ---- cool-down ----
  int64_t getCDEndTime() const;  // server seconds
  bool getHasCDTime();
  void setHasCDTime(bool flag) { cdTimeFlag_ = flag; }

  // ---- tenths of the boss's hit points ----
  // True once for each tenth from 1 to 9 until the flags are reset; false
  // for a full HP of 0 or less.
  bool getIsStruggle(double curHP, double maxHP);
  void resetStruggleFlag() { struggleFlag_.fill(true); }

  // ---- line-up and rewards ----
  WorldBossFmtSummary getFmtHeroLst() const;
  std::vector<WorldBossAwardRank> getAwardRankLst() const;
  // The reward of the band that holds `rank` (the band's best rank's, as
  // the list shows it); none for a rank outside every band.
  std::optional<WorldBossAwardRank> awardOfRank(int64_t rank) const;

  // ---- flags ----
  const std::string& getKillerNickname() const { return killerNickname_; }
  void setKillerNickname(std::string name) { killerNickname_ = std::move(name); }
  bool getIsOpenWorldBoss() const { return isOpenWorldBoss_; }
  void setIsOpenWorldBoss(bool flag) { isOpenWorldBoss_ = flag; }
  bool getIsAutoFight() const { return autoFight_.value_or(false); }
  void setIsAutoFight(bool flag) { autoFight_ = flag; }
  std::optional<int64_t> getClickNpcID() const { return npcID_; }
  void setClickNpcID(std::optional<int64_t> id) { npcID_ = id; }

  worldBossNetwork& network() { return network_; }

  // The window texts' time of day on today's server date (next day: + 86400).
  static int64_t clockToTime(int h, int m, int s, bool nextDay);

 protected:
  void onClear() override;

 private:
  // The boss's full hit points at that level with the current HP record.
  double fullHP(int64_t level) const;
  bool inWindow(int64_t serverSecs) const;

  worldBossNetwork network_;
  bool isOpen_ = false;
  std::vector<battle::UnitHpMp> bossIf_;
  bool cdTimeFlag_ = false;
  std::array<bool, 9> struggleFlag_{true, true, true, true, true, true, true, true, true};
  int status_ = kClosed;
  bool isOpenWorldBoss_ = true;
  std::optional<WorldBossRecord> data_;
  std::string killerNickname_;
  std::optional<int64_t> npcID_;
  std::optional<bool> autoFight_;
};

inline ServiceRef<WorldBossModel> WorldBossM{"WorldBossM"};  // model 32 of the creation order

}  // namespace orv::app
