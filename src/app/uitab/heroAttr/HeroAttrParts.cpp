/*
 * Binds each panel slot of the hero detail screen to the create function of its concrete class, so
 * that the screen itself works only with the part interfaces. Nothing is built here: a panel comes
 * into being when the screen calls its maker with itself as the argument.
 */
#include "app/uitab/heroAttr/HeroAttrParts.h"

#include "app/uitab/heroAttr/heroAttrTab/attrPanel.h"
#include "app/uitab/heroAttr/heroSkill/skillPanel.h"
#include "app/uitab/heroAttr/UIHeroDetail/UIHeroDesc.h"
#include "app/uitab/heroAttr/heroArtifact/artifactPanel.h"
#include "app/uitab/heroAttr/heroEquip/equipPanel.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipSelector.h"
#include "app/uitab/heroAttr/heroInlay/HeroInlayPanel.h"

namespace orv::app {

HeroAttrPartMakers defaultHeroAttrPartMakers() {
  HeroAttrPartMakers m;
  m.skillTab = [](UIHeroAttrController& c) -> std::shared_ptr<HeroSkillTabPart> { return skillPanel::create(c); };
  m.attrTab = [](UIHeroAttrController& c) -> std::shared_ptr<HeroAttrPart> { return attrPanel::create(c); };
  m.header = [](UIHeroAttrController& c) -> std::shared_ptr<HeroHeaderPart> { return UIHeroDesc::create(c); };
  m.equipStrip = [](UIHeroAttrController& c) -> std::shared_ptr<HeroEquipStripPart> { return equipPanel::create(c); };
  m.equipTab = [](UIHeroAttrController& c) -> std::shared_ptr<HeroEquipTabPart> { return heroEquipSelector::create(c); };
  m.inlay = [](UIHeroAttrController& c) -> std::shared_ptr<HeroInlayPart> { return HeroInlayPanel::create(c); };
  // The lambdas name their return type to turn the concrete pointer into the part type; this one
  // also forwards the break-down permission.
  m.artifactTab = [](UIHeroAttrController& c, bool canUseBreakDown) -> std::shared_ptr<HeroArtifactTabPart> {
    return artifactPanel::create(c, canUseBreakDown);
  };
  return m;
}

}  // namespace orv::app
