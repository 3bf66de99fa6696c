#pragma once
// The summon's block at the bottom of a summoning skill's tooltip: its name
// and level, its lifetime, its five attributes (from its own rows at the
// skill's level and the owner's star, no colour rate, raised by the
// summoning skill's shares of the owner's shown attributes), and the level
// texts of its own skills. A layout 350 wide anchored at its top centre.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/uitab/heroAttr/heroSkill/SkillDescText.h"
#include "engine/ui/Layout.h"

namespace orv::app {

struct SummonRequest;

struct SummonAttrs {
  double HP = 0, PAttack = 0, MAttack = 0, PArmor = 0, MArmor = 0;
};

// The summon's attributes as the block shows them (before rounding up);
// nothing when the summon table has no row. `ownerShown` is the attribute
// tab's stored rows (Player's current hero rows), whose entries 4 to 8 are
// max HP, physical and spell attack, physical and spell armour; without them
// the owner's shares are left out.
std::optional<SummonAttrs> summonBlockAttrs(const SummonRequest& summon, int slot, const nlohmann::json& ownerShown);

class introduceCall : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 350, kFontSize = 20, kLifetimeX = 190;
  static constexpr engine::Color3B kNameColour{218, 0, 207}, kNumberColour{53, 231, 217};
  static constexpr const char* kDivider = "res/common/texture/division_yellow.png";

  // Nothing (logged) for a summon the table lacks.
  static std::shared_ptr<introduceCall> create(const SummonRequest& summon, const SkillParamValues& inputs, int slot);
  const char* typeName() const override { return "introduceCall"; }
  float getHeight() const { return height_; }
  const SummonAttrs& data() const { return data_; }
  const std::vector<std::shared_ptr<CustomListLabel>>& skillBlocks() const { return skills_; }

 private:
  void build(const SummonRequest& summon, const SkillParamValues& inputs);
  SummonAttrs data_;
  std::vector<std::shared_ptr<CustomListLabel>> skills_;
  float height_ = 0;
};

}  // namespace orv::app
