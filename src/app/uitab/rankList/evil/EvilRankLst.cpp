/*
 * Supplies the list base with this board's row factory, its request and reply ids and the write to
 * the model.
 */
#include "app/uitab/rankList/evil/EvilRankLst.h"

#include "app/models/rank/RankM.h"
#include "app/network/MsgID.h"
#include "app/uitab/rankList/evil/EvilRankItem.h"

namespace orv::app {

void EvilRankLst::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) -> HpTopItemPtr { return HpTopItem::create<EvilRankItem>(uiC); };
}
int EvilRankLst::requestId() const { return MsgID::msgid_P_GET_EVIL_KN_REQ; }
int EvilRankLst::replyId() const { return MsgID::msgid_P_GET_EVIL_KN_ACK; }

// Without a RankM the own rank and count are not stored.
void EvilRankLst::writeModel() {
  if (RankM) RankM->setEvilInfo(rank_, power_);
}

}  // namespace orv::app
