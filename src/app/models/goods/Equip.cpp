/*
 * Builds an equipment item from its row, sums its battle power and reads its strengthening values.
 * The constructor feeds each filled slot to attrIDHandle() and then stores the sum as basePower_;
 * later calls to attrIDHandle() move power_ and leave the base alone. The strengthening methods
 * work from the tables and the copied row and change nothing in the item.
 */
#include "app/models/goods/Equip.h"

#include <cmath>
#include <string_view>

#include "app/common/IdRanges.h"
#include "app/props/attrOneToAttrTwo.h"
#include "app/props/attrkindprop.h"
#include "app/props/strensubitemprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// floor that does not lose a whole to the binary form of a decimal sum.
int64_t floorPower(double p) { return static_cast<int64_t>(std::floor(p + 1e-9)); }

}  // namespace

Equip::Equip(int64_t itemId) : ownChipGoods(itemId) {
  if (idInRange(itemId, EQUIP_MIN_ID, EQUIP_MAX_ID))
    if (const props::EquipRow* row = props::equipprop().getProp(static_cast<int>(itemId))) prop_ = *row;
  if (const props::GoodsRow* g = getGoodsProp()) {
    nameCN_ = g->Name.cn;
    nameEN_ = g->Name.en;
  } else if (prop_) {
    nameCN_ = prop_->Name_CN;
  }
  if (prop_) {
    const std::pair<int, double> slots[] = {
        {prop_->AttrID1, prop_->AttrVal1}, {prop_->AttrID2, prop_->AttrVal2},
        {prop_->AttrID3, prop_->AttrVal3}, {prop_->AttrID4, prop_->AttrVal4}};
    for (const auto& [id, v] : slots) {
      // Attribute id 0 marks an empty slot.
      if (id == 0) continue;
      attr_.base[id] = v;
      attrIDHandle(id, v);
    }
  } else {
    logInfo("equipment %lld has no equipment row; it has no attributes", static_cast<long long>(itemId));
  }
  // Must follow the slot loop, since it captures the power of the row's attributes alone.
  basePower_ = power_;
  inlay_.hole = getGoodsProp() ? getGoodsProp()->Color : 0;
  inlay_.num = 0;
}

void Equip::attrIDHandle(int attrId, double value) {
  // Ids 1 to 3 are primary attributes: they earn no power directly, only through the secondary
  // amounts they convert into, which are also added up in attr1to2.
  if (attrId >= 1 && attrId <= 3) {
    for (const auto& [second, v] : props::attrOneToAttrTwo::getAttr2ByAttr1(attrId, value)) {
      attr_.attr1to2[second] += v;
      power_ += props::attrOneToAttrTwo::getPowerByAttr2(second, v).value_or(0);
    }
    return;
  }
  power_ += props::attrOneToAttrTwo::getPowerByAttr2(attrId, value).value_or(0);
}

// Rounding happens only on reading, so fractions survive between additions: 7.6 and 7.6 give 15,
// not 14.
int64_t Equip::getBasePower() const { return floorPower(basePower_); }
int64_t Equip::getPower() const { return floorPower(power_); }

bool Equip::checkFitCareerID(int careerKind) const {
  return prop_ && fitsCareerKind(prop_->FitHeroCareerKind, careerKind);
}

// Climbs from 0 until a step is missing: steps from 0, 1 and 2 but none from 3 give 3. A gap in
// the table ends the climb, and kMaxStrenLvl bounds it.
int Equip::getStrenMaxLvl() const {
  const auto& table = props::strensubitemprop();
  int level = 0;
  while (level <= props::kMaxStrenLvl && table.getEquipToNextLvlNeedCoin(getId(), level)) ++level;
  return level;
}

props::AttrAmounts Equip::_getStrenAttr(int level) const {
  props::AttrAmounts out;
  if (!prop_ || level <= 0 || level > props::kMaxStrenLvl) return out;
  const std::pair<int, const props::FormulaText*> slots[] = {{prop_->AttrID1, &prop_->LvlUpAttrVal1},
                                                             {prop_->AttrID2, &prop_->LvlUpAttrVal2},
                                                             {prop_->AttrID3, &prop_->LvlUpAttrVal3},
                                                             {prop_->AttrID4, &prop_->LvlUpAttrVal4}};
  for (const auto& [id, f] : slots) {
    if (id == 0) continue;
    const props::AttrKindRow* kind = props::attrkindprop().getProp(id);
    if (!kind) continue;
    // The key is the kind row's AttrID rather than the slot's id, and a formula that yields no
    // value leaves its attribute out.
    if (auto v = f->evaluate(level)) out[kind->AttrID] = *v;
  }
  return out;
}

}  // namespace orv::app
