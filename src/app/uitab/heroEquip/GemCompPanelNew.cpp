/*
 * Builds a gem line's compose rows through a chain of delayed actions and reuses them on later
 * calls. The first setData goes through startRows to addRow, which schedules itself row by row and
 * ends by raising initFlag_ and queueing the reveal. Once the flag is up, setData re-points the
 * existing rows or just scrolls; a call that comes while rows are still being made starts the
 * chain over. Replies from rows arrive in onReply, which refreshes all rows before it posts
 * events.
 */
#include "app/uitab/heroEquip/GemCompPanelNew.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/common/IdRanges.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/heroEquip/GemCompItem.h"
#include "app/uitab/heroEquip/PanelFrame.h"
#include "base/Log.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Tweens.h"

namespace orv::app {

using namespace engine;

GemCompPanelNew::GemCompPanelNew(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<GemCompPanelNew> GemCompPanelNew::create(std::weak_ptr<UIControl> uiC) {
  auto p = make<GemCompPanelNew>(std::move(uiC));
  p->build();
  return p;
}

void GemCompPanelNew::build() {
  frameBg_ = addPanelFrame(*this, kFrame, kWidth, kHeight);
  auto inner = addPanelFrame(*this, kInner, kWidth - 12, kHeight - 12);
  inner->setPosition(6, 6);
  listView_ = ui::ListView::create();
  listView_->setDirection(ui::ScrollView::Direction::Vertical);
  listView_->setBounceEnabled(true);
  listView_->setContentSize({GemCompItem::kWidth, kHeight - 20});
  listView_->setPosition((kWidth - GemCompItem::kWidth) / 2, 10);
  listView_->setItemsMargin(4);
  addChild(listView_, 1);
}

std::pair<int64_t, int64_t> GemCompPanelNew::getGemID(int64_t gemId) {
  const int64_t line = gemId / 10;
  return {line * 10 + 8, line * 10 + 1};
}

float GemCompPanelNew::placeOf(int64_t gemId) {
  // Level 7 scrolls to 0, level 4 to 60 and level 2 to 99.5.
  const int64_t level = gemId % 10;
  if (level >= 6) return 0;
  if (level >= 3) return 60;
  return 99.5f;
}

std::vector<int64_t> GemCompPanelNew::rowGems(int64_t gemId) {
  const auto [top, bottom] = getGemID(gemId);
  std::vector<int64_t> out;
  for (int64_t id = top; id >= bottom; --id) {
    const Gemstone g(id);
    // A level the tables lack, or one that composes into nothing, has no row.
    if (!g.getProp() || g.getComLst().DestID == 0 || !Gemstone(g.getComLst().DestID).getProp()) {
      logInfo("GemCompPanelNew: gem %lld has no compose step; its row is left out", static_cast<long long>(id));
      continue;
    }
    out.push_back(id);
  }
  return out;
}

void GemCompPanelNew::setData(int64_t gemId) {
  const Gemstone gem(gemId);
  // A refused id returns before any member changes, so the current rows and scroll place survive.
  if (!idInRange(gemId, GEM_MIN_ID, GEM_MAX_ID) || !gem.getProp()) {
    logError("GemCompPanelNew: %lld is no gem of the gem table; the list stays as it is",
             static_cast<long long>(gemId));
    return;
  }
  const int attr = gem.getAddAttrID();
  const float place = placeOf(gemId);
  if (initFlag_) {
    // With the same attribute the rows already show this line, so nothing but the scroll below is
    // needed.
    if (addAttrID_ != attr) {
      std::vector<int64_t> gems = rowGems(gemId);
      if (gems.size() != itemLst_.size()) {
        // Another line with other levels missing: built anew.
        startRows(std::move(gems), place);
        addAttrID_ = attr;
        return;
      }
      addAttrID_ = attr;
      // Equal sizes let the rows be matched by index. The empty first argument says that nothing
      // was made, and the second gives the row its new gem.
      for (size_t i = 0; i < gems.size(); ++i) itemLst_[i]->setData(std::nullopt, gems[i]);
    }
    listView_->jumpToPercentVertical(place);
    return;
  }
  addAttrID_ = attr;
  startRows(rowGems(gemId), place);
}

void GemCompPanelNew::startRows(std::vector<int64_t> gems, float place) {
  // Drops a queued row step or reveal from an earlier chain; left running, it would append rows of
  // the old line to the list cleared below.
  stopAllActions();
  initFlag_ = false;
  itemLst_.clear();
  listView_->removeAllItems();
  listView_->jumpToTop();
  addRow(std::move(gems), 0, place);
}

void GemCompPanelNew::addRow(std::vector<int64_t> gems, size_t next, float place) {
  std::weak_ptr<GemCompPanelNew> self = std::static_pointer_cast<GemCompPanelNew>(ptr());
  // Also the path for an empty line, which becomes ready with no rows.
  if (next >= gems.size()) {
    initFlag_ = true;
    runAction(Sequence::create(DelayTime::create(kRowStep), CallFunc::create([self, place] {
                                 auto me = self.lock();
                                 if (!me) return;
                                 // Shown first: the list lays out only the rows it shows.
                                 for (const auto& row : me->itemLst_) row->setVisible(true);
                                 me->listView_->refreshView();
                                 me->listView_->jumpToPercentVertical(place);
                               })));
    return;
  }
  // One action makes one row and then queues the next, so eight rows and the reveal take nine
  // delays. The callbacks hold the panel weakly because the panel owns the actions that hold them.
  runAction(Sequence::create(DelayTime::create(kRowStep), CallFunc::create([self, gems, next, place] {
                               auto me = self.lock();
                               if (!me) return;
                               auto row = GemCompItem::create(gems[next], me->uiC_);
                               row->setVisible(false);
                               row->setReplied([self](std::optional<int64_t> made) {
                                 if (auto p = self.lock()) p->onReply(made);
                               });
                               me->itemLst_.push_back(row);
                               me->listView_->pushBackCustomItem(row);
                               me->addRow(gems, next + 1, place);
                             })));
}

void GemCompPanelNew::refreshData(std::optional<int64_t> madeId) {
  for (const auto& row : itemLst_) row->setData(madeId);
}

void GemCompPanelNew::onReply(std::optional<int64_t> madeId) {
  refreshData(madeId);
  // A reply without a product still refreshes the rows above, but posts no events.
  if (!madeId || !ObjNotificationM) return;
  ObjNotificationM->postEvent(BAG_COM_GOODS, EventData{{"obj", *madeId}});
  ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 2}, {"name", "bag"}});
}

float GemCompPanelNew::scrolledPercent() const {
  const float minY = listView_->getContentSize().height - listView_->getInnerContainerSize().height;
  // Content that fits has nowhere to scroll, and returning here also keeps the division below from
  // meeting zero. With a view of 510 and an inner height of 1000, minY is -490: an inner y of -490
  // gives 0, -196 gives 60 and 0 gives 100.
  if (minY >= 0) return 0;
  return 100.0f * (minY - listView_->getInnerContainerPosition().y) / minY;
}

}  // namespace orv::app
