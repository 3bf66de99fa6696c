// The sky arena (series.json "sky"): the open answer with the season's
// standing, a challenge bought with sky points, the cleared cool-down, the
// cross-zone and zone boards and the three logs. The series themselves are
// SeriesBattle's.
#include <algorithm>
#include <map>

#include "world/World.h"
#include "world/handlers/ArenaPrices.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Reward.h"
#include "world/handlers/SeriesArenas.h"
#include "world/handlers/SeriesBattle.h"

namespace orv::devserver::world {
namespace {
namespace sky_family {

using nlohmann::json;

// A zone that is missing or no integer reads as 0.
int64_t zoneOf(const PlayerRecord& p) {
  const json* zone = p.section("ZoneID");
  return zone && zone->is_number_integer() ? zone->get<int64_t>() : 0;
}

// The three lists of the boards: every player by place, the own zone's by
// score (each with his zone's total), the zones by score.
json rankLists(const SeriesView& v, const PlayerRecord& p) {
  const SeriesArenaFixture& f = v.fixture();
  const int64_t own = zoneOf(p);
  json rows = v.boardRows(false);
  // The totals need a full pass of their own: a row written out before the last one is added would
  // carry too small a total.
  std::map<int64_t, int64_t> totals;
  for (json& r : rows) {
    if (!r.contains("ZoneID")) {  // the player's own row
      // The zone is set on the row for the sums here and in BaseIf for the answer.
      r["ZoneID"] = own;
      r["BaseIf"]["ZoneID"] = own;
    }
    totals[wholeAt(r, "ZoneID")] += wholeAt(r, "SkyScore");
  }
  json sky = json::array(), zone = json::array();
  for (json& r : rows) {
    r["BaseIf"]["SkyScore"] = r["SkyScore"];
    r["BaseIf"]["TotalScore"] = totals[wholeAt(r, "ZoneID")];
    // The copy for the zone's list must be taken before the row is moved into the other list,
    // which leaves it empty.
    if (wholeAt(r, "ZoneID") == own) zone.push_back(r);
    sky.push_back(std::move(r));
  }
  // The stable sort keeps players of equal score in board order.
  std::stable_sort(zone.begin(), zone.end(),
                   [](const json& a, const json& b) { return wholeAt(a, "SkyScore") > wholeAt(b, "SkyScore"); });
  json zones = json::array();
  // These scores are the fixture's own, not the totals summed from the rows above.
  for (const SeriesZone& z : f.zones) zones.push_back({{"ZoneID", z.id}, {"ZoneName", z.name}, {"Score", z.score}});
  return {{"SkyLst", std::move(sky)}, {"ZPLst", std::move(zone)}, {"ZoneLst", std::move(zones)}};
}

// The own zone's place among the zones by score; 0 when it is none of them.
int64_t zoneRank(const SeriesArenaFixture& f, int64_t zone) {
  // Only zones with a strictly higher score count, so equal zones share a place: scores of 900,
  // 700 and 700 give places 1, 2 and 2.
  const SeriesZone* own = nullptr;
  for (const SeriesZone& z : f.zones)
    if (z.id == zone) own = &z;
  if (!own) return 0;
  int64_t better = 0;
  for (const SeriesZone& z : f.zones) better += z.score > own->score ? 1 : 0;
  return better + 1;
}

}  // namespace sky_family
}  // namespace

// Each handler captures its own copy of the shared pointer, so the desk lives as long as a handler
// that uses it. Answers are built inside withSeriesView, whose callback supplies the view they
// read and change.
void addSkyRequests(World& world, std::shared_ptr<SeriesDesk> desk) {
  using nlohmann::json;
  constexpr SeriesKind k = SeriesKind::Sky;
  world.on("msgid_P_OPENARENA_SKY_REQ", [desk](Exchange& ex) {
    withSeriesView(ex, *desk, k, [&](SeriesView& v) {
      const SeriesArenaFixture& f = v.fixture();
      json sif = v.standing(ex.clock().nowSecs(), ex.world().config().zoneHours);
      // A player who has not joined gets the standing without a number of challenges left,
      // together with SType 0.
      if (!f.joined) sif.erase("LeftChlgN");
      ex.reply({{"SType", f.joined ? 1 : 0},
                {"SIf", std::move(sif)},
                {"ZoneRank", sky_family::zoneRank(f, sky_family::zoneOf(ex.player()))},
                {"JoinTotal", f.totalPlayers},
                {"SkyCoin", v.value("Coin")}});
    });
  });
  world.on("msgid_P_BUY_CHLG_SKY_REQ", [desk](Exchange& ex) {
    // The value read is not used afterwards: the price charged comes from seriesBuyPrice.
    ex.optionalWhole("NeedScore", 0, INT32_MAX);
    withSeriesView(ex, *desk, k, [&](SeriesView& v) {
      if (!v.fixture().joined) return ex.refuse(kInvalidParam);
      const int64_t now = ex.clock().nowSecs();
      // The count for today is worked out from the notes and the zone's day, and the new BuyNum is
      // built on it, not on the stored number.
      const int64_t bought = arenaBoughtToday(v.standingNotes(), now, ex.world().config().zoneHours);
      if (bought >= kSeriesDayPurchases) return ex.refuse(kExceedUseNum);
      // Prices go by the purchase's number, starting at 1. With 2 bought today this is the price
      // of the third, and NxBuyScore in the answer is that of the fourth.
      const int64_t price = seriesBuyPrice(k, bought + 1);
      if (price > v.value("Score")) return ex.refuse(kNotEnough);
      // All refusals come before this first write, so a refused purchase costs no score and uses
      // up none of the day's purchases.
      v.set("Score", v.value("Score") - price);
      v.set("BuyNum", bought + 1);
      v.set("LstBuyT", now);
      v.set("LeftChlgN", v.value("LeftChlgN") + 1);
      ex.reply({{"LeftChlgN", v.value("LeftChlgN")},
                {"CurScore", v.value("Score")},
                {"CanBuyNum", kSeriesDayPurchases - bought - 1},
                {"NxBuyScore", seriesBuyPrice(k, bought + 2)}});
    });
  });
  world.on("msgid_P_RESET_ARENA_CD_SKY_REQ", [desk](Exchange& ex) {
    withSeriesView(ex, *desk, k, [&](SeriesView& v) {
      const json* info = ex.player().section("PlayerIf");
      // A missing PlayerIf or a negative Gold counts as no diamonds.
      clearSeriesCoolDown(ex, v, info ? std::max<int64_t>(wholeAt(*info, "Gold"), 0) : 0);
    });
  });
  world.on("msgid_P_GETRANKLST_SKY_REQ", [desk](Exchange& ex) {
    withSeriesView(ex, *desk, k, [&](SeriesView& v) { ex.reply(sky_family::rankLists(v, ex.player())); });
  });
  world.on("msgid_P_GET_INTEGRALRANK_SKY_REQ", [desk](Exchange& ex) {
    withSeriesView(ex, *desk, k, [&](SeriesView& v) { ex.reply({{"RankLst", v.boardRows(true)}}); });
  });
  world.on("msgid_P_GETCHLGLOG_SKY_REQ", [desk](Exchange& ex) {
    withSeriesView(ex, *desk, k, [&](SeriesView& v) {
      const int64_t own = sky_family::zoneOf(ex.player());
      json zone = json::array();
      for (const json& e : v.log()) {
        // An entry belongs to the zone when either of its two sides does. The empty default lets
        // an entry that lacks a side be read without an exception.
        const bool ours = wholeAt(e.value("ChaIf", json::object()), "ZoneID") == own ||
                          wholeAt(e.value("BeChaIf", json::object()), "ZoneID") == own;
        if (ours) zone.push_back(e);
      }
      // SkyLogLst and SelfLogLst both carry the whole log; only ZoneLogLst is filtered.
      ex.reply({{"SkyLogLst", v.log()}, {"ZoneLogLst", std::move(zone)}, {"SelfLogLst", v.log()}});
    });
  });
  // Without series.json the battle-end family's fixture answer stays.
  if (desk->fixture())
    world.on("msgid_P_ARENABTOVER_SKY_REQ", [desk](Exchange& ex) { desk->resultAsked(ex, SeriesKind::Sky); });
}

}  // namespace orv::devserver::world
