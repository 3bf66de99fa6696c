#pragma once
// The skill tooltip of the hero screens: the description, up to four "per
// level" lines, the level text with its current numbers, the skill's area,
// and for a summoning skill the summon's block at the bottom. The attribute
// tab shows an attribute's description in it alone (the closed form); the
// catalogue's hero page fills it with attacks of 0.
//
// The panel is 350 wide, anchored at its top-left corner, and hangs 348 to
// the left of its parent's origin (the skill tab's tooltip pointer); its
// height follows the content.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/uitab/heroAttr/heroSkill/SkillDescText.h"
#include "app/uitab/heroAttr/heroSkill/SkillTooltipValues.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class CustomLabel;
class Hero;
class ListLabel;
class Skill;
class introduceCall;
class specialLabel;

// What a summoning skill calls up: the summon id (0 for none), the skill's
// level (the summon's too), its lifetime in seconds and the owning hero.
struct SummonRequest {
  int id = 0;
  int lvl = 1;
  double time = 0;
  const Hero* hero = nullptr;
};

class introduceimg : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 350, kWrap = 330, kInset = 12, kFontSize = 20;
  static constexpr float kLeftOfParent = 348;
  static constexpr int kUpLines = 4;
  static constexpr const char* kBackground = "res/common/texture/background/bg_29.png";
  static constexpr engine::Color3B kIntroColour{19, 158, 221}, kValueColour{0, 255, 12}, kAreaColour{255, 106, 109};

  introduceimg();
  ~introduceimg() override;
  static std::shared_ptr<introduceimg> create();
  const char* typeName() const override { return "introduceimg"; }

  // The formula inputs of the level text, and one formula's shown value
  // (nothing when it is outside the grammar).
  void setParamValues(const SkillParamValues& values);
  std::optional<std::string> countFormulaValue(std::string_view formula) const;

  void setImgText(const std::string& text);
  // Lines 1 to n (at most four) from `lines`, the others emptied.
  void setUpText(const std::vector<StepLine>& lines = {}, int n = 0);
  // The level text; nothing leaves a single blank.
  void setUsefulText(const std::vector<props::Segment>* segments = nullptr);
  void setRangeText(const std::string& text = "");
  void setUpSize(int n);
  // Sizes and places the panel: the closed form (the description alone)
  // when not open, else every part and, for a summon, its block below.
  void setSizeAndPos(int slot, bool open, const SummonRequest& summon = {});

  float getTextSize() const;
  float getUpSize() const { return upSizeH_; }
  float getUseSize() const { return useSizeH_; }
  float getRangeSize() const;
  float getSelfSize() const;

  specialLabel& introText() { return *introText_; }
  // The description as given (the label holds it wrapped).
  const std::string& imgText() const { return imgText_; }
  ListLabel* upText(int i) const;
  const SkillDescText& useful() const { return useful_; }
  CustomLabel& skillArea() { return *skillArea_; }
  introduceCall* introCall() const { return introCall_.get(); }
  int count() const { return count_; }
  const SkillParamValues& paramsValues() const { return paramsValues_; }

 private:
  void placeParts(float height);
  void resize(float height, float y);

  std::shared_ptr<engine::ui::ImageView> bg_;
  std::shared_ptr<specialLabel> introText_;
  std::vector<std::shared_ptr<ListLabel>> upText_;
  SkillDescText useful_;
  std::shared_ptr<CustomLabel> skillArea_;
  std::shared_ptr<introduceCall> introCall_;
  SkillParamValues paramsValues_;
  std::string imgText_;
  int count_ = 0;
  float upSizeH_ = 0, useSizeH_ = 0;
};

// Fills the tooltip for a hero's skill in a slot and lays it out; returns the
// skill's "per level" lines (what the skill tab's floating texts show after a
// raise).
std::vector<StepLine> setIntroduce(introduceimg& panel, int slot, const Hero& hero, Skill& skill);

// Keeps the panel on the screen: no higher than 50 below the top, no lower
// than 10 above the bottom (the lower bound wins when both apply).
void resetIntroducePosition(introduceimg& panel);

}  // namespace orv::app
