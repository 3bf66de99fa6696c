#pragma once
// The activity screen's list: one entry per listed activity of the screen's
// tab, in the manager's shown order, in a vertical list filling the layout's
// "Panel_page_view", with the scroll hints "Image_btn_up" and
// "Image_btn_down" shown while there is more above or below.
//
// Listed: every activity of the shown list whose rows are not all done and
// that is not shown elsewhere (first recharge, the fund share, the hero draw,
// the money tree), on the tab of its type: "reward" for the reward kinds,
// "recharge" for the recharge kinds, "normal" for the others that are
// neither recharge nor discount kinds. An ended activity leaves the list;
// a permanent one never ends.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/uitab/activity/ActivityMenuItem.h"
#include "engine/ui/ListView.h"

namespace orv::app::activityUi {

class UIActivityController;

class ActivityMenuMain : public std::enable_shared_from_this<ActivityMenuMain> {
 public:
  static constexpr const char* kPageViewName = "Panel_page_view";
  static constexpr const char* kUpName = "Image_btn_up";
  static constexpr const char* kDownName = "Image_btn_down";
  static constexpr float kItemsMargin = 6;

  // Builds the entries into the controller's layout.
  static std::shared_ptr<ActivityMenuMain> create(const std::shared_ptr<UIActivityController>& controller);
  explicit ActivityMenuMain(std::weak_ptr<UIActivityController> controller);

  // Whether an activity of `type` belongs on `tab` ("normal", "reward" or
  // "recharge"); types shown elsewhere belong on none.
  static bool listsOnTab(int64_t type, std::string_view tab);

  // Selects the first entry, when there is one.
  void showFirstItme();
  // Marks `entry` selected and the others not, then tells the controller.
  void onItemClick(ActivityMenuItem& entry);
  ActivityMenuItem* getItemByActType(int64_t type) const;
  // Refreshes the state texts, drops the ended entries and, when the
  // selected one went, selects the first remaining one.
  void doSetCurSeconds(int64_t seconds);
  // Each entry's red dot from its data object.
  void doUpdateMarker();
  void onExit();

  const std::vector<ActivityMenuItemPtr>& items() const { return items_; }
  std::vector<int64_t> listedTypes() const;
  ActivityMenuItem* selected() const;
  engine::ui::ListView* listView() const { return list_.get(); }
  bool upHintShown() const;
  bool downHintShown() const;
  // The hints follow the list's scroll position.
  void refreshHints();

 private:
  void build(UIActivityController& controller);
  void add(int64_t type, float width);
  void markFirst();

  std::weak_ptr<UIActivityController> controller_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::weak_ptr<engine::Node> upHint_, downHint_;
  std::vector<ActivityMenuItemPtr> items_;
  std::weak_ptr<ActivityMenuItem> selected_;
};

}  // namespace orv::app::activityUi
