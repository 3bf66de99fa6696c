#pragma once
// The escort grade choice: the grade on offer with its caravan, reward,
// aura and escort time; the five grades as items that preview themselves on
// an info card while pressed; and the four buttons: call the legendary grade
// for diamonds, the escort line-up, start, and refresh the grade (three free
// a day, then for diamonds once confirmed). Shown over the screen's dimmed
// background with the resource bar; the screen's back button hides it.
//
// The items' armatures load after their own short random delays (so the
// five loads do not fall on one frame); those delays, the panel's
// animations and the request callbacks hold this part's LifeToken.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class CustomListLabel;
class MyArm;
class outSideLineup;
}  // namespace orv::app

namespace orv::app::escortUi {

class EscortKindInfo;

class EscortSel {
 public:
  static constexpr const char* kPanel = "Panel_escort_sel";
  static constexpr int kGrades = 5;
  // The card's bottom edge stands this far above its item's.
  static constexpr float kCardRise = 30;

  // Builds the panel's widgets in the screen's layout and draws the grade
  // on offer and the refresh line; the panel stays hidden.
  static std::shared_ptr<EscortSel> create(std::weak_ptr<UIControl> uiC);
  explicit EscortSel(std::weak_ptr<UIControl> uiC);
  ~EscortSel();

  // Redraws the grade and opens the panel; the resource bar shows once it
  // stands.
  void show();
  // Hides the resource bar at once, shrinks the panel, then hides it and the
  // screen's dimmed background.
  void hide();
  bool isShown() const { return shown_; }

  // Redraws what depends on the grade on offer.
  void setEscortGrade();
  // Redraws the refresh line: free while free refreshes are left, else the
  // diamond price of the next one.
  void setRefleshTimes();
  // The info card for `grade` above its item; another value hides it.
  void showKindInfo(int grade);
  void onExit();

  // The four buttons' actions (what a release on each runs).
  void onCall();
  void onLineup();
  void onStart();
  void onRefresh();

  // ---- read by tests ----
  std::string gradeText() const;
  std::string timeText() const;
  std::string awardText() const;
  std::string auraText() const;
  std::string refreshText() const;
  bool refreshShowsDiamond() const;
  EscortKindInfo* kindInfo() const { return kindInfo_.get(); }
  // The movement an item was told to play ("yasong_N_3" for the grade on
  // offer, "yasong_N_2" for the others).
  std::string itemMovement(int grade) const;
  engine::ui::Widget* item(int grade) const;
  engine::ui::Widget* panel() const { return panel_; }
  // One of the four buttons by its layout name (the tutorial renames them).
  engine::ui::Widget* button(const std::string& name) const;

 private:
  struct GradeItem {
    int grade = 0;
    engine::ui::Widget* node = nullptr;
    std::string armName;
    std::shared_ptr<MyArm> arm;
    std::string movement;
  };

  void build();
  void buildItems(engine::ui::Widget& row);
  void buildButton(engine::ui::Widget* button, const char* title, void (EscortSel::*action)());
  void setResBarVisible(bool visible) const;
  void toast(const std::string& text) const;
  void sound(const char* file) const;
  void openOnLayer(const std::shared_ptr<engine::Node>& dialog, int z) const;
  void sendRefresh();
  void sendCallLegend();
  void startStep();
  // Replaces the paragraph in `holder` (top left) with `line`.
  static void putLine(engine::ui::Widget* holder, std::shared_ptr<CustomListLabel>& slot,
                      std::shared_ptr<CustomListLabel> line, float y);

  std::weak_ptr<UIControl> uiC_;
  engine::ui::Widget* panel_ = nullptr;
  engine::ui::Widget* team_ = nullptr;
  engine::ui::Widget* gradeHolder_ = nullptr;
  engine::ui::Widget* timeHolder_ = nullptr;
  engine::ui::Widget* awardHolder_ = nullptr;
  engine::ui::Widget* refreshHolder_ = nullptr;
  engine::ui::Widget* infoHolder_ = nullptr;
  std::array<GradeItem, kGrades> items_;
  std::map<std::string, std::weak_ptr<engine::ui::Widget>> buttons_;
  std::shared_ptr<EscortKindInfo> kindInfo_;
  std::shared_ptr<CustomListLabel> gradeLine_, timeLine_, awardLine_, auraLine_;
  std::shared_ptr<CustomListLabel> refreshFree_, refreshPaid_;
  std::shared_ptr<MyArm> caravan_;
  std::shared_ptr<outSideLineup> launcher_;
  bool shown_ = false;
  LifeToken alive_;
};

}  // namespace orv::app::escortUi
