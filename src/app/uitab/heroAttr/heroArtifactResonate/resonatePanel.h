#pragma once
// The resonance panel beside the artifact tab: the four grids of the shown
// hero's artifact (grid 1 at the top), the trait and what it needs, the
// resonance star ceiling box and the rules button. It grows in from the
// tab, follows RESONATE_UPDATE while it exists, and is made and removed by
// the tab. Read-only (another player's hero): everything shows; the
// unlocks, partner refines and the ceiling offer do nothing, and a partner's
// icon opens its catalogue card.
#include <array>
#include <memory>
#include <string>

#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class Artifact;
class ArtifactUpgradeQueue;
class Hero;
class MyArm;
class ResonateRequests;
class UIControl;
class artifactPanel;
class resonateItem;
class resonateUpPanel;
struct ResonateApplied;

class resonatePanel : public engine::ui::Layout {
 public:
  static constexpr const char* kLayoutName = "uiResonate";
  static constexpr const char* kLayoutFile = "res/uitab/uiHeroAttr/uiResonate.json";
  static constexpr const char* kAnimDir = "res/uitab/uiHeroAttr/animations/";
  static constexpr const char* kUnlockArm = "gongmingjiesuo";
  static constexpr const char* kCeilingArm = "gongmingjuexing";
  static constexpr const char* kUpSound = "res/common/sounds/effect/button/skill_up.mp3";
  static constexpr double kShowTime = 0.15, kToastDelay = 0.5;
  static constexpr int kRulesType = 16, kDialogZ = 999;

  static std::shared_ptr<resonatePanel> create(artifactPanel& tab);
  ~resonatePanel() override;
  const char* typeName() const override { return "resonatePanel"; }

  void setData(Artifact& artifact);
  // Grows the horizontal scale from where it stands to 1.
  void show();
  // Stops the listeners and the deferred work (the tab removes the panel).
  void close();

  // ---- what the grids and the ceiling box use ----
  artifactPanel* fromClass() const;
  Hero* heroObj() const;
  Artifact* artifactObj() const;
  UIControl* uiC() const;
  std::weak_ptr<UIControl> uiCPtr() const;
  bool readOnly() const { return readOnly_; }
  void toast(const std::string& text) const;
  // Adds a dialog to the screen's layer at the dialogs' depth.
  void addDialog(const std::shared_ptr<engine::Node>& dialog) const;
  ArtifactUpgradeQueue* upgradeQueue() const;
  ResonateRequests* requests() const;
  void requestUnlock(int grid);
  void requestCeiling();
  // After a partner of grid `grid` was refined: the tab and the panel redraw.
  void onPartnerRefined(int grid);

  resonateItem& item(int grid) const;
  resonateUpPanel& upPanel() const { return *upPanel_; }
  engine::ui::Widget* rulesButton() const { return rules_; }
  const engine::ui::Text& titleLabel() const { return *title_; }
  const engine::ui::Text& conditionLabel() const { return *condition_; }
  const engine::ui::Text& traitLabel() const { return *trait_; }

 private:
  bool build(artifactPanel& tab);
  void listen();
  void colourTrait();
  void onUnlocked(const ResonateApplied& applied);
  void onCeilingRaised(const ResonateApplied& applied);
  bool shows(int heroId) const;

  std::weak_ptr<artifactPanel> tab_;
  bool readOnly_ = false;
  bool listening_ = false;
  engine::ui::WidgetPtr root_;
  engine::ui::Widget* rules_ = nullptr;
  std::array<std::shared_ptr<resonateItem>, 4> resItem_;
  std::shared_ptr<resonateUpPanel> upPanel_;
  std::shared_ptr<engine::ui::Text> title_, condition_, traitCaption_, trait_;
};

}  // namespace orv::app
