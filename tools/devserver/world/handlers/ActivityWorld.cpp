/*
 * Keeps one running count of the level fund's buyers and spreads it through player records. A
 * record can raise the count and the count can raise a record, but neither ever lowers the other.
 * A player who enters with a lagging record gets the current number as a notice.
 */
#include "world/handlers/ActivityWorld.h"

#include <algorithm>
#include <string>

#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;

// With 5 in memory, a record holding 8 lifts memory to 8, and one holding 3 is rewritten to 5. A
// record without ActIf stays without it.
int64_t ActivityWorld::fundBuyersFor(PlayerRecord& p) {
  const json* act = p.section("ActIf");
  const int64_t seen = act ? std::max<int64_t>(wholeAt(*act, "CBuyLFPNum"), 0) : 0;
  fundBuyers = std::max(fundBuyers, seen);
  if (act && seen != fundBuyers) p.edit("ActIf")["CBuyLFPNum"] = fundBuyers;
  return fundBuyers;
}

int64_t ActivityWorld::addFundBuyer(PlayerRecord& p) {
  // Lifting first matters after a restart: memory at 0 and a record at 7 must give 8, not 1.
  fundBuyersFor(p);
  ++fundBuyers;
  p.edit("ActIf")["CBuyLFPNum"] = fundBuyers;
  return fundBuyers;
}

void ActivityWorld::pushToAll(Exchange& ex, std::string_view name, const json& body) const {
  // entered() only adds ids, so inGame drops those who have left; the asking player skips that
  // test.
  for (int64_t id : players)
    if (id == ex.player().id() || world.inGame(id)) ex.pushTo(id, name, body);
}

void ActivityWorld::entered(int64_t playerId) {
  players.insert(playerId);
  int64_t before = 0, after = 0;
  std::string why;
  const bool ok = world.changePlayer(
      playerId,
      [&](PlayerRecord& p) {
        const json* act = p.section("ActIf");
        if (!act) return;
        before = std::max<int64_t>(wholeAt(*act, "CBuyLFPNum"), 0);
        after = fundBuyersFor(p);
      },
      why);
  if (!ok) {
    say("player " + std::to_string(playerId) + ": the fund's buyers not brought up to date: " + why);
    return;
  }
  // Without ActIf both values stay 0, so nothing is sent.
  if (after != before)
    world.sendToPlayer(playerId, world.messages().require("msgid_P_LVL_FUND_NUM_NTF"),
                       json{{"BuyLFPNum", after}}.dump());
}

}  // namespace orv::devserver::world
