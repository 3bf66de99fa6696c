#pragma once
// A hero's figure as the line-up grid and the achievement cards show it: the
// hero's armature ("act_" + id of the hero animation folder), hidden until
// up(), with the awakening overlay of its star and a callback once it is
// built.
//
// Built at once, or from a background load of its animation data: the load
// belongs to the node, is cancelled when the line-up screen closes or the
// node leaves the screen, and never calls back into a gone node. A figure
// whose animation data does not load stands as a placeholder in the hero's
// colour with its name, and counts as built all the same, so nothing that
// waits for it waits for ever.
#include <functional>
#include <memory>
#include <string>

#include "app/common/MyArm.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class herobBones : public MyArm {
 public:
  static constexpr const char* kHeroDir = "res/common/animations/hero/";
  static constexpr const char* kIdle = "stand";
  static constexpr const char* kAwakenDir = "res/common/animations/awaken/";
  static constexpr const char* kAwaken = "awaken";
  static constexpr float kAwakenSpeed = 0.4f;
  static constexpr int kLoopAsStored = -1;
  // The placeholder's plate, standing on the figure's origin.
  static constexpr float kStandInWidth = 80, kStandInHeight = 120;

  struct HeroLook {
    int id = 0;
    int star = 0;
  };

  herobBones() = default;
  // A figure that listens for the line-up screen's close.
  static std::shared_ptr<herobBones> newBones();
  const char* typeName() const override { return "herobBones"; }

  void setInitComBackEvent(std::function<void(herobBones&)> fn) { initBackEvent_ = std::move(fn); }
  // Hides the node and builds the armature (speed 0.5) with its overlay, at
  // once or from a background load; then runs the build callback.
  void doInit(HeroLook hero, bool immediate);
  // Shows the figure in its idle pose with the loop of its animation data.
  void up();
  void down() { setVisible(false); }
  // The awakening overlay: stars 6 to 10 play "awaken_" + 1 to 5 on the
  // bones "awaken" and "awaken2"; 5 stars or less show none.
  void setAwakenArm(int star);
  // Drops a background load still under way.
  void cancelLoad();

  void onExit() override;

  int heroId() const { return hero_.id; }
  int star() const { return hero_.star; }
  bool built() const { return built_; }
  bool loading() const { return asyncLoad_ != 0; }
  // True when the animation data did not load and the placeholder stands.
  bool standIn() const { return standIn_ != nullptr; }
  engine::ui::Layout* standInPlate() const { return standIn_.get(); }
  MyArm* awakenArm(int which) const { return which == 1 ? armAwaken1_.get() : armAwaken2_.get(); }
  int awakenStep() const { return awakenStep_; }

 private:
  void build();
  void showStandIn();

  std::function<void(herobBones&)> initBackEvent_;
  HeroLook hero_;
  bool built_ = false;
  engine::ArmatureLoadId asyncLoad_ = 0;
  std::shared_ptr<MyArm> armAwaken1_, armAwaken2_;
  std::shared_ptr<engine::ui::Layout> standIn_;
  int awakenStep_ = 0;
};

}  // namespace orv::app
