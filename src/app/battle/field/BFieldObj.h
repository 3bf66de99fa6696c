#pragma once
// What buff zones, traps and towers share: the slot (1 to 4) that names the
// object, its life on battle time, the slot's parameters and the cells it is
// registered on; and the list a kind manager keeps them in by slot.
//
// An object that leaves its manager is retired, not freed: a phase timer
// already running names it by handle and still finds it, until the next
// battle's set-up empties the list.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/battle/BSceneUnit.h"
#include "app/battle/pos/BSceneGrid.h"
#include "app/props/core/FieldParamRecord.h"

namespace orv::app::battle {

struct BattleContext;
struct FieldSlot;
class BattleHash;
class BHero;
class BFieldObjList;

class BFieldObj {
 public:
  using Family = BSceneGrid::FieldFamily;

  BFieldObj(BattleContext& battle, int kindId, Family family) : battle_(battle), id_(kindId), family_(family) {}
  virtual ~BFieldObj() = default;
  BFieldObj(const BFieldObj&) = delete;
  BFieldObj& operator=(const BFieldObj&) = delete;

  // Stores the slot, the keep time, the period and a copy of the kind's
  // parameters; the start time is now.
  void init(int slot, double keepTime, double cd, const props::FieldKindParams& params);
  // A cell the object is registered on.
  void onAddToGrid(GridRC cell) { gridLst_.push_back(cell); }

  virtual void onUpdate() = 0;
  // The kind's action on one unit: whether it counts.
  virtual bool effect(BHero& unit);
  // Undoes the object's effect on one unit (nothing in most kinds).
  virtual void clrEffect(UnitHandle) {}
  // An end other than the keep time: none of the kinds has one.
  virtual bool endNotTimeCond() const { return false; }
  // A unit entered or left one of its cells (zones and traps).
  virtual void onEnter(UnitHandle) {}
  virtual void onLeave(UnitHandle) {}
  // Undoes its effects, makes its cells forget it and leaves its manager
  // with the field-remove notification. Once; later calls do nothing.
  void removeSelf();
  virtual void hashInto(BattleHash& h) const;

  int id() const { return id_; }
  int idx() const { return idx_; }
  uint32_t handle() const { return handle_; }
  Family family() const { return family_; }
  bool removed() const { return removed_; }
  double startTime() const { return startTime_; }
  double keepTime() const { return keepTime_; }
  double cd() const { return cd_; }
  const props::FieldKindParams& params() const { return params_; }
  const std::vector<GridRC>& gridLst() const { return gridLst_; }

 protected:
  // The kind's undo at removal, before its cells forget it.
  virtual void onRemove() {}
  bool keepTimeOver() const;
  double now() const;
  BHero* unit(UnitHandle h) const;

  BattleContext& battle_;

 private:
  friend class BFieldObjList;

  int id_;
  Family family_;
  uint32_t handle_ = 0;
  int idx_ = 0;
  double startTime_ = 0;
  double keepTime_ = 0;
  double cd_ = 0;
  props::FieldKindParams params_;
  std::vector<GridRC> gridLst_;
  bool removed_ = false;
};

// The objects of one family by slot, with the retired ones kept behind.
class BFieldObjList {
 public:
  BFieldObjList(BattleContext& battle, BFieldObj::Family family, const char* logName, const char* addName) :
      battle_(battle), family_(family), logName_(logName), addName_(addName) {}
  virtual ~BFieldObjList() = default;
  BFieldObjList(const BFieldObjList&) = delete;
  BFieldObjList& operator=(const BFieldObjList&) = delete;

  // Empties the list; then, from the scene's layout, sets up slots 1 to 4 in
  // that order.
  void init();
  // Forgets every object, live or retired (the battle is over).
  void clear();
  // One frame of each live object, by slot.
  void onUpdate();
  // The live object of a slot, or none.
  BFieldObj* get(int slot) const;
  // A live or retired object by handle (for timers), or none.
  BFieldObj* byHandle(uint32_t handle) const;
  // Drops the object (when it is still there) and tells the screen.
  void clr(BFieldObj& obj);
  void onEnter(int slot, UnitHandle unit);
  void onLeave(int slot, UnitHandle unit);
  bool empty() const;
  void hashInto(BattleHash& h) const;

 protected:
  // The object of a kind id for a slot, or none when the family has no such kind.
  virtual std::unique_ptr<BFieldObj> make(int kindId, const FieldSlot& slot) = 0;
  // The field kind whose slots this family takes.
  virtual int fieldKind() const = 0;
  // Creates, sets up and registers the object of a slot; none when the
  // parameters are missing or the kind is unknown.
  BFieldObj* add(int slot, const FieldSlot& f);

  BattleContext& battle_;

 private:
  BFieldObj::Family family_;
  const char* logName_;
  const char* addName_;
  std::vector<std::unique_ptr<BFieldObj>> store_;  // by handle - 1
  std::array<uint32_t, 5> bySlot_{};               // live handles by slot, 0 none
};

}  // namespace orv::app::battle
