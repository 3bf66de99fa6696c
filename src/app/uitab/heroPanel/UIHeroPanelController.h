#pragma once
// The hero roster in its plain form: the owned heroes in line-up order, a
// row each with the full name in its tier colour and the level; a tap opens
// the hero detail screen on the whole list at that hero. The roster screens
// with their tabs, card grids and recruiting replace it.
#include <memory>
#include <vector>

#include "app/UIControl.h"

namespace orv::engine::ui {
class Button;
class ListView;
}  // namespace orv::engine::ui

namespace orv::app {

class UIHeroPanelController : public UIController {
 public:
  static constexpr const char* kClassName = "UIHeroPanelController";
  static constexpr const char* kScreenName = "uiHeroPanel";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr float kRowWidth = 600, kRowHeight = 56, kTitleSize = 30, kRowTextSize = 22;

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // The ids of the rows, top first.
  const std::vector<int>& shownIds() const { return ids_; }
  engine::ui::Button* row(size_t index) const;
  // Opens the detail screen at row `index` (from 0).
  void openDetail(size_t index);

 private:
  void fill();

  std::vector<int> ids_;
  std::weak_ptr<engine::ui::ListView> list_;
  bool listening_ = false;
};

}  // namespace orv::app
