#pragma once
// The demon-invasion board: every player's seal count, on invasion rows
// whose tap shows the count in the player-info popup.
#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app {

class EvilRankLst : public HpTopList {
 protected:
  void initClass() override;
  int requestId() const override;
  int replyId() const override;
  const char* valueField() const override { return "KillNum"; }
  void writeModel() override;
};

}  // namespace orv::app
