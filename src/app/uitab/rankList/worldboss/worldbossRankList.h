#pragma once
// The world-boss board: players by accumulated damage on the world boss,
// on world-boss rows. It asks only while the world boss is open; closed, it
// sends nothing, shows no rows and never calls the screen back, and the
// world-boss entry of RankM stays as it was. The own rank and damage come
// from the reply's SelfRank, not from the rows; a reply without SelfRank
// stores none.
#include <optional>

#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app {

class worldbossRankList : public HpTopList {
 public:
  // What the board says while the boss is closed and nothing was asked.
  static constexpr const char* kClosedText = "世界BOSS尚未开启";

  void sendMsg(std::optional<int64_t> chapterID) override;

 protected:
  void initClass() override;
  int requestId() const override;
  int replyId() const override;
  // Takes the reply's SelfRank before its rows are kept.
  bool acceptReply(const nlohmann::json& reply) const override;
  void dataAnalysis() override;
  void writeModel() override;
  std::optional<const char*> noRowsText() const override;

  // SelfRank of the reply being handled.
  mutable std::optional<int64_t> selfRank_, selfDmg_;
};

}  // namespace orv::app
