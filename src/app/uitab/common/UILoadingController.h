#pragma once
// The loading overlay: put in front of everything by ScenesM::addCCSUISync
// while a heavy screen is prepared. It preloads the animations, sounds,
// textures and atlases the screen's controller lists (one chain per list,
// one item of each in flight), shows a progress bar and, for most screens,
// a background picture and a tip, steps the pre-warm cache while it waits,
// and creates the screen once every item is done, or once loading has
// stalled: every 3 s of process time without progress counts one item as
// done. All its times are on the process clock.
//
// An overlay closed from outside (a second overlay, the return to login) is
// abandoned: its screen is never created, the loads it still waits for call
// back into nothing, and it lets go of the layer it held for the screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "base/Random.h"
#include "engine/resources/LoadOwner.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

class UpdateDownload;

class UILoadingController : public UIController {
 public:
  static constexpr const char* kClassName = "UILoadingController";
  static constexpr const char* kPanelName = "Panel_root";
  static constexpr const char* kLabelName = "BitmapLabel_loading";
  static constexpr const char* kBackgroundName = "loadingBackground";
  static constexpr const char* kTipName = "loadingTip";
  static constexpr const char* kPictureFolder = "res/common/texture/loading/";
  static constexpr int kPictureCount = 8;
  static constexpr double kStartDelay = 0.1;
  static constexpr double kPercentInterval = 0.05;
  static constexpr double kStallSeconds = 3.0;
  static constexpr float kBarDrop = 15;

  UILoadingController(std::optional<uint8_t> bgOpacity, bool hidePercent, std::function<void(int)> percentCB);
  ~UILoadingController() override;

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override {}
  void onUpdate(double dt) override;

  // The screen to create; starts the work (loading begins 0.1 s later).
  void setLoadingTab(UIControllerPtr controller, std::string jsonFile, std::string uiName,
                     ScreenLayerPtr parentLayer, bool rootFlag, std::function<void()> cb);
  // Closed from outside: nothing more happens, and the layer held for the
  // screen is let go unless it is on the scene already.
  void abandon();
  engine::ui::Widget* getWidget() const { return uiWidget(); }

  // ---- state ----
  int haveLoadNum() const { return haveLoadNum_; }
  int needLoadNum() const { return needLoadNum_; }
  int upPercent() const { return upPercent_; }
  int dotNum() const { return dotNum_; }
  bool haveFinish() const { return haveFinish_; }
  UpdateDownload* loadingBar() const { return loading_.get(); }
  engine::ui::Layout* panel() const { return panel_.lock().get(); }
  engine::ui::TextBMFont* label() const { return label_.lock().get(); }
  // The background picture and the tip, when they are shown.
  engine::Node* background() const { return background_.lock().get(); }
  engine::ui::Text* tip() const { return tip_.lock().get(); }
  // Whether it still holds a layer for its screen.
  bool holdsTargetLayer() const { return tabParentLayer_ != nullptr; }

  // The overlay's own random sequence (its picture and its tip), apart from
  // the battle's.
  static Random& random();

 private:
  void showBackgroundAndTip();
  void start();
  void takeAnimations(size_t i);
  void takeSounds();
  void takeTexture(size_t i);
  void takeAtlas(size_t i);
  void oneDone();
  void checkDone();
  void percentStep();
  void finishAsCurrent();
  bool isCurrentOverlay() const;
  engine::LoadOwner loadOwner() const { return engine::LoadOwner{alive_.watch(), false}; }

  std::optional<uint8_t> loadingCBColorOc_;
  bool hidePercent_;
  std::function<void(int)> getPercCB_;
  int haveLoadNum_ = 0;
  int needLoadNum_ = 1;
  int upPercent_ = 0;
  double lastUpTime_ = 0;
  int dotNum_ = 0;
  double lastLoadTime_;
  bool haveFinish_ = false;
  bool started_ = false;

  UIControllerPtr tabController_;
  std::string tabJsonfile_;
  std::string tabUiName_;
  ScreenLayerPtr tabParentLayer_;
  bool tabRootFlag_ = false;
  std::function<void()> tabCbFunc_;

  std::vector<std::string> animations_, sounds_, textures_, atlases_;

  std::weak_ptr<engine::ui::Layout> panel_;
  std::weak_ptr<engine::ui::TextBMFont> label_;
  std::shared_ptr<UpdateDownload> loading_;
  std::weak_ptr<engine::Node> background_;
  std::weak_ptr<engine::ui::Text> tip_;
  LifeToken alive_;
};

}  // namespace orv::app
