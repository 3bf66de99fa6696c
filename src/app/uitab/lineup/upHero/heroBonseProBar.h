#pragma once
// A figure's second layer: the HP and energy bars in the modes that carry a
// fight's state over, the mercenary badge of a hired hero, and the depth of
// its slot (draw order and scale; the 140 by 140 touch area keeps its size).
#include <memory>

#include "app/uitab/common/actorIcon/iconPart.h"
#include "app/uitab/lineup/upHero/heroBonesEff.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class heroBonseProBar : public heroBonesEff {
 public:
  static constexpr float kBarWidth = 90, kBarHeight = 10, kBarLeft = 50, kBarGap = 12;
  static constexpr const char* kMcryPlate = "res/common/texture/background/bg_17.png";
  static constexpr float kMcryScale = 0.4f, kMcryLabelGap = 3, kMcryLabelSize = 23;
  static constexpr int kBadgeZ = 20;

  heroBonseProBar() = default;
  const char* typeName() const override { return "heroBonseProBar"; }

  void doInit(const FigureParams& params) override;
  void down() override;
  // The slot's depth: draw order 10 - z, the figure's scale by depth.
  void setPositionZ(int z);
  // The hired hero's badge, centred over the figure at the hero's height.
  void addMcryBadge();
  void removeMcryBadge();

  const FigureParams& params() const { return params_; }
  bool hasBars() const { return m_bIsPer; }
  iconPart::progressBar* hpBar() const { return m_uiHP.get(); }
  iconPart::progressBar* mpBar() const { return m_uiMP.get(); }
  engine::ui::ImageView* mcryBgImg() const { return mcryBgImg_.get(); }
  engine::ui::Text* mcryLab() const { return mcryLab_.get(); }
  float depthScale() const { return depthScale_; }

 protected:
  void initTouch() override;
  void initPerBar_(const FigureParams& params);
  // The hero's body height (100 without a row).
  float bodyHeight() const;

  FigureParams params_;

 private:
  bool m_bIsPer = false;
  std::shared_ptr<iconPart::progressBar> m_uiHP, m_uiMP;
  float hpHeight_ = 0;
  std::shared_ptr<engine::ui::ImageView> mcryBgImg_;
  std::shared_ptr<engine::ui::Text> mcryLab_;
  float mcryBgHeight_ = 0, mcryLabHeight_ = 0;
  float depthScale_ = 1;
};

}  // namespace orv::app
