#pragma once
// What the equipment list panel of the stand-alone equipment screen asks of
// the screen that hosts it, and the records it hands over.
#include <cstdint>
#include <optional>
#include <string>

namespace orv::app {

class EquipUI;
class HeroEquip;

// What the owner gives the panel at construction.
struct EquipListData {
  int64_t ID = 0;  // the hero
  int Lvl = 0;     // the hero's level
  int Kind = 0;    // the slot's sub-kind: 1 accessory, 2 weapon, 3 armour
  std::string KindName;
};

// An icon chosen on page 1 or 2 (tapped, or selected by the program).
struct EquipListChoice {
  int64_t ID = 0;
  EquipUI* target = nullptr;
  bool isMarker = false;
  int Lvl = 0;  // use level
  int64_t Power = 0;
  bool canDress = false;  // use level at most the hero's level
};

// A row of the recommended page.
struct EquipRecommendPick {
  int64_t ID = 0;
  bool canDress = false;  // held, and use level at most the hero's level
  int Lvl = 0;            // use level
};

class EquipListOwner {
 public:
  virtual ~EquipListOwner() = default;
  // Shows the recommended item; with `dressNow`, dresses or replaces it at once.
  virtual void recommendControl(const EquipRecommendPick& pick, bool dressNow) = 0;
  // Opens the compose tree for the item.
  virtual void compControl(std::optional<int64_t> itemId) = 0;
  virtual void showGoodSource(int64_t itemId) = 0;
  virtual void showRecommendDetails(int64_t itemId) = 0;
  // The item worn in the slot, or none.
  virtual const HeroEquip* equip() const = 0;
  // The screen state: the panel sets 5 before it opens the compose tree.
  virtual int getState() const = 0;
  virtual void setState(int state) = 0;
};

}  // namespace orv::app
