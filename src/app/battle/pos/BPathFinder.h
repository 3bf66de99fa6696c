#pragma once
// The next point of a walk around the barriers of the field. Two classes of
// barrier cells are kept: all barriers (low and high barriers and towers),
// which stop walking and a melee reach, and high barriers (high barriers and
// towers), which also stop a ranged reach. Without a barrier in the way a
// step goes straight; with one it heads for the cell in front of a wall that
// cuts the whole field, or for a corner cell beside the barrier. Only the
// valid columns 1 to 20 count.
#include <array>
#include <utility>

#include "app/battle/BPos.h"
#include "app/battle/pos/BSceneGrid.h"

namespace orv::app::battle {

struct BattleContext;

class BPathFinder {
 public:
  explicit BPathFinder(BattleContext& battle) : battle_(battle) {}
  BPathFinder(const BPathFinder&) = delete;
  BPathFinder& operator=(const BPathFinder&) = delete;

  // Rebuilds the model from the cells' field kinds.
  void init();

  // One step from `from` towards `to` at `speed` px per second of battle
  // time, around all barriers; the flag is true when a wall cutting the
  // field is in the way and the step heads for the cell in front of it.
  std::pair<BPos, bool> getNextPosByBar(const BPos& from, const BPos& to, double speed) const;
  // One straight step, ignoring barriers, rounded to three decimals.
  BPos getNextPosNoBar(const BPos& from, const BPos& to, double speed) const;
  // The plain distance, or MaxDis when a barrier of the path kind's class
  // lies between the two points' cells (FPK_NoneBar: never).
  double getPointDis(const BPos& p, const BPos& q, int pathKind = FPK_NoneBar) const;

  bool haveBar() const { return haveBar_; }

  // The model of one class of barrier, for checks of its corners and cuts.
  struct BarClass {
    std::array<std::array<bool, 21>, 7> bar{};     // [row][column], rows 1-6, columns 1-20
    std::array<std::array<bool, 21>, 7> corner{};  // corner cells
    std::array<int, 21> barInColumn{};             // barrier cells per column
    std::array<int, 21> cornersInColumn{};
    int minCol = 100, maxCol = 0;  // 100 and 0 when the class has none
    int cutStart = 0, cutEnd = 0;  // lowest and highest cut column; 0 and 0 when none
    bool isBar(int row, int col) const;
    bool isCorner(int row, int col) const;
    bool any() const { return maxCol != 0; }
  };
  const BarClass& allBarriers() const { return half_; }
  const BarClass& highBarriers() const { return complete_; }

  // The waypoint of a step between two cells, for checks; the flag as above.
  // Nothing when the step goes straight or no waypoint exists.
  struct Waypoint {
    GridRC cell;
    bool cut = false;
  };
  std::optional<Waypoint> waypoint(GridRC from, GridRC to, bool& straight) const;

 private:
  static void addCell(BarClass& c, int row, int col);
  static void finish(BarClass& c);
  static bool between(const BarClass& c, GridRC f, GridRC t);
  static std::optional<GridRC> wallWaypoint(const BarClass& c, GridRC f, GridRC t);
  std::optional<GridRC> cornerWaypoint(const BarClass& c, GridRC f, GridRC t) const;

  BattleContext& battle_;
  BarClass half_;
  BarClass complete_;
  bool haveBar_ = false;
};

}  // namespace orv::app::battle
