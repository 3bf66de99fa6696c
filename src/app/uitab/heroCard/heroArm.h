#pragma once
// The animated full-body figure of one hero: the hero's armature looping its
// stand, the awakening overlays of a star above 5 on the bones that carry
// them, and a tap area that walks through the hero's moves one after another,
// each skill's effect played on a second figure beside it. A screen may
// replace the tap action or switch taps off; everything of MyArm stays
// available (play "run", mirror, scale).
//
// A tap always starts a move other than the standing loop the figure is in,
// when it has one. A tap sequence is driven by the armature's own movement
// events; on a figure with fewer than two movements (a missing file set
// draws the placeholder) it ends at once, so nothing waits for an event that
// cannot come.
#include <functional>
#include <memory>
#include <string>

#include "app/common/MyArm.h"
#include "engine/ui/Layout.h"

namespace orv::app {

// Replays of a "_2" skill movement in one tap sequence.
inline constexpr int MAX_PLAY_NUM = 4;

class heroArm : public MyArm {
 public:
  static constexpr const char* kHeroDir = "res/common/animations/hero/";
  static constexpr const char* kAwakenDir = "res/common/animations/awaken/";
  static constexpr const char* kAwaken = "awaken";
  static constexpr const char* kAwakenBone1 = "awaken";
  static constexpr const char* kAwakenBone2 = "awaken2";
  static constexpr const char* kStand = "stand";
  static constexpr float kAwakenSpeed = 0.4f;
  static constexpr float kTouchY = 80;
  static constexpr float kEffectDx = 200;
  static constexpr int kEffectZ = 999;
  static constexpr int kTouchZ = 2;
  // "For good" loop count of the stand.
  static constexpr int kMaxLoopNum = 999999;

  heroArm(int heroId, int star);
  static std::shared_ptr<heroArm> create(int heroId, int star = 0);
  const char* typeName() const override { return "heroArm"; }

  // The overlays of a star above 5 (level star - 5); a star of 5 or below
  // changes nothing. The creation star is kept.
  void setAwakenArm(int star);
  // The figure skill effects play on, held weakly (the screen keeps it in
  // its tree); without one it is made beside this figure on first need.
  void setAnimation(std::shared_ptr<MyArm> effectFigure);
  // One step of the tap sequence.
  void playAct();
  // When the current movement completes: back to the stand loop, the
  // sequence ends.
  void setDefaultCallback();
  void setTouchEnabled(bool enabled);
  // From now on a tap calls `fn` instead of playing the sequence.
  void setTouchEvent(std::function<void()> fn);

  int heroId() const { return id_; }
  int star() const { return star_; }
  int playIndex() const { return playIndex_; }
  int keepPlayNum() const { return keepPlayNum_; }
  bool isPlaying() const { return isPlaying_; }
  engine::ui::Layout* touchPanel() const { return touchPanel_.get(); }
  MyArm* animation() const { return animation_.lock().get(); }
  MyArm* armAwaken1() const { return armAwaken1_.get(); }
  MyArm* armAwaken2() const { return armAwaken2_.get(); }
  // The overlay level last shown (0: none).
  int shownAwakenLevel() const { return awakenLevel_; }

 private:
  void addTouchPanel();
  void onTap();
  // Moves the tap sequence past a move that is the one the figure stands in.
  void passStandingMove();
  // Attaches (once) and plays one overlay on its bone.
  void showOverlay(std::shared_ptr<MyArm>& arm, const char* bone, int level);
  // Plays the movement at playIndex; true when the next step runs at once.
  bool stepOnce();
  void endSequence();
  void playEffect(const std::string& movement);
  std::weak_ptr<heroArm> weakSelf();

  int id_ = 0;
  int star_ = 0;
  int playIndex_ = 1;
  int keepPlayNum_ = 0;
  bool isPlaying_ = false;
  int awakenLevel_ = 0;
  std::shared_ptr<engine::ui::Layout> touchPanel_;
  std::function<void()> touchEvent_;
  std::weak_ptr<MyArm> animation_;
  std::shared_ptr<MyArm> armAwaken1_, armAwaken2_;
};

}  // namespace orv::app
