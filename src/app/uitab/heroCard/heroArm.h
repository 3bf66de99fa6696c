#pragma once
// The animated hero figure of the card screens: the hero's armature standing,
// with the awakening overlay of its star laid over it from six stars on. A
// tap plays the figure's next motion, or runs the caller's action instead.
// The files load at once; a hero without a figure file stands as the
// folder's stand-in figure.
#include <functional>
#include <memory>

#include "engine/ui/Layout.h"

namespace orv::app {

class MyArm;

class heroArm : public engine::ui::Layout {
 public:
  static constexpr const char* kHeroDir = "res/common/animations/hero/";
  static constexpr const char* kAwakenDir = "res/common/animations/awaken/";
  static constexpr const char* kAwaken = "awaken";
  static constexpr const char* kStand = "stand";
  static constexpr float kTouchWidth = 200, kTouchHeight = 260;

  heroArm(int heroId, int star);
  static std::shared_ptr<heroArm> create(int heroId, int star);
  const char* typeName() const override { return "heroArm"; }

  // A tap calls `fn` instead of playing the figure's motions.
  void setTouchEvent(std::function<void()> fn);
  // The overlay of a star above 5; a star of 5 or below changes nothing.
  void setAwakenArm(int star);

  int heroId() const { return heroId_; }
  int shownAwakenStar() const { return awakenStar_; }
  MyArm* figure() const { return figure_.get(); }
  MyArm* overlay() const { return overlay_.get(); }

 private:
  void onTap();

  int heroId_ = 0;
  int awakenStar_ = 0;
  std::shared_ptr<MyArm> figure_, overlay_;
  std::function<void()> touchFn_;
};

}  // namespace orv::app
