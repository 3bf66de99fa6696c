// The world boss's record request (msgid_P_GET_WB_INFO_REQ). The fight's
// result is answered with the other battle ends (BattleEnd.cpp) from the
// same state.
#include <algorithm>
#include <array>
#include <string>

#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/WorldBossState.h"

namespace orv::devserver::world {

using nlohmann::json;

namespace {

// The ranking's fixed rows: the zone's other fighters of the day.
struct WorldBossRankRow {
  int64_t playerId;
  const char* nickname;
  int64_t lvl;
  int64_t dmg;
};
constexpr std::array<WorldBossRankRow, 5> kWorldBossRanking{{
    {880001, "Brannoc", 62, 48000},
    {880002, "Sefira", 58, 31500},
    {880003, "Tolvar", 55, 22000},
    {880004, "Ilsabet", 51, 9800},
    {880005, "Quenby", 47, 4100},
}};
// Players the preparation area holds beside the player.
constexpr int64_t kWorldBossWaiting = 3;

const json& worldBossSection(Exchange& ex) {
  static const json none = json::object();
  const json* f = ex.world().fixture("battleEnd");
  if (!f || !f->contains("worldBoss") || !(*f)["worldBoss"].is_object()) return none;
  return (*f)["worldBoss"];
}

// Without the fixture's section: a level-1 boss of 100000 hit points.
int64_t worldBossMaxHp(Exchange& ex) { return std::max<int64_t>(wholeAt(&worldBossSection(ex), "MaxHP", 100000), 1); }

int64_t worldBossLevel(Exchange& ex) { return std::max<int64_t>(wholeAt(&worldBossSection(ex), "BossLvl", 1), 1); }

// The time of the server day's first fight; 0 before it.
int64_t worldBossFirstFight(Exchange& ex) {
  const int64_t first = wholeAt(ex.player().meta(), "WorldBossFirstBT");
  return first > 0 && ex.clock().dayOf(first) == ex.clock().today() ? first : 0;
}

// The damage of the server day.
int64_t worldBossDamageToday(Exchange& ex) {
  return worldBossFirstFight(ex) > 0 ? wholeAt(ex.player().meta(), "WorldBossDmg") : 0;
}

// {RankLst, SelfRank} in the board's row form: the fixed rows with the
// player placed by his damage (rank 0 before he fought).
void worldBossRanking(Exchange& ex, int64_t dmg, json& info) {
  const json* me = ex.player().section("PlayerIf");
  json rows = json::array();
  int64_t rank = 1, selfRank = 0;
  auto self = [&] {
    selfRank = rank;
    const json nick = me && me->contains("Nickname") ? (*me)["Nickname"] : json("");
    return json{{"Rank", rank++},
                {"PlayerIf", {{"PlayerID", ex.player().id()}, {"Nickname", nick}, {"Lvl", wholeAt(me, "Lvl")}}},
                {"LJDmg", dmg}};
  };
  for (const WorldBossRankRow& r : kWorldBossRanking) {
    if (dmg > 0 && selfRank == 0 && dmg >= r.dmg) rows.push_back(self());
    rows.push_back({{"Rank", rank++},
                    {"PlayerIf", {{"PlayerID", r.playerId}, {"Nickname", r.nickname}, {"Lvl", r.lvl}}},
                    {"LJDmg", r.dmg}});
  }
  if (dmg > 0 && selfRank == 0) rows.push_back(self());
  info["RankLst"] = std::move(rows);
  info["SelfRank"] = {{"Rank", selfRank}, {"LJDmg", dmg}};
}

void worldBossInfo(Exchange& ex) { ex.reply({{"Info", worldBossRecord(ex)}}); }

}  // namespace

int64_t worldBossHit(Exchange& ex, int64_t dmg) {
  const int64_t now = ex.clock().nowSecs();
  const int64_t before = worldBossDamageToday(ex);
  json& meta = ex.player().editMeta();
  if (worldBossFirstFight(ex) == 0) meta["WorldBossFirstBT"] = now;
  const int64_t lost = std::min(worldBossMaxHp(ex), before + std::max<int64_t>(dmg, 0));
  meta["WorldBossDmg"] = lost;
  meta["WorldBossLstChlgT"] = now;
  return lost;
}

json worldBossRecord(Exchange& ex) {
  const int64_t maxHp = worldBossMaxHp(ex);
  const int64_t lost = worldBossDamageToday(ex);
  const json& meta = ex.player().meta();
  json info = {{"WBPubData",
                {{"BossLvl", worldBossLevel(ex)},
                 {"CurHP", maxHp - lost},
                 {"MaxHP", maxHp},
                 {"FirstBT", worldBossFirstFight(ex)},
                 {"lastChlgRes", 0}}},
               {"WBPerData",
                {{"LstChlgT", wholeAt(meta, "WorldBossLstChlgT")},
                 {"LstInspireT", 0},
                 {"InspireNum", 0},
                 {"LstResetCDT", 0},
                 {"ResetCDNum", 0},
                 {"Dmg", lost}}},
               {"PLst", json::array()},
               {"Num", kWorldBossWaiting}};
  worldBossRanking(ex, lost, info);
  return info;
}

void addWorldBossHandlers(World& world) { world.on("msgid_P_GET_WB_INFO_REQ", worldBossInfo); }

}  // namespace orv::devserver::world
