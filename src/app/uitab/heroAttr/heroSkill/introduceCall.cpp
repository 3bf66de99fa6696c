/*
 * Works out a summon's attributes from its table row and the owner's shown rows, then lays them
 * out as a column of labels. create computes the attributes first and gives up when the table has
 * no row, which is why build can look the same row up again and use it without a check. build
 * reads the stored attributes, sums the label heights into the block's height and places the parts
 * downward from the top edge. The tooltip reads that height afterwards to make room for the block.
 */
#include "app/uitab/heroAttr/heroSkill/introduceCall.h"

#include <cmath>

#include "app/battle/heroext/CallerBattleData.h"
#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/Player.h"
#include "app/props/callerprop.h"
#include "app/props/skilldataprop.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/text/ListLabel.h"
#include "app/uitab/heroAttr/heroSkill/SummonSkillDesc.h"
#include "app/uitab/heroAttr/heroSkill/introduceimg.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

// An entry of the shown attribute rows: its value plus its equipment part;
// nothing when the entry or its value is missing.
std::optional<double> shownRow(const nlohmann::json& rows, size_t index) {
  // An entry {"value": 100, "equip": 20} gives 120 and {"value": 100} gives 100, while an
  // equipment part without a value gives nothing.
  if (!rows.is_array() || index >= rows.size() || !rows[index].is_object()) return std::nullopt;
  const nlohmann::json& r = rows[index];
  auto value = r.find("value");
  if (value == r.end() || !value->is_number()) return std::nullopt;
  double v = value->get<double>();
  if (auto equip = r.find("equip"); equip != r.end() && equip->is_number()) v += equip->get<double>();
  return v;
}

// Rounds up only for display, so 1203.1 is shown as 1204 while the stored attribute keeps its
// fraction.
std::string ceilText(double v) { return numberText(std::ceil(v)); }

}  // namespace

std::optional<SummonAttrs> summonBlockAttrs(const SummonRequest& summon, int slot, const nlohmann::json& ownerShown) {
  const props::CallerRow* row = props::callerprop().getProp(summon.id);
  if (!row) return std::nullopt;
  battle::caller::CallerTables t = battle::caller::CallerTables::shipped();
  t.colours = nullptr;  // the block shows the summon without the colour rate
  // A request without a hero counts as one star and, with no skill row to look up below, gets no
  // owner's shares either.
  const int star = summon.hero ? summon.hero->getData().star : 1;
  const battle::UnitAttr1 attr1 = battle::caller::getAttr1(t, *row, summon.lvl, star);
  std::optional<battle::caller::OwnerShares> owner;
  const props::SkillDataRow* skillRow =
      summon.hero ? props::skilldataprop().getProp(summon.hero->getId(), slot) : nullptr;
  // The loop below reads indices 3 to 7, so eight entries are the least that will do. With fewer,
  // or without a skill row, owner stays empty and the summon's own values are used alone.
  if (skillRow && ownerShown.is_array() && ownerShown.size() >= 8) {
    battle::UnitAttr2 shown;
    // The order of these pointers must match the stored rows: index 3 fills HP, 4 PAttack, 5
    // MAttack, 6 PArmor and 7 MArmor. An unreadable entry counts as 0 and leaves the other four
    // shares in place.
    double* fields[] = {&shown.HP, &shown.PAttack, &shown.MAttack, &shown.PArmor, &shown.MArmor};
    for (size_t i = 0; i < 5; ++i) *fields[i] = shownRow(ownerShown, 3 + i).value_or(0);
    owner = battle::caller::OwnerShares{summon.lvl, skillRow, shown};
  }
  const battle::UnitAttr2 a = battle::caller::getAttr2(t, *row, attr1, summon.lvl, 10, owner).attr;
  return SummonAttrs{a.HP, a.PAttack, a.MAttack, a.PArmor, a.MArmor};
}

std::shared_ptr<introduceCall> introduceCall::create(const SummonRequest& summon, const SkillParamValues& inputs,
                                                     int slot) {
  // Without a player this is a JSON null, which is not an array, so the owner's shares are skipped
  // and the block is still built.
  const nlohmann::json shown = Player ? Player->getCurHeroAttrData() : nlohmann::json();
  auto attrs = summonBlockAttrs(summon, slot, shown);
  if (!attrs) {
    logError("introduceCall: no summon row %d", summon.id);
    return nullptr;
  }
  auto c = engine::make<introduceCall>();
  // Must be set before build runs, because build reads the attribute lines and the attacks for the
  // skill texts from it.
  c->data_ = *attrs;
  c->build(summon, inputs);
  return c;
}

void introduceCall::build(const SummonRequest& summon, const SkillParamValues& inputs) {
  const props::CallerRow* row = props::callerprop().getProp(summon.id);
  setAnchorPoint({0.5f, 1.0f});
  auto divider = engine::ui::ImageView::create(kDivider);
  auto name = ListLabel::create(0);
  RunAttr text, number, white, green;
  text.color = kNameColour;
  text.fontSize = kFontSize;
  number.color = kNumberColour;
  number.fontSize = kFontSize;
  white.color = engine::Color3B{255, 255, 255};
  white.fontSize = kFontSize;
  green.color = engine::Color3B{0, 255, 0};
  green.fontSize = kFontSize;
  name->addHorizontalItem(text, 0, row->Name.pick() + "(");
  name->addHorizontalItem(number, 0, static_cast<double>(summon.lvl));
  name->addHorizontalItem(text, 0, getLangTxt("级") + ")");
  auto life = ListLabel::create(0);
  life->addHorizontalItem(text, 0, getLangTxt("存在时间"));
  life->addHorizontalItem(number, 0, summon.time);
  life->addHorizontalItem(text, 0, getLangTxt("秒"));

  struct AttrLine {
    const char* caption;
    double value;
  };
  // One attribute on the first line and two on each of the others. The height below counts three
  // such lines, so adding one here means changing that factor too.
  const std::vector<std::vector<AttrLine>> rows = {
      {{"最大生命值", data_.HP}},
      {{"物理攻击力", data_.PAttack}, {"法术强度", data_.MAttack}},
      {{"物理护甲", data_.PArmor}, {"法术抗性", data_.MArmor}}};
  std::vector<std::shared_ptr<ListLabel>> attrRows;
  for (const auto& line : rows) {
    auto l = ListLabel::create(0);
    for (size_t i = 0; i < line.size(); ++i) {
      l->addHorizontalItem(white, i == 0 ? 0.0f : 20.0f, getLangTxt(line[i].caption) + ": ");
      l->addHorizontalItem(green, 0, ceilText(line[i].value));
    }
    attrRows.push_back(l);
  }

  // The summon's skills read A by the owner's damage type.
  auto skillParent = engine::ui::Layout::create();
  skills_ = skillDesc(*skillParent, summon.id, summon.lvl, inputs.tmpPMType, SummonAttacks{data_.PAttack, data_.MAttack});
  float skillsH = 0;
  for (const auto& s : skills_) skillsH += s->getHeight();

  // The first attribute line stands for the height of all three, which works because they share
  // one font size.
  const float nameH = name->getHeight(), attrH = attrRows.empty() ? 0 : attrRows[0]->getHeight();
  // The 30 covers the gaps: 10 above the name, 5 below it, 5 above the skill texts and 10 left at
  // the bottom. With a name of 24, lines of 24 and skill texts of 60 the block is 24 + 72 + 60 +
  // 30 = 186 high.
  height_ = nameH + 3 * attrH + skillsH + 30;
  setContentSize({kWidth, height_});
  // Top to bottom from the block's top edge.
  float down = 0;
  divider->setAnchorPoint({0.5f, 1.0f});
  divider->setPosition(kWidth / 2, height_);
  addChild(divider);
  down += 10;
  name->setPosition(12, height_ - down);
  addChild(name);
  life->setPosition(kLifetimeX, height_ - down);
  addChild(life);
  down += nameH + 5;
  for (const auto& l : attrRows) {
    l->setPosition(12, height_ - down);
    addChild(l);
    down += attrH;
  }
  down += 5;
  // The skill labels stack downward from this layout's origin, so the origin goes where their top
  // edge belongs.
  skillParent->setPosition(12, height_ - down);
  addChild(skillParent);
}

}  // namespace orv::app
