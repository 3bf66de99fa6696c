/*
 * Supplies the points row and the points board of a ranking fetched through wushuangM. request
 * moves the reply callback into the model's network part, AlScore gives the value shown on a row,
 * and writeModel stores rank_ and power_ in RankM.
 */
#include "app/uitab/rankList/wushuang/WushuangIntegralList.h"

#include <string>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/rank/RankM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/network/MsgID.h"
#include "app/uitab/rankList/BoardRowFields.h"

namespace orv::app {

void WushuangIntegralItem::_initRankLab() {
  HpTopItem::_initRankLab();
  if (powerTitleLab_) powerTitleLab_->setString(getLangTxt("积分") + langMarks("："));
}

void WushuangIntegralItem::setRankKeyLab(const nlohmann::json& row) {
  if (!powerLab_) return;
  auto points = rankBoard::rowFigure(row, "AlScore", "peerless points row");
  // A score of 0 prints "0"; one that does not read leaves the label empty.
  powerLab_->setString(points ? std::to_string(*points) : "");
  if (powerTitleLab_) layCaption(*powerTitleLab_, *powerLab_);
}

void WushuangIntegralList::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) -> HpTopItemPtr {
    return HpTopItem::create<WushuangIntegralItem>(uiC);
  };
}
int WushuangIntegralList::requestId() const { return MsgID::msgid_P_GET_INTEGRALRANK_AL_REQ; }
int WushuangIntegralList::replyId() const { return MsgID::msgid_P_GET_INTEGRALRANK_AL_ACK; }

void WushuangIntegralList::request(SeriesReply cb) {
  // Without the model nothing is asked and the callback is dropped uncalled.
  if (wushuangM) wushuangM->network().getWushuangIntegral(std::move(cb));
}

void WushuangIntegralList::writeModel() {
  if (RankM) RankM->setWushuangIntegralRank(rank_, power_);
}

}  // namespace orv::app
