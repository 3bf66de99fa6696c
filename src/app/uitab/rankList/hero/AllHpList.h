#pragma once
// The total-power board: every player's summed hero power, on the list
// base's rows (nickname, "战力" and the power, the union line).
#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app {

class AllHpList : public HpTopList {
 protected:
  int requestId() const override;
  int replyId() const override;
  void writeModel() override;
};

}  // namespace orv::app
