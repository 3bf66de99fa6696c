/*
 * Adds the player's own hero to what the list base works out. dataAnalysis lets the base find the
 * rank and rows, then reads HeroID from the row at that rank, and writeModel passes it to RankM.
 */
#include "app/uitab/rankList/hero/BestHeroList.h"

#include "app/models/rank/RankM.h"
#include "app/network/MsgID.h"
#include "app/uitab/rankList/BoardRowFields.h"
#include "app/uitab/rankList/hero/BestHeroItem.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

constexpr int64_t kBestHeroListMaxHeroId = 999999;

}  // namespace

void BestHeroList::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) -> HpTopItemPtr { return HpTopItem::create<BestHeroItem>(uiC); };
}
int BestHeroList::requestId() const { return MsgID::msgid_P_GET_BESTHERO_REQ; }
int BestHeroList::replyId() const { return MsgID::msgid_P_GET_BESTHERO_ACK; }

void BestHeroList::dataAnalysis() {
  HpTopList::dataAnalysis();
  // Cleared first, so that an early return cannot leave the hero of an earlier reply.
  heroId_.reset();
  // Ranks count from 1 and rows from 0: with 50 rows, rank 50 reads index 49, while rank 51 leaves
  // no hero.
  if (!rank_ || !ranklst_ || *rank_ < 1 || static_cast<size_t>(*rank_) > ranklst_->size()) return;
  const nlohmann::json* hero = rankBoard::rowRecord((*ranklst_)[static_cast<size_t>(*rank_ - 1)], "HeroIf");
  if (!hero) return;
  if (auto it = hero->find("HeroID"); it != hero->end())
    if (auto id = platform::intValue(*it, 1, kBestHeroListMaxHeroId)) heroId_ = static_cast<int>(*id);
}

void BestHeroList::writeModel() {
  if (RankM) RankM->setBestHeroInfo(rank_, power_, heroId_);
}

}  // namespace orv::app
