#pragma once
// What the battle results ask of the series arenas and the climb tower while those features' own models are not built: the
// operations the result routing and the result screens call, each keeping
// what it was given (tests set the rest).
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/MsgOwner.h"
#include "app/models/SectionModel.h"

namespace orv::app {

// The series part of the sky and peerless arenas: the fights' statistics,
// the series result, watching and living.
class SeriesArenaModel : public SectionModel, public MsgOwner {
 public:
  static constexpr size_t kMaxSeriesFights = 3;
  using SectionModel::SectionModel;

  // Starts the series' statistics list (a battle or a watching made it).
  void startDpsList() { dps_ = std::vector<std::any>{}; }
  // Appends a fight's record once the list exists, at most three.
  void addDpsData(std::any record);
  const std::vector<std::any>& getDpsData() const;

  // The last result notice with BSID set to the series id; none before.
  const std::optional<nlohmann::json>& getResultData() const { return result_; }
  void setResultData(std::optional<nlohmann::json> r) { result_ = std::move(r); }
  bool getIsWatchBattle() const { return watch_; }
  void setIsWatchBattle(bool flag) { watch_ = flag; }
  bool getIsLiving() const { return living_; }
  void setIsLiving(bool flag) { living_ = flag; }
  int64_t getBeChlgerID() const { return beChlgerID_; }
  void setBeChlgerID(int64_t id) { beChlgerID_ = id; }
  int64_t getPreRank() const { return preRank_; }
  int64_t HTRank() const { return htRank_; }
  int64_t getRank() const { return rank_; }
  void setRanks(int64_t preRank, int64_t rank, int64_t htRank) {
    preRank_ = preRank;
    rank_ = rank;
    htRank_ = htRank;
  }
  // The series being fought or watched.
  void setSeriesId(int64_t bsid) { seriesId_ = bsid; }
  int64_t seriesId() const { return seriesId_; }
  // Asks the game server for the series result ({Ext 0}); the answer (the
  // request's id + 1) is kept as the result with the series id as BSID.
  void battleResultReq();
  void registerMsg(int) override {}
  int resultRequests() const { return resultRequests_; }
  // The series' outcome list: the first four characters of the result's
  // ChlgRlt as numbers (item 1 the series, items 2 to 4 the fights; 1 =
  // won); shorter when the text is, empty without a result.
  std::vector<int> getResult() const;
  // Watches the series again from its first fight: watch mode on, the
  // statistics list started afresh, the live playing of fight 1 asked for.
  void watchBattle(int64_t bsid, int64_t enemyId);

 protected:
  // The request of this arena's series result.
  virtual int resultReqId() const = 0;
  void onClear() override;

 private:
  std::optional<std::vector<std::any>> dps_;
  std::optional<nlohmann::json> result_;
  bool watch_ = false, living_ = false;
  int64_t seriesId_ = 0, beChlgerID_ = 0, preRank_ = 0, rank_ = 0, htRank_ = 0;
  int resultRequests_ = 0;
};

// What the climb tower keeps of its last fight.
struct TowerFightRecord {
  std::optional<nlohmann::json> battleOverData;
  std::optional<int64_t> btTime, monsterNum, btHeroNum;
  std::optional<nlohmann::json> monsterIf, heroInfoByChange, mcryLastHM;
  int secretType = 0;
};

// The mines are app/models/mine/MineM.h.

}  // namespace orv::app
