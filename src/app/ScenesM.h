#pragma once
// The screen stack: the one door through which every screen is opened and
// closed, and through which scenes change.
//
// A screen is a layout plus a controller, wrapped in a UIControl, on a screen
// layer of the running scene. The screen that makes a layer heads it (a root
// screen); callers may put further screens on an open screen's layer. Each
// screen gets a running id (never reused in the process) and the unique name
// "<screen name>__<id>". The stack keeps three registers (by unique name, by
// id, and the screens of each layer in the order they were added), keeps one
// layer active (shown and updated; the others hidden and paused), releases
// what a destroyed screen listed, and purges unused textures on the next
// frame after a close.
//
// Screens, layers and the loading overlay are held weakly: the running scene
// owns them, and a register entry whose screen is gone is skipped. Where an
// order among screens is not otherwise fixed, screens are walked by ascending
// id.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenLayer.h"
#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

class UILoadingController;

// What addCCSUISync passes on: the screen's parent layer (none: a new layer
// of its own), the callback that runs right after the screen exists, and the
// overlay's background opacity, percent hiding and percent callback.
struct SyncLoadOptions {
  ScreenLayerPtr parentLayer;
  std::function<void()> cb;
  std::optional<uint8_t> bgOpacity;
  bool hidePercent = false;
  std::function<void(int)> percentCB;
};

class Scenes {
 public:
  static constexpr const char* kNameSeparator = "__";
  static constexpr const char* kLoadingLayout = "res/uitab/uiLoading/uiLoading.json";

  using SyncOptions = SyncLoadOptions;

  Scenes();
  ~Scenes();
  Scenes(const Scenes&) = delete;
  Scenes& operator=(const Scenes&) = delete;

  // Empties the registers, restarts the ids at 0 and resets the screen globals.
  void init();

  // ---- scenes ----
  // Replaces the running scene with a loader for (last scene, sceneName).
  void enterScene(const std::string& sceneName);
  const std::optional<std::string>& lastSceneName() const { return lastSceneName_; }

  // ---- opening ----
  // Opens a screen at once; none (nothing changed, one log line naming the
  // file) when its layout cannot be loaded.
  UIControlPtr addCCSUI(UIControllerPtr controller, const std::string& jsonFile, const std::string& uiName,
                        const ScreenLayerPtr& parentLayer = nullptr);
  // Opens a screen behind the loading overlay, which first preloads what the
  // controller lists. Returns the layer the screen will live on (none when
  // the overlay itself cannot be shown).
  ScreenLayerPtr addCCSUISync(UIControllerPtr controller, const std::string& jsonFile, const std::string& uiName,
                              SyncOptions options = {});
  // The overlay's completion: creates the preloaded screen on `layer` and
  // runs `cb`; none (and no callback) when its layout cannot be loaded.
  UIControlPtr addCCSUISyncCB(UIControllerPtr controller, const std::string& jsonFile, const std::string& uiName,
                              const ScreenLayerPtr& layer, bool rootFlag, const std::function<void()>& cb);
  // Closes the overlay in progress; its screen is then never created.
  void closeLoadingTab();

  // ---- closing ----
  // Closes a screen with its whole layer, or with onlyThis only that screen.
  // An unknown unique name is ignored.
  void destroyCCSUI(const std::string& realName, bool onlyThis = false);
  // Closes every layer but the main city's / every layer.
  void back2MainCity();
  void destroyAllUI();

  // ---- queries ----
  // The newest screen still open (the highest id), or none.
  UIControlPtr getCurCCSUI() const;
  // The layer of a screen, or none.
  ScreenLayerPtr getCCSUI(const std::string& realName) const;
  UIControlPtr screenOf(const std::string& realName) const;
  // The unique names of the registered screens with this screen name, by ascending id.
  std::vector<std::string> realNamesOf(const std::string& uiName) const;
  // The unique names of every screen still open, by ascending id (the order
  // they were opened in).
  std::vector<std::string> openScreens() const;
  // The unique names on a layer in the order they were added.
  std::vector<std::string> screensOnLayer(const ScreenLayer& layer) const;
  size_t screenCount() const { return uiID2UI_.size(); }
  // The screen name of a unique name: the text before the first separator.
  static std::string screenNameOf(const std::string& realName);
  int uiID() const { return uiID_; }

  // ---- state ----
  // Chooses the active layer and pauses every other one.
  void dealActivityLayer();
  ScreenLayerPtr activityLayer() const { return activityLayer_.lock(); }
  ScreenLayerPtr MainCityLayer() const { return mainCityLayer_.lock(); }
  void setMainCityLayer(const ScreenLayerPtr& layer) { mainCityLayer_ = layer; }
  // The wrapper and controller of the overlay in progress, or none.
  UIControlPtr loadingTab() const { return loadingTab_.lock(); }
  std::shared_ptr<UILoadingController> loadingController() const { return loadingController_.lock(); }
  // On while an overlay preloads and while its screen's creation callback
  // runs: closes then release nothing and request no purge.
  bool syncFlag() const { return syncFlag_; }
  void setSyncFlag(bool on) { syncFlag_ = on; }
  // The release switch as the last destroyCCSUI set it.
  bool clrRsFlag() const { return clrRsFlag_; }
  // Purge requests waiting for the next frame, and purges run so far.
  size_t pendingPurges() const { return schedulerIdLst_.size(); }
  uint64_t purgeCount() const { return purges_; }
  // Requests the purge of unused textures and frames (deferred to the next
  // frame and coalesced); nothing while the release switch is off.
  void removeUnusedRes(double delay = 0);

 private:
  struct ByRealName {
    int id = 0;
    std::weak_ptr<UIControl> ui;
    std::weak_ptr<ScreenLayer> layer;
  };
  struct ById {
    std::string name;
    std::weak_ptr<UIControl> ui;
    std::weak_ptr<ScreenLayer> layer;
  };
  struct LayerScreens {
    std::weak_ptr<ScreenLayer> layer;
    std::vector<std::string> names;
  };

  engine::ui::WidgetPtr loadScreenLayout(const std::string& uiName, const std::string& jsonFile,
                                         bool throughCache);
  std::string nextRealName(const std::string& uiName);
  void registerScreen(const UIControlPtr& ui, int id, const ScreenLayerPtr& layer);
  void unregister(const std::string& realName);
  // Removes a whole layer: releases (per the switch) and unregisters its
  // screens, then takes the layer off the scene.
  void removeLayer(uint64_t layerId);
  void replaceSameName(const std::string& uiName);
  void runPurge();
  void cancelPurges();

  std::map<std::string, ByRealName> uiRealName2UI_;
  std::map<int, ById> uiID2UI_;
  std::map<uint64_t, LayerScreens> uiLayer2UI_;
  std::weak_ptr<ScreenLayer> activityLayer_;
  std::weak_ptr<ScreenLayer> mainCityLayer_;
  std::weak_ptr<UIControl> loadingTab_;
  std::weak_ptr<UILoadingController> loadingController_;
  bool syncFlag_ = false;
  bool clrRsFlag_ = false;
  std::vector<engine::TimerId> schedulerIdLst_;
  uint64_t schedulerGeneration_ = 0;
  uint64_t purges_ = 0;
  std::optional<std::string> lastSceneName_;
  int uiID_ = 0;
  std::string nameFS_ = kNameSeparator;
  LifeToken alive_;
};

inline ServiceRef<Scenes> ScenesM{"ScenesM"};

}  // namespace orv::app
