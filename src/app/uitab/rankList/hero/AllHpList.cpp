/*
 * Gives the list base the message pair of the total-power board and passes the own rank and power
 * to RankM when there is one.
 */
#include "app/uitab/rankList/hero/AllHpList.h"

#include "app/models/rank/RankM.h"
#include "app/network/MsgID.h"

namespace orv::app {

int AllHpList::requestId() const { return MsgID::msgid_P_GET_ALLHP_REQ; }
int AllHpList::replyId() const { return MsgID::msgid_P_GET_ALLHP_ACK; }

void AllHpList::writeModel() {
  if (RankM) RankM->setAllHpInfo(rank_, power_);
}

}  // namespace orv::app
