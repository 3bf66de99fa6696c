#pragma once
// The four escort roads in the screen's "Panel_escorts" and the caravans on
// them. Legendary caravans use only the top road (road 1); the others share
// roads 2 to 4, the one with the most free slots first. A caravan takes a
// free slot near the point its journey has reached and glides from there to
// the road's end, arriving at its arrival time. A slot is taken when a
// caravan is placed at it and freed only when that caravan leaves. A slot is
// taken only where the caravan keeps a clear gap from every caravan of its
// road, wagon from wagon and name from name, until one of them leaves
// (roadPaths.h): a caravan that would catch up with another, or reach the
// road's end on its heels, waits off the roads until a later list. The
// player's own caravan does not wait: those in its way leave instead.
//
// A list is shuffled on the roads' own random sequence (escortRoadRandom,
// which tests seed). Another player's caravan leaves on arrival; the
// player's own waits at the road's end until the screen ends the escort.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/escort/playerList/EscortPlayerListItem.h"
#include "app/uitab/escort/playerList/nameTiers.h"
#include "base/LifeToken.h"
#include "base/Random.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace orv::app::escortUi {

class EscortPlayerList {
 public:
  static constexpr int kRoadNum = 4;
  static constexpr int kLegendRoad = 1;
  static constexpr float kTopRoadY = 430, kBottomRoadY = 90;
  static constexpr float kBorder = 40;
  static constexpr float kRoadHeight = 3;
  static constexpr float kSlotSpacing = 50;
  // The least gap between two caravans of a road: their wagons, or their
  // names' rooms where those are wider.
  static constexpr float kCaravanGap = 8;
  static constexpr float kBackScale = 0.85f, kFrontScale = 1.15f;
  // The heights a road's names are stacked at while caravans pass each other.
  static constexpr int kNameTiers = 3;
  static constexpr const char* kStackKey = "escortNameStack";

  // A caravan found on the roads: its road (1 to 4) and place in that road's list.
  struct Found {
    EscortPlayerListItem* item = nullptr;
    int road = 0;
    size_t pos = 0;
  };

  EscortPlayerList(std::weak_ptr<UIControl> uiC, engine::ui::Widget* roadsPanel);
  ~EscortPlayerList();
  EscortPlayerList(const EscortPlayerList&) = delete;
  EscortPlayerList& operator=(const EscortPlayerList&) = delete;
  // Builds the roads in `roadsPanel`, whose width gives the geometry.
  static std::shared_ptr<EscortPlayerList> create(std::weak_ptr<UIControl> uiC, engine::ui::Widget* roadsPanel);

  // Applies a caravan list: type 0 replaces the shown caravans, another type
  // (or none) adds to them. Records that do not read are skipped with a log line.
  void updatePlayer(const nlohmann::json& list, std::optional<int> type);
  // Takes that player's caravan off the roads and frees its slot; nothing
  // when none is shown.
  void removePlayer(int64_t playerId);
  // Every caravan re-computes its motion from the server clock now.
  void reComputeAll();
  // Caravans on all roads; legendary caravans shown (those on road 1).
  int shownCount() const;
  int legendCount() const;
  // Whether the player's own caravan is on the roads.
  bool hasSelf() const;
  // Stops every move and empties the roads (the screen's exit).
  void onExit();

  // ---- geometry and state, read by tests ----
  float panelWidth() const { return width_; }
  float roadWidth() const { return width_ - 2 * kBorder; }
  // Slots per road: floor(W / 50) - 1.
  int slotCount() const { return slots_; }
  static float slotX(int slot) { return (slot - 1) * kSlotSpacing; }
  static float roadY(int road);
  static float roadScale(int road);
  int freeSlots(int road) const;
  bool slotTaken(int road, int slot) const;
  Found getItemByPlayerID(int64_t playerId) const;
  const std::vector<std::shared_ptr<EscortPlayerListItem>>& roadItems(int road) const;
  engine::ui::Layout* roadNode(int road) const;
  // The latest start seen among other players' caravans and its owner.
  int64_t latestStart() const { return latestStart_; }
  int64_t latestOwner() const { return latestOwner_; }
  bool wholeApplied() const { return wholeApplied_; }

  // The road and slot a caravan would take now, without placing it.
  struct Choice {
    int road = 0;
    int slot = 0;
  };
  // `nameHalf` is half its name's room (EscortPlayerListItem::nameRoomHalfWidth);
  // without `clear`, by the slots alone.
  std::optional<Choice> chooseSlot(const RoadCaravan& c, float nameHalf, bool clear = true) const;
  // Whether a caravan starting at `slot` of `road` now keeps clear of every
  // caravan on that road.
  bool keepsClear(const RoadCaravan& c, float nameHalf, int road, int slot) const;
  // The target slot of a caravan now: floor(progress x / 50) + 1, at most N
  // (0 or below before its start).
  int targetSlot(const RoadCaravan& c) const;
  // The roads a caravan may take, in the order they are tried: road 1 alone
  // for a legendary caravan, else roads 2 to 4 by free slots, most first
  // (the front road first among equals).
  std::vector<int> candidateRoads(const RoadCaravan& c) const;

 private:
  struct Road {
    std::shared_ptr<engine::ui::Layout> node;
    std::vector<bool> taken;  // index slot - 1
    std::vector<std::shared_ptr<EscortPlayerListItem>> items;
  };

  void build(engine::ui::Widget* panel);
  void wholeRefresh(std::vector<RoadCaravan>& list);
  void add(std::vector<RoadCaravan> list);
  void place(const RoadCaravan& c, Choice at);
  // Takes off the road of `at` every caravan that would not keep clear of
  // `c` starting there: the player's own caravan is always shown, and the
  // others come back with a later list.
  void clearWayFor(const RoadCaravan& c, float nameHalf, Choice at);
  // The way of `c` placed at `slot` now, and whether it keeps clear of `other` on `road`.
  RoadPath pathAt(const RoadCaravan& c, int slot) const;
  bool clearOf(const RoadCaravan& c, float nameHalf, const RoadPath& way, int road,
               const EscortPlayerListItem& other) const;
  void onArrive(int64_t playerId);
  void openTarget(const nlohmann::json& record);
  // Stacks each road's names for where the caravans are now and waits for
  // the next moment that two of them come near or part.
  void restackNames();
  bool isOwn(int64_t playerId) const;

  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<engine::Node> panel_;
  float width_ = 0;
  int slots_ = 0;
  std::array<Road, kRoadNum> roads_;
  int64_t latestStart_ = 0, latestOwner_ = 0;
  bool wholeApplied_ = false;
  LifeToken life_;
};

// The roads' own random sequence: the shuffle and the staggered animation
// loads (tests seed it).
Random& escortRoadRandom();

}  // namespace orv::app::escortUi
