#pragma once
// The escort grade choice: the grade on offer with its caravan, reward,
// aura and escort time; the five grades as items that preview themselves
// on an info card while pressed; and the four buttons: call the legendary
// grade, the escort line-up, start and refresh. Shown over the screen's
// dimmed background; the screen's back button hides it.
#include <array>
#include <memory>
#include <string>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Widget.h"

namespace orv::app::escortUi {

class EscortKindInfo;

class EscortSel {
 public:
  static constexpr const char* kPanel = "Panel_escort_sel";
  static constexpr int kGrades = 5;

  // Builds the panel's widgets in the screen's layout and draws the grade
  // on offer and the refresh line; the panel stays hidden.
  static std::shared_ptr<EscortSel> create(std::weak_ptr<UIControl> uiC);
  explicit EscortSel(std::weak_ptr<UIControl> uiC);
  ~EscortSel();

  // Redraws the grade and opens the panel (then the resource bar shows).
  void show();
  // Hides the resource bar, shrinks the panel, then hides it and the
  // screen's dimmed background.
  void hide();
  bool isShown() const { return shown_; }

  // Redraws what depends on the grade on offer.
  void setEscortGrade();
  // Redraws the refresh line: free while free refreshes are left, else the
  // price of the next one.
  void setRefleshTimes();
  // The info card for `grade` above its item; grade 0 hides it.
  void showKindInfo(int grade);
  void onExit();

  // ---- read by tests ----
  std::string gradeText() const;
  std::string timeText() const;
  std::string awardText() const;
  std::string refreshText() const;
  EscortKindInfo* kindInfo() const { return kindInfo_.get(); }

 private:
  std::weak_ptr<UIControl> uiC_;
  engine::ui::Widget* panel_ = nullptr;
  std::shared_ptr<EscortKindInfo> kindInfo_;
  bool shown_ = false;
  LifeToken alive_;
};

}  // namespace orv::app::escortUi
