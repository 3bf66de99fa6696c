#include "app/uitab/heroAttr/HeroAttrParts.h"

#include "app/uitab/heroAttr/heroAttrTab/attrPanel.h"
#include "app/uitab/heroAttr/heroSkill/skillPanel.h"
#include "app/uitab/heroAttr/UIHeroDetail/UIHeroDesc.h"

namespace orv::app {

HeroAttrPartMakers defaultHeroAttrPartMakers() {
  HeroAttrPartMakers m;
  m.skillTab = [](UIHeroAttrController& c) -> std::shared_ptr<HeroSkillTabPart> { return skillPanel::create(c); };
  m.attrTab = [](UIHeroAttrController& c) -> std::shared_ptr<HeroAttrPart> { return attrPanel::create(c); };
  m.header = [](UIHeroAttrController& c) -> std::shared_ptr<HeroHeaderPart> { return UIHeroDesc::create(c); };
  return m;
}

}  // namespace orv::app
