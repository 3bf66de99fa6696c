#pragma once
// The login's modal notices: a black veil (opacity 180) over the whole screen
// that takes every touch, a small panel that pops up with one message, and
// one OK button. Each kind has its message (fixed, or given by its opener)
// and its own OK. Notices neither queue nor replace each other: every opener
// makes a new one.
//
// Make them with create(): the panel is built after construction, so the
// kind's OK is the one wired.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/text/BaseLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class noticePanel : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLogin/noticePanel.json";
  static constexpr double kPopTime = 0.1;
  static constexpr float kMessageX = 240, kMessageY = 140;
  // The message wraps inside the panel, clear of its rounded frame.
  static constexpr float kMessageWidth = 420;

  noticePanel() = default;
  const char* typeName() const override { return "noticePanel"; }

  template <typename T, typename... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto notice = engine::make<T>(std::forward<Args>(args)...);
    notice->initCCS();
    return notice;
  }
  // Puts the notice on the login screen's layer (or the running scene) at
  // `zOrder`; false (logged) when there is neither.
  bool show(std::optional<int> zOrder = std::nullopt);

  // The message shown (looked up), empty for a kind without one.
  std::string message() const;
  engine::ui::Button& sureBtn() { return *sureBtn_; }
  engine::ui::Widget& img() { return *img_; }
  engine::ui::Widget& bg() { return *bg_; }
  bool closing() const { return closing_; }
  // What the player's OK does (the button's release calls it).
  void ok();

 protected:
  // Builds the veil, the layout, the title on OK and the message.
  void initCCS();
  // The message text (looked up) and its size; none for no message.
  virtual std::optional<std::string> text() const { return std::nullopt; }
  virtual float textSize() const { return 30; }
  // The OK button's title (looked up).
  virtual const char* okTitle() const { return "确     定"; }
  // The kind's OK; the base shrinks the panel and removes the notice.
  virtual void onOk();
  // Shrinks the panel, then runs `then` and removes the notice.
  void shrinkAndRemove(std::function<void()> then = nullptr);
  // Replaces the message (setMsg of the update notice).
  void setMessage(const std::string& shownText);

 private:
  engine::ui::WidgetPtr bg_;
  std::shared_ptr<engine::ui::Widget> img_;
  std::shared_ptr<engine::ui::Button> sureBtn_;
  std::shared_ptr<BaseLabel> lab_;
  bool closing_ = false;
};

// ---- the kinds ----

// A notice with a callback for its OK: shrink, run it, remove.
class noticeWithCallback : public noticePanel {
 public:
  void setCallBack(std::function<void()> fn) { event_ = std::move(fn); }

 protected:
  void onOk() override { shrinkAndRemove(event_); }
  std::function<void()> event_;
};

class noticeBindSuccess : public noticeWithCallback {
  std::optional<std::string> text() const override;
};
class noticeChangeSuccess : public noticeWithCallback {
  std::optional<std::string> text() const override;
};
// A failed exchange with the user centre; its callback is the retry.
class noticeConnectFail : public noticeWithCallback {
  std::optional<std::string> text() const override;
};

// 1: the two entries differ; 2: the password is too long.
class noticeDiffPw : public noticePanel {
 public:
  explicit noticeDiffPw(std::optional<int> kind = std::nullopt) : kind_(kind.value_or(1)) {}
  int kind() const { return kind_; }

 private:
  std::optional<std::string> text() const override;
  int kind_;
};

class noticeEmailErr : public noticePanel {
  std::optional<std::string> text() const override;
};

// 1: the account must be an e-mail address; 2: the account is too long.
class noticeErrorAcc : public noticePanel {
 public:
  explicit noticeErrorAcc(std::optional<int> kind = std::nullopt) : kind_(kind.value_or(1)) {}
  int kind() const { return kind_; }

 private:
  std::optional<std::string> text() const override;
  int kind_;
};

class noticeErrorPw : public noticePanel {
  std::optional<std::string> text() const override;
};
class noticeHaveAcc : public noticePanel {
  std::optional<std::string> text() const override;
};

// The game server sent the player away: 1 (SAME_ACCOUNT_LOGIN) logged in
// elsewhere, OK returns to the login screen; 2 (SERVER_KICK) locked, OK
// leaves the game. Making one silences the reconnect prompt and cuts the
// game-server connection, whatever the kind.
class noticeLeaveGame : public noticePanel {
 public:
  explicit noticeLeaveGame(int kind);
  int kind() const { return kind_; }

 private:
  std::optional<std::string> text() const override;
  float textSize() const override { return 22; }
  void onOk() override;
  int kind_;
};

class noticeNone : public noticePanel {
  std::optional<std::string> text() const override;
};
class noticeNoneRes : public noticePanel {
  std::optional<std::string> text() const override;
};
class noticeNull : public noticePanel {
  std::optional<std::string> text() const override;
};
class noticeResSuccess : public noticePanel {
  std::optional<std::string> text() const override;
};
class noticeSendSuccess : public noticePanel {
  std::optional<std::string> text() const override;
};

// The end of a resource update (or a failed expansion file): OK shrinks the
// notice and runs the opener's callback, which says what follows (the login
// reloads the content and starts over; the expansion-file check quits).
class noticeUpdateSuccess : public noticePanel {
 public:
  explicit noticeUpdateSuccess(std::optional<std::string> text = std::nullopt) : given_(std::move(text)) {}
  // The message instead of the default; none empties it.
  void setMsg(std::optional<std::string> shownText);
  void setCallbakc(std::function<void()> fn) { event_ = std::move(fn); }

  // The build configuration's HaveOverUpdateBug; it only picks the text.
  static int haveOverUpdateBug();

 private:
  std::optional<std::string> text() const override;
  float textSize() const override { return 24; }
  void onOk() override;
  std::optional<std::string> given_;
  std::function<void()> event_;
};

// The closure notice of the zone list: its OK leaves the game.
class noticeWithDrawal : public noticePanel {
 public:
  noticeWithDrawal(std::string subject, std::string content, std::string issuer)
      : subject_(std::move(subject)), content_(std::move(content)), issuer_(std::move(issuer)) {}

 private:
  std::optional<std::string> text() const override { return subject_ + "\n" + content_ + "\n" + issuer_; }
  float textSize() const override { return 24; }
  void onOk() override;
  std::string subject_, content_, issuer_;
};

// What stays of a blocking server notice once it is confirmed: its text
// again, and a button that leaves the game, the only way on from a login
// the server has closed.
class noticeBlocked : public noticePanel {
 public:
  explicit noticeBlocked(std::string shownText) : shown_(std::move(shownText)) {}

 private:
  std::optional<std::string> text() const override { return shown_; }
  float textSize() const override { return 22; }
  const char* okTitle() const override { return "退出游戏"; }
  void onOk() override;
  std::string shown_;
};

}  // namespace orv::app
