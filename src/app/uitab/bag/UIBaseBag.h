#pragma once
// The bag-like screens on the layout "res/uitab/uiBag/uiBag.json": five left
// tabs (equipment, gems, consumables, shards, materials), up to three top tabs
// of sub-categories, the list in the middle, and the bars. It turns the
// SOUND_EFF codes its parts post into sounds while it is open, shows the box
// marker on the consumables tab (bag type 1), and announces its end with
// BAG_EXIT {type: bag type}, on which its list and panel clean up.
//
// `UIBag` (bag type 1) adds the list and the item panel; the talent
// donation screen builds on this base with its own bag type and options.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/bag/bagSingleChecx.h"
#include "app/uitab/common/uiBaseSuper/singleCheckBox.h"
#include "app/uitab/lineup/selectHero/lineUpSingleChex.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class PanelBackButton;

// What a derived screen may ask of the base.
struct BagInitParams {
  bool goDonate = false;
  std::optional<bool> showFendo;
};

class UIBaseBag : public UIController {
 public:
  static constexpr const char* kLayout = screen_layout::Bag;
  static constexpr int kTabSound = 7;
  static constexpr int kTabs = 5, kTopTabs = 3;
  static constexpr float kTopTabW = 120, kTopTabH = 50, kTopTabGap = 132;
  static constexpr float kMarkerInset = 10, kMarkerScale = 0.7f;
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr engine::Color3B kLeftTitleColor{180, 179, 184};
  static constexpr int kBarZ = 10;

  explicit UIBaseBag(int bagType, std::optional<BagInitParams> initParams = std::nullopt);
  ~UIBaseBag() override;
  const char* className() const override { return "UIBaseBag"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // ---- what the screen shows ----
  int bagType() const { return bagType_; }
  int rigCheckType() const { return rigCheckType_; }
  int topCheckType() const;
  bool isTopCheckBoxHVisible() const { return isTopCheckBoxHVisible_; }
  lineUpSingleChex* leftTab(int tab) const;
  bagSingleChecx* topTab(int tab) const;
  engine::ui::ImageView* marker(int tab) const;
  engine::ui::ListView* bagListView() const { return bagListView_.get(); }
  PanelBackButton* backButton() const { return backBtn_.get(); }
  int doubleCount() const { return doubleCount_; }
  static constexpr int kDoubleMax = 2;
  static constexpr float ui_infoY = 45;

  // The left tabs' titles and the top tabs' titles per left tab (looked up).
  static std::string leftTitle(int tab);
  static std::string topTitle(int leftTab, int topTab);

  // The back button's action.
  void goBack();

 protected:
  // The step after the base's entry (UIBag adds its list and panel).
  virtual void afterEnter() {}
  virtual void beforeExit() {}
  std::string listenerKey() const;
  void _setTopCheckBox(int left);
  void _createMarker(lineUpSingleChex& tab, int index);
  void onSound(const EventData* payload);
  void onBoxState(const EventData* payload);
  void playEff(const char* key);
  void onBarsShown(UIController& screen);

  engine::Node* panelBag_ = nullptr;
  engine::Node* imageRig_ = nullptr;
  engine::Node* panelInfo_ = nullptr;

 private:
  int bagType_;
  std::optional<BagInitParams> initParams_;
  int rigCheckType_ = 0;
  bool isTopCheckBoxHVisible_ = true;
  int doubleCount_ = 0;
  std::array<std::shared_ptr<bagSingleChecx>, kTopTabs> topChecks_;
  std::array<std::shared_ptr<lineUpSingleChex>, kTabs> leftChecks_;
  std::map<int, std::shared_ptr<engine::ui::ImageView>> markerLst_;
  std::shared_ptr<singleChexDelegate> topCheckBoxCtrl_, rigCheckBoxCtrl_;
  std::shared_ptr<engine::ui::ListView> bagListView_;
  std::shared_ptr<PanelBackButton> backBtn_;
  bool listening_ = false;
};

}  // namespace orv::app
