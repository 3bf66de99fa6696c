#pragma once
// The information panels over the login screen: a black veil that takes
// every touch and a panel with an OK and a cancel button. inforQuickRes
// shows the account a quick registration handed out (name and password in
// clear, so the player can note them); its only button closes it.
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/common/text/BaseLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class inforPanel : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLogin/inforPanel.json";
  static constexpr double kShrinkSeconds = 0.2;

  inforPanel(std::function<void()> closeEvent, std::function<void()> sureEvent)
      : closeEvent_(std::move(closeEvent)), sureEvent_(std::move(sureEvent)) {}
  const char* typeName() const override { return "inforPanel"; }

  engine::ui::Button& sureBtn() { return *sureBtn_; }
  engine::ui::Button& cancelBtn() { return *cancelBtn_; }
  // The cancel button's release: shrinks, runs the close callback, goes.
  void cancel();

 protected:
  void build();
  engine::ui::WidgetPtr bg_;
  std::shared_ptr<engine::ui::Widget> img_;
  std::shared_ptr<engine::ui::Button> sureBtn_, cancelBtn_;
  std::shared_ptr<engine::ui::Text> lab1_, lab2_;
  std::function<void()> closeEvent_, sureEvent_;
};

class inforQuickRes : public inforPanel {
 public:
  static constexpr float kHeight = 280;

  using inforPanel::inforPanel;
  static std::shared_ptr<inforQuickRes> create(std::function<void()> closeEvent, std::function<void()> sureEvent);
  const char* typeName() const override { return "inforQuickRes"; }

  void setUserID(const std::string& text);
  void setPw(const std::string& text);
  const std::string& shownUserID() const { return userID_->getString(); }
  const std::string& shownPw() const { return pw_->getString(); }
  // The address to bind; empty while the e-mail section is not offered.
  std::string getEmail() const { return eamil_ ? eamil_->getText() : std::string(); }

 private:
  void init();
  std::shared_ptr<BaseLabel> userID_, pw_;
  std::shared_ptr<engine::ui::EditBox> eamil_;
};

}  // namespace orv::app
