#include "app/uitab/heroAttr/HeroAttrParts.h"

#include "app/uitab/heroAttr/heroAttrTab/attrPanel.h"
#include "app/uitab/heroAttr/heroSkill/skillPanel.h"

namespace orv::app {

HeroAttrPartMakers defaultHeroAttrPartMakers() {
  HeroAttrPartMakers m;
  m.skillTab = [](UIHeroAttrController& c) -> std::shared_ptr<HeroSkillTabPart> { return skillPanel::create(c); };
  m.attrTab = [](UIHeroAttrController& c) -> std::shared_ptr<HeroAttrPart> { return attrPanel::create(c); };
  return m;
}

}  // namespace orv::app
