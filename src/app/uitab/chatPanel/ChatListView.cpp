/*
 * Mirrors one channel of the chat service as lines in a list view. doInit binds the view and must
 * come first; resetItems then makes the newest lines, queues the older ones for a timer and, on
 * later calls, adds what is new and refreshes the ages. Lines are kept in a map by message index,
 * whose order tells which to drop when the list is full. Both timers are remembered with the
 * scheduler generation they belong to.
 */
#include "app/uitab/chatPanel/ChatListView.h"

#include "app/common/LangM.h"
#include "app/models/union/UnionM.h"

namespace orv::app {

using namespace engine;

ChatListView::~ChatListView() { stopTimers(); }

void ChatListView::stopTimers() {
  auto* s = Scheduler::current();
  // A timer id means something only to the scheduler that gave it. After a change of scheduler the
  // same number could be another's timer, so it is then just forgotten.
  const bool same = s && s->generation() == timerGeneration_;
  for (TimerId* t : {&firstScroll_, &backfill_}) {
    if (*t && same) s->unschedule(*t);
    *t = 0;
  }
}

void ChatListView::doInit(std::shared_ptr<ui::ListView> listView, int channelIdx) {
  stopTimers();
  lvChat_ = std::move(listView);
  channelIdx_ = channelIdx;
  msgIdx_ = -1;
  itemArr_.clear();
  // No queue at all, as opposed to an empty one, tells resetItems that the first fill is still to
  // come.
  noShowedMsg_.reset();
  if (!lvChat_) return;
  if (const char* text = emptyText(channelIdx)) empty_.setText(getLangTxt(text));
  lvChat_->setTouchEnabled(true);
  auto* s = Scheduler::current();
  if (!s) return;
  timerGeneration_ = s->generation();
  firstScroll_ = s->scheduleOnce(guarded(alive_,
                                         [this](float) {
                                           // The timer has fired, so its id is cleared before
                                           // stopTimers could try to cancel it.
                                           firstScroll_ = 0;
                                           scrollToBottom();
                                         }),
                                 kFirstScrollDelay);
}

std::optional<std::size_t> ChatListView::queued() const {
  return noShowedMsg_ ? std::optional<std::size_t>(noShowedMsg_->size()) : std::nullopt;
}

ChatListViewItem::Context ChatListView::context() const {
  ChatListViewItem::Context ctx;
  if (!ChatScheduler) return ctx;
  // Channels count from 1 and the labels from 0.
  for (int i = 1; i <= kChatChannelCount; ++i) ctx.labels[i - 1] = ChatScheduler->channelLabel(i);
  ctx.serverCurTime = ChatScheduler->serverCurTime();
  return ctx;
}

std::vector<ChatLine> ChatListView::takenRecords() const {
  std::vector<ChatLine> out;
  if (!ChatScheduler) return out;
  const auto& source =
      channelIdx_ == kChatChannelUnion ? ChatScheduler->unionMsgList() : ChatScheduler->channelList(channelIdx_);
  const int64_t unionId = UnionM ? UnionM->getPerUnionID() : 0;
  for (const auto& record : source) {
    if (!record) continue;
    if (channelIdx_ != kChatChannelAll && record->ChnlID != channelIdx_) continue;
    // A player without a union sees no union lines, and lines of another union, such as one just
    // left, are held back.
    if (channelIdx_ == kChatChannelUnion && (unionId == 0 || record->UnionID != unionId)) continue;
    out.push_back(record);
  }
  return out;
}

void ChatListView::append(const ChatLine& record) {
  auto item = ChatListViewItem::create(record, context());
  lvChat_->pushBackCustomItem(item);
  itemArr_[record->MsgIdx] = std::move(item);
  msgIdx_ = record->MsgIdx;
}

// Relies on the service's lists running from oldest to newest. On the first fill of 40 records,
// the first 28 are queued and the last 12 made at once. An empty channel does not count as filled,
// so the first fill waits until there is a record.
void ChatListView::resetItems() {
  if (!lvChat_ || !ChatScheduler) return;
  auto records = takenRecords();
  size_t first = 0;
  if (!noShowedMsg_ && !records.empty()) {
    noShowedMsg_.emplace();
    if (records.size() > kOneShowNums) {
      first = records.size() - kOneShowNums;
      noShowedMsg_->assign(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(first));
    }
    if (!noShowedMsg_->empty() && !backfill_) {
      if (auto* s = Scheduler::current()) {
        timerGeneration_ = s->generation();
        backfill_ = s->schedule(guarded(alive_, [this](float) { backfillTick(); }), kBackfillSecs);
      }
    }
  }
  const int64_t now = ChatScheduler->serverCurTime();
  for (size_t i = first; i < records.size(); ++i) {
    const auto& record = records[i];
    // Anything newer than the last line made is appended. An older record without an item is still
    // queued or was trimmed, and is passed over so that it is not made twice.
    if (record->MsgIdx > msgIdx_) {
      append(record);
    } else if (auto it = itemArr_.find(record->MsgIdx); it != itemArr_.end()) {
      it->second->resetTime(now);
    }
  }
  trim();
  lvChat_->refreshView();
  if (emptyText(channelIdx_)) empty_.update(*lvChat_);
}

const char* ChatListView::emptyText(int channelIdx) {
  switch (channelIdx) {
    case kChatChannelSystem: return "还没有系统消息";
    case kChatChannelUnion: return "公会里还没有人说话";
    // The private half draws its own conversation over this list.
    case kChatChannelPrivate: return nullptr;
    default: return "还没有人说话，来说第一句吧";
  }
}

// Takes the queue from its newest end and puts each line at the top, which keeps the order: from 1
// to 28 the first tick inserts 28, 27, 26, 25 and 24.
void ChatListView::backfillTick() {
  if (!lvChat_ || !noShowedMsg_ || noShowedMsg_->empty()) {
    stopBackfill();
    return;
  }
  // Read before the inserts, because the refresh after them may move the content.
  const float keptY = lvChat_->getInnerContainerPosition().y;
  const auto ctx = context();
  for (size_t n = 0; n < kShowOldMsgNums && !noShowedMsg_->empty(); ++n) {
    // Copied out first, as pop_back destroys the queue's entry.
    ChatLine record = noShowedMsg_->back();
    noShowedMsg_->pop_back();
    auto item = ChatListViewItem::create(record, ctx);
    lvChat_->insertCustomItem(item, 0);
    itemArr_[record->MsgIdx] = std::move(item);
  }
  trim();
  lvChat_->refreshView();
  // The lines in view keep their place: the content grew at the top.
  lvChat_->setInnerContainerPosition({lvChat_->getInnerContainerPosition().x, keptY});
  if (noShowedMsg_->empty()) stopBackfill();
}

// Leaves the first scroll's timer alone, unlike stopTimers.
void ChatListView::stopBackfill() {
  if (!backfill_) return;
  if (auto* s = Scheduler::current(); s && s->generation() == timerGeneration_) s->unschedule(backfill_);
  backfill_ = 0;
}

// The map is ordered by message index, so its first entry is the oldest line. It leaves the view
// before the map, since the lookup in the view needs the item.
void ChatListView::trim() {
  while (itemArr_.size() > kMaxLines) {
    auto oldest = itemArr_.begin();
    if (auto index = lvChat_->getIndex(oldest->second.get())) lvChat_->removeItem(*index);
    itemArr_.erase(oldest);
  }
}

void ChatListView::scrollToBottom() {
  if (lvChat_) lvChat_->scrollToBottom(kScrollSecs, false);
}

// A list that comes into view jumps to its newest line.
void ChatListView::setVisible(bool visible) {
  if (!lvChat_) return;
  lvChat_->setVisible(visible);
  if (visible) scrollToBottom();
}

bool ChatListView::getIsVisible() const { return lvChat_ && lvChat_->isVisible(); }

ChatListViewItem* ChatListView::getItemByMsgIdx(int64_t msgIdx) const {
  auto it = itemArr_.find(msgIdx);
  return it == itemArr_.end() ? nullptr : it->second.get();
}

void ChatListView::doClear() {
  // Back below every real index, so that the next lines to arrive count as new.
  msgIdx_ = -1;
  itemArr_.clear();
  if (!lvChat_) return;
  lvChat_->removeAllItems();
  if (emptyText(channelIdx_)) empty_.update(*lvChat_);
}

void ChatListView::onExit() { stopTimers(); }

}  // namespace orv::app
