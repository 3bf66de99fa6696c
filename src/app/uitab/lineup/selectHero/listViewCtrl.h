#pragma once
// The line-up screen's hero list control: the five tabs' list views, the
// icons made in each and their marks. A tab's list is filled with empty
// rows of three when the tab is first chosen; a row makes its icons (one
// every kIconStep seconds) only once it is or has been in view, and then
// refreshes the marks. The marks follow the open line-up: an icon whose
// hero stands on the grid is selected. In the mine robbery a hero without
// HP left, and in the mine defence a hero busy in another mine or in the
// union barracks, leave the line-up through the screen's removal.
//
// The screen keeps the control for its opening and clears it on close; only
// the control that called init last listens to the tab event.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/models/FmtM.h"
#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/lineup/selectHero/heroIcon.h"
#include "app/uitab/lineup/selectHero/sortHeroLst.h"
#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class ListView;
class ScrollView;
}  // namespace orv::engine::ui

namespace orv::app {

class listViewCtrl : public std::enable_shared_from_this<listViewCtrl> {
 public:
  static constexpr int kTabs = 5, kPerRow = 3;
  static constexpr float kRowWidth = 260, kRowHeight = 115, kHiredRowHeight = 145;
  static constexpr std::array<float, kPerRow> kIconX{10, 123, 236};
  static constexpr float kHiredIconY = 30;
  static constexpr double kIconStep = 0.1;
  static constexpr int kFrontZ = 2, kBackZ = 1;
  static constexpr int kGuideIcons = 2;

  // What a row's icon is made of: an own hero (by id, looked up when the
  // icon is made) or a hired hero's record.
  using Entry = std::variant<int, HiredHero>;

  class Row : public engine::ui::Layout {
   public:
    const char* typeName() const override { return "lineupListRow"; }
    int tab = 0;
    std::vector<Entry> params;
    bool started = false;  // its icons are being or have been made
    size_t made = 0;
  };

  static std::shared_ptr<listViewCtrl> create() { return std::make_shared<listViewCtrl>(); }

  // Listens to LINEUP_CHECKBOX_HERO_SELECT until clear.
  void init();
  // The next tab's list view.
  void initLstView(const std::shared_ptr<engine::ui::ListView>& list);
  // Fills the tab's list view with its empty rows.
  void push(int tab);
  // Starts the rows from the top until their heights fill the list.
  void initVisibleRows(int tab);
  // The band rule of a scroll event: rows whose lower edge lies inside the
  // visible band, or that reach across its lower end, make their icons.
  void scrollingEvent(engine::ui::ScrollView& list);
  void initIcon(const std::shared_ptr<Row>& row);
  void show(int tab);
  void hiddenLast();
  void refresh();
  void clearSelectState();
  // Unmarks the shown tab's icon of that hero and owner (a figure was taken
  // off the grid).
  void rmvHero(int heroId, const FmtSlot& value);
  void clear();

  int lasShowType() const { return lasShowType_; }
  engine::ui::ListView* list(int tab) const;
  // The tab's icons by key (owner "_" hero); empty for a tab not filled.
  const std::map<std::string, selectHero::heroIconPtr>& icons(int tab) const;
  selectHero::heroIcon* icon(int tab, int64_t owner, int heroId) const;
  bool pushed(int tab) const { return validTab(tab) && iconMaps_[static_cast<size_t>(tab - 1)].has_value(); }
  bool listening() const;
  std::vector<std::shared_ptr<Row>> rows(int tab) const;

  // The mine defence's recommended hero, if any.
  static std::optional<int> recommendedHero();
  static bool validTab(int tab) { return tab >= 1 && tab <= kTabs; }
  // The line the shown tab says while it offers no hero (looked up).
  static const char* emptyText(int tab);
  const EmptyListNote& emptyNote() const { return empty_; }

 private:
  void makeIcon(const std::shared_ptr<Row>& row);
  // Takes a hero off the line-up as the screen does, and off the model
  // when no screen did.
  void takeOff(const SlotRecord& hero, selectHero::heroIcon* icon);
  void dropDeadRobbers();
  void markMineDefence(std::map<std::string, selectHero::heroIconPtr>& icons);
  // Only the front list says why it is empty: the lists stand in a stack.
  void refreshEmptyNote();

  std::vector<std::weak_ptr<engine::ui::ListView>> lst_;
  std::array<std::optional<std::map<std::string, selectHero::heroIconPtr>>, kTabs> iconMaps_;
  int lasShowType_ = 1;
  int guidePos_ = 1;
  std::optional<int64_t> listenKey_;
  EmptyListNote empty_;
};

}  // namespace orv::app
