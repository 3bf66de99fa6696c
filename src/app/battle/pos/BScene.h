#pragma once
// The battlefield: a grid of 6 rows and 33 columns (-6 to 26; 1 to 20 are
// the visible field, the bands either side are where units enter), the cell
// every unit is recorded in, the field kinds the instance's field objects
// give their cells, the status effects that listen for deaths, the
// projectiles, the ground-effect container, and the field's share of every
// logic frame.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/battle/BPos.h"
#include "app/battle/BSceneUnit.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/pos/BFlyItem.h"
#include "app/battle/pos/BSceneBuff.h"
#include "app/battle/pos/BSceneGrid.h"
#include "app/props/core/FieldParamRecord.h"

namespace orv::app::battle {

struct BattleContext;

// One side as the battlefield drives it.
class BSceneSide {
 public:
  virtual ~BSceneSide() = default;
  // Marked as wiped out (the mark is final).
  virtual bool isDead() const = 0;
  // The end step of a wiped-out side: decides the result.
  virtual void onDead() = 0;
  // One frame of the side: its own wipe-out test, then each unit's frame.
  virtual void onUpdate() = 0;
  // The starting hate lists, once both sides hold their units.
  virtual void initHate() = 0;
};

// A status effect that reacts to every death on the field. It stays owned
// by the battle until the battle ends and unregisters itself when removed.
class BDeadListener {
 public:
  virtual ~BDeadListener() = default;
  virtual void effect(UnitHandle deadUnit) = 0;
};

// One field slot of the instance's field-scene layout: the field object's
// id (0 none), its kind and the rectangle of cells it covers, given by its
// lower-left cell and its size in rows and columns; then its hit points
// (above 0: a barrier), its parameter record (zones, traps and towers), and
// from its type row the body size and the attack phases in animation frames.
struct FieldSlot {
  int FieldID = 0;
  int FieldKind = FK_None;
  int StartRowID = 0;
  int StartColumnID = 0;
  int HeightRowNum = 0;
  int WidthColNum = 0;
  int HP = 0;
  std::optional<props::FieldSlotParams> Params{};
  int Width = 0;
  int Hight = 0;
  int PreTime = 0;
  int MidTime = 0;
  int LastTime = 0;
  // The type's animation on the battle screen (no rule reads it): letters,
  // digits and underscores only, as it names files.
  std::string AniName{};
};
struct FieldSceneLayout {
  std::array<FieldSlot, 4> slots;  // field indexes 1 to 4
};

class BScene {
 public:
  static constexpr int rowIDMin = 1, rowIDMax = 6;
  static constexpr int columnIDMin = -6, columnIDMax = 26;
  static constexpr int columnIDMinInvald = 1, columnIDMaxInvald = 20;
  static constexpr int kColumns = columnIDMax - columnIDMin + 1;
  static constexpr int kCells = (rowIDMax - rowIDMin + 1) * kColumns;

  explicit BScene(BattleContext& battle);
  BScene(const BScene&) = delete;
  BScene& operator=(const BScene&) = delete;

  // A new battle: every cell afresh, the layout's field kinds, a new
  // ground-effect container and a new first-side draw.
  void init(const InsKey& insID, const FieldSceneLayout& layout);
  void clr();

  BSceneGrid* getGrid(int row, int column);
  const BSceneGrid* getGrid(int row, int column) const;
  BSceneGrid* getGridByPos(const BPos& point);
  const BSceneGrid* getGridByPos(const BPos& point) const;
  // The cell of a point as (row, column), or none: the arithmetic alone.
  static std::optional<GridRC> gridRCByPos(const BPos& point);

  // Records a unit in the cell of its position; false (and a log line) when
  // the position has no cell, and then every move of the unit is refused.
  bool addHero(int64_t playerId, UnitHandle unit);
  bool enterScene(BSceneSide* side1, BSceneSide* side2);
  // Moves a unit's record to the cell of the point; false when the unit has
  // no cell or the point none.
  bool move(UnitHandle unit, const BPos& point);
  // The cell a unit is recorded in, or none (the battle hash asks for every
  // unit's every frame).
  const BSceneGrid* gridOf(UnitHandle unit) const {
    if (unit >= unitCell_.size() || unitCell_[unit] < 0) return nullptr;
    return &cells_[static_cast<std::size_t>(unitCell_[unit])];
  }

  void onUpdate();

  // The cells of a 45-degree cone beside a point, minD to maxD away (see the
  // spreader), in walking order.
  GridList get45RangGrid(const BPos& p, double maxD, double minD, bool lowRowsFirst, bool rightward) const;
  // The cone's walk before the distance filter.
  GridList cone45Walk(const BPos& p, double maxD, double minD, bool lowRowsFirst, bool rightward) const;
  // The existing cells of a rectangle (rows and columns from its start).
  GridList getStartGridRangGrid(int startRow, int startColumn, int rowCount, int columnCount) const;

  void addOnDeadBuff(BDeadListener* effect);
  void clrOnDeadBuff(BDeadListener* effect);
  void onDeadBuff(UnitHandle deadUnit);

  // A field object with hit points is destroyed: its cells lose its kind,
  // the slot's zone, trap or tower goes with it and the path finder rebuilds
  // its model of the barriers.
  void onFieldObjectDead(int index);

  bool chalUpFlag() const { return chalUpFlag_; }
  BSceneSide* side1() const { return player1_; }
  BSceneSide* side2() const { return player2_; }
  const InsKey& insID() const { return insID_; }
  const FieldSceneLayout& sceneData() const { return sceneData_; }
  BSceneBuff& buff() { return buff_; }
  BFlyItemSet& flyItems() { return flyItems_; }
  const BFlyItemSet& flyItems() const { return flyItems_; }
  // The id the next projectile will get.
  int flyItemID() const { return flyItems_.nextID(); }
  // Projectiles of one battle are taken from a pool of this many before it grows.
  static constexpr std::size_t kFlyItemRoom = 64;

 private:
  static int cellIndex(int row, int column) { return (row - rowIDMin) * kColumns + (column - columnIDMin); }
  bool hasSideMap(int64_t playerId) const;

  BattleContext& battle_;
  std::array<BSceneGrid, kCells> cells_;
  std::vector<int16_t> unitCell_;  // by unit handle; -1 for none
  std::vector<int64_t> sideMaps_;  // player ids whose units are recorded
  std::vector<BDeadListener*> listenDeadBuff_;
  BSceneSide* player1_ = nullptr;
  BSceneSide* player2_ = nullptr;
  bool chalUpFlag_ = false;
  BFlyItemSet flyItems_;
  InsKey insID_;
  FieldSceneLayout sceneData_;
  BSceneBuff buff_;
};

}  // namespace orv::app::battle
