#pragma once
// A hero's figure on the line-up grid, first layer: the hero's armature,
// built in the background, and the light that flashes when the figure
// arrives or leaves. Once built the figure is a 140 by 140 node with both
// centred at x 70; an arrival or a leave asked for before that waits for
// the build.
#include <memory>
#include <optional>

#include "app/common/MyArm.h"
#include "app/models/FmtM.h"
#include "app/uitab/lineup/upHero/herobBones.h"
#include "engine/ui/Layout.h"

namespace orv::app {

// What a figure is built from: the hero, its look, its slot value, and in
// the modes that carry a fight's state over its health.
struct FigureParams {
  int id = 0;
  std::optional<double> hp, maxHp, mp;
  int star = 0;
  FmtSlot fmtValue;
};

class heroBonesEff : public engine::ui::Layout {
 public:
  static constexpr float kSide = 140;
  static constexpr const char* kLightDir = "res/common/animations/effect/color_star_up/";
  static constexpr const char* kLight = "tab_5";
  static constexpr float kLightScale = 0.8f;

  heroBonesEff() = default;
  const char* typeName() const override { return "heroBonesEff"; }

  // Builds the hero's armature in the background; the figure stays hidden
  // to touch until it is built.
  virtual void doInit(const FigureParams& params);
  // The arrival: the hero's voice (LINE_UP_HERO_SUS_SOUND), the light once
  // and the hero standing.
  virtual void up();
  // The leave: the hero hides, the light plays once and the figure removes
  // itself when it ends.
  virtual void down();

  int heroID() const { return heroID_; }
  bool built() const { return built_; }
  herobBones* hero() const { return m_uiHero.get(); }
  MyArm* light() const { return m_uiLight.get(); }

 protected:
  // Runs once the figure is built (nothing at this level).
  virtual void initTouch() {}
  // The armature and the light, for the depth's scale.
  void setFigureScale(float s);

  int heroID_ = 0;
  std::shared_ptr<herobBones> m_uiHero;
  std::shared_ptr<MyArm> m_uiLight;

 private:
  void onBuilt();
  bool built_ = false;
  bool pendingUp_ = false, pendingDown_ = false;
};

}  // namespace orv::app
