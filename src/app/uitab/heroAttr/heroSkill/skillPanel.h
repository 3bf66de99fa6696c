#pragma once
// The skill tab of the hero detail screen in its reading form: the hero's
// four skills, each with its name and level, or marked locked while the
// hero's quality has not opened it. Levelling, points and the tooltips join
// it with the skill screens.
#include <array>
#include <memory>

#include "app/uitab/heroAttr/HeroAttrParts.h"

namespace orv::engine::ui {
class Text;
}

namespace orv::app {

class skillPanel : public HeroSkillTabPart {
 public:
  static constexpr float kRowHeight = 90, kNameSize = 22, kLevelSize = 20;
  static std::shared_ptr<skillPanel> create(UIHeroAttrController& controller);
  const char* typeName() const override { return "skillPanel"; }
  void setHero(Hero& hero) override;

  // What row n (1 to 4) shows.
  const engine::ui::Text& nameText(int slot) const { return *names_[static_cast<size_t>(slot - 1)]; }
  const engine::ui::Text& levelText(int slot) const { return *levels_[static_cast<size_t>(slot - 1)]; }

 private:
  void build(engine::Size area);
  std::array<std::shared_ptr<engine::ui::Text>, 4> names_, levels_;
};

}  // namespace orv::app
