#pragma once
// The panels the hero detail screen hosts: the header, the six-slot
// equipment strip, the attribute, skill and artifact tabs, the equipment tab
// of one slot and the gem overlay. Each is made once, on first use, lives
// until the screen closes and is shown and hidden by enabling and disabling
// it. The screen hands each the shown hero; the calls peculiar to one panel
// are its own virtuals with do-nothing defaults.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace orv::app {

class Hero;
class EquipLinkButton;
class EquipSelectorVO;
class UIHeroAttrController;

class HeroAttrPart : public engine::ui::Layout {
 public:
  const char* typeName() const override { return "HeroAttrPart"; }
  // The screen shows this hero, another one or the same one changed.
  virtual void setHero(Hero& hero) = 0;
  // The screen is closing (the panel lets go of its timers and listeners).
  // Not the node's onExit, which runs whenever the node leaves the scene.
  virtual void onScreenExit() {}
};

// A tap on a slot of the equipment strip: the strip's slot view-model and
// the slot (1 to 6).
struct EquipSlotSelection {
  std::shared_ptr<EquipSelectorVO> vo;
  int slot = 0;
};

class HeroEquipStripPart : public HeroAttrPart {
 public:
  // Flies the attribute gains of a dressed item.
  virtual void changeAttr(int /*itemId*/) {}
  // Clears the highlighted slot.
  virtual void unSelectPrevBtn() {}
  // The slot button (1 to 6); none when the strip has no such slot.
  virtual EquipLinkButton* slotButton(int /*slot*/) const { return nullptr; }
  // The slot view-model the strip shows; none before the first hero.
  virtual std::shared_ptr<EquipSelectorVO> slotVO() const { return nullptr; }
};

class HeroHeaderPart : public HeroAttrPart {
 public:
  // Redraws the hero's data without reloading its figure (setHero reloads it).
  virtual void setHeroData() {}
  // The attribute tab's level-up finished: redraw and play the level-up effect.
  virtual void onLevelUp() {}
};

class HeroSkillTabPart : public HeroAttrPart {
 public:
  // Flies the attribute lines a raised skill changed.
  virtual void skillUpToAttr(const std::vector<std::string>& /*lines*/) {}
};

class HeroArtifactTabPart : public HeroAttrPart {
 public:
  // Removes the open resonance sub-panel, if any.
  virtual void closeResonatePanel() {}
};

class HeroEquipTabPart : public HeroAttrPart {
 public:
  virtual void resetData(const EquipSlotSelection& /*selection*/) {}
};

class HeroInlayPart : public HeroAttrPart {
 public:
  // Opens the given slot, or the first slot with gem holes in the order 3, 4, 5, 6, 1, 2.
  virtual void resetData(std::optional<int> /*slot*/) {}
};

// How the screen makes its panels. A maker that is not set leaves that panel
// out: the screen skips it wherever it would hand it the hero.
struct HeroAttrPartMakers {
  template <class T>
  using Maker = std::function<std::shared_ptr<T>(UIHeroAttrController&)>;
  Maker<HeroEquipStripPart> equipStrip;
  Maker<HeroAttrPart> attrTab;
  Maker<HeroHeaderPart> header;
  Maker<HeroSkillTabPart> skillTab;
  // The artifact tab also gets whether break-down is allowed.
  std::function<std::shared_ptr<HeroArtifactTabPart>(UIHeroAttrController&, bool canUseBreakDown)> artifactTab;
  Maker<HeroEquipTabPart> equipTab;
  Maker<HeroInlayPart> inlay;
};

// The panels the screen makes unless told otherwise.
HeroAttrPartMakers defaultHeroAttrPartMakers();

}  // namespace orv::app
