#pragma once
// The main city: the hub the player lands in after login and returns to from
// every feature. It lives from login to logout as the bottom screen of the
// stack. Its entry builds the scrolling city with its fifteen buildings,
// mists, partners and markers, mounts the hub's parts on its own layer
// (marquee, main entry panel, menu bars, head widget, resource bar, chat
// ticker, main-line entry, icon strip) and starts the city's services in a
// fixed order; see onEnter. A building tap posts "menu" with the building's
// name; the router opens the feature.
//
// Everything deferred that the city starts (bus listeners, timers) holds the
// controller weakly or through its node, and onExit stops what would outlive
// the screen.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/models/achieve/AchievementForPower.h"
#include "app/uitab/maincity/CityBuildingTouch.h"
#include "app/uitab/maincity/CityMarkers.h"
#include "app/uitab/maincity/CrossDayCheck.h"
#include "app/uitab/maincity/MainCityChat.h"
#include "app/uitab/maincity/MainCityMailLoad.h"
#include "app/uitab/maincity/MainCitySweep.h"
#include "app/uitab/maincity/partner/CityTouch.h"
#include "app/uitab/maincity/view/mainCityBuild.h"

namespace orv::engine::ui {
class Widget;
}

namespace orv::app {

class MainCityScroll;
class MainCityServices;
class MainEnterUI;
class WallController;
class ShortcutUI;
class TaskMainLineUI;
class OnLineEnterUI;

class UIMainCityController : public UIController {
 public:
  static constexpr const char* kClassName = "UIMainCityController";
  static constexpr const char* kMusic = "res/common/sounds/bg/mainCity_1.mp3";
  static constexpr double kMusicVolume = 0.2;
  static constexpr const char* kTextureDir = "res/uitab/uiMainCity/textures/";
  static constexpr const char* kBuildAnimDir = "res/common/animations/build/";
  static constexpr const char* kWorldBossAnimDir = "res/uitab/uiWorldBoss/animations/";
  static constexpr float kCityWidth = 2420;
  // A building's x below this puts it left of the middle when the city turns to it.
  static constexpr float kResumeSplitX = 500, kResumeLeftShift = 230;
  // Texts that touch by this much or less do not hide each other.
  static constexpr float kCaptionSlack = 3;
  static constexpr int kNicknameZ = 10000;
  // The sign-in row stands clear above the main line's plate (at 145 below
  // the top its buttons' feet lay over the plate's top edge).
  static constexpr float kMainEnterX = 210, kMainEnterTopGap = 137, kMainLineTopGap = 190;
  static constexpr int kTopModuleFlag = 7;
  static constexpr engine::Color3B kPressedTint{255, 255, 255};
  static constexpr engine::Color3B kUnlockedText{255, 255, 0};

  UIMainCityController();
  ~UIMainCityController() override;

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  // The city has no own frame work: the invasions' stay times run with the services.
  void onUpdate(double) override {}
  void onResume() override;
  // The main city's background music, looping, with the main city's screen as key.
  void playMusic() override;

  std::vector<std::string> getSyncTextures() const override;
  std::vector<std::string> getSyncAnimations() const override;
  std::vector<std::string> getSyncSounds() const override { return {}; }
  std::vector<std::string> getSyncAtlas() const override { return {}; }

  // The scroll's operations (the tutorial and the partners call them).
  void setMainCityAlign(const std::string& side);
  void onPartnerTouch(const CityTouch& phase);
  void syncHorizOrVertMove(bool horizontal);

  // Mounts the main-line entry at y = screen height - 190 on the city's
  // layer, once; and the icon strip with the online gift. Both drop their
  // listeners when the city exits.
  void mainLineEnter();
  // The shortcut bar under the main-line plate: the next daily task and stage.
  void shortcutEnter();
  void onlineBag();

  // ---- what the router, the services' tests and the city's tests read ----
  // Whether the bars have all been loaded once.
  bool loaded() const { return loaded_; }
  CrossDayCheck* crossDayCheck() const;
  MainCityMailLoad* mailLoad() const;
  AchievementForPower* powerTracker() const;
  MainCitySweep* sweep() const;
  MainCityServices* services() const { return services_.get(); }
  MainCityScroll* scroll() const { return scroll_.get(); }
  const std::map<int, mainCityBuildPtr>& buildArm() const { return buildArm_; }
  std::shared_ptr<engine::Node> building(const std::string& name) const;
  const std::set<int>& openBuildID() const { return openBuildID_; }
  const CityBuildingTouch& buildingTouch() const { return touch_; }
  CityMarkers* markers() const { return markers_.get(); }
  MainEnterUI* mainEnterUI() const { return mainEnter_.lock().get(); }
  WallController* wall() const { return wall_.lock().get(); }
  std::shared_ptr<engine::Node> layerPanel(int n) const;  // 1 to 11
  ScrollFontPanel* scrollFontPanel() const { return chat_ ? chat_->scrollFontPanel() : nullptr; }
  std::weak_ptr<UIController> resController;
  std::weak_ptr<UIControl> headWidget;

  // The labels of the city that float over its panorama (the buildings'
  // captions, the figures' names and bubbles) stand aside where they would
  // stand under the hub's bars or a caption of higher rank (GiveWay.h). It
  // runs every frame while the city is entered; tests call it after a turn.
  void giveWay();
  static constexpr const char* kGiveWayKey = "mainCity.giveWay";

  // The building touch handler, as the touch areas and the guide steps call it.
  bool onBuildingTouch(const std::string& name, engine::ui::TouchEventType phase);

 private:
  std::weak_ptr<UIMainCityController> weakSelf();
  void lookUpPanels();
  void createBuildings();
  void placeBuilding(const mainCityBuildPtr& build);
  void wireBuilding(const mainCityBuildPtr& build, bool shown);
  // The node over the whole panorama that keeps the place of back layer `n`
  // and carries the captions of that layer's buildings (made on first use).
  std::shared_ptr<engine::Node> captionHolder(int n);
  void tint(const std::string& name, bool pressed);
  void onBuildFuncOpen(const EventData* payload);
  void listenMarkers();
  void showBuilding(const std::string& name, bool on);
  void mountPartnerWall();
  void mountBarsAndHead();
  void startGiveWay();
  // The boxes of what the hub draws over the panorama, on the city's layer.
  std::vector<engine::Rect> fixedBoxes() const;
  void mountHead();
  void dropListeners();

  bool loaded_ = false;
  std::array<std::weak_ptr<engine::Node>, 11> layers_;
  std::array<std::weak_ptr<engine::Node>, 11> captionHolders_;
  std::map<int, mainCityBuildPtr> buildArm_;
  std::map<std::string, std::weak_ptr<engine::Node>> buildArmaLst_;
  std::set<int> openBuildID_;
  CityBuildingTouch touch_;
  std::unique_ptr<CityMarkers> markers_;
  std::unique_ptr<MainCityChat> chat_;
  std::unique_ptr<MainCityServices> services_;
  std::unique_ptr<MainCityScroll> scroll_;
  std::weak_ptr<MainEnterUI> mainEnter_;
  std::weak_ptr<WallController> wall_;
  std::shared_ptr<TaskMainLineUI> mainLine_;
  std::shared_ptr<ShortcutUI> shortcut_;
  std::shared_ptr<OnLineEnterUI> onlineEnter_;
  std::vector<std::pair<std::string, std::string>> listenerHandles_;
};

}  // namespace orv::app
