#pragma once
// The login screen's hidden tester panel (development builds only): nine
// quick taps on the top-left corner open an entry box whose text is a
// tester's command: skip every tutorial, connect to the test game server, or
// force the resource update to a version. The two access codes come from the
// local settings file; without them the panel answers "not configured".
#ifdef ORVANE_DEV_TOOLS
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/headAttr/editBox/editBoxLayout.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class UILoginController;

class InternalUpdataTestEditBox : public editBoxLayout {
 public:
  static constexpr int kMaxChars = 30;
  InternalUpdataTestEditBox();
  static std::shared_ptr<InternalUpdataTestEditBox> create();
  const char* typeName() const override { return "InternalUpdataTestEditBox"; }
  // Cuts the text after the 30th character.
  void limitImputLen(const std::string& eventName) override;
  void close() { closeActionByKey("bg"); }
};

class InternalUpdataTest : public engine::ui::Layout {
 public:
  static constexpr int kTapsNeeded = 9;
  static constexpr double kResetSeconds = 1;
  static constexpr float kZoneSize = 100;
  static constexpr int kTestServerPort = 33999;
  static constexpr int64_t kForcedUpdateSize = 17400042;
  static constexpr int kZOrder = 9999;

  explicit InternalUpdataTest(UILoginController& login) : login_(&login) {}
  static std::shared_ptr<InternalUpdataTest> create(UILoginController& login);
  const char* typeName() const override { return "InternalUpdataTest"; }

  void onItemClick(int zone);
  void resetClick();
  // Zone 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right.
  engine::ui::Layout& zone(int i) { return *zones_.at(static_cast<size_t>(i - 1)); }
  engine::ui::Layout& inputLayout() { return *inputLayout_; }
  // The entry box opened last, while it is open.
  std::shared_ptr<InternalUpdataTestEditBox> openBox() const { return box_.lock(); }
  // The command of the box's send button.
  void runCommand(InternalUpdataTestEditBox& box, const std::string& text);

 private:
  void createBtns();
  void showMsgEditBox();

  UILoginController* login_;
  int curTouchPos_ = 1;
  int curPosTouchNum_ = 0;
  std::array<std::shared_ptr<engine::ui::Layout>, 4> zones_;
  std::shared_ptr<engine::ui::Layout> inputLayout_;
  std::weak_ptr<InternalUpdataTestEditBox> box_;
};

// The host of an address "scheme://host:port" (the text after the first
// "//" up to the next ":" or "/").
std::string hostOfAddress(const std::string& address);

}  // namespace orv::app
#endif
