// The peerless arena (series.json "peerless"): the open answer with the
// player's standing and five opponents, their refresh, a bought challenge,
// the cleared cool-down, the two boards and the series log. The series
// themselves are SeriesBattle's.
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ArenaPrices.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Reward.h"
#include "world/handlers/SeriesArenas.h"
#include "world/handlers/SeriesBattle.h"

namespace orv::devserver::world {
namespace {
namespace wushuang_family {

using nlohmann::json;

// A record without PlayerIf counts as 0 gold and a negative amount is raised to 0, so a purchase
// that passes the price check never leaves less than 0.
int64_t goldOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  return info ? std::max<int64_t>(wholeAt(*info, "Gold"), 0) : 0;
}

}  // namespace wushuang_family
}  // namespace

// Each handler holds its own copy of the shared pointer, so the desk outlives this call for as
// long as a handler is kept.
void addWushuangRequests(World& world, std::shared_ptr<SeriesDesk> desk) {
  using nlohmann::json;
  using wushuang_family::goldOf;
  constexpr SeriesKind k = SeriesKind::Peerless;
  world.on("msgid_P_OPENARENA_AL_REQ", [desk](Exchange& ex) {
    withSeriesView(ex, *desk, k,
                   [&](SeriesView& v) { ex.reply(v.standing(ex.clock().nowSecs(), ex.world().config().zoneHours)); });
  });
  world.on("msgid_P_REFRESHCHLGERS_AL_REQ", [desk](Exchange& ex) {
    withSeriesView(ex, *desk, k, [&](SeriesView& v) {
      // Turn moves on before offeredList is called, so the reply's opponents are read from the
      // view with the new turn already set.
      v.set("Turn", v.value("Turn") + 1);
      ex.reply({{"RefrCD", kSeriesRefreshCD}, {"ChlgerLst", v.offeredList()}});
    });
  });
  world.on("msgid_P_BUY_CHLG_AL_REQ", [desk](Exchange& ex) {
    withSeriesView(ex, *desk, k, [&](SeriesView& v) {
      PlayerRecord& p = ex.player();
      const int64_t now = ex.clock().nowSecs();
      // Both refusals below return before the first write, so a refused purchase changes neither
      // the gold nor the standing.
      const int64_t bought = arenaBoughtToday(v.standingNotes(), now, ex.world().config().zoneHours);
      if (bought >= kSeriesDayPurchases) return ex.refuse(kExceedUseNum);
      // Prices go by the purchase's place in the day: with 2 bought, this charges for the 3rd and
      // the reply's NxBuyGold names the 4th.
      const int64_t price = seriesBuyPrice(k, bought + 1);
      if (price > goldOf(p)) return ex.refuse(kGoldNotEnough);
      const int64_t gold = goldOf(p) - price;
      p.edit("PlayerIf")["Gold"] = gold;
      // Written from today's count rather than added to the kept BuyNum, and LstBuyT goes with it
      // to date the count.
      v.set("BuyNum", bought + 1);
      v.set("LstBuyT", now);
      v.set("LeftChlgN", v.value("LeftChlgN") + 1);
      ex.reply({{"LeftChlgN", v.value("LeftChlgN")},
                {"NxBuyGold", seriesBuyPrice(k, bought + 2)},
                {"CanBuyNum", kSeriesDayPurchases - bought - 1},
                {"CurGold", gold}});
    });
  });
  world.on("msgid_P_RESET_ARENA_CD_AL_REQ", [desk](Exchange& ex) {
    withSeriesView(ex, *desk, k, [&](SeriesView& v) { clearSeriesCoolDown(ex, v, goldOf(ex.player())); });
  });
  world.on("msgid_P_GETRANKLST_AL_REQ", [desk](Exchange& ex) {
    // The two boards differ only in the flag given to boardRows: false here, true for the integral
    // rank.
    withSeriesView(ex, *desk, k, [&](SeriesView& v) { ex.reply({{"RankLst", v.boardRows(false)}}); });
  });
  world.on("msgid_P_GET_INTEGRALRANK_AL_REQ", [desk](Exchange& ex) {
    withSeriesView(ex, *desk, k, [&](SeriesView& v) { ex.reply({{"RankLst", v.boardRows(true)}}); });
  });
  world.on("msgid_P_GETCHLGLOG_AL_REQ", [desk](Exchange& ex) {
    withSeriesView(ex, *desk, k, [&](SeriesView& v) { ex.reply({{"LogLst", v.log()}}); });
  });
  // Without series.json the battle-end family's fixture answer stays.
  if (desk->fixture())
    world.on("msgid_P_ARENABTOVER_AL_REQ", [desk](Exchange& ex) { desk->resultAsked(ex, SeriesKind::Peerless); });
}

}  // namespace orv::devserver::world
