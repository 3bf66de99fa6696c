#pragma once
// A screen is a layout plus a controller. UIController is what every screen's
// controller offers; UIControl is the wrapper the screen stack puts around
// each screen.
//
// The wrapper is a child of the layout, so it enters and leaves the scene
// with it: entering runs the controller's onEnter and starts a 1/24 s timer
// on the engine's global scheduler (not paused with the layer, so the stack
// stops it itself when the layer loses the active place); leaving stops the
// timer, drops the game-server messages registered with the wrapper as owner,
// unloads the screen's listed sounds and runs onExit. Each tick updates the
// controller while its layer is the active one (the loading overlay always),
// asks the tutorial for a step on a root screen's first update, and runs the
// client's periodic full collection.
//
// Controllers are shared objects and hold their wrapper and layout weakly;
// the wrapper owns its controller. A controller closes its own screen with
// ScenesM->destroyCCSUI(uiC()->getRealName()), puts child screens on its
// layer by passing uiC()->getLayer(), and registers the messages it handles
// with NetworkM->registerMsg(id, handler, uiC()).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MsgOwner.h"
#include "app/ScreenLayer.h"
#include "engine/actions/Action.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class UIControl;

class UIController : public std::enable_shared_from_this<UIController> {
 public:
  static constexpr const char* kBattleClassName = "UIBattleController";

  virtual ~UIController() = default;

  // The screen class; the tutorial matches its steps to it, and the battle
  // screen's ("UIBattleController") is never asked for a tutorial step.
  virtual const char* className() const = 0;
  // When the layout enters the scene: build the view, register messages and listeners.
  virtual void onEnter() = 0;
  // When the layout leaves the scene, after the wrapper dropped the screen's
  // message registrations and unloaded its listed sounds.
  virtual void onExit() = 0;
  // Every 1/24 s while the screen's layer is the active one; dt is the time
  // since the wrapper's previous tick.
  virtual void onUpdate(double dt) = 0;
  // When another layer becomes the active one.
  virtual void onPause() {}
  // Each time the screen's layer is chosen active (right after a root
  // screen's onEnter too).
  virtual void onResume() {}

  // What the loading overlay preloads before the screen exists.
  virtual std::vector<std::string> getSyncTextures() const { return {}; }
  virtual std::vector<std::string> getSyncAnimations() const { return {}; }
  virtual std::vector<std::string> getSyncSounds() const { return {}; }
  virtual std::vector<std::string> getSyncAtlas() const { return {}; }

  // A screen with background music of its own (the main city) starts it.
  virtual void playMusic() {}
  // A bar that slides out of the way while the main menu is open.
  virtual void menuAction(bool /*open*/, double /*seconds*/) {}

  // Resources the screen owns: filled by the loading overlay, released by
  // the stack when the screen's layer is destroyed (sounds also unloaded by
  // the wrapper on exit).
  std::vector<std::string> atlasPlistLst;       // atlas descriptions, full paths
  std::vector<std::string> aniXmlLst;           // skeletal animations X.xml
  std::map<std::string, std::string> soundLst;  // path -> path

  // Set by the screen before it loads its bars (syncLoadResMenuChat).
  bool showMagicStoneBtn = false;
  bool showBsoulBtn = false;
  // What syncLoadResMenuChat keeps on the screen.
  int syncLoadOtherTabIdx = 0;
  engine::ActionHandle syncLoadResMenuChatAction;
  std::weak_ptr<UIControl> uiResMenu;
  std::weak_ptr<UIControl> uiMainMenu;
  std::weak_ptr<UIControl> uiChatMenu;

  // Injected by the wrapper; none before it exists or after it is gone.
  engine::ui::Widget* uiWidget() const { return uiWidget_.lock().get(); }
  UIControl* uiC() const { return uiC_.lock().get(); }
  std::shared_ptr<UIControl> uiCPtr() const { return uiC_.lock(); }
  bool rootFlag() const { return rootFlag_; }

 private:
  friend class UIControl;
  std::weak_ptr<engine::ui::Widget> uiWidget_;
  std::weak_ptr<UIControl> uiC_;
  bool rootFlag_ = false;
};

using UIControllerPtr = std::shared_ptr<UIController>;

class UIControl : public engine::Layer, public MsgOwner {
 public:
  static constexpr double kUpdateInterval = 1.0 / 24.0;
  // The loading overlay's screen name: it is updated whether or not its layer is active.
  static constexpr const char* kLoadingName = "uiLoading";
  static constexpr const char* kMemWarningLine = "!!! IsMemWarning clr res !!!";

  // Makes the wrapper, injects the layout, itself and the root flag into the
  // controller and adds itself as a child of the layout; when the layout is
  // on the running scene, the screen enters during this call.
  static std::shared_ptr<UIControl> create(const engine::ui::WidgetPtr& layout, UIControllerPtr controller,
                                           std::string uiName, std::string uiRealName, const ScreenLayerPtr& layer,
                                           bool rootFlag);
  UIControl(const engine::ui::WidgetPtr& layout, UIControllerPtr controller, std::string uiName,
            std::string uiRealName, const ScreenLayerPtr& layer, bool rootFlag);
  ~UIControl() override;
  const char* typeName() const override { return "UIControl"; }

  // The node's name is the screen name.
  const std::string& getRealName() const { return uiRealName_; }
  UIController* getControler() const { return controller_.get(); }
  const UIControllerPtr& controllerPtr() const { return controller_; }
  ScreenLayerPtr getLayer() const { return uiLayer_.lock(); }
  engine::ui::Widget* getWidget() const { return uiWidget_.lock().get(); }
  bool isActivity() const { return activityFlag_; }
  bool isRoot() const { return rootFlag_; }
  int updateNum() const { return updateNum_; }
  // The message ids registered with this wrapper as owner.
  const std::map<int, int>& tabMsgIDLst() const { return tabMsgIDLst_; }

  void registerMsg(int msgID) override { tabMsgIDLst_[msgID] = msgID; }

  // Called by the stack when it chooses the active layer.
  void onPause();
  void onResume();

  // Starts (again) and stops the update timer.
  void scheduleUpdate();
  void unscheduleUpdate();
  bool isUpdateScheduled() const;

  void onEnter() override;
  void onExit() override;

 private:
  void tick(float dt);
  static void collectIfDue();

  UIControllerPtr controller_;
  std::weak_ptr<engine::ui::Widget> uiWidget_;
  std::string uiRealName_;
  std::weak_ptr<ScreenLayer> uiLayer_;
  bool rootFlag_;
  std::map<int, int> tabMsgIDLst_;
  int updateNum_ = 0;
  bool activityFlag_ = false;
  engine::TimerId schedulerId_ = 0;
  uint64_t schedulerGeneration_ = 0;  // the scheduler the timer runs on
  double createdAt_;
};

using UIControlPtr = std::shared_ptr<UIControl>;

}  // namespace orv::app
