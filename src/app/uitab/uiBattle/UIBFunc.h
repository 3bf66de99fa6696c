#pragma once
// View helpers the battle screen's views share: progress bars, unit HP bars
// with their tick marks and their animated change, and the screen shake.
// One per battle screen: it holds the battle's HP per tick and the one
// running shake.
#include <memory>
#include <string>

#include "base/LifeToken.h"
#include "engine/actions/Action.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

namespace orv::app {

// A unit whose HP bar the helpers animate.
class UIBHpOwner {
 public:
  virtual ~UIBHpOwner() = default;
  virtual bool isDead() const = 0;
};

class UIBFunc {
 public:
  struct Size2 {
    double width = 0, height = 0;
    bool uniform = false;  // one scale for both axes, from the width
  };
  static constexpr const char* kTextureDir = "res/uitab/uiBattle/textures/";
  // A bar never shows quite full: 100 reads as an empty bar in some modes.
  static constexpr float kFullPercent = 99.99f;
  // The most ticks one bar shows.
  static constexpr int kMaxHpGridNum2 = 20;
  static constexpr int kTickTag = 0x48504653;  // on the background's tick sprites
  static constexpr double kMainMove = 0.1, kTrailDelay = 0.1, kTrailMove = 0.4;

  struct HPBar {
    engine::SpritePtr background;
    std::shared_ptr<engine::ProgressTimer> main, trail;
    // The bar of a unit whose bar stays hidden (an invincible summon).
    bool hideFlag = false;
  };

  // A horizontal bar over `image`, filled from the left, anchored and
  // placed at (0, 0), at kFullPercent.
  static std::shared_ptr<engine::ProgressTimer> initBar(const std::string& image,
                                                        const std::string& folder = kTextureDir);
  // 100 x cur / max, clamped to 0 .. kFullPercent (0 for a max at or below 0).
  static float getPerc(double cur, double max);
  // The number of ticks of a bar for `maxHP` at `gridValue` HP per tick.
  static int hpGridCount(double maxHP, double gridValue);

  // The HP of one tick for the whole battle; no ticks while it is not set.
  void setHPGridValue(double v) { hpGridValue_ = v; }
  double hpGridValue() const { return hpGridValue_; }

  HPBar initHPBar(double maxHP, bool mine, float percent = kFullPercent) const;
  // (Re)draws the ticks of a bar: the old ones go first.
  void initHPGrid(engine::Node& background, const engine::ProgressTimer& bar, double maxHP) const;
  // Animates a change of HP by `delta` from `cur`; in PvE (pvpType at or
  // below 0) the bar hides once the trail arrives and its owner is dead.
  void hpChangeBar(const std::weak_ptr<const UIBHpOwner>& owner, const HPBar& bar, double max, double cur,
                   double delta, int pvpType) const;

  // The size a skill-area picture of area kind `areaType` and `range` takes:
  // rectangles `range` long and as high as their kind, the field-wide band
  // 2272 wide, half circles `range` both ways, anything else `range` around.
  static Size2 skillViewSize(int areaType, double range);
  // Scales `node` so that its content takes that size (circles keep their
  // shape); a node without content stays as it is.
  static void scaleSkillViewSize(int areaType, double range, engine::Node& node);
  // The length a rectangle area reaches: the whole field's width when the
  // skill fires a projectile.
  static double ckRectWidth(int areaType, double range, int flyType);
  static constexpr double kFieldWidth = 1136;

  // Shakes `root` for `duration` seconds with strengths x and y; one shake at
  // a time. Nothing (an empty handle) for a duration at or below 0.
  engine::ActionHandle shake(const std::shared_ptr<engine::Node>& root, double duration, float x, float y);
  void shakeStop();
  bool shaking() const;
  // The handle of the shake running now (empty when none).
  engine::ActionHandle runningShake() const { return shaking() ? shake_ : engine::ActionHandle{}; }

 private:
  double hpGridValue_ = 0;
  std::weak_ptr<engine::Node> shakeRoot_;
  engine::ActionHandle shake_;
  LifeToken alive_;
};

}  // namespace orv::app
