#pragma once
// The player's own standing on the leaderboards: one entry per board, written
// by the board when its reply arrives (rank and value when the player or his
// union is listed, absent when not). For the bottom line of the leaderboard
// screen some getters fill in what the client knows itself when the player
// is not listed; what a getter fills in stays until the next setter or init.
// The arena entry is kept across init: the arena ranking panel writes it
// outside the leaderboard screen. Logging out leaves the record as it is.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

// A rank with a power figure: arena, all heroes, top ten heroes, peerless points.
struct RankPowerInfo {
  std::optional<int64_t> rank;
  std::optional<int64_t> power;
  bool operator==(const RankPowerInfo&) const = default;
};
using RankArenaInfo = RankPowerInfo;

// A tint as red, green and blue.
struct RankRgb {
  uint8_t r = 255, g = 255, b = 255;
  bool operator==(const RankRgb&) const = default;
};

// A hero's shown name and the tint of its colour tier.
struct RankHeroInfo {
  std::string name;  // empty when the hero table does not know the hero
  RankRgb rgb;
  bool operator==(const RankHeroInfo&) const = default;
};

struct RankBestHeroInfo {
  std::optional<int64_t> rank;
  std::optional<int64_t> power;
  std::optional<int> id;                 // the listed (or own strongest) hero
  std::optional<RankHeroInfo> heroInfo;  // of the own strongest hero; none without heroes
  bool operator==(const RankBestHeroInfo&) const = default;
};

struct RankUnionInfo {
  std::optional<int64_t> rank;
  std::optional<int64_t> weLiveness;
  bool operator==(const RankUnionInfo&) const = default;
};

// Accumulated recharge in diamonds (unions, all players, union members).
struct RankRecGoldInfo {
  std::optional<int64_t> rank;
  std::optional<int64_t> lJRecGold;
  bool operator==(const RankRecGoldInfo&) const = default;
};

struct RankEvilInfo {
  std::optional<int64_t> rank;
  std::optional<int64_t> killNum;
  bool operator==(const RankEvilInfo&) const = default;
};

struct RankDmgInfo {
  std::optional<int64_t> rank;
  std::optional<int64_t> dmg;
  bool operator==(const RankDmgInfo&) const = default;
};

// The mystery-shop guard's earnings of the week.
struct RankShopWeekInfo {
  std::optional<int64_t> LJCoin;
  std::optional<int64_t> LJGold;
  std::optional<int64_t> rank;
  bool operator==(const RankShopWeekInfo&) const = default;
};

struct RankWorldbossInfo {
  std::optional<int64_t> rank;
  std::optional<int64_t> LJDmg;
  bool operator==(const RankWorldbossInfo&) const = default;
};

// The peerless rank and the reward text of that rank.
struct RankWushuangInfo {
  std::optional<int64_t> rank;
  std::optional<std::string> wushuangRankEnc;
  bool operator==(const RankWushuangInfo&) const = default;
};

// The sky rank and the share text the sky board wrote ("12.50%").
struct RankSkyInfo {
  std::optional<int64_t> rank;
  std::optional<std::string> contribution;
  bool operator==(const RankSkyInfo&) const = default;
};

class RankModel : public SectionModel {
 public:
  RankModel() : SectionModel("RankM", RawSection::NotKept) {}

  // Empties every entry but the arena entry and drops the sorted hero list.
  RankModel& init();

  // Each setter overwrites its entry's fields, absent ones included.
  void setArenaInfo(std::optional<int64_t> rank, std::optional<int64_t> power);
  void setAllHpInfo(std::optional<int64_t> rank, std::optional<int64_t> power);
  void setHpTopInfo(std::optional<int64_t> rank, std::optional<int64_t> power);
  void setBestHeroInfo(std::optional<int64_t> rank, std::optional<int64_t> power, std::optional<int> id);
  void setUnionInfo(std::optional<int64_t> rank, std::optional<int64_t> weLiveness);
  void setUnionLJRecGoldInfo(std::optional<int64_t> rank, std::optional<int64_t> lJRecGold);
  void setPlayerLJRecGoldInfo(std::optional<int64_t> rank, std::optional<int64_t> lJRecGold);
  void setUnionPlayerLJRecGoldInfo(std::optional<int64_t> rank, std::optional<int64_t> lJRecGold);
  void setEvilInfo(std::optional<int64_t> rank, std::optional<int64_t> killNum);
  void setDmgInfo(std::optional<int64_t> rank, std::optional<int64_t> dmg);
  void setShopWeekRankInfo(std::optional<int64_t> LJCoin, std::optional<int64_t> LJGold, std::optional<int64_t> rank);
  void setWorldboss(std::optional<int64_t> rank, std::optional<int64_t> LJDmg);
  void setWushuangRank(std::optional<int64_t> rank, std::optional<std::string> wushuangRankEnc);
  void setWushuangIntegralRank(std::optional<int64_t> rank, std::optional<int64_t> power);
  void setSkyRank(std::optional<int64_t> rank, std::optional<std::string> contribution);

  // Getters with a fallback for a player who is not listed. The power kinds
  // fill in an absent power and keep it; the others test the rank (absent or
  // 0) and fill in afresh on every get.
  const RankArenaInfo& getArenaInfo();  // defence power as the arena shows it
  // The arena entry without running the fallback (what the last setter or
  // fallback left in it).
  const RankArenaInfo& arenaInfoAsWritten() const { return arenaInfo_; }
  const RankPowerInfo& getAllHpInfo();  // every owned hero's power
  const RankPowerInfo& getHpTopInfo();  // the ten strongest
  // The strongest hero's power and id; heroInfo always of the own strongest.
  // Without any hero: power 0, no id and no heroInfo.
  const RankBestHeroInfo& getBestHeroInfo();
  const RankUnionInfo& getUnionInfo();                   // the union record's WeLiveness
  const RankRecGoldInfo& getUnionLJRecGoldInfo();        // the union record's LJRecGold
  const RankRecGoldInfo& getPlayerLJRecGoldInfo();       // the own RcGoldSum
  const RankRecGoldInfo& getUnionPlayerLJRecGoldInfo();  // the own RcGoldSum
  const RankEvilInfo& getEvilInfo();                     // today's kills
  const RankDmgInfo& getDmgInfo();                       // 0
  // No fallback.
  const RankShopWeekInfo& getShopWeekRankInfo() const { return shopWeekRankInfo_; }
  const RankWorldbossInfo& getWorldboss() const { return worldbossInfo_; }
  const RankWushuangInfo& getWushuangRank() const { return wushuangRankInfo_; }
  const RankPowerInfo& getWushuangIntegralRank() const { return wushuangIntegralRankInfo_; }
  const RankSkyInfo& getSkyRank() const { return skyRankInfo_; }

  // The shown name ("+" and the plus-level when colour mod 10 is above 0)
  // and the tint of the tier colour / 10 (10 or less counts as tier 1; a
  // tier above 6 takes tier 6's tint).
  static RankHeroInfo getHeroInfo(int heroId, int colour);

  // The ids of the owned heroes by power, highest first; built on first use.
  // Ids, not records: a record may be replaced while the list is kept.
  const std::vector<int>& sortHeroLst();

 protected:
  // Every entry, the arena entry too: a ranking of the last account is
  // nothing to the next one.
  void onClear() override;

 private:
  RankArenaInfo arenaInfo_;
  RankPowerInfo allHpInfo_;
  RankPowerInfo hpTop10Info_;
  RankBestHeroInfo bestHpInfo_;
  RankUnionInfo unionInfo_;
  RankRecGoldInfo unionLJRecGoldInfo_;
  RankRecGoldInfo playerLJRecGoldInfo_;
  RankRecGoldInfo unionPlayerLJRecGoldInfo_;
  RankEvilInfo evilInfo_;
  RankDmgInfo dmgInfo_;
  RankShopWeekInfo shopWeekRankInfo_;
  RankWorldbossInfo worldbossInfo_;
  RankWushuangInfo wushuangRankInfo_;
  RankPowerInfo wushuangIntegralRankInfo_;
  RankSkyInfo skyRankInfo_;
  std::optional<std::vector<int>> sortHeroLst_;
};

inline ServiceRef<RankModel> RankM{"RankM"};  // 27

}  // namespace orv::app
