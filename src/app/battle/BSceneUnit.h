#pragma once
// What the battlefield, the path finder and the spreader need of a unit.
// Units are named by handles: a handle stays valid for the whole battle (a
// dead unit is kept, never deleted), so objects that refer to a unit hold
// its handle, never its address.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/battle/BPos.h"

namespace orv::app::battle {

class BHero;

using UnitHandle = uint32_t;  // 0 names no unit
inline constexpr UnitHandle kNoUnit = 0;

// An ordered list of units, held in place: target queries and area rules
// fill one per call without allocating. Past its room further units are
// dropped (two full sides and then some fit). Its room is left unset and a
// copy copies the units held alone: a query makes one on every call.
class UnitList {
 public:
  static constexpr std::size_t kRoom = 256;

  UnitList() = default;
  UnitList(const UnitList& o) : count_(o.count_) { std::copy_n(o.units_.data(), count_, units_.data()); }
  UnitList& operator=(const UnitList& o) {
    count_ = o.count_;
    std::copy_n(o.units_.data(), count_, units_.data());
    return *this;
  }

  void push(UnitHandle h) {
    if (count_ < kRoom) units_[count_++] = h;
  }
  bool contains(UnitHandle h) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (units_[i] == h) return true;
    return false;
  }
  void clear() { count_ = 0; }
  void eraseAt(std::size_t i) {
    for (std::size_t k = i + 1; k < count_; ++k) units_[k - 1] = units_[k];
    --count_;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  UnitHandle operator[](std::size_t i) const { return units_[i]; }
  const UnitHandle* begin() const { return units_.data(); }
  const UnitHandle* end() const { return units_.data() + count_; }
  std::span<const UnitHandle> span() const { return {units_.data(), count_}; }

 private:
  std::array<UnitHandle, kRoom> units_;  // the first count_ are set
  std::size_t count_ = 0;
};

// How a pending skill wants its caster placed against its target: level in
// y with it, on top of it, or (unset) spread around it.
enum class CloseType { Unset, Y, XY };

class BSceneUnit {
 public:
  virtual ~BSceneUnit() = default;

  UnitHandle handle() const { return handle_; }
  // The battle unit behind this scene unit, when it is one.
  virtual BHero* asHero() { return nullptr; }
  virtual const BHero* asHero() const { return nullptr; }

  virtual int getHID() const = 0;       // the record's unit id (log lines)
  virtual int64_t getPID() const = 0;   // its side's PlayerID
  virtual int getFIdx() const = 0;      // formation index within its side
  virtual BPos getPos() const = 0;
  virtual bool isDead() const = 0;

  // Spreading around a target between attacks.
  virtual UnitHandle getTarget() const = 0;
  virtual CloseType closeType() const = 0;
  virtual double getARang() const = 0;  // the normal attack's reach
  virtual int aDisType() const = 0;     // ADisType_Close or ADisType_Far
  virtual double moveSpeed() const = 0;
  // The unit's ordinary step to a point (it asks the battlefield for the cell).
  virtual void move(const BPos& pos) = 0;

 private:
  friend class BUnitTable;
  UnitHandle handle_ = kNoUnit;
};

// Every unit of the battle, by handle, in creation order.
class BUnitTable {
 public:
  UnitHandle add(std::unique_ptr<BSceneUnit> unit) {
    heroes_.push_back(unit->asHero());
    units_.push_back(std::move(unit));
    units_.back()->handle_ = static_cast<UnitHandle>(units_.size());
    return units_.back()->handle_;
  }
  BSceneUnit* get(UnitHandle h) const { return h >= 1 && h <= units_.size() ? units_[h - 1].get() : nullptr; }
  // The battle unit behind a handle, or none: the lookup of almost every
  // rule, so it needs no virtual call.
  BHero* hero(UnitHandle h) const { return h >= 1 && h <= heroes_.size() ? heroes_[h - 1] : nullptr; }
  std::size_t size() const { return units_.size(); }
  void clear() {
    units_.clear();
    heroes_.clear();
  }
  void reserve(std::size_t n) {
    units_.reserve(n);
    heroes_.reserve(n);
  }

 private:
  std::vector<std::unique_ptr<BSceneUnit>> units_;
  std::vector<BHero*> heroes_;  // beside units_: asHero() of each
};

}  // namespace orv::app::battle
