#pragma once
// The mystery merchant's corner of the tower screen: an icon that opens the
// mystery shop while the merchant stays in the main city (grey otherwise),
// a line saying whether it stays, and the stay's countdown. It follows the
// shop's show and re-timing events. The guard panels (InfoMeetShop,
// InfoNoMeet, InfoOccupyShop) are made by their own screens; this corner
// shows none of them.
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/climbTower/infos/TowerInfoPanel.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class TowerInfosController : public std::enable_shared_from_this<TowerInfosController> {
 public:
  static constexpr const char* kIcon = "res/uitab/uiClimbTower/textures/privateShopIcon.png";
  static constexpr float kIconScale = 0.8f, kMargin = 10, kTextSize = 22;
  static constexpr const char* kShowKey = "private_shop_show_by_climbtower";
  static constexpr const char* kResetTimeKey = "tower_prishop_reset_time_by_climbtower";
  static constexpr const char* kListTimeChildId = "timeValue";

  struct Params {
    std::weak_ptr<UIControl> fromClass;  // the tower screen
    engine::ui::Layout* panelMain = nullptr;
  };
  static std::shared_ptr<TowerInfosController> create(Params params);
  explicit TowerInfosController(Params params);
  ~TowerInfosController();
  TowerInfosController(const TowerInfosController&) = delete;
  TowerInfosController& operator=(const TowerInfosController&) = delete;

  void createIcon();
  void showLabels();
  void showTitle(const std::string& text);
  void setIconBtnEnabled(bool on);
  void doLoopTime();
  void clearLoop();
  void clearCurInfo();
  void onExit();

  bool isOpen() const { return isOpen_; }
  bool looping() const { return subEverySecond_.has_value(); }
  engine::ui::Button* iconBtn() const { return iconBtn_.get(); }
  CustomListLabel* listLabel() const { return listLabel_.get(); }
  engine::ui::Text* timeLabel() const { return timeLabel_.get(); }

 private:
  void listen();
  void showTime();
  void onIconReleased();

  Params params_;
  engine::Size mainSize_;
  std::unique_ptr<TowerInfoPanel> curInfo_;  // no screen shows a guard panel here
  std::optional<int> subEverySecond_;
  bool isOpen_ = false;
  bool exited_ = false;
  std::shared_ptr<engine::ui::Button> iconBtn_;
  std::shared_ptr<CustomListLabel> listLabel_;
  std::shared_ptr<engine::ui::Text> timeLabel_;
  LifeToken life_;
};

}  // namespace orv::app
