#include "app/uitab/rankList/unionDmg/DmgRankLst.h"

#include "app/models/rank/RankM.h"
#include "app/network/MsgID.h"
#include "app/uitab/rankList/unionDmg/DmgItem.h"

namespace orv::app {

void DmgRankLst::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) -> HpTopItemPtr { return HpTopItem::create<DmgItem>(uiC); };
}
int DmgRankLst::requestId() const { return MsgID::msgid_P_GET_INS_CPT_DMG_LST_REQ; }
int DmgRankLst::replyId() const { return MsgID::msgid_P_GET_INS_CPT_DMG_LST_ACK; }

nlohmann::json DmgRankLst::requestBody(std::optional<int64_t> chapterID) const {
  // The union always names its chapter; without one the server answers the
  // chapter 0 it does not hold.
  return {{"ChapterID", chapterID.value_or(0)}};
}

void DmgRankLst::writeModel() {
  if (RankM) RankM->setDmgInfo(rank_, power_);
}

}  // namespace orv::app
