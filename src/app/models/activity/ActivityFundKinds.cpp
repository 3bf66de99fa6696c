/*
 * Supplies the progress figure of each kind through counter() and works out the row states of the
 * level fund and its share. Both checks rebuild canReceivedObj_ from nothing, let markClaimed()
 * enter the claimed rows first and then compare the first target of the others with the counter.
 * The fund also asks the share object for its red dot and its completion, so the two appear as one
 * activity.
 */
#include "app/models/activity/ActivityFundKinds.h"

#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/union/UnionM.h"
#include "app/props/activitybaseprop.h"

namespace orv::app {

namespace {

// May be null, so callers test the result and then go by the fund alone.
ActivityObjBase* actRunningShare() {
  return ActivityM ? ActivityM->getDataObjByActivityType(luaDefine::ACT_Share_LvlFund) : nullptr;
}

}  // namespace

double ActivityObjGroupBuy::counter() const { return ActivityM ? static_cast<double>(ActivityM->getRecPNum()) : 0; }

double ActivityObjGroupBuyUnion::counter() const {
  return UnionM ? static_cast<double>(UnionM->getLJRecGold().gold) : 0;
}

ActivityObjLevelFund::ActivityObjLevelFund(std::vector<ActivityDataRow> rows) : ActivityObjThreshold(std::move(rows)) {
  if (const props::ActivityBaseRow* c = props::activitybaseprop().getProp()) {
    needVipLvl_ = c->LvlFundNeedVipLvl;
    nedGoldNum_ = c->LvlFundNeedGold;
  }
}

// A player whose ID is still 0 counts as level 0.
double ActivityObjLevelFund::counter() const { return Player && Player->getID() != 0 ? Player->getLvl() : 0; }

bool ActivityObjLevelFund::getCanBuyFund() const {
  return Player && Player->getVipLvl() >= needVipLvl_ && Player->getGold() >= nedGoldNum_;
}

bool ActivityObjLevelFund::getHasBuyFund() const {
  const nlohmann::json* cond = actCond();
  if (!cond) return false;
  auto t = cond->find("FoundBuyT");
  // Read as a double, so a whole and a fractional JSON number both work.
  return t != cond->end() && t->is_number() && t->get<double>() != 0;
}

bool ActivityObjLevelFund::checkCanReceived() {
  canReceivedObj_.emplace();
  needMarker_ = false;
  markClaimed();
  const bool bought = getHasBuyFund();
  const double level = counter();
  for (const auto& row : data_) {
    // Before the purchase no row can be claimed, whatever the level.
    if (!bought) {
      (*canReceivedObj_)[row.Idx] = kActRowNotYet;
      if (getCanBuyFund()) needMarker_ = true;  // an affordable fund shows its dot
      continue;
    }
    // Rows entered by markClaimed() keep their state; without this test they would turn claimable
    // again.
    if (canReceivedObj_->count(row.Idx)) continue;
    // At level 30 a row with target 20 is claimable and one with target 40 is not yet. A missing
    // target counts as 0.
    const bool ok = row.Target_Param[0].value_or(0) <= level;
    (*canReceivedObj_)[row.Idx] = ok ? kActRowClaimable : kActRowNotYet;
    if (ok) needMarker_ = true;
  }
  // The share is asked only when the fund has no dot of its own.
  if (!*needMarker_)
    if (ActivityObjBase* share = actRunningShare()) needMarker_ = share->getNeedMarker();
  return *needMarker_;
}

bool ActivityObjLevelFund::checkActivityHasAllReceived() const {
  // Both halves have to be finished; an unfinished fund settles the answer without asking the
  // share.
  if (!ActivityObjThreshold::checkActivityHasAllReceived()) return false;
  if (ActivityObjBase* share = actRunningShare()) return share->checkActivityHasAllReceived();
  return true;
}

double ActivityObjLevelFundShare::counter() const {
  return ActivityM ? static_cast<double>(ActivityM->getCBuyLFPNum()) : 0;
}

int ActivityObjLevelFundShare::getCanReceiveTypeByIdx(int64_t clientIdx) const {
  return ActivityObjThreshold::getCanReceiveTypeByIdx(clientIdx);
}

bool ActivityObjLevelFundShare::checkCanReceived() {
  canReceivedObj_.emplace();
  needMarker_ = false;
  // Taken before markClaimed(), so growth of the map shows that a share row was claimed. This
  // method never switches active_ off again.
  const size_t before = canReceivedObj_->size();
  markClaimed();
  if (canReceivedObj_->size() > before) active_ = true;  // only a buyer claims share rows
  const double buyers = counter();
  for (const auto& row : data_) {
    // Nothing claimed is overwritten here: had markClaimed() added a row, active_ would be true.
    if (!active_) {
      (*canReceivedObj_)[row.Idx] = kActRowLocked;
      continue;
    }
    if (canReceivedObj_->count(row.Idx)) continue;
    const bool ok = buyers >= row.Target_Param[0].value_or(0);
    (*canReceivedObj_)[row.Idx] = ok ? kActRowClaimable : kActRowNotYet;
    if (ok) needMarker_ = true;
  }
  return *needMarker_;
}

}  // namespace orv::app
