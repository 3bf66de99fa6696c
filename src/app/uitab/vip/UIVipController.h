#pragma once
// The VIP screen on two pages. Page 1, the privileges: one VIP level at a
// time (the player's own to begin with, the arrows step through 0 to 15),
// every function open at that level with its value there, the functions new
// at that level marked, and what the level needs. Page 2, the recharge
// offers of the catalogue in display order, as read-only text under the note
// that this build takes no recharge: no purchase button, no request and no
// store call. Both pages show the player's VIP level and the progress to the
// next; a recharge notice (VIP_RECHARGE_SUCCESS) refreshes them.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIVipController : public UIController {
 public:
  static constexpr const char* kLayout = screen_layout::Vip;
  static constexpr const char* kName = "uiVip";
  static constexpr const char* kListenerKey = "UIVipController";
  static constexpr int kPrivileges = 1;
  static constexpr int kRecharge = 2;

  // `page` 1 or 2; anything else opens the privileges.
  explicit UIVipController(int page) : page_(page == kRecharge ? kRecharge : kPrivileges) {}
  const char* className() const override { return "UIVipController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  void showPage(int page);
  // Shows the privileges of a level, kept within 0 to 15.
  void showLevel(int64_t vipLvl);
  void close();

  // What the screen shows, for its callers and tests.
  int page() const { return page_; }
  int64_t shownLevel() const { return shownLvl_; }
  // One text per line of page 1 (the level's requirement first, then a
  // function per line) and per offer of page 2.
  const std::vector<std::string>& privilegeLines() const { return privilegeLines_; }
  const std::vector<std::string>& offerLines() const { return offerLines_; }
  // The functions page 1 marks as new at the shown level.
  const std::vector<int>& newFunctions() const { return newFuncs_; }
  const std::string& progressText() const { return progressText_; }
  float progressPercent() const { return percent_; }
  int refreshes() const { return refreshes_; }
  engine::ui::Button* tabButton(int page) const { return page == kRecharge ? tabs_[1] : tabs_[0]; }
  engine::ui::Button* prevButton() const { return prev_; }
  engine::ui::Button* nextButton() const { return next_; }

 private:
  void build();
  void refresh();
  void fillProgress();
  void fillPrivileges();
  void fillOffers();

  int page_;
  int64_t shownLvl_ = 0;
  bool listening_ = false;
  int refreshes_ = 0;
  std::vector<std::string> privilegeLines_, offerLines_;
  std::vector<int> newFuncs_;
  std::string progressText_;
  float percent_ = 0;
  engine::ui::Text *vipLabel_ = nullptr, *progressLabel_ = nullptr, *levelLabel_ = nullptr, *noteLabel_ = nullptr;
  engine::ui::LoadingBar* bar_ = nullptr;
  engine::ui::ListView *privilegeList_ = nullptr, *offerList_ = nullptr;
  engine::Node* privilegePage_ = nullptr;
  engine::Node* offerPage_ = nullptr;
  engine::ui::Button* tabs_[2] = {nullptr, nullptr};
  engine::ui::Button *prev_ = nullptr, *next_ = nullptr;
};

}  // namespace orv::app
