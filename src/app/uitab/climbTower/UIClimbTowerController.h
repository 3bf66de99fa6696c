#pragma once
// The climb tower's screen ("uiClimbTower"). It only frames the feature: the
// working area with the tower viewport, its frame and the bottom bar, the
// back button, the shared bars and the request wrapper; the floor flow
// (TowerMainController) and the buttons (TowerBtnsController) do the rest
// and reach each other through this screen. Each opening builds everything
// anew from the tower model.
#include <functional>
#include <memory>
#include <string>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class ClimbTowerNetwork;
class PanelBackButton;
class TowerBtnsController;
class TowerMainController;

class UIClimbTowerController : public UIController {
 public:
  static constexpr const char* kName = "uiClimbTower";
  static constexpr const char* kLayout = screen_layout::ClimbTower;
  static constexpr const char* kMainPanel = "Panel_CimbTower_main";
  static constexpr const char* kBackButton = "Button_Back";
  static constexpr const char* kBackground = "res/common/texture/background/bg_maincity.png";
  static constexpr const char* kFrame = "res/common/texture/background/bg_11.png";
  static constexpr const char* kBottomBar = "res/common/texture/background/bg_2.png";
  static constexpr const char* kBottomInner = "res/uitab/uiTask/textures/gray_bg.png";
  static constexpr float kMainW = 720, kMainH = 550;
  static constexpr float kTowerW = 795, kTowerH = 459;
  static constexpr float kFrameW = 815, kFrameH = 565;
  static constexpr float kBarW = 815, kBarH = 103;
  static constexpr float kInnerW = 795, kInnerH = 90;
  static constexpr float kBtnsW = 130, kBtnsH = 116;
  static constexpr float kResetW = 132, kResetH = 116;

  // Clears the model's tutorial-node flag, so the first floor built here
  // registers its area with the tutorial again.
  UIClimbTowerController();
  ~UIClimbTowerController() override;
  const char* className() const override { return "UIClimbTowerController"; }

  void onEnter() override;
  void onExit() override;
  void onUpdate(double dt) override;
  void onPause() override {}
  void onResume() override;

  // The kit's fading toast on this screen; `closeCallback` runs when it goes.
  void showInfoPanel(const std::string& text, std::function<void()> closeCallback = nullptr);
  // The back button: this screen is destroyed under its stack name.
  void close();

  engine::ui::Layout* panelMain() const { return panelMain_.get(); }
  engine::ui::Layout* panelTower() const { return panelTower_.get(); }
  engine::ui::Layout* panelBtns() const { return panelBtns_.get(); }
  engine::ui::Layout* panelReset() const { return panelReset_.get(); }
  ClimbTowerNetwork* network() const { return network_.get(); }
  TowerMainController* towerMain() const { return towerMain_.get(); }
  TowerBtnsController* towerBtns() const { return towerBtns_.get(); }
  std::weak_ptr<UIClimbTowerController> weakSelf();

 private:
  void buildWidgets();
  void buildFrame();

  engine::ui::LayoutPtr panelMain_, panelTower_, panelBtns_, panelReset_;
  std::unique_ptr<ClimbTowerNetwork> network_;
  std::shared_ptr<TowerMainController> towerMain_;
  std::shared_ptr<TowerBtnsController> towerBtns_;
  std::shared_ptr<PanelBackButton> back_;
  bool closing_ = false;
};

}  // namespace orv::app
