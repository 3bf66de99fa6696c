/*
 * Builds the skill tooltip out of stacked labels and sizes the panel to fit them. setIntroduce
 * fills the parts from a hero's skill and lays the panel out last, since the heights it adds up
 * come from the texts already set. The heights of the per-level lines and of the level text are
 * cached when those parts are set, while the description and the area are measured on demand.
 * Parts are placed from the top edge, so a summon's block can be added below by growing the panel
 * without changing the spacing above it.
 */
#include "app/uitab/heroAttr/heroSkill/introduceimg.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/Hero.h"
#include "app/models/Skill.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/ListLabel.h"
#include "app/uitab/heroAttr/heroSkill/introduceCall.h"

namespace orv::app {

introduceimg::introduceimg() = default;
introduceimg::~introduceimg() = default;

std::shared_ptr<introduceimg> introduceimg::create() {
  auto v = engine::make<introduceimg>();
  v->setAnchorPoint({0, 1});
  v->bg_ = engine::ui::ImageView::create(kBackground);
  v->bg_->setScale9Enabled(true);
  v->bg_->setAnchorPoint({0, 0});
  v->addChild(v->bg_, 0);
  LabelParams p;
  p.text = " ";
  p.size = kFontSize;
  v->introText_ = specialLabel::create(p);
  v->introText_->setName("introText");
  v->introText_->setMaxLineWidth(kWrap);
  v->introText_->setAnchorPoint({0, 1});
  v->addChild(v->introText_, 1);
  // The four labels must exist before setUpText runs, because it detaches the label at each index
  // before replacing it.
  for (int i = 0; i < kUpLines; ++i) {
    auto line = ListLabel::create(0);
    v->addChild(line, 1);
    v->upText_.push_back(line);
  }
  v->skillArea_ = CustomLabel::create(kFontSize);
  v->skillArea_->setTextColor(kAreaColour);
  v->skillArea_->setFixWidth(kWrap);
  v->skillArea_->setAnchorPoint({0, 1});
  v->addChild(v->skillArea_, 1);
  // Running the setters once with empty content gives useful_ its label, which setSizeAndPos uses
  // without a null check.
  v->setImgText("");
  v->setUpText();
  v->setUsefulText();
  v->setRangeText();
  v->setSizeAndPos(1, false);
  return v;
}

void introduceimg::setParamValues(const SkillParamValues& values) {
  // Kept here as well as in useful_, because the summon's block is later built from the same
  // inputs.
  paramsValues_ = values;
  useful_.setParamValues(values);
}

std::optional<std::string> introduceimg::countFormulaValue(std::string_view formula) const {
  return useful_.countFormulaValue(formula);
}

void introduceimg::setImgText(const std::string& text) {
  imgText_ = text;
  introText_->setString(text.empty() ? " " : text);
}

ListLabel* introduceimg::upText(int i) const {
  // Indices count from 1: upText(1) is the first line and upText(4) the last, while 0 and 5 give
  // null.
  if (i < 1 || i > kUpLines) return nullptr;
  return upText_[static_cast<size_t>(i - 1)].get();
}

void introduceimg::setUpText(const std::vector<StepLine>& lines, int n) {
  // Bounded by the request, the lines supplied and the four labels: six lines with n = 6 give 4,
  // and a negative n gives 0.
  count_ = std::clamp(std::min(n, static_cast<int>(lines.size())), 0, kUpLines);
  for (int i = 0; i < kUpLines; ++i) {
    // Each label is replaced, not appended to, so items of the previous skill never pile up;
    // indices from count_ on get an empty one.
    auto fresh = ListLabel::create(0);
    if (i < count_) {
      RunAttr intro, value;
      intro.id = "intro";
      intro.color = kIntroColour;
      intro.fontSize = kFontSize;
      value.id = "value";
      value.color = kValueColour;
      value.fontSize = kFontSize;
      const StepLine& l = lines[static_cast<size_t>(i)];
      fresh->addHorizontalItem(intro, 0, getLangTxt("每级") + l.label);
      fresh->addHorizontalItem(value, 0, l.step);
    }
    upText_[static_cast<size_t>(i)]->removeFromParent();
    upText_[static_cast<size_t>(i)] = fresh;
    addChild(fresh, 1);
  }
}

void introduceimg::setUsefulText(const std::vector<props::Segment>* segments) {
  // Detached first because the label is added again below, whether or not useful_ made a new one.
  if (useful_.label()) useful_.label()->removeFromParent();
  useful_.setUsefulText(segments);
  addChild(useful_.label(), 1);
  useSizeH_ = useful_.label()->getHeight();
}

void introduceimg::setRangeText(const std::string& text) { skillArea_->setString(text); }

void introduceimg::setUpSize(int n) {
  n = std::clamp(n, 0, kUpLines);
  // Lines are 20 apart and only the last counts with its full height, so three lines with a last
  // one 24 high take 20 * 2 + 24 = 64. It measures the current labels, so it must follow
  // setUpText.
  upSizeH_ = n >= 1 ? 20.0f * static_cast<float>(n - 1) + upText_[static_cast<size_t>(n - 1)]->getHeight() : 0.0f;
}

float introduceimg::getTextSize() const { return introText_->getHeight() + 10; }
float introduceimg::getRangeSize() const { return skillArea_->getHeight() + 20; }
float introduceimg::getSelfSize() const {
  return 20 + getTextSize() + 10 + getUpSize() + 10 + getUseSize() + 10 + getRangeSize();
}

void introduceimg::resize(float height, float y) {
  setContentSize({kWidth, height});
  bg_->setContentSize({kWidth, height});
  // The anchor is the top-left corner, so y is the height of the panel's top edge above the
  // parent's origin.
  setPosition(-kLeftOfParent, y);
}

void introduceimg::placeParts(float height) {
  introText_->setPosition(kInset, height - 10);
  for (int i = 1; i <= kUpLines; ++i)
    upText_[static_cast<size_t>(i - 1)]->setPosition(kInset, height - (getTextSize() + 20.0f * static_cast<float>(i)));
  useful_.label()->setPosition(kInset, height - (getTextSize() + getUpSize() + 45));
  skillArea_->setPosition(kInset, height - (getTextSize() + getUpSize() + getUseSize() + 65));
}

void introduceimg::setSizeAndPos(int slot, bool open, const SummonRequest& summon) {
  for (auto& l : upText_) l->setVisible(open);
  useful_.label()->setVisible(open);
  skillArea_->setVisible(open);
  if (!open) {
    if (introCall_) introCall_->removeFromParent();
    introCall_.reset();
    // A description 40 high gives 50 + 10 = 60, which leaves 10 above and 10 below the text.
    const float height = getTextSize() + 10;
    resize(height, height / 2 + 7);
    introText_->setPosition(kInset, height - 10);
    return;
  }
  float height = getSelfSize();
  // Half the height centres the panel on the pointer; slot 1 then hangs 30 lower and slot 4 sits
  // 30 higher. At a height of 254 the top edge is at 97 for slot 1, 127 for slots 2 and 3, and 157
  // for slot 4.
  float y = height / 2 + (slot == 1 ? -30.0f : slot == 4 ? 30.0f : 0.0f);
  if (introCall_) introCall_->removeFromParent();
  introCall_.reset();
  if (summon.id != 0) introCall_ = introduceCall::create(summon, paramsValues_, slot);
  // A summon without a table row yields no block, and the panel then keeps the plain height and
  // position.
  if (introCall_) {
    height += introCall_->getHeight();
    y = height / 2 + (slot == 1 ? -120.0f : slot == 4 ? 30.0f : 0.0f);
    // The block is anchored at its top centre, so placing it at its own height rests it on the
    // panel's bottom edge, in the room just added.
    introCall_->setPosition(kWidth / 2, introCall_->getHeight());
    addChild(introCall_, 1);
  }
  resize(height, y);
  placeParts(height);
}

std::vector<StepLine> setIntroduce(introduceimg& panel, int slot, const Hero& hero, Skill& skill) {
  const props::SkillRow* row = skill.getProp();
  const SkillInfo& info = skill.getInfo();
  const SkillUpInfo& up = skill.getUpInfo();
  std::vector<StepLine> lines = row ? skillStepLines(*row, info, up) : std::vector<StepLine>{};
  const bool open = skill.isOpen();
  panel.setImgText(row ? row->Dsc.pick() : std::string());
  if (open) {
    panel.setParamValues(paramValuesFor(hero, skill));
    panel.setUpText(lines, static_cast<int>(lines.size()));
    panel.setUsefulText(&info.lvldsc);
    panel.setRangeText(getLangTxt("范围") + langMarks("：") + (row ? row->Rang.pick() : std::string()));
    panel.setUpSize(static_cast<int>(lines.size()));
  } else {
    panel.setUpText();
    panel.setUsefulText();
    panel.setRangeText();
    panel.setUpSize(0);
  }
  SummonRequest summon;
  if (const props::SkillDataRow* data = props::skilldataprop().getProp(hero.getId(), slot)) {
    summon.id = data->CallerID;
    summon.time = data->CallerKeepTime;
  }
  // A skill at level 0 describes its summon at level 1.
  summon.lvl = std::max(skill.getData().lvl, 1);
  summon.hero = &hero;
  panel.setSizeAndPos(slot, open, summon);
  // The lines are returned for a closed skill too, although the panel shows none of them then.
  return lines;
}

void resetIntroducePosition(introduceimg& panel) {
  const float h = panel.getContentSize().height;
  const engine::Vec2 top = panel.convertToWorldSpace({0, h});
  const float screenTop = screenSize().height - 50;
  engine::Vec2 pos = panel.getPosition();
  // With a bottom at -30 the panel rises by 40, which puts its lower edge at 10. Otherwise, on a
  // screen 750 high, a top at 720 exceeds 700 and the panel drops by 20.
  const float bottom = top.y - h;  // measured before any move
  if (bottom < 10) {
    pos.y += 10 - bottom;
  } else if (top.y > screenTop) {
    pos.y -= top.y - screenTop;
  }
  panel.setPosition(pos);
}

}  // namespace orv::app
