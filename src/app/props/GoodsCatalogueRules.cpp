/*
 * Cross-checks the goods tables against one another and returns the disagreements as a list of
 * faults; an empty list means that none was found. Each check walks the rows of one table, looks
 * up the ids it names in the others and appends to the same list, so one bad row neither stops the
 * run nor hides later ones. Faults carry the file of the table being walked, not of the table
 * looked up, and row numbers that count from 1.
 */
#include "app/props/GoodsCatalogueRules.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/common/IdRanges.h"
#include "app/props/chipcompprop.h"
#include "app/props/compsubitemprop.h"
#include "app/props/core/TableSet.h"
#include "app/props/equipprop.h"
#include "app/props/gemprop.h"
#include "app/props/goodskindprop.h"
#include "app/props/goodsprop.h"

namespace orv::app::props {
namespace {

constexpr int kMaxCareerKind = 10;  // the kinds of careerkindprop

std::string idKey(const char* column, int id) { return std::string(column) + " " + std::to_string(id); }

// The kind row must exist before its range can be asked, so a row gets at most one fault here:
// either the kind is unknown or the id lies outside it.
void checkKinds(const GoodsTables& t, const std::string& file, std::vector<LoadError>& faults) {
  const auto rows = t.goods.rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const GoodsRow& g = rows[r];
    const GoodsKindRow* kind = t.kinds.getProp(g.GoodsKind);
    if (!kind) {
      faults.push_back(LoadError{file, int(r + 1), idKey("ID", g.ID), "GoodsKind",
                                 std::to_string(g.GoodsKind) + " is not a goods kind of goodskindprop"});
    } else if (!kind->holds(g.ID)) {
      faults.push_back(LoadError{file, int(r + 1), idKey("ID", g.ID), "GoodsKind",
                                 "the id lies outside kind " + std::to_string(g.GoodsKind) + "'s range " +
                                     std::to_string(kind->MinID) + " to " + std::to_string(kind->MaxID)});
    }
  }
}

// A row of `table` whose id must be a catalogue item of `kind`.
void needGoods(const GoodsProp& goods, int id, int kind, const std::string& file, int row, const std::string& key,
               const char* column, std::vector<LoadError>& faults) {
  // Kind 0 accepts an item of any kind and asks only that it exists. A missing item is reported
  // once, without a second fault about its kind.
  const GoodsRow* g = goods.getProp(id);
  if (!g) {
    faults.push_back(LoadError{file, row, key, column, std::to_string(id) + " has no goodsprop row"});
  } else if (kind != 0 && g->GoodsKind != kind) {
    faults.push_back(LoadError{file, row, key, column,
                               std::to_string(id) + " is of goods kind " + std::to_string(g->GoodsKind) + ", expected " +
                                   std::to_string(kind)});
  }
}

// "0" (every career), or distinct career kinds 1 to 10 joined by commas,
// without blanks: the catalogue matches the text exactly.
bool wellFormedCareerFit(const std::string& fit) {
  if (fit == "0") return true;
  std::set<int> seen;
  std::size_t at = 0;
  // The bound is <= so that a trailing comma is caught: after "1," the position equals the size,
  // the last part is empty and the text fails, as does an empty text. For "1,10" the parts are "1"
  // at 0 and "10" at 2; the position then becomes 5, past the size 4, and the loop ends.
  while (at <= fit.size()) {
    const std::size_t comma = std::min(fit.find(',', at), fit.size());
    const std::string part = fit.substr(at, comma - at);
    // Leaves one or two digits without a leading zero, so std::stoi below cannot throw, and "0" is
    // refused inside a list, where it would mix every career with named ones.
    if (part.empty() || part.size() > 2 || part.find_first_not_of("0123456789") != std::string::npos ||
        part[0] == '0')
      return false;
    const int kind = std::stoi(part);
    // insert reports false for a kind already seen, so "3,3" fails as well as "11".
    if (kind > kMaxCareerKind || !seen.insert(kind).second) return false;
    at = comma + 1;
  }
  return true;
}

void checkEquips(const GoodsTables& t, const std::string& file, std::vector<LoadError>& faults) {
  const auto rows = t.equips.rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const EquipRow& e = rows[r];
    needGoods(t.goods, e.ID, EQUIP_KIND_ID, file, int(r + 1), idKey("ID", e.ID), "ID", faults);
    // A result of 0 means the id is in none of the strengthenable ranges, and the sub-kind is then
    // left unchecked. Item 501 must have sub-kind 3, item 109 may have any.
    if (int want = strengthenableSubKind(e.ID); want != 0 && e.SubKind != want)
      faults.push_back(LoadError{file, int(r + 1), idKey("ID", e.ID), "SubKind",
                                 "a strengthenable item of this id range has sub-kind " + std::to_string(want)});
    if (!wellFormedCareerFit(e.FitHeroCareerKind))
      faults.push_back(LoadError{file, int(r + 1), idKey("ID", e.ID), "FitHeroCareerKind",
                                 "\"" + e.FitHeroCareerKind +
                                     "\" is neither \"0\" nor distinct career kinds 1 to 10 joined by commas"});
  }
}

void checkGems(const GoodsTables& t, const std::string& file, std::vector<LoadError>& faults) {
  const auto rows = t.gems.rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const GemRow& g = rows[r];
    needGoods(t.goods, g.ID, GEMS_KIND_ID, file, int(r + 1), idKey("ID", g.ID), "ID", faults);
    // A line of gems runs on consecutive ids, one attribute a line.
    const GemRow* below = t.gems.getProp(g.ID - 1);
    // A gem with no row at the id just below starts a line and has nothing to match. Comparing
    // neighbours is enough for the whole line, as equality carries from one gem to the next.
    if (below && below->AddAttrID != g.AddAttrID)
      faults.push_back(LoadError{file, int(r + 1), idKey("ID", g.ID), "AddAttrID",
                                 "a gem line adds one attribute; the gem below adds " + std::to_string(below->AddAttrID)});
  }
}

// Both the shard and what it makes may be of any goods kind; only shards in the scroll range must
// also follow the id arithmetic.
void checkChips(const GoodsTables& t, const std::string& file, std::vector<LoadError>& faults) {
  const auto rows = t.chips.rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ChipCompRow& c = rows[r];
    const std::string key = idKey("ChipID", c.ChipID);
    needGoods(t.goods, c.ChipID, 0, file, int(r + 1), key, "ChipID", faults);
    needGoods(t.goods, c.DestID, 0, file, int(r + 1), key, "DestID", faults);
    if (idInRange(c.ChipID, SCROLL_CHIP_MIN_ID, SCROLL_CHIP_MAX_ID) && c.DestID != c.ChipID - 6000)
      faults.push_back(LoadError{file, int(r + 1), key, "DestID", "a scroll shard makes the scroll of its id less 6000"});
  }
}

// Products and ingredients need only be in the catalogue, whatever their kind. The counts are
// checked for gems alone.
void checkRecipes(const GoodsTables& t, const std::string& file, std::vector<LoadError>& faults) {
  const auto rows = t.recipes.rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const CompSubItemRow& p = rows[r];
    const std::string key = idKey("ID", p.ID);
    needGoods(t.goods, p.ID, 0, file, int(r + 1), key, "ID", faults);
    for (const auto& [id, count] : p.subItems) needGoods(t.goods, id, 0, file, int(r + 1), key, "SubItems", faults);
    // A gem is made of three of the gem one level below in its line.
    if (t.gems.getProp(p.ID)) {
      const GemRow* below = t.gems.getProp(p.ID - 1);
      // The size is tested first so that begin() is read only when there is an entry. For a gem
      // with ID 12 the one accepted recipe is three of gem 11; two of gem 11, or three of gem 11
      // plus another item, is a fault.
      const bool three = p.subItems.size() == 1 && p.subItems.begin()->first == p.ID - 1 && p.subItems.begin()->second == 3;
      // A gem recipe whose lower neighbour has no gem row is a fault too, so the lowest gem of a
      // line cannot have a recipe of its own.
      if (!below || !three)
        faults.push_back(LoadError{file, int(r + 1), key, "SubItems", "a gem is made of three gems of the level below"});
    }
  }
}

}  // namespace

// The ranges do not overlap, so the order of the tests does not matter, and ids in the gaps, such
// as 109 to 500, fall through to 0.
int strengthenableSubKind(int equipId) {
  if (idInRange(equipId, 1, 108)) return 2;
  if (idInRange(equipId, 501, 536)) return 3;
  if (idInRange(equipId, 1001, 1038)) return 1;
  return 0;
}

std::vector<LoadError> checkGoodsCatalogue(const GoodsTables& tables, const TableSource& source) {
  std::vector<LoadError> faults;
  checkKinds(tables, source.fileFor(GoodsProp::kName), faults);
  checkEquips(tables, source.fileFor(EquipProp::kName), faults);
  checkGems(tables, source.fileFor(GemProp::kName), faults);
  checkChips(tables, source.fileFor(ChipCompProp::kName), faults);
  checkRecipes(tables, source.fileFor(CompSubItemProp::kName), faults);
  return faults;
}

// The struct holds references into the set's slots, so the tables are checked in place and the set
// must outlive the call.
std::vector<LoadError> checkGoodsCatalogue(TableSet& set) {
  // A table that failed to load is empty; its own faults already fail the set.
  const GoodsTables tables{set.slot<GoodsProp>()->table,    set.slot<GoodsKindProp>()->table,
                           set.slot<ChipCompProp>()->table, set.slot<CompSubItemProp>()->table,
                           set.slot<EquipProp>()->table,    set.slot<GemProp>()->table};
  return checkGoodsCatalogue(tables, set.source());
}

}  // namespace orv::app::props
