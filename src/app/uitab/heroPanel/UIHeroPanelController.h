#pragma once
// The hero roster: every hero of the hero table as a card, in four tabs
// (all, strength, intelligence, agility). Each tab's list view holds two
// grids: the heroes recruitable now followed by the owned ones, and below a
// divider the heroes still collecting shards. The all tab's grids exist from
// the opening; an attribute tab builds its grids when first selected and
// keeps them. The total power of the owned heroes sits top right.
//
// The screen keeps one roster lists object; the grids replace it on their
// growth and shard refreshes, and the screen itself when the hero detail
// screen closes, so that grids built later start from current lists.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"

namespace orv::engine::ui {
class CheckBox;
class ImageView;
class ListView;
class Text;
}  // namespace orv::engine::ui

namespace orv::app {

class heroData;
class PanelBackButton;
class RosterGrid;
class UIHeroPanelController;

// The object id of the live roster controller, 0 when none: work that
// finishes later compares its own id with it before it touches the screen.
int64_t& UIHeroPanelController_objID();

// Wires the four tab check boxes to their list views.
class UIHeroPanelEvent {
 public:
  explicit UIHeroPanelEvent(std::weak_ptr<UIHeroPanelController> parent);
  // Selects tab k (1 all, 2 strength, 3 intelligence, 4 agility); the tab
  // already shown does nothing. An attribute tab's first selection builds
  // its grids.
  void select(int k);
  int selected() const { return selected_; }
  // Whether the strength, intelligence and agility tabs have built their grids.
  bool built(int kind) const { return kind >= 1 && kind <= 3 && isNew_[static_cast<size_t>(kind - 1)]; }

 private:
  void btnEvent();
  std::weak_ptr<UIHeroPanelController> parentNode_;
  std::array<bool, 3> isNew_{};
  int selected_ = 0;
};

class UIHeroPanelController : public UIController {
 public:
  static constexpr const char* kClassName = "UIHeroPanelController";
  static constexpr const char* kScreenName = "uiHeroPanel";
  static constexpr const char* kLayout = screen_layout::HeroPanel;
  static constexpr const char* kTabSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kExitGuideName = "HeroPanelExit";
  // The power line's middle, from the plate's right and top edges: inside
  // the strip the layout leaves between the plate's top and its lists.
  static constexpr float kPowerRight = 35, kPowerBelowTop = 20;
  static constexpr int kTabs = 4;

  explicit UIHeroPanelController(bool isTask = false);
  ~UIHeroPanelController() override;
  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  void onResume() override { showAllPower(); }

  // The menu bar's task entry: set on the bar once it is loaded, remembered
  // until then (and off on this screen unless something turns it on).
  void setTaskEnabled(bool on);
  // What a tap on a recruitable card does with its hero id: the recruit
  // dialog over this screen (tests put their own).
  std::function<void(int heroId)> recruitHook;
  void recruit(int heroId);

  // The kind 1, 2 or 3 attribute tab's grids, pushed into its list view.
  bool otherList(int kind);
  // Resets both grids of a tab with the screen's lists, where they exist.
  void resetPanel(RosterGrid* owned, RosterGrid* notOwned);
  void showAllPower();

  // ---- the screen's state ----
  int64_t objID() const { return objID_; }
  const std::shared_ptr<const heroData>& lists() const { return heroData_; }
  void setLists(std::shared_ptr<const heroData> lists) { heroData_ = std::move(lists); }
  // Tab k's list view, check box and label (k from 1).
  engine::ui::ListView* listView(int k) const;
  engine::ui::CheckBox* tabBox(int k) const;
  engine::ui::Text* tabLabel(int k) const;
  UIHeroPanelEvent* tabs() const { return tabs_.get(); }
  // The owned and the not-owned grid of tab k; none before the tab built them.
  RosterGrid* ownedGrid(int k) const;
  RosterGrid* notOwnedGrid(int k) const;
  engine::ui::Text* powerLab() const { return labForAllPower_.get(); }
  engine::ui::Text* powerTitle() const { return labForAllPowerTitle_.get(); }
  PanelBackButton* backButton() const { return backBtn_.get(); }
  // The grids' cards-built notices counted since the opening.
  int prestrain() const { return prestrain_; }
  std::optional<bool> isShowTask() const { return isShowTask_; }

 private:
  void initCCS();
  void initAllPowerLab();
  void resMsg();
  void heroList();
  void btnEvent();
  void onHeroAttrClose();
  void onBarsLoaded(UIController& screen);
  std::weak_ptr<UIHeroPanelController> self() const;
  void pushGrids(int k, const std::shared_ptr<RosterGrid>& owned, const std::shared_ptr<RosterGrid>& notOwned);

  int64_t objID_;
  std::shared_ptr<const heroData> heroData_;
  std::array<std::weak_ptr<engine::ui::ListView>, kTabs> listV_;
  std::array<std::weak_ptr<engine::ui::CheckBox>, kTabs> btns_;
  std::array<std::shared_ptr<engine::ui::Text>, kTabs> btnLab_;
  std::array<std::weak_ptr<RosterGrid>, kTabs> heroViews_, noViews_;
  std::weak_ptr<engine::ui::ImageView> bgGround_;
  std::shared_ptr<engine::ui::Text> labForAllPower_, labForAllPowerTitle_;
  std::shared_ptr<PanelBackButton> backBtn_;
  std::unique_ptr<UIHeroPanelEvent> tabs_;
  std::optional<bool> isShowTask_;
  int prestrain_ = 0;
  bool listening_ = false;
};

}  // namespace orv::app
