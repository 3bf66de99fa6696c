#pragma once
// The union recharge board of the recharge screen: unions by recharge
// total. It asks for the union board of Type 2 and ignores every reply of
// another Type (those answer the liveness board). The own row is the loaded
// union record's union, when it names one.
#include "app/uitab/rankList/union/UnionRankLst.h"

namespace orv::app {

class UnionLjrgLst : public UnionRankLst {
 public:
  static constexpr int64_t kRechargeType = 2;

 protected:
  void initClass() override;
  nlohmann::json requestBody(std::optional<int64_t> chapterID) const override;
  bool acceptReply(const nlohmann::json& reply) const override;
  void dataAnalysis() override;
  const char* valueField() const override { return "LJRecGold"; }
  void writeModel() override;
};

}  // namespace orv::app
