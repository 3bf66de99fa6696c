/*
 * Carries a field object from set-up to retirement. The list's init reads the scene layout, and
 * add creates each object, gives it a handle, registers it on its cells and lets units already
 * there enter. Frame updates and cell events then reach it through its slot. removeSelf undoes its
 * effects, clears the cells and frees the slot, while store_ keeps owning the object so that its
 * handle still resolves until clear.
 */
#include "app/battle/field/BFieldObj.h"

#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/hero/BHero.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

const char* familyLabel(BFieldObj::Family f) {
  switch (f) {
    case BFieldObj::Family::FieldFamily_Buff: return "BFieldBuffObj buff ";
    case BFieldObj::Family::FieldFamily_Trap: return "BFieldTrapObj trap ";
    case BFieldObj::Family::FieldFamily_Tower: return "BFieldTowerObj tower ";
  }
  return "";
}

BFieldObjList& listOf(BattleContext& b, BFieldObj::Family f) {
  switch (f) {
    case BFieldObj::Family::FieldFamily_Trap: return b.fieldTrap;
    case BFieldObj::Family::FieldFamily_Tower: return b.fieldTower;
    default: return b.fieldBuff;
  }
}

}  // namespace

// ---- One object --------------------------------------------------------------------------------

void BFieldObj::init(int slot, double keepTime, double cd, const props::FieldKindParams& params) {
  idx_ = slot;
  keepTime_ = keepTime;
  cd_ = cd;
  params_ = params;
  startTime_ = now();
}

double BFieldObj::now() const { return battle_.clocks.time; }

BHero* BFieldObj::unit(UnitHandle h) const { return heroOf(battle_, h); }

// An object started at 10 with a keep time of 30 is over from 40 on, the exact moment included.
bool BFieldObj::keepTimeOver() const { return now() - startTime_ >= keepTime_ || endNotTimeCond(); }

// Fallback for a kind without its own action; false tells the caller that nothing took effect.
bool BFieldObj::effect(BHero&) {
  logError("!!! %s%d not rewrite effect !!!", familyLabel(family_), id_);
  return false;
}

void BFieldObj::removeSelf() {
  if (removed_) return;
  // Set before the undo steps, so a call that comes back here during them returns at once.
  removed_ = true;
  onRemove();
  for (const GridRC& rc : gridLst_)
    if (BSceneGrid* cell = battle_.scene.getGrid(rc.row, rc.col)) cell->clrFieldObj(family_, idx_);
  // This only empties the slot entry; the object itself stays in store_, so a caller inside its
  // own update can carry on after removal.
  listOf(battle_, family_).clr(*this);
}

void BFieldObj::hashInto(BattleHash& h) const {
  h.add(id_);
  h.add(idx_);
  h.add(removed_ ? 1 : 0);
}

// ---- The list of a family ------------------------------------------------------------------------

void BFieldObjList::clear() {
  // Destroys the objects, so pointers got from get or byHandle end here, and handles start again
  // from 1.
  store_.clear();
  bySlot_.fill(0);
}

void BFieldObjList::init() {
  clear();
  const FieldSceneLayout& layout = battle_.scene.sceneData();
  for (int slot = 1; slot <= 4; ++slot) {
    const FieldSlot& f = layout.slots[static_cast<std::size_t>(slot - 1)];
    if (f.FieldID == 0 || f.FieldKind != fieldKind()) continue;
    add(slot, f);
  }
}

BFieldObj* BFieldObjList::add(int slot, const FieldSlot& f) {
  // A slot without parameters is passed over silently, while incomplete ones and unknown kinds are
  // logged. All these exits come before store_ and bySlot_ are touched.
  if (!f.Params) return nullptr;
  const props::FieldSlotParams& p = *f.Params;
  if (!p.complete()) {
    if (p.FBID) logError("%s %s[%d] params is nil", logName_, addName_, *p.FBID);
    else logError("%s %s[nil] params is nil", logName_, addName_);
    return nullptr;
  }
  std::unique_ptr<BFieldObj> made = p.FBID ? make(*p.FBID, f) : nullptr;
  if (!made) {
    logError("%s %s: slot %d has no kind %d", logName_, addName_, slot, p.FBID.value_or(0));
    return nullptr;
  }
  store_.push_back(std::move(made));
  BFieldObj& obj = *store_.back();
  // The size after the push is the handle: the first object gets 1 and sits at index 0, which
  // leaves 0 free to mean none. This holds because store_ only grows between clears.
  obj.handle_ = static_cast<uint32_t>(store_.size());
  // Must precede the onEnter calls below, since entering can already use the period and
  // parameters.
  obj.init(slot, *p.KeepTime, *p.CD, *p.Params);
  bySlot_[static_cast<std::size_t>(slot)] = obj.handle_;
  for (const GridRC& rc : battle_.scene.getStartGridRangGrid(f.StartRowID, f.StartColumnID, f.HeightRowNum,
                                                              f.WidthColNum)) {
    battle_.scene.getGrid(rc.row, rc.col)->addFieldObj(family_, slot);
    obj.onAddToGrid(rc);
  }
  // Units placed before the object was put up stand on it from the start.
  for (const GridRC& rc : obj.gridLst()) {
    // A copy, because an effect on entry may kill or move units and so change the cell's own list.
    const std::vector<UnitHandle> standing = battle_.scene.getGrid(rc.row, rc.col)->heroMap();
    for (UnitHandle u : standing) obj.onEnter(u);
  }
  return &obj;
}

void BFieldObjList::onUpdate() {
  // By slot, as the list stood at the start: an object may leave during its own update.
  const std::array<uint32_t, 5> live = bySlot_;
  // The copied handle still finds an object retired earlier in this pass, so removed() has to be
  // checked too.
  for (int slot = 1; slot <= 4; ++slot)
    if (BFieldObj* obj = byHandle(live[static_cast<std::size_t>(slot)]); obj && !obj->removed()) obj->onUpdate();
}

BFieldObj* BFieldObjList::get(int slot) const {
  if (slot < 1 || slot > 4) return nullptr;
  return byHandle(bySlot_[static_cast<std::size_t>(slot)]);
}

BFieldObj* BFieldObjList::byHandle(uint32_t handle) const {
  return handle >= 1 && handle <= store_.size() ? store_[handle - 1].get() : nullptr;
}

void BFieldObjList::clr(BFieldObj& obj) {
  const int slot = obj.idx();
  // The handle is compared so that a slot now naming another object is left alone.
  if (slot >= 1 && slot <= 4 && bySlot_[static_cast<std::size_t>(slot)] == obj.handle())
    bySlot_[static_cast<std::size_t>(slot)] = 0;
  battle_.notifier.fieldRemove(slot);
}

void BFieldObjList::onEnter(int slot, UnitHandle unit) {
  if (BFieldObj* obj = get(slot)) obj->onEnter(unit);
}

void BFieldObjList::onLeave(int slot, UnitHandle unit) {
  if (BFieldObj* obj = get(slot)) obj->onLeave(unit);
}

// Looks at live slots only; store_ may still hold retired objects when this is true.
bool BFieldObjList::empty() const {
  for (uint32_t h : bySlot_)
    if (h != 0) return false;
  return true;
}

void BFieldObjList::hashInto(BattleHash& h) const {
  for (int slot = 1; slot <= 4; ++slot)
    if (const BFieldObj* obj = get(slot)) obj->hashInto(h);
}

}  // namespace orv::app::battle
