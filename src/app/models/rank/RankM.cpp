#include "app/models/rank/RankM.h"

namespace orv::app {

RankModel& RankModel::init() { return *this; }

void RankModel::setArenaInfo(std::optional<int64_t> rank, std::optional<int64_t> power) {
  arenaInfo_.rank = rank;
  arenaInfo_.power = power;
}
void RankModel::setAllHpInfo(std::optional<int64_t>, std::optional<int64_t>) {}
void RankModel::setHpTopInfo(std::optional<int64_t>, std::optional<int64_t>) {}
void RankModel::setBestHeroInfo(std::optional<int64_t>, std::optional<int64_t>, std::optional<int>) {}
void RankModel::setUnionInfo(std::optional<int64_t>, std::optional<int64_t>) {}
void RankModel::setUnionLJRecGoldInfo(std::optional<int64_t>, std::optional<int64_t>) {}
void RankModel::setPlayerLJRecGoldInfo(std::optional<int64_t>, std::optional<int64_t>) {}
void RankModel::setUnionPlayerLJRecGoldInfo(std::optional<int64_t>, std::optional<int64_t>) {}
void RankModel::setEvilInfo(std::optional<int64_t>, std::optional<int64_t>) {}
void RankModel::setDmgInfo(std::optional<int64_t>, std::optional<int64_t>) {}
void RankModel::setShopWeekRankInfo(std::optional<int64_t>, std::optional<int64_t>, std::optional<int64_t>) {}
void RankModel::setWorldboss(std::optional<int64_t>, std::optional<int64_t>) {}
void RankModel::setWushuangRank(std::optional<int64_t>, std::optional<std::string>) {}
void RankModel::setWushuangIntegralRank(std::optional<int64_t>, std::optional<int64_t>) {}
void RankModel::setSkyRank(std::optional<int64_t>, std::optional<std::string>) {}

const RankArenaInfo& RankModel::getArenaInfo() { return arenaInfo_; }
const RankPowerInfo& RankModel::getAllHpInfo() { return allHpInfo_; }
const RankPowerInfo& RankModel::getHpTopInfo() { return hpTop10Info_; }
const RankBestHeroInfo& RankModel::getBestHeroInfo() { return bestHpInfo_; }
const RankUnionInfo& RankModel::getUnionInfo() { return unionInfo_; }
const RankRecGoldInfo& RankModel::getUnionLJRecGoldInfo() { return unionLJRecGoldInfo_; }
const RankRecGoldInfo& RankModel::getPlayerLJRecGoldInfo() { return playerLJRecGoldInfo_; }
const RankRecGoldInfo& RankModel::getUnionPlayerLJRecGoldInfo() { return unionPlayerLJRecGoldInfo_; }
const RankEvilInfo& RankModel::getEvilInfo() { return evilInfo_; }
const RankDmgInfo& RankModel::getDmgInfo() { return dmgInfo_; }

RankHeroInfo RankModel::getHeroInfo(int, int) { return {}; }

const std::vector<int>& RankModel::sortHeroLst() {
  if (!sortHeroLst_) sortHeroLst_.emplace();
  return *sortHeroLst_;
}

}  // namespace orv::app
