#pragma once
// The account panel of own accounts: the account and password boxes, the
// login and register buttons, and the quick-registration and password-
// service links. It only collects the two texts: the login screen logs in
// with them through the enter callback. The register button and the quick-
// registration link run the quick registration; the password link opens the
// password services. While a form is open over the panel a blocker on it
// swallows every touch.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UILoginController;
class inforQuickRes;

class loginMainPanel : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLogin/uiLoginPanel.json";
  static constexpr engine::Color3B kLinkPressed{250, 195, 33};
  static constexpr int kFormDepth = 2;
  static constexpr int kResultDepth = 11;

  explicit loginMainPanel(UILoginController& loginScreen);
  // Builds the panel; with the channel layer on it stays unwired.
  static std::shared_ptr<loginMainPanel> create(UILoginController& loginScreen);
  const char* typeName() const override { return "loginMainPanel"; }

  virtual void setAccount(const std::string& value);
  void setPassword(const std::string& value);
  std::string getAccount() const { return account_->getText(); }
  std::string getPassword() const { return password_->getText(); }
  void setEnterEvent(std::function<void(loginMainPanel&)> fn) { event_ = std::move(fn); }
  void backEvent(std::function<void()> fn) { backEvent_ = std::move(fn); }
  // The back arrow above the panel's top-left corner.
  void initBack();

  // The quick registration (its result panel shows the handed-out account,
  // whose OK stores it first in the list) and the e-mail binding after it.
  void quickReg();
  void bindEmail();
  // The registration form and the password services over the panel.
  void resPanel();
  void forgetPassword();
  // A form over the panel went back: the panel takes touches again.
  void releaseBlocker();
  // A registration, binding or change succeeded: the login screen shows its
  // login again and this panel leaves with its listener.
  void finishAndLeave();
  // Removes the panel and the drop-down's listener.
  virtual void removeSelf();

  // ---- for tests and the forms ----
  engine::ui::EditBox& accountBox() { return *account_; }
  engine::ui::EditBox& passwordBox() { return *password_; }
  engine::ui::Button& enterBtn() { return *enterBtn_; }
  engine::ui::Button& resBtn() { return *resBtn_; }
  engine::ui::Widget& quickResArea() { return *quickRes_; }
  engine::ui::Widget& forgetArea() { return *forget_; }
  engine::ui::Layout& blocker() { return *touchlayout_; }
  engine::ui::Widget* backArea() const { return back_.get(); }
  engine::ui::Widget& accountBg() { return *accountBg_; }
  engine::ui::Widget& passwordBg() { return *passwordBg_; }
  UILoginController* super() const;
  inforQuickRes* quickResult() const { return quickResult_.lock().get(); }
  float width() const { return width_; }
  float height() const { return height_; }

 protected:
  void initCCS();
  void resMsg();
  void onEditBoxEventHandle(engine::ui::TextField::EventType type);
  // The store step after a quick registration: the new account first in the
  // list, the login again, and this panel away.
  void storeQuickAccount();

  std::weak_ptr<UIController> super_;
  engine::ui::WidgetPtr bg_;
  float width_ = 0, height_ = 0;
  std::shared_ptr<engine::ui::Layout> touchlayout_;
  std::shared_ptr<engine::ui::Button> enterBtn_, resBtn_;
  std::shared_ptr<engine::ui::Widget> accountBg_, passwordBg_, quickRes_, forget_, back_;
  std::shared_ptr<engine::ui::Text> quickResLab_, forgetLab_;
  std::shared_ptr<engine::ui::EditBox> account_, password_;
  std::function<void(loginMainPanel&)> event_;
  std::function<void()> backEvent_;
  // The quick registration's handed-out account and its result panel.
  std::string quickUserName_, quickPassword_, bindAddress_;
  std::weak_ptr<inforQuickRes> quickResult_;
  LifeToken alive_;
};

}  // namespace orv::app
