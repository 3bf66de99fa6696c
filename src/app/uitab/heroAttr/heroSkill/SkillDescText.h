#pragma once
// The level description of a skill as the tooltip shows it: each segment's
// text cut at its braces, plain pieces in one colour, placeholder results and
// spliced values in another, every piece one run of a word-wrapping label
// 330 wide at size 20. The placeholders are filled from the record the
// tooltip hands in first (setParamValues): the attack A by the hero's damage
// type, and the described skill's V and V2.
//
// A placeholder that cannot be filled shows its text without braces in the
// plain colour, and is logged once per described row; nothing is ever run.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/Placeholder.h"
#include "app/props/core/TextTemplate.h"
#include "engine/core/Geometry.h"

namespace orv::app {

class CustomListLabel;

// What the placeholders are filled from.
struct SkillParamValues {
  std::array<double, 5> valueName{};  // the described skill's V, V2, R, L, S at the shown level
  int tmp_Attr_PAttack = 0;           // whole numbers, already rounded up
  int tmp_Attr_MAttack = 0;
  int tmpPMType = 0;                  // 1 physical, 2 magic, 3 holy; anything else gives A = 0
  std::string row;                    // the described row ("2.1"), for the log line of a broken placeholder
};

// The attack A of a damage type: 1 physical, 2 magic, 3 the ceiling of their
// mean, any other code 0.
double attackForDamageType(int type, double physical, double magic);

struct DescriptionRun {
  std::string text;
  engine::Color3B color;
  bool operator==(const DescriptionRun&) const = default;
};

struct DescriptionColours {
  engine::Color3B plain;
  engine::Color3B number;
};
// The tooltip's orange text with green numbers, and the summon panel's teal.
inline constexpr DescriptionColours kTooltipColours{{255, 184, 80}, {0, 255, 0}};
inline constexpr DescriptionColours kSummonPanelColours{{24, 150, 170}, {0, 255, 0}};

// The runs of a description in order; nothing (a locked skill) gives one
// run holding a single blank, the empty form one empty run.
std::vector<DescriptionRun> composeDescription(const std::vector<props::Segment>* list,
                                               const props::PlaceholderNames& names, const DescriptionColours& colours,
                                               const std::string& row);

// Forgets which rows have logged a broken placeholder (tests).
void forgetPlaceholderFaultLog();

// The description part of the skill tooltip.
class SkillDescText {
 public:
  static constexpr float kWidth = 330;
  static constexpr float kFontSize = 20;

  explicit SkillDescText(DescriptionColours colours = kTooltipColours);
  ~SkillDescText();
  SkillDescText(const SkillDescText&) = delete;
  SkillDescText& operator=(const SkillDescText&) = delete;

  void setParamValues(const SkillParamValues& values);
  // Composes `list` (nothing for a locked skill) into a fresh label,
  // replacing what was shown.
  void setUsefulText(const std::vector<props::Segment>* list);
  // The whole number a placeholder shows, or nothing when it cannot be filled.
  std::optional<std::string> countFormulaValue(std::string_view placeholder) const;

  const std::shared_ptr<CustomListLabel>& label() const { return label_; }
  const std::vector<DescriptionRun>& runs() const { return runs_; }
  props::PlaceholderNames names() const;

 private:
  DescriptionColours colours_;
  SkillParamValues values_;
  std::vector<DescriptionRun> runs_;
  std::shared_ptr<CustomListLabel> label_;
};

// A fresh label of the description's width and size holding `runs`.
std::shared_ptr<CustomListLabel> descriptionLabel(const std::vector<DescriptionRun>& runs);

}  // namespace orv::app
