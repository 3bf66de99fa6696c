#pragma once
// A hero's figure as the line-up grid and the monument's cards show it: the
// hero's armature ("act_" + id of the hero animation folder) made hidden, a
// callback once it is built, and the idle pose on up(). This form builds at
// once; the background load and the awakening overlays come with the
// line-up screens.
#include <functional>
#include <memory>

#include "app/common/MyArm.h"

namespace orv::app {

class herobBones : public MyArm {
 public:
  static constexpr const char* kHeroDir = "res/common/animations/hero/";
  static constexpr const char* kIdle = "stand";

  struct HeroLook {
    int id = 0;
    int star = 0;
  };

  herobBones() = default;
  static std::shared_ptr<herobBones> newBones() { return engine::make<herobBones>(); }
  const char* typeName() const override { return "herobBones"; }

  void setInitComBackEvent(std::function<void(herobBones&)> fn) { initBackEvent_ = std::move(fn); }
  // Builds the hero's armature (hidden, speed 0.5) and runs the build
  // callback. `immediate` false is logged and built at once all the same.
  void doInit(HeroLook hero, bool immediate);
  // Shows the figure in its idle pose, looping.
  void up();
  void down() { setVisible(false); }

  int heroId() const { return hero_.id; }
  int star() const { return hero_.star; }
  bool built() const { return built_; }

 private:
  std::function<void(herobBones&)> initBackEvent_;
  HeroLook hero_;
  bool built_ = false;
};

}  // namespace orv::app
