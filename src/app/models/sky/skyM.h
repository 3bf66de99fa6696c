#pragma once
// The sky arena: the cross-zone weekly season of the series arena. The twin
// of the peerless arena with its own join flag, season size, zone rank,
// zone helpers, line-up hiding by rank and the season's end.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/models/sky/skyNetwork.h"
#include "app/models/wushuang/SeriesArenaModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

class SkyArenaModel : public SeriesArenaModel {
 public:
  SkyArenaModel();
  ~SkyArenaModel() override;

  skyNetwork& network() { return network_; }
  SeriesNetwork& seriesNetwork() override { return network_; }

  // The enter-game section SkyArenaIf: join flag, challenges left (joined
  // only), players joined; the zone of the enter-game record.
  void applyLogin(const nlohmann::json& skyArenaIf, std::optional<int64_t> zoneId);

  // The challenges left, or for a player not admitted (no count) the text
  // saying he has none this week.
  std::variant<int64_t, std::string> getLeftChlgN() const;
  std::optional<int64_t> leftChlgN() const { return data_.LeftChlgN; }
  // A season exists: players have joined.
  bool getSkyOpenFlag() const { return joinTotal_ > 0; }
  bool getJoinFlag() const { return joinFlag_; }
  void setJoinFlag(bool joined) { joinFlag_ = joined; }
  int64_t getJoinTotal() const { return joinTotal_; }
  void setJoinTotal(std::optional<int64_t> n) { joinTotal_ = n.value_or(0); }
  // "未上榜" for no zone rank, else the rank.
  std::variant<int64_t, std::string> getZoneRank() const;
  void setZoneRank(std::optional<int64_t> n) { zoneRank_ = n.value_or(0); }
  int64_t getSkyScore() const { return data_.SkyScore.value_or(0); }
  void setSkyScore(std::optional<int64_t> n) { data_.SkyScore = n; }
  int64_t getNxBuyScore() const { return data_.NxBuyScore.value_or(0); }
  void setNxBuyScore(std::optional<int64_t> n) { data_.NxBuyScore = n; }
  // LogLst oldest first (the record's list is reordered).
  const nlohmann::json& getLogLst();
  // The last series' outcome: [0] the series, [1..3] the fights (1 = won).
  const std::vector<int>& getResult() const { return result_; }
  // From ChlgRlt: a text of digits or a whole number of four digits; the
  // first four digits in order. Anything else leaves the list empty.
  void setResult(const nlohmann::json& chlgRlt);

  // The zone stored at login, else the zone chosen at login.
  std::optional<int64_t> getZoneID() const;
  void setZoneID(std::optional<int64_t> id) { zoneID_ = id; }
  // The zone stored at login alone.
  std::optional<int64_t> zoneID() const { return zoneID_; }
  // The zone number players see ("com.quarn" builds show the id less 18).
  static int64_t getRealZoneID(int64_t zoneId);
  // The zone's name from the zone list, else "未知区域".
  static std::string getZoneNameByZoneID(std::optional<int64_t> zoneId);
  // Whether the line-up (1 to 3) of the opponent at that rank is hidden.
  bool getFmtHideFlag(int64_t rank, int64_t lineupIdx) const;
  // Sunday from 22:00 on (server clock) while a season exists.
  bool getSkySeasonOverFlag() const;
  std::optional<int> getPIdx() const { return pIdx_; }
  void setPIdx(std::optional<int> idx) { pIdx_ = idx; }

  SeriesHeroFmt getBeChlgerHeroFmt() const override;
  bool getIsBeChChlg() const override;

 protected:
  void onClear() override;
  int64_t attackPower() const override;
  void onUnseenSeriesEnd(const std::string& enemyName) override;
  void applyOutcome(const nlohmann::json& notice) override;
  void applyPrice(const nlohmann::json& notice) override;
  void postBattleEnd(bool won) override;

 private:
  bool joinFlag_ = false;
  int64_t joinTotal_ = 0, zoneRank_ = 0;
  std::optional<int64_t> zoneID_;
  std::vector<int> result_;
  std::optional<int> pIdx_;
  skyNetwork network_;
};

inline ServiceRef<SkyArenaModel> skyM{"skyM"};  // 34

}  // namespace orv::app
