// The peerless and sky arenas with their series: the requests of both
// families, the series' results, the new player's sections, the day's
// challenges, the fixture peer's series after an entry and the control
// command "series-peer".
#include "world/handlers/SeriesArenas.h"

#include <chrono>

#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/ArenaPrices.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {

using nlohmann::json;

// Ends a running cool-down for a price in gold. The caller hands in the player's current gold,
// because what is left of that figure is written back as his Gold. With no cool-down running
// nothing is charged or counted, and the reply repeats the standing as it is.
void clearSeriesCoolDown(Exchange& ex, SeriesView& v, int64_t gold) {
  const int64_t now = ex.clock().nowSecs();
  const int64_t done = arenaClearsToday(v.standingNotes(), now, ex.world().config().zoneHours);
  if (v.coolDown(now) > 0) {
    // Refused before the first write, so a player short of gold keeps both his gold and his
    // cool-down.
    if (gold < kSeriesClearPrice) return ex.refuse(kGoldNotEnough);
    gold -= kSeriesClearPrice;
    ex.player().edit("PlayerIf")["Gold"] = gold;
    v.set("FailUntil", 0);
    v.set("ResetCDNum", done + 1);
    v.set("LstResetCDT", now);
    ex.reply({{"FailCD", 0}, {"ResetCDNum", done + 1}, {"LstResetCDT", now}, {"CurGold", gold}});
    return;
  }
  ex.reply({{"FailCD", 0}, {"ResetCDNum", done}, {"LstResetCDT", v.value("LstResetCDT")}, {"CurGold", gold}});
}

void addSeriesArenaHandlers(World& world) {
  auto desk = world.shared<SeriesDesk>(kSeriesDeskName);
  addWushuangRequests(world, desk);
  addSkyRequests(world, desk);
  const SeriesFixture* f = desk->fixture();
  // Without a fixture the requests above are still answered, but no seeding, daily top-up, command
  // or peer is set up. The callbacks below rely on this when they dereference the fixture.
  if (!f) return;
  // A new player's enter-game sections agree with the standing he starts from.
  world.onSeed([desk](PlayerRecord& p) {
    const SeriesFixture& fx = *desk->fixture();
    p.edit("AlArenaIf")["LeftChlgN"] = fx.peerless.start.leftChlgN;
    json& sky = p.edit("SkyArenaIf");
    sky["JoinFlag"] = fx.sky.joined ? 1 : 0;
    // A player who has not joined starts with 0 challenges, whatever the fixture's start says.
    sky["LeftChlgN"] = fx.sky.joined ? fx.sky.start.leftChlgN : 0;
    sky["TotalPNum"] = fx.sky.totalPlayers;
  });
  world.onDayChange([desk](PlayerRecord& p, int64_t) {
    for (SeriesKind k : {SeriesKind::Peerless, SeriesKind::Sky}) {
      // A player without a view of this kind is passed over.
      auto v = desk->view(k, p);
      // Challenges bought and not used are kept.
      if (v && v->value("LeftChlgN") < kSeriesDayChallenges) v->set("LeftChlgN", kSeriesDayChallenges);
    }
  });
  world.onCommand("series-peer", [&world, desk](const std::vector<std::string>& args, std::string& text) {
    const char* usage = "series-peer ACCOUNT peerless|sky [OPPONENT_ID]";
    if (args.size() < 2 || args.size() > 3 || (args[1] != "peerless" && args[1] != "sky")) {
      text = usage;
      return false;
    }
    std::optional<int64_t> peer;
    if (args.size() == 3) {
      try {
        std::size_t used = 0;
        peer = std::stoll(args[2], &used);
        // stoll stops at the first character it can't read, so "12x" gives 12 with 2 of 3
        // characters used and is rejected here. The throw shares the catch with stoll's own errors
        // for text without digits or a number out of range.
        if (used != args[2].size() || *peer <= 0) throw std::invalid_argument("id");
      } catch (const std::exception&) {
        text = "the opponent id is no whole number above 0";
        return false;
      }
    }
    auto player = world.playerInGame(args[0]);
    if (!player) {
      text = "account " + args[0] + " has no session in the game";
      return false;
    }
    std::string why;
    auto bsid = desk->startPeer(*player, args[1] == "sky" ? SeriesKind::Sky : SeriesKind::Peerless, peer, why);
    text = bsid ? "series " + std::to_string(*bsid) + " started" : "no series: " + why;
    return bsid.has_value();
  });
  // Comes after the command is registered, so "series-peer" works even when the fixture names no
  // peer.
  if (!f->peer) return;
  // The fixture peer challenges after each fresh entry.
  world.onEnter([&world, desk](int64_t player, bool continuing) {
    if (continuing) return;
    const SeriesPeer peer = *desk->fixture()->peer;
    // The weak pointer keeps a waiting timer from holding the desk alive. The player may also
    // leave during the wait, so both are checked again when the timer fires; peer is a copy and
    // needs no fixture by then.
    world.after(peer.afterSecs, [w = std::weak_ptr<SeriesDesk>(desk), &world, player, peer] {
      auto d = w.lock();
      if (!d || !world.inGame(player)) return;
      std::string why;
      if (!d->startPeer(player, peer.kind, peer.playerId, why))
        say("player " + std::to_string(player) + ": the fixture peer's series did not start: " + why);
    });
  });
}

}  // namespace orv::devserver::world
