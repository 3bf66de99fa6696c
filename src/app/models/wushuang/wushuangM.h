#pragma once
// The peerless arena: three attack line-ups against another player's three
// defence line-ups, series of up to three fights that the server simulates
// and streams; the record, the series state and the hourly rank rewards.
#include <cstdint>
#include <optional>
#include <string>

#include "app/models/wushuang/SeriesArenaModel.h"
#include "app/models/wushuang/wushuangNetwork.h"
#include "base/ServiceRef.h"

namespace orv::app {

class PeerlessArenaModel : public SeriesArenaModel {
 public:
  PeerlessArenaModel();
  ~PeerlessArenaModel() override;

  wushuangNetwork& network() { return network_; }
  SeriesNetwork& seriesNetwork() override { return network_; }

  // The challenges left today: 0 before any record.
  int64_t getLeftChlgN() const { return data_.LeftChlgN.value_or(0); }
  std::optional<int64_t> leftChlgN() const { return data_.LeftChlgN; }
  std::optional<int64_t> getAlCoin() const { return data_.AlCoin; }
  std::optional<int64_t> getAlScore() const { return data_.AlScore; }
  int64_t getNxBuyGold() const { return data_.NxBuyGold.value_or(0); }
  void setNxBuyGold(std::optional<int64_t> n) { data_.NxBuyGold = n; }
  // The score notice's coins and points.
  void setAlCoinScore(std::optional<int64_t> coin, std::optional<int64_t> score);
  bool getIsWin() const { return isWin_; }
  // Whether the code is a win; no code is no win.
  void setIsWin(std::optional<int> code);

  // The peerless coins an hour at a rank (0 when no band holds it).
  double getRankEnc(int64_t rank) const;
  // The rank's band as text ("" when no band holds it), in the language
  // chosen by ORVANE_LANGUAGE ("en": English).
  std::string getRankEncRange(int64_t rank) const;
  // The same for a language chosen by the caller.
  std::string getRankEncRange(int64_t rank, bool english) const;

  // Asks the server for the record (the task list opens the arena so).
  void openWushuang(SeriesDone cb) { network_.openWushuang(std::move(cb)); }

 protected:
  void onClear() override;
  int64_t attackPower() const override;
  void onUnseenSeriesEnd(const std::string& enemyName) override;
  void applyOutcome(const nlohmann::json& notice) override;
  void applyPrice(const nlohmann::json& notice) override;
  void postBattleEnd(bool won) override;

 private:
  bool isWin_ = false;
  wushuangNetwork network_;
};

inline ServiceRef<PeerlessArenaModel> wushuangM{"wushuangM"};  // 33

}  // namespace orv::app
