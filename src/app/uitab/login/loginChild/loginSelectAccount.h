#pragma once
// The remembered-account panel: the account panel with the account shown as
// a text and the password box locked; a tap on the account opens a drop-down
// of the remembered accounts (each with a delete icon) and a row to log in
// with another account.
#include <memory>
#include <string>
#include <string_view>

#include "app/uitab/login/loginChild/loginMainPanel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class BaseLabel;

// One row of the drop-down: the shortened name and a delete icon.
class accountLayout : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 215, kHeight = 40;
  static constexpr size_t kShownWidth = 11;

  explicit accountLayout(std::string userName) : userName_(std::move(userName)) {}
  static std::shared_ptr<accountLayout> create(const std::string& userName);
  const char* typeName() const override { return "accountLayout"; }

  const std::string& userName() const { return userName_; }
  BaseLabel& label() { return *label_; }
  engine::ui::ImageView& deleteIcon() { return *del_; }
  // Deletes the account, shrinks the row away and posts DELETE_ACCOUNT with
  // the number of accounts left.
  void deleteAccount();

  // How many account records are stored.
  static size_t getIdNum();
  // The name as the row shows it: whole when its width (ASCII 1, other
  // characters 2) is at most `greatest`, else the characters up to the one
  // at which the width reaches `kept`, and "...".
  static std::string GetShortName(std::string_view text, size_t greatest, std::optional<size_t> kept = std::nullopt);

 private:
  void build();
  std::string userName_;
  std::shared_ptr<BaseLabel> label_;
  std::shared_ptr<engine::ui::ImageView> del_;
};

class loginSelectAccount : public loginMainPanel {
 public:
  static constexpr float kRowHeight = 40, kMaxHeight = 160, kDropWidth = 256;
  static constexpr int kDropDepth = 11;

  explicit loginSelectAccount(UILoginController& loginScreen) : loginMainPanel(loginScreen) {}
  static std::shared_ptr<loginSelectAccount> create(UILoginController& loginScreen);
  const char* typeName() const override { return "loginSelectAccount"; }

  void setAccount(const std::string& value) override;
  // Wires the account tap, adds the hint and builds the drop-down (closed).
  void initView();
  void removeSelf() override;

  // The drop-down's height for `count` accounts.
  static float boxHeightFor(size_t count);
  void setBoxHeight(size_t count);

  // ---- for tests ----
  bool dropDownOpen() const;
  void setDropDownOpen(bool open);
  engine::ui::Widget* toolBox() const { return toolBoxLay_.get(); }
  engine::ui::ImageView* dropDownBackground() const { return tb_.get(); }
  engine::ui::ListView* dropDownList() const { return tbLv_.get(); }
  engine::ui::Widget* otherAccountRow() const { return otherAccount_.get(); }
  BaseLabel* accountText() const { return myAccountLab_.get(); }

 private:
  void createAccountTxt();
  void initToolBox();
  void setToolBox();

  std::shared_ptr<BaseLabel> myAccountLab_;
  std::shared_ptr<engine::ui::Layout> toolBoxLay_;
  std::shared_ptr<engine::ui::ImageView> tb_;
  std::shared_ptr<engine::ui::ListView> tbLv_;
  std::shared_ptr<engine::ui::Layout> otherAccount_;
};

}  // namespace orv::app
