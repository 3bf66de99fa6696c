// Watching a battle the server runs: the start of the watch and the entries
// of the battle log in one-second batches of battle time. The battle is the
// fixture's (live.json), fought once on the battle library when it is first
// asked for, and the same for every watcher.
#include <memory>

#include "base/Log.h"
#include "world/BattleStream.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/BattleWatchFixture.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/SeriesBattle.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int kWatchInvalidParam = 53;
// Each answer carries this much battle time.
constexpr double kBatchSeconds = 1.0;
constexpr int64_t kMaxSideId = int64_t{1} << 53;
constexpr int64_t kMaxBTime = int64_t{1} << 40;

struct Watch {
  std::optional<LiveFixture> fixture;
  std::optional<ServerBattle> battle;

  const ServerBattle* fought() {
    if (!fixture) return nullptr;
    if (!battle) {
      battle = runServerBattle(fixture->battle.setup, fixture->battle.limit.seconds.value_or(300));
      say("live battle " + std::to_string(fixture->BSID) + ": fought, " + std::to_string(battle->entries.size()) +
          " entries" + (battle->entered ? "" : " (a record was refused)"));
    }
    return battle->entered ? &*battle : nullptr;
  }
};

}  // namespace

void addBattleWatchHandlers(World& world) {
  auto watch = std::make_shared<Watch>();
  if (const json* f = world.fixture("live")) {
    std::string fault;
    watch->fixture = readLiveFixture(*f, fault);
    if (!watch->fixture) say("live.json: " + fault);  // checked at start; kept for safety
  }
  // {BSID, BattleIdx, PvpType, EnemyID}: the battle to watch, or HavePvp 0.
  // A series of the peerless or sky arena is served by its desk.
  auto series = world.shared<SeriesDesk>(kSeriesDeskName);
  world.on("msgid_P_PVPB_LOG_START_REQ", [watch, series](Exchange& ex) {
    if (series->takesStart(ex)) return;
    auto bsid = ex.whole("BSID", 0, kMaxSideId);
    if (!bsid || !ex.optionalWhole("BattleIdx", 0, 99) || ex.isMalformed()) return;
    const ServerBattle* b = watch->fought();
    if (!b) {
      ex.reply({{"HavePvp", 0}});
      return;
    }
    const LiveFixture& f = *watch->fixture;
    ex.reply(liveStartAnswer(*b, f.BSID, f.BattleIdx, *bsid));
  });
  // {BSID, BattleIdx, PvpType, CurBTime}: the entries of the next second.
  world.on("msgid_P_PVPB_LOG_GET_REQ", [watch, series](Exchange& ex) {
    if (series->takesBatch(ex)) return;
    auto bsid = ex.whole("BSID", 0, kMaxSideId);
    auto cur = ex.whole("CurBTime", 0, kMaxBTime);
    if (!bsid || !cur) return;
    const ServerBattle* b = watch->fought();
    if (!b || *bsid != watch->fixture->BSID) {
      ex.refuse(kWatchInvalidParam);
      return;
    }
    ex.reply(liveBatchAnswer(*b, *cur, kBatchSeconds, watch->fixture->MaxBattleNum));
  });
}

}  // namespace orv::devserver::world
