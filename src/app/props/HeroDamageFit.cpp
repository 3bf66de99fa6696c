/*
 * Finds heroes who are given or recommended things that do not suit them: emblems and gem
 * attributes for an attack line they do not use, and equipment they cannot wear. Each check walks
 * one table, looks up the hero and the item of each row, and appends faults to a shared list. A
 * reference to a missing hero or item is passed over here, since these checks judge fit and not
 * existence. Emblems and gems go by the damage line of their attributes, equipment by its own
 * career columns.
 */
#include "app/props/HeroDamageFit.h"

#include <string>

#include "app/common/ClientConstants.h"
#include "app/props/core/TableSet.h"
#include "app/props/emblemprop.h"
#include "app/props/equipprop.h"
#include "app/props/herocolorprop.h"
#include "app/props/herogemrecprop.h"
#include "app/props/heroprop.h"
#include "app/props/herorecommdequip.h"

namespace orv::app::props {
namespace {

// Ties an attribute to the one line of attack it helps; name serves the fault texts only.
struct AttackAttr {
  int attr;
  int line;
  const char* name;
};

// The single source for what counts as an attack attribute: the emblem check, the gem check and
// attackLineOfAttr all read it. An attribute not listed here belongs to neither line and causes no
// fault.
constexpr AttackAttr kAttackAttrs[] = {
    {Attr_PAttack, kPhysicalLine, "PAttack"}, {Attr_PCrit, kPhysicalLine, "PCrit"},
    {Attr_PDeArmor, kPhysicalLine, "PDeArmor"}, {Attr_MAttack, kSpellLine, "MAttack"},
    {Attr_MCrit, kSpellLine, "MCrit"},         {Attr_MDeArmor, kSpellLine, "MDeArmor"},
};

const AttackAttr* attackAttr(int attrId) {
  for (const AttackAttr& a : kAttackAttrs)
    if (a.attr == attrId) return &a;
  return nullptr;
}

// Any value but the physical line reads as "spell", so callers must pass one of the two lines.
const char* lineName(int line) { return line == kPhysicalLine ? "physical" : "spell"; }
const char* equipLineName(int line) { return line == 3 ? "holy" : lineName(line); }

// A hero the check can judge: holy, or of attack kind 1 or 2 (any other kind
// is the hero table's fault, not a misfit).
bool judged(const HeroRow& h) {
  return h.CareerKind == kHolyCareerKind || h.MPType == kPhysicalLine || h.MPType == kSpellLine;
}

// Used only after judged() and a failed heroDrawsOnLine(), so the hero is not holy and MPType is
// one of the two lines that lineName can tell apart.
std::string heroDeals(const HeroRow& h) {
  return "hero " + std::to_string(h.ID) + " deals " + lineName(h.MPType) + " damage";
}

// An emblem is a misfit only if it adds to attack and none of that helps the hero. One attribute
// on the hero's line is enough to pass it, whatever the other adds.
void checkColours(const HeroFitTables& t, const std::string& file, std::vector<LoadError>& faults) {
  const auto rows = t.colours.rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const HeroColorRow& row = rows[r];
    const HeroRow* hero = t.heroes.getProp(row.ID);
    if (!hero || !judged(*hero)) continue;
    const std::pair<const char*, int> items[] = {
        {"Item1ID", row.Item1ID}, {"Item2ID", row.Item2ID}, {"Item3ID", row.Item3ID}, {"Item4ID", row.Item4ID}};
    for (const auto& [column, id] : items) {
      const EmblemRow* e = t.emblems.getProp(id);
      if (!e) continue;
      // What the emblem adds to an attack line: an attribute with amount 0 adds nothing.
      bool serves = false;
      int line = 0;
      std::string names;
      // For a spell hero, an emblem with PAttack 10 and MAttack 0 counts PAttack alone, since the
      // 0 is dropped, and is reported; with MAttack 5 it serves and passes.
      for (auto [attr, amount] : {std::pair{e->AddAttrID1, e->AddAttrVal1}, std::pair{e->AddAttrID2, e->AddAttrVal2}}) {
        const AttackAttr* a = amount != 0 ? attackAttr(attr) : nullptr;
        if (!a) continue;
        if (heroDrawsOnLine(*hero, a->line)) serves = true;
        // Overwriting is harmless: if serves is still false after the loop, every counted
        // attribute was on the line the hero does not use, so they share one value.
        line = a->line;
        names += (names.empty() ? "" : ", ") + std::string(a->name);
      }
      if (line == 0 || serves) continue;
      faults.push_back(LoadError{file, static_cast<int>(r + 1),
                                 "ID " + std::to_string(row.ID) + ", Color " + std::to_string(row.Color), column,
                                 "emblem " + std::to_string(id) + " serves " + lineName(line) + " attacks only (" +
                                     names + ") and " + heroDeals(*hero)});
    }
  }
}

// Each recommended attribute is judged by itself, unlike the pair on an emblem, so one good
// attribute does not excuse a bad one beside it.
void checkGemRecs(const HeroFitTables& t, const std::string& file, std::vector<LoadError>& faults) {
  const auto rows = t.gemRecs.rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const HeroGemRecRow& row = rows[r];
    const HeroRow* hero = t.heroes.getProp(row.HeroID);
    if (!hero || !judged(*hero)) continue;
    const auto ids = row.gemAttrIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const AttackAttr* a = attackAttr(ids[i]);
      if (!a || heroDrawsOnLine(*hero, a->line)) continue;
      faults.push_back(LoadError{file, static_cast<int>(r + 1),
                                 "HeroID " + std::to_string(row.HeroID) + ", EKind " + std::to_string(row.EKind),
                                 "GemAttrID" + std::to_string(i + 1),
                                 "gem attribute " + std::to_string(a->attr) + " (" + a->name + ") serves " +
                                     lineName(a->line) + " attacks only and " + heroDeals(*hero)});
    }
  }
}

// Does not ask judged(), because the career test applies whatever the hero's attack kind. One item
// can give two faults, one for its line and one for its career kinds.
void checkEquipRecs(const HeroFitTables& t, const std::string& file, std::vector<LoadError>& faults) {
  const auto rows = t.equipRecs.rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const HeroRecommdEquipRow& row = rows[r];
    const HeroRow* hero = t.heroes.getProp(row.HeroID);
    if (!hero) continue;
    const std::string key = "HeroID " + std::to_string(row.HeroID) + ", BeginLvl " + std::to_string(row.BeginLvl) +
                            ", EndLvl " + std::to_string(row.EndLvl);
    const std::string heroName = "hero " + std::to_string(hero->ID);
    const auto ids = row.itemIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::string column = "ItemID" + std::to_string(i + 1);
      const EquipRow* item = t.equips.getProp(ids[i]);
      // An item without a row is skipped by the pages (and stood in after
      // a reload that dropped it); the shipped table's rules name it.
      if (!item) continue;
      const int line = item->EpCareerID;
      // Compares only when both sides are known values. A hero with MPType 1 fails on EpCareerID 2
      // or 3, while an item with EpCareerID outside 1 to 3 is not limited by this test. A holy
      // career kind gives no exemption here.
      if ((hero->MPType == kPhysicalLine || hero->MPType == kSpellLine) && line >= 1 && line <= 3 &&
          line != hero->MPType)
        faults.push_back(LoadError{file, static_cast<int>(r + 1), key, column,
                                   "item " + std::to_string(item->ID) + " is " + equipLineName(line) +
                                       " equipment (EpCareerID " + std::to_string(line) + "), which " + heroName +
                                       " (MPType " + std::to_string(hero->MPType) + ") cannot wear"});
      // The server dresses a hero only in what its career kind may wear.
      if (!fitsCareerKind(item->FitHeroCareerKind, hero->CareerKind))
        faults.push_back(LoadError{file, static_cast<int>(r + 1), key, column,
                                   "item " + std::to_string(item->ID) + " fits career kinds \"" +
                                       item->FitHeroCareerKind + "\", which " + heroName + " (CareerKind " +
                                       std::to_string(hero->CareerKind) + ") cannot wear"});
    }
  }
}

}  // namespace

// Nothing is returned for an attribute that serves neither line, so callers can tell it from a
// line number.
std::optional<int> attackLineOfAttr(int attrId) {
  if (const AttackAttr* a = attackAttr(attrId)) return a->line;
  return std::nullopt;
}

// A holy hero draws on both lines, so MPType matters only for the other careers.
bool heroDrawsOnLine(const HeroRow& hero, int line) {
  return hero.CareerKind == kHolyCareerKind || hero.MPType == line;
}

// Faults come out grouped by table in this order: colours, gem recommendations, equipment
// recommendations.
std::vector<LoadError> checkHeroDamageFit(const HeroFitTables& tables, const TableSource& source) {
  std::vector<LoadError> faults;
  checkColours(tables, source.fileFor(HeroColorProp::kName), faults);
  checkGemRecs(tables, source.fileFor(HeroGemRecProp::kName), faults);
  checkEquipRecs(tables, source.fileFor(HeroRecommdEquip::kName), faults);
  return faults;
}

// The struct refers to the tables in the set and copies none, so the set must stay alive during
// the check.
std::vector<LoadError> checkHeroDamageFit(TableSet& set) {
  // A table that failed to load is empty, so the check finds nothing in it;
  // its load faults already fail the set.
  const HeroFitTables tables{set.slot<HeroProp>()->table,        set.slot<HeroColorProp>()->table,
                             set.slot<EmblemProp>()->table,      set.slot<HeroGemRecProp>()->table,
                             set.slot<HeroRecommdEquip>()->table, set.slot<EquipProp>()->table};
  return checkHeroDamageFit(tables, set.source());
}

}  // namespace orv::app::props
