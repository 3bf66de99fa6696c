/*
 * Runs the world boss leaderboard, which asks for rows only while the boss is open. acceptReply
 * takes the own figures from the reply into selfRank_ and selfDmg_, dataAnalysis copies them to
 * rank_ and power_, and writeModel stores those in RankM. The three depend on running in that
 * order.
 */
#include "app/uitab/rankList/worldboss/worldbossRankList.h"

#include "app/models/ServerFields.h"
#include "app/models/rank/RankM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/network/MsgID.h"
#include "app/uitab/rankList/BoardRowFields.h"
#include "app/uitab/rankList/worldboss/rankItem.h"
#include "base/Log.h"

namespace orv::app {

void worldbossRankList::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) -> HpTopItemPtr { return std::make_shared<rankItem>(uiC); };
}
int worldbossRankList::requestId() const { return MsgID::msgid_P_GET_WB_RANK_REQ; }
int worldbossRankList::replyId() const { return MsgID::msgid_P_GET_WB_RANK_ACK; }

void worldbossRankList::sendMsg(std::optional<int64_t> chapterID) {
  if (!WorldBossM || !WorldBossM->getIsOpen()) {
    logInfo("world boss board: the world boss is closed; nothing asked");
    refreshEmptyNote();
    return;
  }
  HpTopList::sendMsg(chapterID);
}

std::optional<const char*> worldbossRankList::noRowsText() const {
  // Closed, the board asked nothing: it says so rather than stand empty.
  if (!ranklst() && (!WorldBossM || !WorldBossM->getIsOpen())) return kClosedText;
  // Reached while the boss is open, and also once a list is held, even if the boss has closed
  // since.
  return HpTopList::noRowsText();
}

bool worldbossRankList::acceptReply(const nlohmann::json& reply) const {
  // Cleared first, so a reply without SelfRank does not inherit the figures of the one before. The
  // fields are mutable because this method is const.
  selfRank_.reset();
  selfDmg_.reset();
  if (const nlohmann::json* self = rankBoard::rowRecord(reply, "SelfRank")) {
    ServerFieldReader r("world boss board SelfRank");
    selfRank_ = r.whole(*self, "Rank", 0, INT32_MAX).value;
    selfDmg_ = rankBoard::rowFigure(*self, "LJDmg", "world boss board SelfRank");
    r.logFaults();
  }
  return true;
}

void worldbossRankList::dataAnalysis() {
  rank_ = selfRank_;
  power_ = selfDmg_;
}

void worldbossRankList::writeModel() {
  if (RankM) RankM->setWorldboss(rank_, power_);
}

}  // namespace orv::app
