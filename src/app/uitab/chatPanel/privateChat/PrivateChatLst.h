#pragma once
// The private conversation with the partner chosen in the private chat
// panel: up to the last 30 messages, oldest at the top, the partner's on one
// side and the player's own on the other, each in a bubble beside the
// sender's head, a date and time stamp above a message whenever 15 minutes
// have passed since the last one, newly arrived ones popping into view, and
// a link on a message that shares a battle. It holds no messages of its own:
// they are the partner's lists in the chat service's private half. Rows are
// reused, so redrawing every poll makes nothing new once they exist.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/common/recordPanel/ReplayInfo.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

namespace recordPanel {
class headIcon;
}
class specialLabel;

// What a row shows of one message.
struct PrivateRowData {
  std::string msgType;  // "other": the partner's; "self": the player's
  bool flip = false;
  int64_t mid = 1;
  int64_t lvl = 1;
  std::string nickName;
  int64_t ID = 0;
  std::string msg;
  int MType = 0;
  int64_t time = 0;
  bool showTime = false;
  bool isNew = false;
};

// One message view made from a template clone, of kind "self" or "other".
class PrivateChatLstItemDetail {
 public:
  static constexpr float kFontSize = 18;
  static constexpr float kMaxLineWidth = 350;
  static constexpr float kMinBubble = 120;
  static constexpr int kMaxShownChars = 38;

  PrivateChatLstItemDetail(engine::NodePtr panel, std::string kind);
  void setData(const PrivateRowData& row);
  engine::Node& panel() const { return *panel_; }
  const std::string& kind() const { return kind_; }
  // What the label shows and the link, when the message shares a replay.
  std::string shownText() const;
  const std::optional<ReplayInfo>& replay() const { return replay_; }
  const std::optional<std::string>& linkText() const { return linkText_; }
  engine::ui::Layout* linkLayer() const { return link_.lock().get(); }
  float bubbleWidth() const;

 private:
  void createMvTouchLayer(const std::string& linkText, const ReplayInfo& record);
  engine::Node* part(const char* base) const;

  engine::NodePtr panel_;
  std::string kind_;
  std::shared_ptr<recordPanel::headIcon> head_;
  std::shared_ptr<specialLabel> label_;
  std::optional<ReplayInfo> replay_;
  std::optional<std::string> linkText_;
  std::weak_ptr<engine::ui::Layout> link_;
  float bubbleMaxWidth_ = 0;
  float msgX_ = 0;
};

// One row: a self view and an other view, one of them shown.
class PrivateChatLstItem : public engine::ui::Layout {
 public:
  static constexpr float kStampExtra = 30;
  PrivateChatLstItem(engine::NodePtr selfPanel, engine::NodePtr otherPanel);
  static std::shared_ptr<PrivateChatLstItem> create(engine::NodePtr selfPanel, engine::NodePtr otherPanel);
  const char* typeName() const override { return "PrivateChatLstItem"; }

  void setData(const PrivateRowData& row);
  void showTime(bool visible);
  void doHide();
  // The send time as a local date and time: "2016-03-05  09:07:02".
  static std::string changeTimeToString(int64_t seconds);

  bool hidden() const { return hidden_; }
  const PrivateRowData& row() const { return row_; }
  PrivateChatLstItemDetail& shownView() { return row_.msgType == "self" ? self_ : other_; }
  // The stamp's text, when one shows.
  std::optional<std::string> stampText() const;

 private:
  PrivateChatLstItemDetail self_;
  PrivateChatLstItemDetail other_;
  engine::Size normal_;
  PrivateRowData row_;
  std::weak_ptr<engine::Node> stamp_;
  bool hidden_ = true;
};

class PrivateChatLst {
 public:
  static constexpr std::size_t kFirstCreateNum = 4;
  static constexpr std::size_t kAllItems = 30;
  static constexpr int64_t kStampGapSecs = 900;

  // Binds the panel's conversation list and makes 4 hidden rows; nothing
  // works without the list and both message templates (logged).
  explicit PrivateChatLst(engine::Node& panel);

  // Shows a partner, or nothing.
  void setData(std::optional<int64_t> partnerId);
  // Draws the partner's messages.
  void showMsgLst(int64_t partnerId);
  void doPriChatRefrush();
  void setIsActivity() { doPriChatRefrush(); }
  std::optional<int64_t> getPlayerID() const { return playerID_; }

  const std::vector<std::shared_ptr<PrivateChatLstItem>>& rows() const { return itemArr_; }
  engine::ui::ListView* listView() const { return lv_.get(); }
  const EmptyListNote& emptyNote() const { return empty_; }
  static constexpr const char* kNoPartnerText = "选一位好友，和他私聊吧";
  static constexpr const char* kNoMessageText = "还没有消息，发一句问候吧";

 private:
  std::shared_ptr<PrivateChatLstItem> makeRow();
  // Says why the conversation shows nothing while no row shows.
  void refreshEmptyNote();

  std::shared_ptr<engine::ui::ListView> lv_;
  engine::NodePtr selfTemplate_, otherTemplate_;
  std::weak_ptr<engine::Node> panel_;
  std::optional<int64_t> playerID_;
  std::vector<std::shared_ptr<PrivateChatLstItem>> itemArr_;
  EmptyListNote empty_;
};

}  // namespace orv::app
