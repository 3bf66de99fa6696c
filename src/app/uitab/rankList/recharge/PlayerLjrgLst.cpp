/*
 * Sets the base list up for the all-player recharge board: which row class it builds, which
 * messages it exchanges and where in RankM the own rank and total are written.
 */
#include "app/uitab/rankList/recharge/PlayerLjrgLst.h"

#include "app/models/rank/RankM.h"
#include "app/network/MsgID.h"
#include "app/uitab/rankList/recharge/PlayerLjrgItem.h"

namespace orv::app {

void PlayerLjrgLst::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) -> HpTopItemPtr { return HpTopItem::create<PlayerLjrgItem>(uiC); };
}
int PlayerLjrgLst::requestId() const { return MsgID::msgid_P_GET_PLAYER_LJRG_REQ; }
int PlayerLjrgLst::replyId() const { return MsgID::msgid_P_GET_PLAYER_LJRG_ACK; }

void PlayerLjrgLst::writeModel() {
  if (RankM) RankM->setPlayerLJRecGoldInfo(rank_, power_);
}

}  // namespace orv::app
