#pragma once
// One channel list of the chat screen: it mirrors the chat service's list of
// its tab (world, union, system, or the all tab's mix) and never asks the
// server. Making a rich-text line is costly, so the first fill makes the
// newest 12 lines and a 1 s timer backfills 5 older ones a second at the top
// without moving what is in view; the list never holds more than 30 lines.
// The chat service keeps the lists between the screen's visits.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "app/models/ChatScheduler.h"
#include "app/uitab/chatPanel/ChatListViewItem.h"
#include "app/uitab/common/EmptyListNote.h"
#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class ChatListView : public KeptChatList, public std::enable_shared_from_this<ChatListView> {
 public:
  static constexpr std::size_t kOneShowNums = 12;
  static constexpr std::size_t kShowOldMsgNums = 5;
  static constexpr std::size_t kMaxLines = 30;
  static constexpr double kFirstScrollDelay = 0.5;
  static constexpr double kBackfillSecs = 1.0;
  static constexpr float kScrollSecs = 0.1f;

  ChatListView() = default;
  ~ChatListView() override;

  // Binds the list view and the channel; scrolls to the bottom 0.5 s later.
  void doInit(std::shared_ptr<engine::ui::ListView> listView, int channelIdx);
  // Fills or extends the list from the chat service.
  void resetItems();
  void scrollToBottom();
  void setVisible(bool visible);
  bool getIsVisible() const;
  engine::ui::ListView* getListView() const { return lvChat_.get(); }
  ChatListViewItem* getItemByMsgIdx(int64_t msgIdx) const;
  // The line an empty channel shows (looked up), by channel.
  static const char* emptyText(int channelIdx);
  const EmptyListNote& emptyNote() const { return empty_; }

  // ---- the service's keeping ----
  int getIndex() const override { return channelIdx_; }
  void doClear() override;
  void onExit() override;
  bool isAttached() const override { return lvChat_ && lvChat_->getParent(); }

  // ---- what tests read ----
  int64_t msgIdx() const { return msgIdx_; }
  std::size_t lineCount() const { return itemArr_.size(); }
  // Older lines not made yet; nothing before the first fill.
  std::optional<std::size_t> queued() const;
  bool backfilling() const { return backfill_ != 0; }

 private:
  std::vector<ChatLine> takenRecords() const;
  ChatListViewItem::Context context() const;
  void append(const ChatLine& record);
  void backfillTick();
  void trim();
  void stopTimers();
  void stopBackfill();

  std::shared_ptr<engine::ui::ListView> lvChat_;
  int channelIdx_ = kChatChannelAll;
  int64_t msgIdx_ = -1;
  std::map<int64_t, std::shared_ptr<ChatListViewItem>> itemArr_;
  std::optional<std::deque<ChatLine>> noShowedMsg_;
  engine::TimerId firstScroll_ = 0;
  engine::TimerId backfill_ = 0;
  uint64_t timerGeneration_ = 0;
  EmptyListNote empty_;
  LifeToken alive_;
};

}  // namespace orv::app
