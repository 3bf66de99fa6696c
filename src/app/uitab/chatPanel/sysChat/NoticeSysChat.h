#pragma once
// A server notice shown as a modal popup instead of a chat line: the login's
// notice panel (veil, pop-up panel, OK) holding the notice's text as sent,
// white at size 25. A text wider than the panel wraps at the panel's width
// less 40 and the panel grows to hold it. OK removes the popup at once.
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/login/noticePanel/noticePanel.h"

namespace orv::app {

class NoticeSysChat : public noticePanel {
 public:
  static constexpr float kTextSize = 25;
  static constexpr float kSideMargin = 40;
  static constexpr float kAboveText = 20, kBelowText = 110;
  static constexpr float kOneLineTop = 50;
  static constexpr float kDividerMargin = 20;
  static constexpr const char* kDivider = "res/common/texture/division.png";

  explicit NoticeSysChat(std::string text) : text_(std::move(text)) {}
  const char* typeName() const override { return "NoticeSysChat"; }

  // Builds the popup for one notice text (shown literally, not looked up).
  static std::shared_ptr<NoticeSysChat> create(std::string text);
  // Adds it on top of the running scene; false (logged) without one.
  bool showOnRunningScene();
  // Runs once the popup is gone (the chat service counts its open notices).
  void setOnClosed(std::function<void()> fn) { onClosed_ = std::move(fn); }

  BaseLabel& textLabel() { return *label_; }
  bool wrapped() const { return wrapped_; }
  engine::ui::Widget& divider() { return *divider_; }

 protected:
  void onOk() override;

 private:
  void layoutText();

  std::string text_;
  std::shared_ptr<BaseLabel> label_;
  engine::ui::WidgetPtr divider_;
  bool wrapped_ = false;
  std::function<void()> onClosed_;
};

}  // namespace orv::app
