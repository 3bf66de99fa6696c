/*
 * Turns table rows and worn items into the text, colours and marks that the card prints, without
 * touching any widget. The four builders in `equipInfoLines` work alike: they gather pairs of
 * attribute id and value, put them in a display order and make one line of each. Numbers go
 * through `equipValueText` and names through the attribute table, so all the views spell a value
 * the same way. Nothing is kept between calls, and the results depend on the arguments and the
 * property tables alone.
 */
#include "app/uitab/heroEquip/EquipInfoLines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "app/models/HeroEquip.h"
#include "app/props/attrkindprop.h"

namespace orv::app {

using namespace equipInfoColours;

std::string equipValueText(double v) {
  // Six fixed decimals put a dot in the text, so the zero trimming stops there and cannot eat into
  // whole numbers: 100 gives "100.000000", then "100.", then "100". A tiny negative such as
  // -0.0000001 ends as "-0" and is returned as "0".
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string equipAttrName(int attrId) {
  const props::AttrKindRow* row = props::attrkindprop().getProp(attrId);
  return row ? row->Desc.pick() : std::string();
}

namespace {

// The row's slots above 0 in slot order.
std::vector<std::pair<int, double>> equipInfoSlots(const props::EquipRow& row) {
  std::vector<std::pair<int, double>> out;
  for (auto [id, val] : {std::pair{row.AttrID1, row.AttrVal1}, std::pair{row.AttrID2, row.AttrVal2},
                         std::pair{row.AttrID3, row.AttrVal3}, std::pair{row.AttrID4, row.AttrVal4}})
    if (id > 0) out.emplace_back(id, val);
  return out;
}

EquipInfoLine equipInfoLine(int attrId, double val, engine::Color3B colour) {
  EquipInfoLine l;
  l.left = equipAttrName(attrId) + "+" + equipValueText(val);
  l.leftColour = l.rightColour = colour;
  return l;
}

EquipInfoLine equipInfoStrenLine(const StrenAttrEntry& e) {
  EquipInfoLine l;
  l.left = e.name + "+" + equipValueText(e.orinValue);
  // Only the bonus is rounded up, the base value keeps its fraction: 14.9 with a bonus of 10.2
  // reads "14.9" and "+11". A bonus of 0 or less leaves the gain empty.
  if (e.val > 0) l.gain = "+" + equipValueText(std::ceil(e.val));
  return l;
}

}  // namespace

namespace equipInfoLines {

std::vector<EquipInfoLine> plain(const props::EquipRow& row) {
  auto slots = equipInfoSlots(row);
  // The sort compares ids only and is stable, so two slots with the same attribute keep their slot
  // order.
  std::stable_sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<EquipInfoLine> out;
  for (const auto& [id, val] : slots) out.push_back(equipInfoLine(id, val, kBlack));
  return out;
}

std::vector<EquipInfoLine> gem(const props::GemRow& row) { return {equipInfoLine(row.AddAttrID, row.AddAttrVal, kBlack)}; }

// Three passes fix the order of the lines. With candidate {1: 10, 2: 5} and current {1: 8, 3: 4},
// attribute 1 shows 10 with 2 up, attribute 2 shows 5 with 5 up, and attribute 3 shows "+0" with 4
// down. Equal values give a black line with no difference and no mark.
std::vector<EquipInfoLine> compare(const props::EquipRow& candidate, const props::EquipRow& current) {
  const auto mine = equipInfoSlots(candidate), theirs = equipInfoSlots(current);
  // The returned pointer points into the slot list itself, which outlives its use here. When an id
  // fills two slots, the first one is found.
  const auto findIn = [](const std::vector<std::pair<int, double>>& slots, int id) -> const double* {
    for (const auto& [k, v] : slots)
      if (k == id) return &v;
    return nullptr;
  };
  std::vector<EquipInfoLine> out;
  for (const auto& [id, val] : mine) {
    const double* cur = findIn(theirs, id);
    if (!cur) continue;
    EquipInfoLine l = equipInfoLine(id, val, val > *cur ? kBetter : kBlack);
    l.rightColour = l.leftColour;
    if (val > *cur) {
      l.right = equipValueText(val - *cur);
      l.mark = EquipInfoMark::Up;
    } else if (val < *cur) {
      l.right = equipValueText(*cur - val);
      l.mark = EquipInfoMark::Down;
    }
    out.push_back(std::move(l));
  }
  for (const auto& [id, val] : mine) {
    if (findIn(theirs, id)) continue;
    EquipInfoLine l = equipInfoLine(id, val, kNew);
    l.right = equipValueText(val);
    l.rightColour = kNew;
    l.mark = EquipInfoMark::Up;
    out.push_back(std::move(l));
  }
  for (const auto& [id, val] : theirs) {
    if (findIn(mine, id)) continue;
    EquipInfoLine l;
    l.left = equipAttrName(id) + "+0";
    l.leftColour = l.rightColour = kLost;
    l.right = equipValueText(val);
    l.mark = EquipInfoMark::Down;
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<EquipInfoLine> worn(const HeroEquip& item) {
  std::vector<EquipInfoLine> out;
  for (const auto& [id, e] : item.getAllStrenAttrVal()) out.push_back(equipInfoStrenLine(e));
  // A gem id of 0 is skipped as an empty hole, and an id without a gem row adds no line.
  for (int g : item.getInlayGemLst())
    if (g != 0)
      if (const props::GemRow* row = props::gemprop().getProp(g)) out.push_back(equipInfoLine(row->AddAttrID, row->AddAttrVal, kOrange));
  return out;
}

std::vector<EquipInfoLine> stren(const HeroEquip& item, bool noGrowth) {
  std::vector<EquipInfoLine> out;
  const auto& growth = item.getNextStrenAttrVal();
  for (const auto& [id, e] : item.getAllStrenAttrVal()) {  // the map runs by attribute id
    EquipInfoLine l = equipInfoStrenLine(e);
    const auto g = growth.find(id);
    if (!noGrowth && g != growth.end() && g->second > 0) {
      l.right = equipValueText(g->second);
      l.rightColour = kCyan;
      l.mark = EquipInfoMark::Up;
    }
    out.push_back(std::move(l));
  }
  // A multimap, because two holes may hold gems for the same attribute: both lines are kept, in
  // hole order among themselves.
  std::multimap<int, double> gems;
  for (int g : item.getInlayGemLst())
    if (g != 0)
      if (const props::GemRow* row = props::gemprop().getProp(g)) gems.emplace(row->AddAttrID, row->AddAttrVal);
  for (const auto& [id, val] : gems) out.push_back(equipInfoLine(id, val, kOrange));
  return out;
}

}  // namespace equipInfoLines

}  // namespace orv::app
