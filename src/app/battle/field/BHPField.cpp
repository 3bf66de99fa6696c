/*
 * Builds the battle's barriers from the scene layout and finds them again by slot or by nearness.
 * The unit container owns the barriers; this list keeps handles, and a lookup resolves the handle
 * anew, so one that names no unit reads as no barrier. When a barrier falls, onDead() empties its
 * entry, and later searches and the hash pass it over.
 */
#include "app/battle/field/BHPField.h"

#include <memory>

#include "app/battle/BFunc.h"
#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/field/BHPFieldObj.h"
#include "base/Log.h"

namespace orv::app::battle {

void BHPField::clear() { hpFieldLst_.fill(kNoUnit); }

void BHPField::init(BPlayer* side, BPlayer* enemy) {
  // Cleared before the test, so a call without a side still leaves no barriers from an earlier
  // set-up.
  clear();
  if (!side) return;
  const FieldSceneLayout& layout = battle_.scene.sceneData();
  for (int slot = 1; slot <= 4; ++slot) {
    // Slots count from 1 while the layout array counts from 0. The handle array has five entries
    // so that it can be indexed by slot directly, with entry 0 left out of use.
    const FieldSlot& f = layout.slots[static_cast<std::size_t>(slot - 1)];
    // Whatever its kind: a zone, trap or tower with hit points is a barrier too.
    if (f.FieldID == 0 || f.HP <= 0) continue;
    const GridList cells = battle_.scene.getStartGridRangGrid(f.StartRowID, f.StartColumnID, f.HeightRowNum,
                                                              f.WidthColNum);
    auto made = std::make_unique<BHPFieldObj>(battle_, *side, enemy, slot, static_cast<double>(f.HP));
    // Taken before the move, which empties `made`; the object itself stays where it is, so the
    // reference remains good for init2().
    BHPFieldObj& barrier = *made;
    const UnitHandle h = battle_.units.add(std::move(made));
    barrier.init2(cells, f.StartRowID, f.StartColumnID, f.HeightRowNum, f.WidthColNum);
    hpFieldLst_[static_cast<std::size_t>(slot)] = h;
  }
}

BHPFieldObj* BHPField::getHPField(int slot) const {
  const UnitHandle h = getHPFieldHandle(slot);
  BSceneUnit* u = battle_.units.get(h);
  // Only barriers are kept here; a handle from before a reset names nothing.
  BHero* hero = u ? u->asHero() : nullptr;
  // The isHPBar() test is what makes the downcast valid.
  return hero && hero->isHPBar() ? static_cast<BHPFieldObj*>(hero) : nullptr;
}

UnitHandle BHPField::getHPFieldHandle(int slot) const {
  return slot >= 1 && slot <= 4 ? hpFieldLst_[static_cast<std::size_t>(slot)] : kNoUnit;
}

BHPFieldObj* BHPField::getCloseHPField(const BPos& pos) const {
  BHPFieldObj* best = nullptr;
  double bestDis = 0;
  for (int slot = 1; slot <= 4; ++slot) {
    BHPFieldObj* b = getHPField(slot);
    // A barrier at 0 hit points is still listed until its onDead() has run.
    if (!b || b->isDead()) continue;
    const double d = getPointDis(pos, b->getPos(pos));
    // The strict comparison keeps the lower slot on a tie: distances 5, 3, 3 for slots 1, 2, 3
    // choose slot 2.
    if (!best || d < bestDis) {
      best = b;
      bestDis = d;
    }
  }
  return best;
}

UnitHandle BHPField::getCloseHPFieldHandle(const BPos& pos) const {
  const BHPFieldObj* b = getCloseHPField(pos);
  return b ? b->handle() : kNoUnit;
}

void BHPField::onDead(BHPFieldObj& barrier) {
  const int slot = barrier.idx();
  // Empties the entry only while it still names this barrier, so a newer one in the same slot is
  // kept. The screen is told either way.
  if (getHPFieldHandle(slot) == barrier.handle()) hpFieldLst_[static_cast<std::size_t>(slot)] = kNoUnit;
  battle_.notifier.fieldRemove(slot);
}

void BHPField::hashInto(BattleHash& h) const {
  for (int slot = 1; slot <= 4; ++slot) {
    const BHPFieldObj* b = getHPField(slot);
    if (!b) continue;
    // The slot goes in first, so equal hit points in different slots give different input.
    h.add(slot);
    h.add(b->attr().getCurHP());
    b->buff().forEachId([&h](int id, int count) {
      h.add(id);
      h.add(count);
    });
  }
}

}  // namespace orv::app::battle
