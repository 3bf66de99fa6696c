/*
 * Turns the step from a hero's old attributes to its new ones into display text for a star-up or a
 * quality-up. Both builders take the old values as a snapshot and read the new ones from the hero,
 * so the snapshot must be taken before the step is applied and the builder called after it. They
 * share one table of attribute ids and names, whose order they rely on by index.
 */
#include "app/uitab/heroAttr/UIHeroDetail/HeroDescGains.h"

#include <array>
#include <utility>

#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/Skill.h"
#include "app/props/herocolorprop.h"
#include "app/props/skillprop.h"

namespace orv::app {

namespace {

struct HeroDescAttrName {
  int id;
  const char* name;
};

// The order is part of the logic: the first three entries pair by index with kHeroDescGrowth, and
// entries 3 to 7 hold the ids 11 to 15 in sequence, which colorUpGains reaches by arithmetic.
constexpr std::array<HeroDescAttrName, 8> kHeroDescStarAttrs{{{1, "力量"},
                                                              {2, "智力"},
                                                              {3, "敏捷"},
                                                              {11, "最大生命值"},
                                                              {12, "物理攻击力"},
                                                              {13, "法术强度"},
                                                              {14, "物理护甲"},
                                                              {15, "法术抗性"}}};
constexpr std::array<const char*, 3> kHeroDescGrowth{"力量成长", "智力成长", "敏捷成长"};

std::string heroDescCeil(Decimal d) { return d.ceil().toString(); }

// The row keeps the hero's address, so the hero must outlive the rows.
UpgradeRow heroDescHeroRow(const Hero& hero, const char* kind) {
  UpgradeRow r;
  r.custom = kind;
  r.currHero = &hero;
  return r;
}

}  // namespace

std::optional<int> skillSlotOpenedBy(int colourCode) {
  switch (colourCode) {
    case 20:
      return 2;
    case 30:
      return 3;
    case 40:
      return 4;
    case 100:
      return 5;
    default:
      return std::nullopt;
  }
}

HeroDescGains starUpGains(const Hero& hero, const HeroAttr& before) {
  HeroDescGains g;
  const HeroAttr& now = hero.getAttr();
  std::array<std::string, 3> primaryGain;
  for (size_t i = 0; i < kHeroDescStarAttrs.size(); ++i) {
    const auto [id, name] = kHeroDescStarAttrs[i];
    // Rounded up after subtracting: 10.2 to 12.5 shows +3 (2.3 rounded up), where rounding each
    // side first would give 13 - 11 = 2.
    const std::string gain = heroDescCeil(now.base.get(id) - before.base.get(id));
    if (i < primaryGain.size()) primaryGain[i] = gain;
    g.lines.push_back(getLangTxt(name) + "+" + gain);
  }
  g.rows.push_back(heroDescHeroRow(hero, UpgradeRow::HERO_STAR));
  for (size_t i = 0; i < kHeroDescGrowth.size(); ++i) {
    const int id = kHeroDescStarAttrs[i].id;
    g.rows.push_back(UpgradeRow::value(getLangTxt(kHeroDescGrowth[i]), before.up.get(id).toString(),
                                       now.up.get(id).toString(),
                                       "(" + getLangTxt(kHeroDescStarAttrs[i].name) + "+" + primaryGain[i] + ")"));
  }
  return g;
}

HeroDescGains colorUpGains(const Hero& hero, const HeroAttr& before) {
  HeroDescGains g;
  const int id = hero.getData().id;
  const int code = hero.getData().color;
  const props::AttrAmounts gains = props::herocolorprop().getToCurColorRefAddAttrLst(id, code);
  for (const auto& [attr, amount] : gains) {
    if (attr < 11 || attr > 15) continue;
    // Attribute 11 lands on index 3 and 15 on index 7, past the three primary attributes.
    const char* name = kHeroDescStarAttrs[static_cast<size_t>(attr - 11 + 3)].name;
    g.lines.push_back(getLangTxt(name) + "+" + heroDescCeil(Decimal::fromDouble(amount)));
  }
  g.rows.push_back(heroDescHeroRow(hero, UpgradeRow::HERO_EVOLVE));
  const HeroAttr& now = hero.getAttr();
  for (size_t i = 3; i < kHeroDescStarAttrs.size(); ++i) {
    const auto [attr, name] = kHeroDescStarAttrs[i];
    // An attribute missing from the step's gains shows its old value on both sides, whatever the
    // hero's table holds now.
    const bool raised = gains.count(attr) > 0;
    const std::string old = heroDescCeil(before.base.get(attr));
    g.rows.push_back(UpgradeRow::value(getLangTxt(name), old, raised ? heroDescCeil(now.base.get(attr)) : old));
  }
  if (const std::optional<int> slot = skillSlotOpenedBy(code)) {
    const Skill* sk = hero.getSkillObjByIdx(*slot);
    const props::SkillRow* row = sk ? sk->getProp() : nullptr;
    if (row) {
      UpgradeRow r;
      r.custom = UpgradeRow::SKILL_INFO;
      r.skill = std::to_string(id) + "_" + std::to_string(sk->getData().id);
      r.title = row->Name.pick();
      r.info = row->Dsc.pick();
      g.rows.push_back(std::move(r));
    }
  }
  return g;
}

}  // namespace orv::app
