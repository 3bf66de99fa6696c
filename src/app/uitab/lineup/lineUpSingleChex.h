#pragma once
// The line-up screens' tab over a check box of a layout and its title: one
// box of a radio group (singleChexDelegate). A selected tab is ticked, takes
// no touch and shows its title in yellow; a release on an unselected tab asks
// its group to select it. The tab holds its widgets weakly, so the layout
// decides when they go.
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

  struct Params {
    std::shared_ptr<engine::ui::CheckBox> ui;
    std::shared_ptr<engine::ui::Text> title;
  };
  // Use create(): the box's touch handler holds the tab weakly.
  explicit lineUpSingleChex(const Params& params);
  static std::shared_ptr<lineUpSingleChex> create(const Params& params);

  void setDelegate(const std::shared_ptr<singleChexDelegate>& group, const std::string& key);
  void setEvent(std::function<void()> fn) { event_ = std::move(fn); }
  void execute() override;
  void setSelected(bool selected) override;
  bool getSelected() const { return selected_; }

  engine::ui::CheckBox* box() const { return ui_.lock().get(); }
  engine::ui::Text* title() const { return title_.lock().get(); }
  const std::string& key() const { return key_; }

 private:
  void listen();

  std::weak_ptr<engine::ui::CheckBox> ui_;
  std::weak_ptr<engine::ui::Text> title_;
  std::weak_ptr<singleChexDelegate> group_;
  std::string key_;
  std::function<void()> event_;
  bool selected_ = false;
};

}  // namespace orv::app
