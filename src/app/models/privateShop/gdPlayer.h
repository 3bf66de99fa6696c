#pragma once
// The guard of the mystery shop: a player's team, or, when no player holds
// the post (GdPID 0), the merchant's own monsters, built from the monster
// guard's instance.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/privateShop/ShopRecords.h"

namespace orv::app {

// The monster info of an instance: its boss and one entry per monster of
// its line-up and waves (each monster once, in the order they enter).
struct InsMonsterInfo {
  std::optional<int> BossID;
  std::vector<InsMonsterEntry> entries;
};
InsMonsterInfo shopInsMonsterInfo(int insId, int sid);

class gdPlayer {
 public:
  // The guard of that record; a record of GdPID 0 makes the monster guard.
  explicit gdPlayer(const GdPlayerIf& record);

  const GdPlayerIf& data() const { return data_; }
  void setBaseIfData(const GuardBaseIf& baseIf) { data_.BaseIf = baseIf; }
  int64_t getMID() const { return data_.BaseIf.MID; }
  void setMID(int64_t mid) { data_.BaseIf.MID = mid; }
  const std::string& getNickName() const { return data_.BaseIf.Nickname; }
  void setNickName(std::string name) { data_.BaseIf.Nickname = std::move(name); }
  int64_t getLvl() const { return data_.BaseIf.Lvl; }
  void setLvl(int64_t lvl) { data_.BaseIf.Lvl = lvl; }
  const std::string& getUnionName() const { return data_.BaseIf.UnionNi; }
  int64_t getUnionID() const { return data_.BaseIf.UnionID; }
  int64_t getEncCoin() const { return data_.PublicIf.EncCoin; }
  int64_t getEncGold() const { return data_.PublicIf.EncGold; }
  // The kept guard term length (from the record, then setTime).
  int64_t getTime() const;
  void setTime(int64_t seconds);
  int64_t getStartT() const { return data_.PublicIf.GdStartT; }
  const std::vector<GuardHero>& getFmt() const { return data_.PublicIf.HeroLst; }
  std::vector<GuardHero>& fmt() { return data_.PublicIf.HeroLst; }
  void setFmt(std::vector<GuardHero> list);
  int64_t getPlayerID() const { return data_.PublicIf.GdPID; }
  int64_t getLastID() const { return data_.PublicIf.LastGdPID; }
  int64_t getMShopIdx() const { return data_.PublicIf.MShopIdx; }

  // The monster team's list at the level its instance gives; kept while
  // that level stays the same.
  void initMonsterData();
  bool isMonster() const { return data_.PublicIf.GdPID == 0; }
  const InsMonsterInfo& monsterInfo() const { return monsterInfo_; }
  std::optional<int> monsterLvl() const { return lvl_; }

 private:
  GdPlayerIf data_;
  int64_t gdTime_ = 0;
  InsMonsterInfo monsterInfo_;
  std::optional<int> lvl_;  // the level the monster list was built for
};

}  // namespace orv::app
