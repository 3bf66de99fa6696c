#pragma once
// The activity screen's list: one row per listed activity of the screen's
// tab, built once in the manager's display order, in a vertical bouncing
// list over the layout's "Panel_page_view", with the blinking scroll hints
// "Image_btn_up" and "Image_btn_down".
//
// Listed: every activity of the display order whose rows are not all
// claimed at opening, that is not shown elsewhere (first recharge, the fund
// share, the hero draw, the money tree), on the tab of its type. No row is
// added while the screen is open; a row leaves when its activity ends (a
// permanent one never does), and when the selected one leaves the first
// remaining row is selected.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/uitab/activity/menu/ActivityMenuItem.h"
#include "engine/ui/ListView.h"

namespace orv::app::activityUi {

class UIActivityController;

class ActivityMenuMain : public std::enable_shared_from_this<ActivityMenuMain> {
 public:
  static constexpr const char* kPageViewName = "Panel_page_view";
  static constexpr const char* kUpName = "Image_btn_up";
  static constexpr const char* kDownName = "Image_btn_down";
  static constexpr float kItemsMargin = 8;
  // The hints follow the scrolling only from this long after the build.
  static constexpr double kArmHintsDelay = 0.5;
  static constexpr const char* kArmHintsKey = "activity_menu_arm_hints";
  static constexpr double kBlinkHalf = 1.0;  // fade in, then out, over this each
  static constexpr int kBlinkTag = 0x4d48;

  // The steps of the per-second walk (checkRemoveItem).
  enum RemoveCode : int { kNoRow = -1, kRemoved = 0, kKept = 1, kRemovedSelected = 2 };

  // Builds the list and its rows into the controller's layout.
  static std::shared_ptr<ActivityMenuMain> create(const std::shared_ptr<UIActivityController>& controller);
  explicit ActivityMenuMain(std::weak_ptr<UIActivityController> controller);
  ~ActivityMenuMain();
  ActivityMenuMain(const ActivityMenuMain&) = delete;
  ActivityMenuMain& operator=(const ActivityMenuMain&) = delete;

  // Whether an activity of `type` belongs on `tab` ("normal", "reward" or
  // "recharge"); types shown elsewhere belong on none, nor does any other tab.
  static bool listsOnTab(int64_t type, std::string_view tab);

  // Makes the first row the tall one and selects it, when there is one.
  void showFirstItme();
  // Selects `row`: it takes the selected look and no more touches, the others
  // the normal one, and the screen shows its panel. A row already selected,
  // or one no longer listed, changes nothing.
  void onItemClick(ActivityMenuItem& row);
  ActivityMenuItem* getItemByActType(int64_t type) const;
  // The per-second update at `now` (server wall-clock seconds): the state
  // texts, the "new" badges and the removal of the rows whose activity ended.
  void doSetCurSeconds(int64_t now);
  // One step of that walk at `position` (from 1); see RemoveCode.
  int checkRemoveItem(size_t position, int64_t now);
  void checkReadyActiveAct();
  void doUpdateMarker();

  // The hints for the list scrolled to `percent` (0 at the top, 100 at the bottom).
  void onListViewScroll(float percent);
  // Shows the hint blinking for ever; one already blinking keeps its cycle.
  void showAction(engine::Node* hint);
  // Stops the blinking, hides the hint and makes it transparent.
  void hiddenAction(engine::Node* hint);
  // Scrolls at once just far enough to bring `row` wholly into view.
  void checkSelItemCanSee(const ActivityMenuItem& row);
  // Drops the list and cancels the hints' arming when still pending.
  void onExit();

  const std::vector<ActivityMenuItemPtr>& items() const { return itemArr_; }
  std::vector<int64_t> listedTypes() const;
  ActivityMenuItem* selected() const;
  engine::ui::ListView* listView() const { return listView_.get(); }
  // The list's vertical scroll percentage; beyond 0 to 100 while bounced.
  float scrollPercent() const;
  bool hintsArmed() const { return armed_; }
  bool upHintShown() const;
  bool downHintShown() const;
  bool hintBlinking(bool up) const;

 private:
  void build(UIActivityController& controller);
  void addRow(int64_t type, float width);
  void armHints();

  std::weak_ptr<UIActivityController> fromClass_;
  std::shared_ptr<engine::ui::ListView> listView_;
  std::weak_ptr<engine::Node> imgUp_, imgDown_;
  std::vector<ActivityMenuItemPtr> itemArr_;
  bool armed_ = false;
};

}  // namespace orv::app::activityUi
