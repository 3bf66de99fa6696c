#pragma once
// A tab over a check box of a layout and its title: one box of a radio group
// (singleChexDelegate), used by the line-up screen's hero list, the bag and
// the achievement screen. A selected tab is ticked, takes no touch and shows
// its title in yellow; a release on an unselected tab asks its group to
// select it. The hired-heroes tab ("mercenary") keeps a yellow title.
//
// A line-up tab ("lineup") takes no taps once wired until its owner allows
// them (setCanTouchByInitCom), so the list is ready before a tab can switch
// it. The tab holds its widgets weakly, so the layout decides when they go.
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/common/uiBaseSuper/singleCheckBox.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

namespace orv::app {

class lineUpSingleChex : public ChexBox, public std::enable_shared_from_this<lineUpSingleChex> {
 public:
  static constexpr engine::Color3B kSelectedTitle{249, 221, 0};
  static constexpr engine::Color3B kUnselectedTitle{180, 179, 184};
  static constexpr const char* kLineupType = "lineup";
  static constexpr const char* kAllKey = "all";
  static constexpr const char* kMercenaryKey = "mercenary";

  struct Params {
    std::shared_ptr<engine::ui::CheckBox> ui;
    std::shared_ptr<engine::ui::Text> title;
    std::string scType;         // "lineup" or empty
    bool syncInitFlag = false;  // true: the owner wires the tap (initTouchEvnet)
  };
  // Use create(): the box's touch handler holds the tab weakly.
  explicit lineUpSingleChex(const Params& params);
  static std::shared_ptr<lineUpSingleChex> create(const Params& params);

  void setDelegate(const std::shared_ptr<singleChexDelegate>& group, const std::string& key);
  // Wires the box's release; a line-up tab then takes no taps until allowed.
  void initTouchEvnet();
  void setEvent(std::function<void()> fn) { event_ = std::move(fn); }
  void execute() override;
  void setSelected(bool selected) override;
  void setTitleColor();
  // Every tab but "all" takes taps.
  void setCanTouchByInitCom();
  // Tabs are never flipped; kept for the callers that ask.
  void setFilpped(bool) {}
  bool getSelected() const { return selected_; }

  engine::ui::CheckBox* box() const { return ui_.lock().get(); }
  engine::ui::Text* title() const { return title_.lock().get(); }
  const std::string& key() const { return key_; }
  const std::string& scType() const { return scType_; }

 private:
  std::weak_ptr<engine::ui::CheckBox> ui_;
  std::weak_ptr<engine::ui::Text> title_;
  std::weak_ptr<singleChexDelegate> group_;
  std::string scType_;
  std::string key_;
  std::function<void()> event_;
  bool selected_ = false;
  bool wired_ = false;
};

}  // namespace orv::app
