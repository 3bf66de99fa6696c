#pragma once
// The server notice of the zone list: a title, a text that scrolls when it is
// long ("{n}" stands for a line break in both), a confirm and a close button.
// Types 0 and 3 quit the game on either button; any other type closes the
// notice, and the login goes on behind it when it may (type 2).
#include <memory>
#include <string>

#include "app/network/UserCenterRequests.h"
#include "app/uitab/common/text/noticeLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class loginNoticeLayout : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLogin/uiLoginNotice.json";
  static constexpr int kDepth = 11;

  explicit loginNoticeLayout(ServerNotice notice) : notice_(std::move(notice)) {}
  // Builds the notice and adds it to `layer` at depth 11 (nothing without a layer).
  static std::shared_ptr<loginNoticeLayout> create(engine::Node* layer, ServerNotice notice);
  const char* typeName() const override { return "loginNoticeLayout"; }

  // "{n}" replaced by line breaks.
  static std::string withLineBreaks(const std::string& text);

  const ServerNotice& notice() const { return notice_; }
  engine::ui::Text& title() { return *title_; }
  noticeLabel& content() { return *content_; }
  engine::ui::ListView& contentList() { return *list_; }
  engine::ui::Button& confirmBtn() { return *confirm_; }
  engine::ui::Button& closeBtn() { return *close_; }

 private:
  void build();
  void pressed();

  ServerNotice notice_;
  std::shared_ptr<engine::ui::Text> title_;
  std::shared_ptr<noticeLabel> content_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::shared_ptr<engine::ui::Button> confirm_, close_;
};

}  // namespace orv::app
