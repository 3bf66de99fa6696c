#include "app/uitab/heroAttr/heroSkill/skillPanel.h"

#include <string>

#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/Skill.h"
#include "app/props/skillprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr Color3B kSkillListNameColour{255, 223, 77};
constexpr Color4B kSkillListLevelColour{172, 176, 206, 255};
constexpr Color4B kSkillListLockedColour{150, 150, 150, 255};
}  // namespace

std::shared_ptr<skillPanel> skillPanel::create(UIHeroAttrController& controller) {
  auto p = make<skillPanel>();
  const ui::Widget* area = controller.contentPanel();
  p->build(area ? area->getContentSize() : Size{510, 450});
  return p;
}

void skillPanel::build(Size area) {
  setContentSize(area);
  for (size_t i = 0; i < 4; ++i) {
    const float y = area.height - 50 - kRowHeight * static_cast<float>(i);
    LabelParams name;
    name.size = kNameSize;
    name.color = kSkillListNameColour;
    names_[i] = MyLabel::newOutline(name);
    names_[i]->setAnchorPoint({0, 0.5f});
    names_[i]->setPosition(30, y);
    addChild(names_[i], 1);
    LabelParams level;
    level.size = kLevelSize;
    levels_[i] = MyLabel::create(level);
    levels_[i]->setAnchorPoint({1, 0.5f});
    levels_[i]->setPosition(area.width - 30, y);
    addChild(levels_[i], 1);
  }
}

void skillPanel::setHero(Hero& hero) {
  for (int slot = 1; slot <= 4; ++slot) {
    const Skill* sk = hero.getSkillObjByIdx(slot);
    const props::SkillRow* row = sk ? sk->getProp() : nullptr;
    auto& name = *names_[static_cast<size_t>(slot - 1)];
    auto& level = *levels_[static_cast<size_t>(slot - 1)];
    name.setString(row ? row->Name.pick() : std::string());
    if (sk && sk->isOpen() && sk->getData().lvl > 0) {
      level.setString("Lv." + std::to_string(sk->getData().lvl));
      level.setTextColor(kSkillListLevelColour);
    } else {
      level.setString(getLangTxt("未解锁"));
      level.setTextColor(kSkillListLockedColour);
    }
  }
}

}  // namespace orv::app
