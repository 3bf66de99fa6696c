#pragma once
// The artifact tab of the hero detail screen: the shown hero's artifact with
// its name and level, the four attribute rows, the trait (red while it is
// active), the cost of the next level, and the refine button, which refines
// one level a tap and, held, a level after each reply. The break-down button
// returns the artifact to level 0 for diamonds and gives back a share of
// the stones; the resonance button opens the grids' panel beside the tab and
// closes it again. Read-only (another player's hero): the figures show; nothing
// that would send a request does.
#include <cstdint>
#include <memory>
#include <string>

#include "app/uitab/heroAttr/HeroAttrParts.h"
#include "app/NetworkM.h"

namespace orv::engine::ui {
class Button;
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class Artifact;
class ArtifactUpgradeQueue;
class MyArm;
class ResonateRequests;
class UIControl;
class artifactAttrIntroduce;
class artifactData;
class resonatePanel;

class artifactPanel : public HeroArtifactTabPart {
 public:
  static constexpr const char* kLayoutName = "uiArtifact";
  static constexpr const char* kLayoutFile = "res/uitab/uiHeroAttr/uiArtifact.json";
  static constexpr const char* kListenerKey = "artifactPanel";
  static constexpr const char* kGuideRefine = "artifactPanel_btn";
  static constexpr const char* kGuideResonate = "artifactPanel_gm";
  static constexpr const char* kArmDir = "res/common/animations/artifact/";
  static constexpr const char* kBandDir = "res/common/animations/effect/artifact/";
  static constexpr const char* kSuccessDir = "res/common/animations/effect/stren_big/";
  static constexpr const char* kUpSound = "res/common/sounds/effect/button/skill_up.mp3";
  static constexpr const char* kPanelOpenSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kPanelCloseSound = "res/common/sounds/effect/button/panel_2_close.mp3";
  static constexpr int kResonateZ = 10;
  static constexpr float kResonateMargin = 4;
  static constexpr double kHoldPause = 0.2;
  static constexpr float kGrowthRise = 120;

  static std::shared_ptr<artifactPanel> create(UIHeroAttrController& controller, bool canUseBreakDown);
  ~artifactPanel() override;
  const char* typeName() const override { return "artifactPanel"; }

  void setHero(Hero& hero) override { setAfData(hero); }
  void onScreenExit() override;
  void closeResonatePanel() override;
  void setAfData(Hero& hero);
  void setView();
  // The floating growth texts of the last recomputation, then ARTIFACT_LEVEL_UP.
  void textFly();
  // The trait line: the final attribute's name and the table's percentage.
  static std::string traitText(const Artifact& af);
  bool canUseBreakDown() const { return canUseBreakDown_; }

  // ---- what the rows and the grids use ----
  Hero* heroObj() const;
  Artifact* artifactObj() const;
  UIControl* uiC() const;
  const std::weak_ptr<UIControl>& uiCPtr() const { return screen_; }
  bool readOnly() const { return readOnly_; }
  void toast(const std::string& text) const;
  ArtifactUpgradeQueue& upgradeQueue() const { return *queue_; }
  // The grid unlocks and ceiling raises out; it outlives the panel.
  ResonateRequests& resonateRequests() const { return *requests_; }
  // Shows the tooltip left of the rows, pointing at `row`, above everything.
  void showTooltipBeside(artifactAttrIntroduce& tooltip, engine::ui::Widget* row);

  // ---- the player's actions ----
  void refineBtnEvent();
  void breakDown();
  // Opens the resonance panel beside the tab, or closes the open one.
  void onResonateBtn();

  // ---- state ----
  bool calling() const { return calling_; }
  bool mouseDown() const { return mouseDown_; }
  double delayTimes() const { return delayTimes_; }
  artifactData& rows() const { return *rows_; }
  engine::ui::Button* refineButton() const { return refine_; }
  engine::ui::Button* breakDownButton() const { return breakDown_.get(); }
  engine::ui::Widget* lockOverlay() const { return lock_; }
  engine::ui::Widget* costBox() const { return cost_; }
  engine::ui::Widget* resonateDot() const { return resonateDot_; }
  engine::ui::Button* resonateButton() const { return resonate_; }
  resonatePanel* resonatePanelObj() const { return resonatePanel_.get(); }
  const engine::ui::Text& nameLabel() const { return *name_; }
  const engine::ui::Text& levelLabel() const { return *level_; }
  const engine::ui::Text& costLabel() const { return *costNum_; }
  const engine::ui::Text& lockLabel() const { return *lockText_; }
  const engine::ui::Text& traitLabel() const { return *trait_; }
  const std::string& bandAnimation() const { return band_; }

 private:
  bool build(UIHeroAttrController& controller);
  void wireRefine();
  void wireResonate();
  void listen();
  void updateBreakDownBtn();
  void colourTrait();
  void redrawDots();
  // What follows an applied reply on the shown artifact.
  void refine();
  void onUpgraded(int heroId, Hero* hero, int64_t powerBefore);
  void onBrokenDown(int heroId, MsgData& reply);
  void playSuccess();

  std::weak_ptr<UIHeroAttrController> controller_;
  std::weak_ptr<UIControl> screen_;
  int heroId_ = 0;
  bool readOnly_ = false;
  bool canUseBreakDown_ = true;
  bool calling_ = false;
  bool mouseDown_ = false;
  double delayTimes_ = 0;
  bool listening_ = false;
  int breakDownHeroId_ = 0;

  engine::ui::WidgetPtr root_;
  engine::ui::Widget *nameBar_ = nullptr, *lock_ = nullptr, *cost_ = nullptr, *armHost_ = nullptr,
                     *bandHost_ = nullptr, *breakDownHost_ = nullptr, *traitHost_ = nullptr,
                     *resonateDot_ = nullptr;
  engine::ui::Button *refine_ = nullptr, *resonate_ = nullptr;
  std::shared_ptr<engine::ui::Button> breakDown_;
  std::shared_ptr<engine::ui::Text> name_, level_, costCaption_, costNum_, lockText_, traitCaption_, trait_;
  std::shared_ptr<MyArm> arm_, bandArm_, success_;
  std::string band_;
  std::shared_ptr<artifactData> rows_;
  std::shared_ptr<ArtifactUpgradeQueue> queue_;
  std::shared_ptr<ResonateRequests> requests_;
  std::shared_ptr<resonatePanel> resonatePanel_;
};

}  // namespace orv::app
