#pragma once
// The client's mirror of the player's arena standing, of the opponents on
// offer and of the challenge under way. The server owns every number: each
// setter copies the one field it names from a reply, read with checked readers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/SectionModel.h"
#include "app/models/arena/challenger.h"
#include "base/ServiceRef.h"

namespace orv::app {

// Every field is absent until a message fills it.
struct ArenaRecord {
  std::optional<int64_t> rank, htRank, HTWS, curWS, chlgNum, canBuyNum, needGold, failCD, refrCD, logIdx, chlgerNum,
      power;
  nlohmann::json chlgerLst = nlohmann::json::array();  // the offered entries as received
};

// One side of the challenge under way, in the shape the win pop-ups read.
struct ArenaSnapshot {
  int64_t MID = 0;
  std::string Nickname;
  int64_t Power = 0, Rank = 0, CurWS = 0;
};

class ArenaModel : public SectionModel {
 public:
  // Most opponent entries one list may hold; a longer list is refused whole.
  static constexpr std::size_t kMaxChallengers = 50;

  ArenaModel();

  // The enter-game section: the best rank and the challenges left.
  void initByLogin(const nlohmann::json& arenaIf);
  // The open reply: the whole record, the cool-down clears and the opponents.
  void init(const nlohmann::json& ack);
  using SectionModel::init;
  // After a fight: best rank, challenges left, rank and streaks.
  void setChlgRest(const nlohmann::json& ntf);

  std::optional<int64_t> getHTRank() const;
  // Stores the best rank; posts ARENA_HTRANK_CHANGE when a different one was stored before.
  void setHTRank(int64_t n);
  void setArenaPower(int64_t n);
  std::optional<int64_t> getArenaPower() const;

  // False (and nothing changed) for a refused list.
  bool setChlgerLst(const nlohmann::json& msg);
  const std::vector<challenger>& getChlgerLst() const;
  std::vector<challenger>& chlgers();
  void setChlgerNum(const nlohmann::json& msg);
  void setRefreshCD(const nlohmann::json& msg);
  // The cool-down left, 0 when none is stored.
  int64_t getFailCD() const;
  void setFailCD(int64_t seconds);
  void setChlgNum(const nlohmann::json& msg);
  void setCanBuyNum(const nlohmann::json& msg);
  std::optional<int64_t> getCanBuyNum() const;
  void setNxNeedGold(const nlohmann::json& msg);
  std::optional<int64_t> getNeedGold() const;

  const ArenaRecord& getData() const;
  ArenaRecord& data();

  // The two sides of the challenge about to start.
  void setCurChlg(const challenger& c);
  const ArenaSnapshot& getCurChlg() const;
  const ArenaSnapshot& getCurSelf() const;
  // The snapshots as they stand after a won fight.
  void setAfterChlg();

  void setIsWin(const nlohmann::json& ntf);
  bool getIsWin() const;

  // ResetCDNum/LstResetCDT into the purchase counters (the open and the clear reply).
  void recordCDClears(const nlohmann::json& reply);

 protected:
  // Also resets the snapshots and the win flag, so that no later login shows a stale pop-up.
  void onClear() override;

 private:
  ArenaRecord data_;
  std::vector<challenger> chlger_;
  ArenaSnapshot curChlg_, curSelf_;
  bool isWin_ = false;
};

inline ServiceRef<ArenaModel> arenaM{"arenaM"};  // model 17 of the creation order

}  // namespace orv::app
