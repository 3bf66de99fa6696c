#include "app/uitab/rankList/wushuang/WushuangRankList.h"

#include <cmath>

#include "app/common/LangM.h"
#include "app/models/rank/RankM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/network/MsgID.h"
#include "app/uitab/rankList/BoardRowFields.h"

namespace orv::app {

int WushuangRankList::requestId() const { return MsgID::msgid_P_GETRANKLST_AL_REQ; }
int WushuangRankList::replyId() const { return MsgID::msgid_P_GETRANKLST_AL_ACK; }

void WushuangRankList::request(SeriesReply cb) {
  if (wushuangM) wushuangM->network().getRankList(std::move(cb));
}

std::string WushuangRankList::rewardText(int64_t rank) {
  const double perHour = wushuangM ? wushuangM->getRankEnc(rank) : 0;
  // Reward amounts show rounded half up.
  const auto shown = static_cast<int64_t>(std::floor(perHour + 0.5));
  return std::to_string(shown) + getLangTxt("/小时");
}

void WushuangRankList::dataAnalysis() {
  HpTopList::dataAnalysis();
  reward_.reset();
  if (!rank_) return;
  // The own rank is the peerless rank the row carries; its position only
  // when the row carries none.
  const nlohmann::json& row = (*ranklst_)[static_cast<size_t>(*rank_ - 1)];
  if (auto r = rankBoard::rowFigure(row, "Rank", "peerless rank board own row"); r && *r >= 1) rank_ = *r;
  reward_ = rewardText(*rank_);
}

void WushuangRankList::writeModel() {
  if (RankM) RankM->setWushuangRank(rank_, reward_);
}

}  // namespace orv::app
