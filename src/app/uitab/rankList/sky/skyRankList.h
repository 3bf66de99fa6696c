#pragma once
// The sky-arena board: the players of the own zone (the sky ranking's
// ZPLst, ordered by sky score by the sky model), on sky rows. The own row
// is the one whose BaseIf names the player; the own rank is the rank it
// carries, not its position, and the own value the share of the zone's
// total score ("12.50%"; "0.00%" for a zone whose total is 0).
#include <optional>
#include <string>

#include "app/uitab/rankList/wushuang/SeriesBoardList.h"

namespace orv::app {

class skyRankList : public SeriesBoardList {
 public:
  // The share text of a row; "0.00%" when its figures do not read.
  static std::string shareOf(const nlohmann::json& row);
  // The rank a row carries (BaseIf's, else its own); none when neither reads.
  static std::optional<int64_t> rankOf(const nlohmann::json& row);
  const std::optional<std::string>& share() const { return share_; }

 protected:
  void initClass() override;
  int requestId() const override;
  int replyId() const override;
  const char* listField() const override { return "ZPLst"; }
  bool keepRow(const nlohmann::json& row) const override;
  void request(SeriesReply cb) override;
  void dataAnalysis() override;
  void writeModel() override;

  std::optional<std::string> share_;
};

}  // namespace orv::app
