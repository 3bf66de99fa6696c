#pragma once
// The chat bar at the bottom of full-screen screens: a chat button that
// opens the chat screen, a red mark while unread private messages or union
// lines wait and, on the main city's bar (the service's ticker number 1),
// the newest chat line beside the button, sliding each new line in and the old one out.
//
// The bar is a consumer of the chat service while its layer is the active
// one. Its line widgets are children of the button, so they go with the bar;
// the actions that remove them hold the bar only weakly.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/UIControl.h"
#include "app/models/ChatScheduler.h"
#include "app/uitab/common/MenuBars.h"

namespace orv::app {

class UIChatMenuController : public UIController, public ChatConsumer {
 public:
  static constexpr const char* kClassName = "UIChatMenuController";
  static constexpr const char* kLayout = menu_bar::kChatLayout;
  static constexpr const char* kName = menu_bar::kChatName;
  static constexpr const char* kButtonName = "chatIcon";
  static constexpr const char* kLayoutButtonName = "chatMenu_btn";
  static constexpr const char* kMarkPath = "res/common/texture/decorate/marker_2.png";
  static constexpr const char* kLineBgPath = "res/common/texture/background/bg_45.png";
  static constexpr double kShowHideSecs = 0.5;
  static constexpr float kSlideOutBy = 50;
  static constexpr float kLineWidth = 1000;
  // The line begins this far right of the button: its channel tag reads as
  // a caption beside the button, not as text run off the button's face.
  static constexpr float kLineGap = 6;
  static constexpr float kFontSize = 20;
  static constexpr size_t kMaxShownChars = 60;

  // Takes the next ticker number from the chat service.
  UIChatMenuController();

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  void onPause() override;
  void onResume() override;

  // ---- the chat service's calls ----
  std::string_view consumerName() const override { return ChatConsumer::kTickerName; }
  int chatMenuIndex() const override { return chatMenuIndex_; }
  void onGetMsg(const ChatChannelMsg& line) override;
  void checkHasNewPrivateChat() override { setMark(); }

  // The text cut to 60 characters (the length of each taken from its first
  // byte), with "..." when something was cut.
  static std::string limitMsgStr(const std::string& text);

  // ---- what tests and the layout read ----
  const std::optional<ChatChannelMsg>& msgData() const { return msgData_; }
  // The line widgets still on the button, oldest first.
  std::vector<engine::NodePtr> lineWidgets();
  engine::Node* mark() const { return mark_.lock().get(); }

 private:
  void setMark();
  void slideOut();
  std::shared_ptr<ChatConsumer> asConsumer();

  int chatMenuIndex_ = 0;
  std::optional<ChatChannelMsg> msgData_;
  std::vector<std::weak_ptr<engine::Node>> msgArr_;
  std::weak_ptr<engine::Node> button_;
  engine::Size buttonSize_{};
  std::weak_ptr<engine::Node> mark_;
};

}  // namespace orv::app
