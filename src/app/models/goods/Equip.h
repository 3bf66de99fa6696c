#pragma once
// An equipment item that is not worn (bag items, compose targets, catalogue
// and plan entries): its equipment row, the battle power of its base
// attributes, its gem holes, the careers that may wear it and its
// strengthening values per level. Worn equipment (HeroEquip) builds on it and
// feeds its gems and strengthening into the same power sum.
#include <optional>
#include <string>

#include "app/models/goods/Goods.h"
#include "app/props/AttrAmounts.h"
#include "app/props/equipprop.h"

namespace orv::app {

struct EquipAttr {
  props::AttrAmounts base;     // the row's slots; a later slot of one id replaces the value
  props::AttrAmounts attr1to2; // what primary attributes converted into
};

struct EquipInlay {
  int hole = 0;  // the goods colour
  int num = 0;   // gems fitted
};

class Equip : public ownChipGoods {
 public:
  explicit Equip(int64_t itemId);

  // The equipment row as it was read (names from the catalogue); null for an
  // id without one.
  const props::EquipRow* getProp() const { return prop_ ? &*prop_ : nullptr; }
  const std::string& getNameCN() const { return nameCN_; }
  const std::string& getNameEN() const { return nameEN_; }
  const EquipAttr& getEquipAttr() const { return attr_; }

  // Adds the power of `value` of an attribute (negative subtracts); primary
  // attributes count through what they convert into.
  void attrIDHandle(int attrId, double value);
  int64_t getBasePower() const;
  int64_t getPower() const;
  double getPowerExact() const { return power_; }
  int getInlayHole() const { return inlay_.hole; }
  virtual int getInlayGemNum() const { return inlay_.num; }
  int getEquipEpCareerID() const { return prop_ ? prop_->EpCareerID : 0; }
  const std::map<int, int>& getConChildLst() const { return getComChildLst(); }
  // Whether a hero of that career kind may wear it ("0" fits every career).
  bool checkFitCareerID(int careerKind) const;
  // The first level without a step above it: 0 without strengthening rows.
  int getStrenMaxLvl() const;
  // The strengthening values at level 1.
  props::AttrAmounts getNextStrenAttrVal() const { return _getStrenAttr(1); }
  // Attribute id -> the whole strengthening value at `level`; empty for a
  // level of 0 or less or above the highest.
  props::AttrAmounts _getStrenAttr(int level) const;

 protected:
  EquipInlay inlay_;

 private:
  std::optional<props::EquipRow> prop_;
  std::string nameCN_, nameEN_;
  EquipAttr attr_;
  double power_ = 0;
  double basePower_ = 0;
};

// The career fit of a FitHeroCareerKind text, as the equipment table reads it.
using props::fitsCareerKind;

}  // namespace orv::app
