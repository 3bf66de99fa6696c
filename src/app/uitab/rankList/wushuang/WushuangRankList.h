#pragma once
// The peerless-arena rank board: the arena's ranking by rank, on the base
// rows (nickname, "战力" and the defence power, the union line). The own
// entry is the own row's peerless rank with the hourly reward of that
// rank ("126/小时"), shown in the bottom line's reward strip.
#include <optional>
#include <string>

#include "app/uitab/rankList/wushuang/SeriesBoardList.h"

namespace orv::app {

class WushuangRankList : public SeriesBoardList {
 public:
  // The reward text of a peerless rank: the coins an hour rounded half up, then "/小时".
  static std::string rewardText(int64_t rank);
  const std::optional<std::string>& reward() const { return reward_; }

 protected:
  int requestId() const override;
  int replyId() const override;
  void request(SeriesReply cb) override;
  void dataAnalysis() override;
  void writeModel() override;

  std::optional<std::string> reward_;
};

}  // namespace orv::app
