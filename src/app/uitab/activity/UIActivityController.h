#pragma once
// The activity screen ("uiActivity"): the list of one tab's running and
// imminent activities on the left, the selected activity's panel on the
// right. It serves its panels: their warnings as toasts or dialogs, the
// not-enough dialogs, and the server time pushed once a second (from the
// update tick, so only while the screen is the active one).
//
// The discount sales have no row of the list: while one runs, the button
// at the top right opens the discount shop, where they are bought.
//
// Red dots come from the manager's marker event, under the key
// "activity_marker_update": the list first, then the panel. While the screen
// is open it is the manager's activity view, so heroes won here show their
// summon display over it.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/activity/content/base/ActivityPanelHost.h"
#include "engine/ui/Button.h"

namespace orv::app {
class PanelBackButton;
}

namespace orv::app::activityUi {

class ActivityContentMain;
class ActivityMenuItem;
class ActivityMenuMain;

class UIActivityController : public UIController, public ActivityPanelHost {
 public:
  static constexpr const char* kName = "uiActivity";
  static constexpr const char* kLayout = screen_layout::Activity;
  static constexpr const char* kBackground = "res/common/texture/background/bg_maincity.png";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kMarkerKey = "activity_marker_update";
  static constexpr const char* kTabNormal = "normal";
  static constexpr const char* kTabReward = "reward";
  static constexpr const char* kTabRecharge = "recharge";
  static constexpr const char* kDiscountShopName = "discountShopBtn";
  // In the screen's top strip, right of the resource bar's counters and
  // clear of its last slot at the right edge (the free-duel button's, 64
  // points wide with its margin).
  static constexpr float kDiscountShopW = 190, kDiscountShopH = 48;
  static constexpr float kDiscountShopRight = 72, kDiscountShopBelowTop = 30;
  static constexpr int kDiscountShopZ = 100;

  // `showActType` other than "reward" or "recharge" is the normal tab.
  explicit UIActivityController(std::optional<int64_t> initType = std::nullopt,
                                const std::string& showActType = kTabNormal);
  // From the router's [initType, showActType]; unreadable values are logged
  // and read as absent.
  static std::shared_ptr<UIActivityController> fromRouterArgs(const nlohmann::json& args);
  ~UIActivityController() override;

  const char* className() const override { return "UIActivityController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double dt) override;
  void onPause() override {}
  void onResume() override {}

  // ---- what the panels ask ----
  void showWarningMsg(const ActivityWarning& warning) override;
  void showNotEnoughDB(int kind) override;
  void showNotEnoughVipLvl(int64_t vipLvl) override;
  int64_t getCurTime() const override { return curTime_; }
  // The lookup key of a named warning's toast; nothing for a warning that
  // opens a dialog or that the screen does not know.
  static std::optional<std::string> warningToastKey(const std::string& msgType);

  // ---- what the list asks ----
  void onSelectedOneActivity(ActivityMenuItem& entry);
  // The list lost its last entry while one was selected: no panel.
  void clearSelection();
  // Selects the list's entry of `type` (its panel replaces the current one);
  // false, and nothing selected, when the list has none. Panels ask it too.
  bool jumpToActivityByActType(int64_t type) override;
  // The back button: the screen is destroyed under its stack name.
  void close();

  const std::optional<int64_t>& initType() const { return initType_; }
  const std::string& showActType() const { return showActType_; }
  ActivityMenuMain* menu() const { return menu_.get(); }
  ActivityContentMain* contentMain() const { return content_.get(); }
  ActivityMenuItem* selectedMenuItem() const;
  // Shown while a discount sale runs.
  engine::ui::Button* discountShopButton() const { return discountShop_.lock().get(); }

 private:
  void doInit();
  void doSetCurSeconds();
  void onMarkerUpdate(const nlohmann::json& payload);
  void addDiscountShopButton();
  void showDiscountShopButton();
  void toast(const std::string& text);
  // A warning without its level opens the dialog with an empty level.
  void openVipDialog(std::optional<int64_t> vipLvl);
  std::weak_ptr<UIActivityController> weakSelf();

  std::optional<int64_t> initType_;
  std::string showActType_;
  int64_t curTime_ = 0;
  std::shared_ptr<ActivityMenuMain> menu_;
  std::unique_ptr<ActivityContentMain> content_;
  std::weak_ptr<ActivityMenuItem> selectedMenuItem_;
  std::shared_ptr<PanelBackButton> back_;
  std::weak_ptr<engine::ui::Button> discountShop_;
  bool listening_ = false;
  bool closing_ = false;
};

}  // namespace orv::app::activityUi
