#pragma once
// The director owns the running scene, the scheduler, the caches and the
// backend, and runs frames: pollers (network, HTTP, async loads), input,
// timers and actions, then drawing.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace orv::engine {

class Backend;
class Renderer;
class TextService;
class TextureCache;
class SpriteFrameCache;
class Transition;

struct DirectorOptions {
  Size designSize{1136, 640};
  double frameInterval = 1.0 / 32.0;
};

using PollerId = uint64_t;

class Director {
 public:
  explicit Director(std::unique_ptr<Backend> backend, DirectorOptions options = {});
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // The director of this process: the most recently created one still alive.
  static Director* current();

  Scheduler& scheduler() { return *scheduler_; }
  TouchDispatcher& touchDispatcher() { return touches_; }
  TextureCache& textureCache() { return *textures_; }
  SpriteFrameCache& spriteFrameCache() { return *frames_; }
  TextService& textService() { return *text_; }
  void setTextService(std::unique_ptr<TextService> t);
  Backend& backend() { return *backend_; }
  Renderer& renderer();

  // ---- scenes ----
  // The scene being shown; during a fade, the scene being faded to (it is
  // entered when the fade starts, so screens opened then belong to it).
  Scene* getRunningScene() const { return running_.get(); }
  void runWithScene(ScenePtr scene);
  // Replaces the running scene at the next frame; with a duration, through a
  // fade to the colour and back.
  void replaceScene(ScenePtr scene, double fadeSeconds = 0, Color3B fadeColor = Color3B::white());
  bool isInTransition() const;

  // ---- timing ----
  void setAnimationInterval(double seconds) { frameInterval_ = seconds; }
  double getAnimationInterval() const { return frameInterval_; }
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  void setTimeScale(double s) { scheduler_->setTimeScale(s); }
  double getTimeScale() const { return scheduler_->getTimeScale(); }
  // The length of the last frame (unscaled seconds).
  double getDeltaTime() const { return lastDelta_; }
  uint64_t getTotalFrames() const { return frames_count_; }

  Size getDesignSize() const { return designSize_; }
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return {}; }

  // ---- running ----
  // Runs one frame of `dt` seconds.
  void stepFrame(double dt);
  // Runs frames until end() or until `maxFrames` (0: no limit). With a
  // virtual clock the loop advances it by the frame interval and never
  // sleeps; otherwise frames are paced on the real clock.
  void run(uint64_t maxFrames, std::function<void(double)> advanceVirtualClock = nullptr);
  // What a virtual-clock frame waits on once drawn: it is given the frame's
  // length and may block up to that much real time while a peer outside the
  // process (a server) owes an answer, so virtual time cannot outrun the
  // peer and fire its time-outs early. Empty: frames never wait.
  void setPeerWait(std::function<void(double maxSeconds)> wait) { peerWait_ = std::move(wait); }
  void end() { ending_ = true; }
  bool isEnding() const { return ending_; }

  // Called at the start of every frame, in the order added.
  PollerId addFramePoller(std::function<void()> fn);
  void removeFramePoller(PollerId id);

  // ---- input and lifecycle ----
  void injectTouch(TouchPhase phase, int id, Vec2 location);
  // Keyboard text goes to the one focused sink (a text field that is being
  // edited); the sink clears the focus itself when it stops editing.
  void setTextInputFocus(TextInputSink* sink);
  TextInputSink* getTextInputFocus() const { return textFocus_; }
  void injectText(const std::string& utf8);
  void injectEditKey(EditKey key);
  void setLifecycleHandlers(std::function<void()> onBackground, std::function<void()> onForeground);
  // The phone's back key (Android): one handler for the whole application.
  void setBackKeyHandler(std::function<void()> onBackKey) { onBackKey_ = std::move(onBackKey); }
  void injectBackKey();
  void enterBackground();
  void enterForeground();
  bool isInBackground() const { return background_; }

  // ---- pictures ----
  // Draws a node and its subtree (its own transform, not its parents') into a texture.
  TexturePtr snapshot(Node& node);
  // A picture of the whole design area as it was drawn last.
  std::optional<Image> readLastFrame();

 private:
  void applyNextScene();
  void drawFrame();
  void retireScene(const ScenePtr& scene);

  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SpriteFrameCache> frames_;
  std::unique_ptr<TextService> text_;
  TouchDispatcher touches_;
  Size designSize_;
  double frameInterval_;
  ScenePtr running_;
  std::shared_ptr<Transition> transition_;
  ScenePtr next_;
  double nextFade_ = 0;
  Color3B nextFadeColor_;
  bool paused_ = false;
  bool ending_ = false;
  bool background_ = false;
  double lastDelta_ = 0;
  uint64_t frames_count_ = 0;
  struct Poller {
    PollerId id;
    std::function<void()> fn;
    bool dead = false;
  };
  std::vector<Poller> pollers_;
  PollerId nextPoller_ = 1;
  std::function<void()> onBackground_, onForeground_;
  std::function<void()> onBackKey_;
  std::function<void(double)> peerWait_;
  TextInputSink* textFocus_ = nullptr;
};

// Shortcuts to the current director's services (a process-wide fallback
// serves when no director exists, so nodes can be built in isolation).
TextureCache& textureCache();
SpriteFrameCache& spriteFrameCache();
TextService& textService();

}  // namespace orv::engine
