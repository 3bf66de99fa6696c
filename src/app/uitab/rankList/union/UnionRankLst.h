#pragma once
// The union liveness board: unions by the week's liveness, on union rows.
// The own row is the own union's, found only while the union record is
// loaded and the player is in a union.
#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app {

class UnionRankLst : public HpTopList {
 public:
  // The position (from 1) of the first row of union `unionId`.
  static std::optional<size_t> findUnionRow(const std::vector<nlohmann::json>& rows, int64_t unionId);
  // The UnionID of the loaded union record; none without one.
  static std::optional<int64_t> loadedUnionId();

 protected:
  void initClass() override;
  int requestId() const override;
  int replyId() const override;
  bool keepRow(const nlohmann::json& row) const override;
  void dataAnalysis() override;
  const char* valueField() const override { return "WeLiveness"; }
  void writeModel() override;
  // The own union's row and its value; both none when not listed.
  void findOwnUnion(std::optional<int64_t> unionId);
};

}  // namespace orv::app
