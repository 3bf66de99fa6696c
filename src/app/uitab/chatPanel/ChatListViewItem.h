#pragma once
// One line of a chat channel list: the channel tag, the sender's name (a
// link to the player's card), the text, a replay link when the line shares
// a battle, and the message's age. A player's text is one literal run: no
// markup, colour or link is ever made from it; links come only from the
// sender's checked id and from replay records that pass their bounds.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/chat/ChatLine.h"
#include "app/uitab/common/recordPanel/ReplayInfo.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/text/RunAttr.h"
#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class ChatListViewItem : public engine::ui::Layout {
 public:
  static constexpr float kTextWidth = 600;
  static constexpr float kLineHeight = 23;
  static constexpr float kFontSize = 20;
  static constexpr float kAgeFontSize = 18;
  static constexpr double kNameAreaDelay = 0.1;
  static constexpr double kLinkAreaDelay = 1.0;

  // What the list hands every line: the service's labels and server time.
  struct Context {
    std::array<std::string, kChatChannelCount> labels;
    int64_t serverCurTime = 0;
  };

  static std::shared_ptr<ChatListViewItem> create(const ChatLine& record, const Context& ctx);
  const char* typeName() const override { return "ChatListViewItem"; }
  ~ChatListViewItem() override;

  // Builds the line.
  void createItem(const ChatLine& record, const Context& ctx);
  // Updates the age against `now` (the service's server time).
  void resetTime(int64_t now);
  // "（" + the age text + "）": 刚刚 under a minute (also negative), whole
  // minutes, hours, or days.
  static std::string getMsgSendTimeStr(int64_t now, int64_t sendT);
  // Passes a name tap to the chat service.
  static void onPlayerNameTouch(int64_t playerId, const std::string& msg, bool skyFlag);

  // ---- what the list and the tests read ----
  const ChatLine& data() const { return data_; }
  const std::string& timeStr() const { return timeStr_; }
  const std::optional<ReplayInfo>& replay() const { return replay_; }
  // The link text shown, when there is a link.
  const std::optional<std::string>& linkText() const { return linkText_; }
  // The text shown (the comment, for a share).
  const std::string& shownText() const { return shownText_; }
  // The lines the paragraph laid out, the age's included.
  int lineCount() const { return rich_ ? static_cast<int>(rich_->lineGroups().size()) : 0; }
  CustomListLabel* richText() const { return rich_.get(); }
  // The touch areas laid so far: names, then the replay link.
  const std::vector<std::weak_ptr<engine::ui::Layout>>& nameAreas() const { return nameAreas_; }
  engine::ui::Layout* linkArea() const { return linkArea_.lock().get(); }

 private:
  struct NameRun {
    std::string id;
    int64_t playerId = 0;
    std::string msg;
  };
  // Lays the runs and the age out in a fresh paragraph; the age after the
  // text, or on a line of its own.
  void layOutParagraph(bool ageOnOwnLine);
  // Whether the age was split over two lines.
  bool ageIsCut() const;
  // Sizes the item to its paragraph and places the tag and the paragraph.
  void fitToParagraph();
  void placeNameAreas();
  void placeLinkArea();
  void scheduleOnce(double delay, void (ChatListViewItem::*fn)());
  engine::Size runSize(const std::string& id, engine::Vec2& topLeft) const;

  ChatLine data_;
  Context ctx_;
  std::vector<std::pair<RunAttr, std::string>> runs_;
  std::shared_ptr<CustomListLabel> rich_;
  std::shared_ptr<engine::Node> tag_;
  float tagW_ = 0;
  std::string timeStr_;
  std::string shownText_;
  std::optional<std::string> linkText_;
  std::optional<ReplayInfo> replay_;
  std::vector<NameRun> waitingNames_;
  std::vector<std::weak_ptr<engine::ui::Layout>> nameAreas_;
  std::weak_ptr<engine::ui::Layout> linkArea_;
  std::vector<engine::TimerId> timers_;
  uint64_t timerGeneration_ = 0;
  LifeToken alive_;
};

}  // namespace orv::app
