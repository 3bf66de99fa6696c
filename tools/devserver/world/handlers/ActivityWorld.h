#pragma once
// What the activities share across players: the level fund's buyers (one
// count for the world, not per player) and the players who entered, so a
// notice of the world (a new buyer, a lotto win) reaches everyone in game,
// and the activity table, for the families whose prices follow a running
// activity (the altar's ten-summon discount).
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "world/Exchange.h"
#include "world/PlayerRecord.h"
#include "world/handlers/ActivityState.h"

namespace orv::devserver::world {

class World;

struct ActivityWorld {
  explicit ActivityWorld(World& w) : world(w) {}

  // The buyers after lifting the count to what the record last saw (the
  // count survives a restart in the records), written back to the record.
  int64_t fundBuyersFor(PlayerRecord& p);
  // One more buyer: the new count, written to the buyer's record.
  int64_t addFundBuyer(PlayerRecord& p);
  // Sends `name` to every player in game, the asking one included.
  void pushToAll(Exchange& ex, std::string_view name, const nlohmann::json& body) const;
  // A player entered: remembered, and told the count when its record lags.
  void entered(int64_t playerId);

  World& world;
  int64_t fundBuyers = 0;
  std::set<int64_t> players;
  // Null until the activity handlers are added (then empty without the fixture).
  std::shared_ptr<const ActivityTable> table;
};

}  // namespace orv::devserver::world
