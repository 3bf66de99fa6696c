#pragma once
// An item worn by a hero: its equipment id, strengthening level and gems,
// with the attribute maps it offers its wearer (base, gems, strengthening, each
// in ascending attribute id). The maps are read from the rows when the item is
// made and kept, so that taking it off removes exactly what it gave whatever a
// reload of the tables changed since. Putting it on records the hero-item
// relation and one item-gem relation per gem; taking it off removes exactly
// those and, unless the item is being replaced, gives the strengthening stones
// and the gems back to the bag.
#include <array>
#include <memory>
#include <vector>

#include "app/models/RelaM.h"
#include "app/models/goods/Equip.h"
#include "app/props/AttrAmounts.h"
#include "app/props/equipprop.h"

namespace orv::app {

// One worn item as the server lists it.
struct EquipEntry {
  int ID = 0;
  int Pos = 0;  // dress position 1 to 6
  int Lvl = 0;  // strengthening level
  std::array<int, 4> InlayGem{};  // gem ids, 0 = empty hole
};

// How an item leaves its wearer: normally its stones and gems go back to the
// bag; when it is replaced ("byReplace") they move on to the new item.
enum class UndressMode { ReturnToBag, ByReplace };

// As equipment it has the catalogue's colour, use level, pictures and gem
// holes of its id, and its power sums the base attributes, the gems and the
// strengthening.
class HeroEquip : public Equip {
 public:
  // Null, with a log line, for an item without an equipment row.
  static std::unique_ptr<HeroEquip> create(const EquipEntry& entry);
  ~HeroEquip() override;
  HeroEquip(const HeroEquip&) = delete;
  HeroEquip& operator=(const HeroEquip&) = delete;

  // The item's row in the tables in force (valid until the next frame);
  // null when a reload dropped it.
  const props::EquipRow* getProp() const;
  int getId() const { return static_cast<int>(Goods::getId()); }  // the goods id, in the equipment range
  int getLvl() const { return lvl_; }
  int getDressPos() const { return dressPos_; }
  int getHeroId() const { return heroId_; }
  const std::array<int, 4>& getInlayGemLst() const { return gems_; }
  int getInlayGemNum() const override;

  const props::AttrAmounts& getBaseAttr() const { return base_; }
  const props::AttrAmounts& getGemAttrVal() const { return gemAttr_; }
  const props::AttrAmounts& getStrenAttrVal() const { return stren_; }

  // Records the wearer and position; with `recordRelations` also the
  // hero-item relation and one item-gem relation per gem.
  void setOwnerHero(int heroId, int dressPos, bool recordRelations);
  void resetOwnerHero(UndressMode mode);
  // Removes the relations this item recorded; it stays worn.
  void dropRelations();
  bool recordsRelations() const { return !relations_.empty(); }

 private:
  HeroEquip(const props::EquipRow& prop, const EquipEntry& entry);

  int lvl_ = 0;
  std::array<int, 4> gems_{};
  props::AttrAmounts base_, gemAttr_, stren_;
  int heroId_ = 0;
  int dressPos_ = 0;
  std::vector<RelationId> relations_;
};

}  // namespace orv::app
