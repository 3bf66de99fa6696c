#pragma once
// The hero detail screen: one hero of a list at full size, with the header,
// the equipment strip, four tabs (attributes, gems, skills, artifact), the
// equipment tab of a tapped slot, arrows that step through the list
// (wrapping at both ends) and a back button. The hosted panels come from
// HeroAttrPartMakers; the screen hands them the shown hero and switches
// them by enabling and disabling.
//
// The screen goes on a new layer of its own under "heroAttr", from the
// layout cache's pre-warmed copy. Read-only mode (another player's hero)
// hides the arrows, the gem tab and the resonance marker, and an empty slot
// only toasts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/heroAttr/HeroAttrParts.h"

namespace orv::engine::ui {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class Hero;

// The bus event with which the artifact's resonance items jump to an owned
// hero ({"id": hero id}).
inline constexpr std::string_view QUICK_TO_HERO = "quick_to_hero";

// An entry of the screen's list: an own hero by id (looked up in the roster
// each time it is shown), or a hero built from another player's record,
// which the entry keeps.
struct HeroListEntry {
  int id = 0;
  std::shared_ptr<Hero> detached;

  static HeroListEntry own(int heroId) { return HeroListEntry{heroId, nullptr}; }
  static HeroListEntry of(std::shared_ptr<Hero> hero);
};

class UIHeroAttrController : public UIController {
 public:
  static constexpr const char* kClassName = "UIHeroAttrController";
  static constexpr const char* kLayout = "res/uitab/uiHeroAttr/uiHeroAttr.json";
  static constexpr const char* kScreenName = "heroAttr";
  static constexpr const char* kListenerKey = "UIHeroAttrController";
  static constexpr const char* kCloseSound = "res/common/sounds/effect/button/panel_close.mp3";
  static constexpr const char* kTabSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kEquipUseSound = "res/common/sounds/effect/button/attr_equip_use.mp3";
  static constexpr const char* kEquipOffloadSound = "res/common/sounds/effect/button/attr_equip_offload.mp3";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr const char* kGuideClose = "HeroAttrCloseBtn";
  static constexpr const char* kGuideSkill = "heroPanelSkillUp";
  static constexpr const char* kGuideArtifact = "heroPanelAf";
  // The arrows' blink: fade in, then out, for good.
  static constexpr double kArrowFadeIn = 0.7, kArrowFadeOut = 1.3;
  static constexpr float kTabLabelSize = 24;
  static constexpr int kGetSkillPointsMsg = 1211;

  // Tabs as curSelModel numbers them (0: the equipment tab of a slot).
  enum Tab : int { kEquipSlotTab = 0, kAttrTab = 1, kInlayTab = 2, kSkillTab = 3, kArtifactTab = 4 };

  // `key` counts from 1. Only readOnly == true is read-only; break-down is
  // allowed unless canUseBreakDown is false.
  UIHeroAttrController(std::vector<HeroListEntry> heroList, int key, std::optional<bool> readOnly = std::nullopt,
                       std::optional<bool> canUseBreakDown = std::nullopt,
                       HeroAttrPartMakers makers = defaultHeroAttrPartMakers());

  // Opens the screen on a new layer; none when the list is empty or the
  // layout cannot be loaded.
  static UIControlPtr open(std::vector<HeroListEntry> heroList, int key, std::optional<bool> readOnly = std::nullopt,
                           std::optional<bool> canUseBreakDown = std::nullopt,
                           HeroAttrPartMakers makers = defaultHeroAttrPartMakers());

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // ---- what the hosted panels call ----
  void doHideShowBtnsByCompare(bool visible);
  void onEquipBtnSel(const EquipSlotSelection& selection);
  void onAttrClick();
  void onSkillClick();
  void onAfClick();
  void onInlayClick(std::optional<int> slot = std::nullopt);
  void clearInlayPanel();
  // The goods id worn in a slot (1 to 6), 0 for none.
  int getHeroEquipByIdx(int slot) const;
  bool getHeroEquipCanInlayByIdx(int slot) const;
  bool getHeroHasEquipCanInlay() const;
  void selectModel(int n);
  void changeHeroObj();
  void onAttrUpLvlSus();
  void resetDesc();
  void resetAttr();
  void resetEquip();
  void resetSkill();
  void resetAf();
  void setArrowBtnVis(bool visible);
  // Hides the header, the tab pages and the tab row while the gem overlay is
  // open, and shows them again when it closes.
  void showPagesUnderInlay(bool visible);
  void showMsg(const std::string& text);

  // The arrows, and the jump of "quick_to_hero".
  void nextHero();
  void prevHero();
  void quickToHero(int heroId);

  // ---- state ----
  // The shown hero; null when its entry names a hero the roster no longer holds.
  Hero* heroObj() const;
  int key() const { return key_; }
  const std::vector<HeroListEntry>& heroList() const { return heroList_; }
  bool readOnly() const { return readOnly_; }
  bool canUseBreakDown() const { return canUseBreakDown_; }
  int curSelModel() const { return curSelModel_; }
  int64_t objID() const { return objID_; }
  bool inlayOpen() const { return inlayOpen_; }

  engine::ui::Widget* basePanel() const;
  engine::ui::Widget* allBgPanel() const;
  engine::ui::Widget* Panel_inlay() const;
  engine::ui::Widget* contentPanel() const;
  engine::ui::Button* tabButton(int tab) const;
  engine::ui::Text* tabLabel(int tab) const;
  engine::ui::Widget* tabArrow(int tab) const;
  engine::ui::Button* leftArrow() const;
  engine::ui::Button* rightArrow() const;
  engine::ui::Widget* backButton() const;
  engine::ui::ImageView* resonateMarker() const { return resonateMarker_.get(); }
  void redrawResonateMarker();

  HeroEquipStripPart* equipPanel() const { return equipPanel_.get(); }
  HeroAttrPart* attrPanel() const { return attrPanel_.get(); }
  HeroHeaderPart* heroDesc() const { return heroDesc_.get(); }
  HeroSkillTabPart* skillPanel() const { return skillPanel_.get(); }
  HeroArtifactTabPart* artifactPanel() const { return artifactPanel_.get(); }
  HeroEquipTabPart* equipSelectorPanel() const { return equipSelectorPanel_.get(); }
  HeroInlayPart* inlayPanel() const { return inlayPanel_.get(); }

 private:
  void buildWidgets();
  void wireButtons();
  void listen();
  void labelTabs();
  void blinkArrow(engine::ui::Widget& arrow);
  void registerGuides();
  void activate(HeroAttrPart* part, bool on);
  void handHero(HeroAttrPart* part);
  void playSound(const char* file);

  std::vector<HeroListEntry> heroList_;
  int key_ = 1;
  bool readOnly_ = false;
  bool canUseBreakDown_ = true;
  HeroAttrPartMakers makers_;
  int64_t objID_ = 0;
  int curSelModel_ = kAttrTab;
  bool inlayOpen_ = false;
  bool listening_ = false;

  std::weak_ptr<engine::ui::Widget> root_, base_, allBg_, inlay_, content_, back_;
  std::weak_ptr<engine::ui::Button> left_, right_;
  std::weak_ptr<engine::ui::Button> tabs_[5];
  std::weak_ptr<engine::ui::Text> tabLabels_[5];
  std::weak_ptr<engine::ui::Widget> tabArrows_[5];
  std::shared_ptr<engine::ui::ImageView> resonateMarker_;

  std::shared_ptr<HeroEquipStripPart> equipPanel_;
  std::shared_ptr<HeroAttrPart> attrPanel_;
  std::shared_ptr<HeroHeaderPart> heroDesc_;
  std::shared_ptr<HeroSkillTabPart> skillPanel_;
  std::shared_ptr<HeroArtifactTabPart> artifactPanel_;
  std::shared_ptr<HeroEquipTabPart> equipSelectorPanel_;
  std::shared_ptr<HeroInlayPart> inlayPanel_;
};

}  // namespace orv::app
