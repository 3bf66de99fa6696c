#pragma once
// The right half of the line-up screen: the filter tabs (all heroes, the
// three damage kinds and, where the mode allows them, the union's hired
// heroes) over their five lists. A tab's list is filled when the tab is
// first chosen and its icons are made as its rows come into view. While
// the grid places the saved figures, a layer over the lists swallows
// touches; it goes when the grid reports that the figures stand.
//
// The view hands its list views to the open screen's list control
// (SELHEROLSTCTRL of the line-up record), which must be in place first.
#include <array>
#include <memory>

#include "app/uitab/common/uiBaseSuper/singleCheckBox.h"
#include "app/uitab/lineup/selectHero/lineUpSingleChex.h"
#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class ListView;
class ScrollView;
}  // namespace orv::engine::ui

namespace orv::app {

class listViewCtrl;

class selectHeroView : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLineup/uiLineupSelectHero.json";
  static constexpr const char* kTabPanel = "Panel_chxBoxs";
  static constexpr const char* kListPanel = "Panel_listView";
  static constexpr const char* kBoxPrefix = "CheckBox_";
  static constexpr const char* kListPrefix = "ListView_";
  static constexpr const char* kTabSound = "single_btn";
  static constexpr int kTabs = 5;
  static constexpr float kTitleSize = 25, kTitleShift = 10;
  static constexpr float kSwallowWidthFactor = 1.5f;
  static constexpr int kSwallowZ = 100;
  // The tabs' keys and titles, tab 1 first.
  static constexpr std::array<const char*, kTabs> kKeys{"all", "first", "second", "third", "mercenary"};
  static constexpr std::array<const char*, kTabs> kTitles{"全 部", "物 理", "法 术", "神 圣", "佣 兵"};

  selectHeroView();
  // Builds the tabs and the lists; nothing (with a log line) when the
  // layout is missing.
  static std::shared_ptr<selectHeroView> create();
  const char* typeName() const override { return "selectHeroView"; }

  // Fills the tab's list the first time it is chosen.
  void setSelectedLstView(int tab);
  void scrollingEvent(engine::ui::ScrollView& list);
  void onExit() override;

  int tabCount() const { return tabCount_; }
  lineUpSingleChex* tab(int tab) const;
  engine::ui::Widget* swallowLayer() const { return swallow_.get(); }
  engine::ui::Widget* root() const { return root_.get(); }

 private:
  bool build();
  void initCheckBoxs();
  void initLstViews();
  std::shared_ptr<listViewCtrl> ctrl() const;

  engine::ui::WidgetPtr root_;
  std::shared_ptr<singleChexDelegate> group_;
  std::array<std::shared_ptr<lineUpSingleChex>, kTabs> tabs_;
  std::array<bool, kTabs> filled_{};
  std::shared_ptr<engine::ui::Layout> swallow_;
  int tabCount_ = 4;
};

using selectHeroViewPtr = std::shared_ptr<selectHeroView>;

}  // namespace orv::app
