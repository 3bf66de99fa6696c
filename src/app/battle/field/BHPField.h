#pragma once
// The battle's HP barriers by slot: a slot with a type row and hit points
// above 0 becomes a barrier, whatever its kind. Barriers are units of the
// first side kept outside its unit list (never updated by the frame), named
// by their unit handles.
#include <array>

#include "app/battle/BPos.h"
#include "app/battle/BSceneUnit.h"

namespace orv::app::battle {

struct BattleContext;
class BattleHash;
class BHPFieldObj;
class BPlayer;

class BHPField {
 public:
  explicit BHPField(BattleContext& battle) : battle_(battle) {}
  BHPField(const BHPField&) = delete;
  BHPField& operator=(const BHPField&) = delete;

  // Empties the list; with the scene's layout, sets up slots 1 to 4 in order
  // as units of `side` facing `enemy`.
  void init(BPlayer* side, BPlayer* enemy);
  void clear();
  // The living barrier of a slot, or none (the lookup for barrier orders).
  BHPFieldObj* getHPField(int slot) const;
  UnitHandle getHPFieldHandle(int slot) const;
  // The living barrier whose aiming point seen from `pos` is nearest to it
  // (the first of equally near ones), or none.
  BHPFieldObj* getCloseHPField(const BPos& pos) const;
  UnitHandle getCloseHPFieldHandle(const BPos& pos) const;
  // The barrier fell: it leaves the list and the screen is told.
  void onDead(BHPFieldObj& barrier);
  void hashInto(BattleHash& h) const;

 private:
  BattleContext& battle_;
  std::array<UnitHandle, 5> hpFieldLst_{};  // living barriers by slot
};

}  // namespace orv::app::battle
