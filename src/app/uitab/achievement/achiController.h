#pragma once
// The monument: the server's achievements in six category tabs, four cards
// a page. The server's list is asked for at the first opening after a login
// (later openings use the loaded model); tab 1 is chosen once it is there.
// A category's pages are made at its tab's first choice and kept until the
// screen closes; leaving a tab returns its pages to page 1.
#include <map>
#include <memory>

#include "app/UIControl.h"
#include "app/uitab/achievement/achiPageView.h"
#include "app/uitab/achievement/chxBoxs.h"

namespace orv::app {

// The open monument screen's wrapper (its cards' toasts go there); nothing
// while the monument is closed.
inline std::weak_ptr<UIControl> ACHI_UIC;

class achiController : public UIController {
 public:
  static constexpr const char* kClassName = "achiController";
  static constexpr const char* kScreenName = "uiAchievement";
  static constexpr const char* kListenerKey = "achiController";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr int kCategories = 6;
  static constexpr float kTabScale = 0.8f;
  static constexpr float kViewHeight = 450;
  static constexpr float kTitleSize = 30;

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // Shows a category (ignored outside 1 to 6).
  void singleBoxEvent_(int category);
  // Makes the category's pages, disabled.
  void addPage_(int category);

  // ---- what the screen shows ----
  int selected() const { return m_lastSel_; }
  achiPageView* pageView(int category) const;
  chxBoxs* tabs() const { return tabs_.get(); }
  // How often a category's pages were shown (each choice of its tab).
  int shownCount() const { return shows_; }

 private:
  void buildLayout();
  void disableBarButtons();

  int m_lastSel_ = 0;
  int shows_ = 0;
  std::map<int, std::shared_ptr<achiPageView>> pageVector_;
  std::weak_ptr<engine::ui::Widget> bg_;
  engine::Size bgSize_;
  std::shared_ptr<chxBoxs> tabs_;
  bool listening_ = false;
};

}  // namespace orv::app
