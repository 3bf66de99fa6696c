#pragma once
// The chat bar at the bottom of full-screen screens; its chat button posts
// "menu" with its name when tapped.
#include "app/UIControl.h"
#include "app/uitab/common/MenuBars.h"

namespace orv::app {

class UIChatMenuController : public UIController {
 public:
  static constexpr const char* kClassName = "UIChatMenuController";
  static constexpr const char* kLayout = menu_bar::kChatLayout;
  static constexpr const char* kName = menu_bar::kChatName;

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override {}
  void onUpdate(double) override {}
};

}  // namespace orv::app
