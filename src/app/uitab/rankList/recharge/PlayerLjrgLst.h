#pragma once
// The all-server recharge board: every player's recharge total in diamonds.
// The recharge screen keeps its key hidden; the board is complete anyway.
#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app {

class PlayerLjrgLst : public HpTopList {
 protected:
  void initClass() override;
  int requestId() const override;
  int replyId() const override;
  const char* valueField() const override { return "LJRecGold"; }
  void writeModel() override;
};

}  // namespace orv::app
