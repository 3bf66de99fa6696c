#pragma once
// The mystery shop: the travelling merchant's visit to the main city (its
// presence and the rest of its stay, counted down once a second), the
// player's shop record (the merchant's grid shop and its soul branch), the
// current guard with whether the next challenge is free, and the answers
// the other subsystems read. The server owns all of it: the enter-game
// section MShopIf, the shop's pushes (registered for the main city) and the
// replies of the shop screen, the line-ups and the settlement feed it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MsgOwner.h"
#include "app/models/SectionModel.h"
#include "app/models/privateShop/ShopRecords.h"
#include "app/models/privateShop/gdPlayer.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

// Countdown texts of the side modes.
struct priShopSubTime {
  // HH:MM:SS of a whole number of seconds from 0 up, each part two digits at
  // least, the hours not wrapped at 24 (a negative count reads as 0).
  static std::string getStringTime(int64_t seconds);
};

// The operations both shops share, on one of the record's two grids.
class ShopGridModel {
 public:
  const std::vector<ShopCell>& getItmeInfo() const;
  int64_t getRefreshCount() const;
  void setRefreshCount(int64_t n);
  void setItemInfo(std::vector<ShopCell> list, int64_t num);
  // Replaces cell i (from 1); false when the grid has no such cell.
  bool setItemInfoByIndex(int i, const ShopCell& cell);
  // True when cell i's sale state differs from `state` (false for no cell).
  bool isItemStateChange(int i, int state) const;
  // Gold of the next paid refresh (none: the table gives no price).
  virtual std::optional<int64_t> getRefreshCost() const = 0;
  virtual bool isNotCostActivity() const = 0;

 protected:
  ShopGridModel() = default;
  ~ShopGridModel() = default;
  virtual ShopGrid* grid() = 0;
  virtual const ShopGrid* grid() const = 0;
};

// The soul branch (paid in hero-spirit shards), on the same shop record.
class ChipShopModel final : public ShopGridModel {
 public:
  explicit ChipShopModel(std::shared_ptr<std::optional<ShopIf>> record) : data_(std::move(record)) {}
  // Takes MShopIf.ShopIf as its record (the grid shop's model passes its own).
  void init(const ShopIf& shopIf) { *data_ = shopIf; }
  std::optional<int64_t> getRefreshCost() const override;
  bool isNotCostActivity() const override { return false; }

 protected:
  ShopGrid* grid() override { return *data_ ? &(*data_)->HCShopData : nullptr; }
  const ShopGrid* grid() const override { return *data_ ? &(*data_)->HCShopData : nullptr; }

 private:
  std::shared_ptr<std::optional<ShopIf>> data_;
};

class PrivateShopModel : public SectionModel, public ShopGridModel {
 public:
  PrivateShopModel();
  ~PrivateShopModel() override;

  // ---- the record ----
  // Installs a shop record (MShopIf {ShopIf, GdPlayerIf}).
  void initShop(const nlohmann::json& mShopIf);
  // Registers the shop's eight pushes under `owner` (the main city).
  void setListenNetWork(MsgOwner* owner);
  // The main city's 1 s tick: runs the stay countdown while the merchant is present.
  void onLoopByOneSecond();
  bool isOpen() const { return shopIsOpen.value_or(false); }
  int64_t getLastStayTimes() const { return lastTimes.value_or(0); }
  // FirstRefrT + StayTime - now, negative once the stay is over (0 without a record).
  int64_t getSubStayTime() const;
  const std::optional<ShopIf>& data() const { return *data_; }
  std::optional<ShopIf>& data() { return *data_; }
  ChipShopModel& chip() { return chip_; }
  // The re-timing push: the three fields replace the record's.
  void resetTime(int64_t stayTime, int64_t trgrType, int64_t firstRefrT);

  // ---- the guard ----
  // Installs a new guard and posts the change.
  void watchChange(const GdPlayerIf& record, bool isFadeOut);
  gdPlayer* getPlayer() { return player.get(); }
  const gdPlayer* getPlayer() const { return player.get(); }
  bool isPlayer() const { return player && player->getPlayerID() != 0; }
  // True: the local player guards; false: another player; none: the monster team.
  std::optional<bool> isSelf() const;
  bool isSameUnion() const;
  int64_t getLastID() const { return lastWatchID; }
  bool isClimb() const { return isClimbFlag; }
  bool isBattle() const;
  // The hourly dividend of a player guard so far: (coin, gold); none for the monster team.
  std::optional<std::pair<int64_t, int64_t>> getCurEnc() const;
  int64_t getWatchStayTime() const;
  bool isFreeToChallenge();
  // The challenge fee, the guard's and its union's price factors.
  int64_t getChlgCostGold() const;
  double getDiscnt() const;
  double getUnionDiscnt() const;
  std::optional<int64_t> getRefreshCost() const override;
  bool isNotCostActivity() const override;
  // The guard's heroes (the own-guard bar refreshes them in place).
  std::vector<GuardHero>* getPlayerFmt();
  void setPlayerFmt(std::vector<GuardHero> list);
  void setWatchPlayerMid(int64_t mid);
  void setWatchPlayerName(std::string name);
  void setWatchPlayerLvl(int64_t lvl);
  // Whether the next challenge is free after terms of these indices.
  void setChallengeTerms(int64_t guardTerm, int64_t lastTerm);

  // ---- the fights ----
  void setFigthData(nlohmann::json record) { temp.fight = std::move(record); }
  const std::optional<nlohmann::json>& getFigthData() const { return temp.fight; }
  int64_t getBtNum() const { return BtNum.value_or(0); }
  void setBtNum(int64_t n) { BtNum = n; }
  void setCurPlayerID(int64_t id) { curPlayerID = id; }
  int64_t getCurPlayerID() const { return curPlayerID.value_or(0); }
  void setBattleOverData(int64_t stars) { star = stars; }
  int64_t getBattleOverData() const { return star; }
  void setGdFlag(int64_t v);
  bool onceWatch() const;
  void setRVGNum(int64_t n);
  int64_t getRVGNum() const;
  int64_t getMaxRVGNum() const;
  void setRVGState(int64_t s);
  int64_t getRVGState() const;

  // ---- fields the other subsystems read or write directly ----
  std::unique_ptr<gdPlayer> player;
  std::optional<bool> shopIsOpen;
  std::optional<int64_t> lastTimes;
  int64_t curMShopIdx = 0;
  int64_t lastMShopIdx = 0;
  bool isFreeToChallengeFlag = true;
  int64_t lastWatchID = 0;
  bool isClimbFlag = false;
  std::optional<int64_t> BtNum;
  struct {
    std::optional<nlohmann::json> fight;
  } temp;
  int64_t star = 0;
  std::optional<int64_t> curPlayerID;
  // The mode of the guard fight on show: EPVP_Mshop from an accepted
  // challenge until the settlement.
  std::optional<int> CurPvpType;

 protected:
  void onInit(const nlohmann::json* section) override;
  void onClear() override;

 private:
  void countStay();
  ShopGrid* grid() override { return *data_ ? &(*data_)->MShopData : nullptr; }
  const ShopGrid* grid() const override { return *data_ ? &(*data_)->MShopData : nullptr; }

  std::shared_ptr<std::optional<ShopIf>> data_;
  ChipShopModel chip_;
  LifeToken alive_;
};

inline ServiceRef<PrivateShopModel> priShopM{"priShopM"};  // 10
// The soul branch: a module of its own on the shop's record.
inline ServiceRef<ChipShopModel> chipShopM{"chipShopM"};

}  // namespace orv::app
