/*
 * Feeds the box bar from the share activity and sends its claims. createItems copies each share
 * row into a box entry once; later updates only rewrite the states in those entries and then have
 * the bar redraw. The share object is looked up anew for each update and claim, so no pointer to
 * it is kept between calls.
 */
#include "app/uitab/activity/content/levelFund/ContentLevelFundShare.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityFundKinds.h"
#include "app/models/activity/ActivityM.h"
#include "base/Log.h"

namespace orv::app::activityUi::fund {

namespace {
// A buyer threshold as a whole count: a fraction needs the next buyer; what
// is no number or below 0 reads 0.
int64_t wholeCount(double v) {
  // NaN fails the comparison too and gives 0; 10.2 gives 11, and the cap keeps the cast inside
  // int64_t.
  if (!(v > 0)) return 0;
  constexpr double kMax = 1e15;
  return static_cast<int64_t>(std::ceil(std::min(v, kMax)));
}
}  // namespace

ContentLevelFundShare::ContentLevelFundShare(std::weak_ptr<UIControl> screen, ActivityObjLevelFundShare*)
    : screen_(std::move(screen)) {}

std::shared_ptr<ContentLevelFundShare> ContentLevelFundShare::create(std::weak_ptr<UIControl> screen,
                                                                     ActivityObjLevelFundShare* share) {
  auto block = engine::make<ContentLevelFundShare>(std::move(screen), share);
  // Kept out of the constructor because init uses shared_from_this, which needs a shared pointer
  // to own the block already.
  block->init(share);
  return block;
}

ActivityObjLevelFundShare* ContentLevelFundShare::currentShare() {
  return ActivityM ? dynamic_cast<ActivityObjLevelFundShare*>(
                         ActivityM->getDataObjByActivityType(luaDefine::ACT_Share_LvlFund))
                   : nullptr;
}

void ContentLevelFundShare::init(ActivityObjLevelFundShare* share) {
  // Weak, since the block owns the bar and the bar keeps this function.
  std::weak_ptr<Node> self = shared_from_this();
  bar_ = BoxBar::create(screen_, [self](const BoxEntry& entry) {
    if (auto block = std::static_pointer_cast<ContentLevelFundShare>(self.lock())) block->claim(entry);
  });
  setContentSize(bar_->getContentSize());
  bar_->setPosition({0, 0});
  addChild(bar_);
  createItems(share);
  // After the boxes, because the bar fills against the largest of their thresholds.
  bar_->setProcess(ActivityM ? ActivityM->getCBuyLFPNum() : 0);
}

void ContentLevelFundShare::createItems(ActivityObjLevelFundShare* share) {
  std::vector<BoxEntry> entries;
  if (share) {
    int i = 0;
    for (const ActivityDataRow& row : share->getData()) {
      ++i;
      BoxEntry e;
      e.boxType = i;
      e.id = i;
      e.num = wholeCount(share->getCurItemNeedNum(row.Idx));
      e.status = share->getCanReceiveTypeByIdx(row.Idx);
      e.EncIf = row.EncIf;
      e.Idx = row.Idx;
      e.IdxDis = row.IdxDis;
      entries.push_back(std::move(e));
    }
  }
  bar_->setData(std::move(entries));
}

void ContentLevelFundShare::setItemStatus() {
  ActivityObjLevelFundShare* share = currentShare();
  if (!share) return;  // the boxes keep their last states
  // Matched by the row's Idx, not by its place. This only changes the entries; the boxes show it
  // after refresh().
  for (BoxEntry& e : bar_->entries()) e.status = share->getCanReceiveTypeByIdx(e.Idx);
}

void ContentLevelFundShare::doUpdateMarker() {
  setItemStatus();
  bar_->refresh();
  bar_->setProcess(ActivityM ? ActivityM->getCBuyLFPNum() : 0);
}

void ContentLevelFundShare::claim(const BoxEntry& entry) const {
  ActivityObjLevelFundShare* share = currentShare();
  if (!share || !ActivityM) {
    logError("fund share: a box claimed without its activity");
    return;
  }
  // The server's index is the sum of both parts: Idx 3 with IdxDis 100 is sent as 103, while state
  // lookups use Idx alone.
  ActivityM->doReceivedReq({{"ActID", share->getActivityID()}, {"Idx", entry.Idx + entry.IdxDis}});
}

}  // namespace orv::app::activityUi::fund
