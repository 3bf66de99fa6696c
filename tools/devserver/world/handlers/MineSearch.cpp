// The search for a mine to rob: a mine of the fixture's target pool (its
// owners computer-run or players, its times offsets from the search) or,
// without a pool, a mine of two or three computer-run owners; the control
// path can make every search find nothing.
#include <algorithm>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/MineParts.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using namespace mines;
namespace props = orv::app::props;

// A mine of computer-run owners for a search: two or three defenders who
// started mining some time ago.
json npcMine(Exchange& ex, int64_t lvl) {
  auto& rnd = ex.random();
  std::uniform_int_distribution<int64_t> kind(1, 2), dur(1, 3), hero(1, 20), owner(0, 999), filled(2, 3);
  const int64_t timeType = dur(rnd);
  const int64_t need = mineNeed(timeType).value_or(3600);
  const int64_t now = ex.clock().nowSecs();
  std::uniform_int_distribution<int64_t> ago(60, std::max<int64_t>(61, need - 120));
  const int64_t started = now - ago(rnd);
  const int64_t n = filled(rnd);
  json positions = json::array();
  for (int i = 0; i < kMinePositions; ++i) {
    if (i >= n) {
      positions.push_back(emptyPosition(i));
      continue;
    }
    const int64_t id = kMineNpcBase + kMinePositions * owner(rnd) + i;  // one id a position
    json heroes = json::array();
    for (int h = 0; h < 2; ++h)
      heroes.push_back({{"HeroID", hero(rnd)}, {"Star", 2 + h}, {"Color", 20}, {"Lvl", std::max<int64_t>(1, lvl - 2)}});
    positions.push_back({{"Pos", i},
                         {"Idx", 1 + i},
                         {"PlayerIf",
                          {{"PlayerID", id},
                           {"Nickname", worldText(ex.world().config().language,
                                                  kMineNpcNames[static_cast<size_t>(id) % std::size(kMineNpcNames)])},
                           {"MID", 1 + id % 5},
                           {"Lvl", std::max<int64_t>(1, lvl - 2)},
                           {"UnionNi", ""}}},
                         {"HeroFmt", {{"HeroLst", std::move(heroes)}}},
                         {"Power", 8000 + 100 * (id % 50)},
                         {"ReHeroID", 0},
                         {"AddValue", 0},
                         {"StartMineT", started + 30 * i},
                         {"LstCountT", started + 30 * i},
                         {"LJEncRes", 0},
                         {"BeRobRes", 0}});
  }
  return {{"MineType", kind(rnd)},
          {"TimeType", timeType},
          {"ZoneID", 1},
          {"MinePNum", n},
          {"MinePLst", std::move(positions)}};
}

// A mine of the fixture's target pool, its times made absolute from now.
std::optional<json> poolMine(Exchange& ex) {
  const json& pool = mineArray(mineFixture(ex.player()), "Targets");
  if (pool.empty()) return std::nullopt;
  json target = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(ex.random())];
  seedMineInfo(target, ex.clock().nowSecs());
  return target;
}

// {Ext}: a mine to rob for the coins of the day's next search; an unpaid
// rob reward must be collected first.
void searchRob(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  if (ex.isMalformed()) return;
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  const int64_t now = ex.clock().nowSecs();
  const int64_t nth = (mineToday(ex, wholeAt(mine, "LstHuntT")) ? wholeAt(mine, "HuntNum") : 0) + 1;
  const auto cost = props::minebaseprop().huntMineCost(static_cast<double>(nth));
  const int64_t price = cost ? static_cast<int64_t>(*cost) : 1500;
  json& player = p.edit("PlayerIf");
  if (wholeAt(mine, "EndRobTime") != 0) {
    p.rollback();
    ex.refuse(kErrInvalidParam);
    return;
  }
  if (wholeAt(player, "Coin") < price) {
    p.rollback();
    ex.refuse(kCoinNotEnough);
    return;
  }
  player["Coin"] = wholeAt(player, "Coin") - price;
  mine["LstHuntT"] = now;
  mine["HuntNum"] = nth;
  if (mineSwitch(p, "SearchNothing")) {
    // Nothing found: the search is paid and counted, the rob as it was.
    ex.reply({{"ExtType", 1},
              {"StartBtT", wholeAt(mine, "StartBtT")},
              {"LstHuntT", now},
              {"HuntNum", nth},
              {"MineInfo", {{"MinePNum", 0}, {"MinePLst", json::array()}}},
              {"CurCoin", player["Coin"]}});
    return;
  }
  mine["StartBtT"] = now;
  mine["EndRobTime"] = 0;
  mine["MineInfo"] = poolMine(ex).value_or(npcMine(ex, std::max<int64_t>(1, wholeAt(player, "Lvl"))));
  mine["EnemyLst"] = json::array();
  mine["HeroIf"] = json::array();
  ex.reply({{"ExtType", 0},
            {"StartBtT", now},
            {"LstHuntT", now},
            {"HuntNum", nth},
            {"MineInfo", mine["MineInfo"]},
            {"CurCoin", player["Coin"]}});
}

}  // namespace

void addMineSearchHandlers(World& world) { world.on("msgid_P_SEARCH_ROB_PLAYER_REQ", searchRob); }

}  // namespace orv::devserver::world
