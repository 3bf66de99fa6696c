#pragma once
// The animated figure of the hero detail screen's header: the hero's
// armature standing in its panel, a tap cycle through its motions (skill
// motions with their effects on a twin figure, "_2" motions repeated), the
// win motion on HERO_ANI_PLAYWIN, the level-up light, and the awakening
// overlays on the bones "awaken" and "awaken2" from six stars on.
//
// The figure's files load in the background. The load belongs to this
// widget: it is dropped when the widget goes, when another hero is asked
// for, or when the detail screen that was open when it began is no longer
// the open one. A hero without a figure file stands as the folder's stand-in
// figure: a tap still walks it through its motions, without the effect twin,
// the win motion or the awakening overlays.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/LifeToken.h"
#include "engine/armature/ArmatureDataManager.h"

namespace orv::engine::ui {
class Layout;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class MyArm;

class heroAni {
 public:
  static constexpr const char* kHeroDir = "res/common/animations/hero/";
  static constexpr const char* kStandIn = "placeholder";
  static constexpr const char* kLightDir = "res/common/animations/effect/color_star_up/";
  static constexpr const char* kLight = "tab_5";
  static constexpr const char* kAwakenDir = "res/common/animations/awaken/";
  static constexpr const char* kAwaken = "awaken";
  static constexpr const char* kStand = "stand";
  // Repeats of a "_2" motion a tap sequence allows after its first play.
  static constexpr int MAX_PLAY_NUM = 4;
  static constexpr float kScale = 1.2f, kTouchSize = 200, kTouchLeft = 100;
  static constexpr float kLightSpeed = 0.3f, kAwakenSpeed = 0.4f;
  static constexpr float kTwinX = 600, kTwinY = 250;
  static constexpr int kFigureZ = 4, kTouchZ = 5, kLightZ = 100, kPanelZ = 999, kTwinZ = 999;

  // `basePanel` holds the layout's "Panel_hero_arm"; the effect twin goes on
  // `allBgPanel` (the screen's background panel) when there is one.
  heroAni(engine::ui::Widget& basePanel, engine::ui::Widget* allBgPanel);
  ~heroAni();
  heroAni(const heroAni&) = delete;
  heroAni& operator=(const heroAni&) = delete;

  // Forgets the previous figure and starts loading this hero's.
  void setHeroAnimation(int heroId, int star);
  // The light (once a figure has loaded), then the win motion.
  void playLevelUp();
  // "win_1", then "win_2", then standing; nothing before the figure loaded.
  void playWinAni();
  // The next motion of the tap cycle.
  void playAnimationByIndex();
  // Removes the listeners and drops a load still under way.
  void exitHeroAni();

  // ---- state ----
  MyArm* animation() const { return animation_.get(); }
  MyArm* animation1() const { return animation1_.get(); }
  MyArm* upLight() const { return upLight_.get(); }
  MyArm* armAwaken(int i) const { return i == 1 ? armAwaken1_.get() : armAwaken2_.get(); }
  engine::ui::Layout* touch() const { return touch_.get(); }
  engine::ui::Widget* panel() const;
  int thisHeroID() const { return thisHeroID_; }
  int thisHeroStar() const { return thisHeroStar_; }
  int index() const { return index_; }
  int keepPlayNum() const { return keepPlayNum_; }
  bool isPlaying() const { return isPlaying_; }
  bool isAniLoadCom() const { return isAniLoadCom_; }
  bool standsIn() const { return standIn_; }
  const std::optional<std::string>& nextAni() const { return nextAni_; }
  // A release on the figure: the tap cycle unless a sequence is playing; it
  // always starts a motion other than the standing one when the figure has one.
  void tap();

 private:
  // What the figure's completion does.
  enum class OnDone { Nothing, Stand, Repeat, Continue };

  void initAni();
  void doAsyncAni();
  void doLoadAnimation(bool found);
  void setHeroArmStandCallBack();
  void setAwakenArm();
  void onMovement(int type);
  void playMotion(int motion);
  // Moves the tap cycle past a motion that is the one the figure stands in.
  void passStandingMotion();
  void playTwinEffect(const std::string& motion);
  void resMsg();
  std::string armName() const;

  std::weak_ptr<engine::ui::Widget> panel_, allBg_;
  std::shared_ptr<engine::ui::Layout> touch_;
  std::shared_ptr<MyArm> animation_, animation1_, upLight_, armAwaken1_, armAwaken2_;
  int thisHeroID_ = 0, thisHeroStar_ = 0;
  std::vector<std::string> animationNames_;
  int index_ = 1, keepPlayNum_ = 0;
  bool isPlaying_ = false, isAniLoadCom_ = false, standIn_ = false;
  std::optional<std::string> nextAni_;
  OnDone onDone_ = OnDone::Nothing;
  engine::ArmatureLoadId load_ = 0;
  int64_t loadScreen_ = 0;
  std::string listenerKey_;
  bool listening_ = false;
  // Drops the figure's callbacks and loads with the widget or the hero they
  // were made for.
  LifeToken life_, heroLife_;
};

}  // namespace orv::app
