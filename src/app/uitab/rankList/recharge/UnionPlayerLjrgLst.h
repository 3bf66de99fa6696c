#pragma once
// The member recharge board: the own union's members by recharge total,
// highest first whatever order the server sent (equal totals keep the
// server's order); the rank shown and the own rank follow that order.
#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app {

class UnionPlayerLjrgLst : public HpTopList {
 protected:
  void initClass() override;
  int requestId() const override;
  int replyId() const override;
  void sortRows(std::vector<nlohmann::json>& rows) const override;
  const char* valueField() const override { return "LJRecGold"; }
  void writeModel() override;
};

}  // namespace orv::app
