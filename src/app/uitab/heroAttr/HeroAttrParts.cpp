#include "app/uitab/heroAttr/HeroAttrParts.h"

#include "app/uitab/heroAttr/heroSkill/skillPanel.h"

namespace orv::app {

HeroAttrPartMakers defaultHeroAttrPartMakers() {
  HeroAttrPartMakers m;
  m.skillTab = [](UIHeroAttrController& c) -> std::shared_ptr<HeroSkillTabPart> { return skillPanel::create(c); };
  return m;
}

}  // namespace orv::app
