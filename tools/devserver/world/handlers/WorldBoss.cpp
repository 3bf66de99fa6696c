// The world boss (WorldBossState.h): its record request
// (msgid_P_GET_WB_INFO_REQ), the fight's result (answered with the other
// battle ends, BattleEnd.cpp, through worldBossHit), the ranking the boards
// read, and the highest level of the world, which opens the boss for every
// player together.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/battle/wave/MonsterBattleData.h"
#include "app/common/LuaDefine.h"
#include "app/props/worldbossbaseprop.h"
#include "platform/JsonFields.h"
#include "world/FixtureTexts.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/BattleChecks.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/WorldBossState.h"

namespace orv::devserver::world {

using nlohmann::json;

namespace {
namespace world_boss {

constexpr const char* kRecord = "worldBoss";
// Players the preparation area holds beside the player.
constexpr int64_t kWaiting = 3;
constexpr int64_t kMostLevel = 200;
constexpr double kMostHp = 1e15;

// The hit points each player was last shown: his next fight starts from
// them. Kept in memory only; without it a fight starts from the hit points
// its own report gives the boss.
struct WorldBossSeen {
  explicit WorldBossSeen(World&) {}
  std::map<int64_t, int64_t> hp;
};

const json& section(World& world) {
  static const json none = json::object();
  const json* f = world.fixture("battleEnd");
  if (!f || !f->contains("worldBoss") || !(*f)["worldBoss"].is_object()) return none;
  return (*f)["worldBoss"];
}

int64_t startLevel(World& world) { return std::clamp<int64_t>(wholeAt(&section(world), "BossLvl", 1), 1, kMostLevel); }

// The boss's full hit points at a level: the fixture's when it names them,
// else the boss of the client's world-boss instance at that level.
int64_t fullHp(World& world, int64_t level) {
  if (const int64_t fixed = wholeAt(&section(world), "MaxHP", 0); fixed > 0) return fixed;
  const auto side = app::battle::instance::getBattleData(app::luaDefine::WORLDBOSS_INS_ID, 0, {},
                                                         static_cast<int>(std::clamp<int64_t>(level, 1, kMostLevel)));
  if (!side || side->HeroIf.empty()) return 100000;
  return std::max<int64_t>(static_cast<int64_t>(std::min(side->HeroIf.front().Attr2.HP, kMostHp)), 1);
}

// Today's window as server seconds [start, end); nothing when the table has none.
std::optional<std::pair<int64_t, int64_t>> windowOf(const ServerClock& clock, int64_t day) {
  const auto& w = app::props::worldbossbaseprop().getProp().windows[0];
  const int64_t start = w.first.h * 3600 + w.first.m * 60 + w.first.s;
  const int64_t end = w.second.h * 3600 + w.second.m * 60 + w.second.s;
  if (end <= start) return std::nullopt;
  const int64_t midnight = clock.midnightOf(day);
  return std::make_pair(midnight + start, midnight + end);
}

bool inWindow(const ServerClock& clock, int64_t t) {
  const auto w = windowOf(clock, clock.dayOf(t));
  return w && w->first <= t && t < w->second;
}

const json& playersOf(const json& boss) {
  static const json none = json::object();
  return boss.contains("Players") && boss["Players"].is_object() ? boss["Players"] : none;
}

std::string nicknameOf(World& world, int64_t id) {
  const PlayerSummary* s = world.directory().find(id);
  return s && !s->nickname.empty() ? s->nickname : fallbackNickname(world.config().language, id);
}

// The boss as the record shows it: a world that never fought it holds the
// start level at full hit points.
struct Boss {
  int64_t lvl = 1, maxHp = 1, curHp = 1, day = 0, firstBT = 0;
  bool killed = false;
};

Boss bossOf(World& world, const json& b) {
  Boss out;
  out.day = wholeAt(&b, "Day", 0);
  out.lvl = std::clamp<int64_t>(wholeAt(&b, "Lvl", startLevel(world)), 1, kMostLevel);
  out.maxHp = out.day > 0 ? std::max<int64_t>(wholeAt(&b, "MaxHP", 1), 1) : fullHp(world, out.lvl);
  out.curHp = out.day > 0 ? std::clamp<int64_t>(wholeAt(&b, "CurHP", 0), 0, out.maxHp) : out.maxHp;
  out.firstBT = wholeAt(&b, "FirstBT", 0);
  out.killed = wholeAt(&b, "Killed", 0) != 0;
  return out;
}

}  // namespace world_boss
}  // namespace

using namespace world_boss;

std::vector<WorldBossPlace> worldBossRanking(Exchange& ex, std::size_t most) {
  const json& boss = ex.common(kRecord).body();
  std::vector<WorldBossPlace> out;
  for (const auto& [key, entry] : playersOf(boss).items()) {
    const auto id = platform::intValue(json::parse(key, nullptr, false), 1, INT64_MAX);
    const int64_t dmg = wholeAt(&entry, "Dmg", 0);
    if (!id || dmg <= 0) continue;
    out.push_back({0, *id, dmg, entry.value("Team", std::string("{}"))});
  }
  std::sort(out.begin(), out.end(), [](const WorldBossPlace& a, const WorldBossPlace& b) {
    return a.damage != b.damage ? a.damage > b.damage : a.playerId < b.playerId;
  });
  if (out.size() > most) out.resize(most);
  for (std::size_t i = 0; i < out.size(); ++i) out[i].rank = static_cast<int64_t>(i) + 1;
  return out;
}

json worldBossRecord(Exchange& ex) {
  World& world = ex.world();
  const json& body = ex.common(kRecord).body();
  const Boss b = bossOf(world, body);
  const int64_t me = ex.player().id();
  const json& mine = playersOf(body).value(std::to_string(me), json::object());
  // Until a window is fought, the fight of its first player starts the
  // boss afresh (one level up after a kill): that is what he sees.
  const bool fresh = b.day != ex.clock().today();
  auto seen = world.shared<WorldBossSeen>("worldBossSeen");
  if (inWindow(ex.clock(), ex.clock().nowSecs()) && !fresh) seen->hp[me] = b.curHp;
  else seen->hp.erase(me);
  json rows = json::array();
  json self{{"Rank", 0}, {"LJDmg", 0}};
  // The asker's own place counts wherever it lies; the rows stop at the board's length.
  for (const WorldBossPlace& p : worldBossRanking(ex, SIZE_MAX)) {
    if (p.playerId == me) self = {{"Rank", p.rank}, {"LJDmg", p.damage}};
    if (rows.size() >= world.config().boardRows) continue;
    const PlayerSummary* s = world.directory().find(p.playerId);
    rows.push_back(
        {{"Rank", p.rank},
         {"PlayerIf", {{"PlayerID", p.playerId}, {"Nickname", nicknameOf(world, p.playerId)}, {"Lvl", s ? s->lvl : 1}}},
         {"LJDmg", p.damage}});
  }
  return {{"WBPubData",
           {{"BossLvl", b.lvl}, {"CurHP", b.curHp}, {"MaxHP", b.maxHp}, {"FirstBT", b.firstBT},
            {"lastChlgRes", b.killed ? 1 : 0}}},
          {"WBPerData",
           {{"LstChlgT", wholeAt(&mine, "LstChlgT", 0)},
            {"LstInspireT", 0},
            {"InspireNum", 0},
            {"LstResetCDT", 0},
            {"ResetCDNum", 0},
            {"Dmg", fresh ? 0 : wholeAt(&mine, "Dmg", 0)}}},
          {"RankLst", std::move(rows)},
          {"SelfRank", std::move(self)},
          {"PLst", json::array()},
          {"Num", kWaiting}};
}

bool worldBossOpen(const PlayerRecord& p) {
  const json* level = p.section("MaxPLvl");
  return level && level->is_number_integer() &&
         level->get<int64_t>() >= orv::app::props::worldbossbaseprop().getProp().OpenLvl;
}

WorldBossBlow worldBossHit(Exchange& ex, const json& monsters, const std::string& team, const std::string& bmData,
                           double seconds) {
  World& world = ex.world();
  const ServerClock& clock = ex.clock();
  const int64_t now = clock.nowSecs();
  if (!inWindow(clock, now)) {
    say("player " + std::to_string(ex.player().id()) + ": a world-boss result outside its window is refused");
    return {kOutOfTime, 0, 0};
  }
  if (!worldBossOpen(ex.player())) {
    say("player " + std::to_string(ex.player().id()) + ": a world-boss result while the boss is closed is refused");
    return {kLevelNotEnough, 0, 0};
  }
  SharedRecord& record = ex.common(kRecord);
  Boss b = bossOf(world, record.body());
  auto seen = world.shared<WorldBossSeen>("worldBossSeen");
  const bool firstOfWindow = b.day != clock.today();
  if (firstOfWindow) {
    // The window's first fight: the boss of the window before goes, and a
    // killed one comes back a level higher.
    if (b.day > 0 && b.killed) b.lvl = std::min(b.lvl + 1, kMostLevel);
    b.maxHp = b.curHp = fullHp(world, b.lvl);
    b.firstBT = now;
    b.killed = false;
  }
  // The boss unit of the report: its hit points at the end, and at the
  // start the ones the player was shown (else the report's full ones).
  const json* unit = nullptr;
  if (monsters.is_array())
    for (const json& m : monsters)
      if (m.is_object() && (!unit || wholeAt(&m, "Idx", 0) == 1)) unit = &m;
  const int64_t me = ex.player().id();
  // Until the player was shown the boss of this window fought, his client
  // fought it from its own full hit points, which his report gives; after
  // that, from the hit points he was shown.
  const double full = unit ? platform::numberValue(unit->value("MaxHP", json(0))).value_or(0) : 0;
  int64_t start = static_cast<int64_t>(std::clamp(full, 0.0, kMostHp));
  if (auto it = seen->hp.find(me); it != seen->hp.end() && !firstOfWindow) start = std::min(it->second, b.maxHp);
  const double endRaw = unit ? platform::numberValue(unit->value("CurHP", json(0))).value_or(0) : start;
  const int64_t end = std::clamp<int64_t>(static_cast<int64_t>(std::min(std::max(endRaw, 0.0), kMostHp)), 0, start);
  // What the report took of the boss is held to what its line-up could deal.
  if (auto why = battle_check::worldBossVerdict(ex.player(), team, bmData, static_cast<double>(start - end), seconds,
                                                b.lvl)) {
    say("player " + std::to_string(me) + ": the world-boss report is refused: " + *why);
    return {kInvalidParam, 0, 0};
  }
  json& body = record.edit();
  if (firstOfWindow) {
    body = {{"Lvl", b.lvl}, {"MaxHP", b.maxHp}, {"CurHP", b.curHp}, {"Day", clock.today()}, {"FirstBT", now},
            {"Killed", 0},  {"Players", json::object()}};
    seen->hp.clear();
    say("the world boss of level " + std::to_string(b.lvl) + " is fought today, " + std::to_string(b.maxHp) +
        " hit points");
  }
  const int64_t dealt = std::min(start - end, b.curHp);
  b.curHp -= dealt;
  body["CurHP"] = b.curHp;
  json& players = body["Players"];
  if (!players.is_object()) players = json::object();
  json& mine = players[std::to_string(me)];
  if (!mine.is_object()) mine = json::object();
  const int64_t total = wholeAt(&mine, "Dmg", 0) + dealt;
  mine["Dmg"] = total;
  mine["Team"] = team;
  mine["LstChlgT"] = now;
  seen->hp[me] = b.curHp;
  if (b.curHp == 0 && !b.killed) {
    body["Killed"] = 1;
    body["KillerID"] = me;
    body["KillerNi"] = nicknameOf(world, me);
    say("player " + std::to_string(me) + " killed the world boss of level " + std::to_string(b.lvl));
    // Every player in the game hears of the kill once it is written.
    const json line{{"ChatIf",
                     {{"Num", 1},
                      {"SysChatLst", json::array({{{"ChatType", app::luaDefine::SC_WorldBossKill},
                                                   {"SysChat", {{"Nickname", nicknameOf(world, me)}, {"PID", me}}}}})}}}};
    for (int64_t id : world.playersInGame()) ex.pushTo(id, "msgid_P_SYS_CHAT_NTF", line);
  }
  return {0, dealt, total};
}

void addWorldBossHandlers(World& world) {
  world.on("msgid_P_GET_WB_INFO_REQ", [](Exchange& ex) { ex.reply({{"Info", worldBossRecord(ex)}}); });
  // The boss opens for every player once any player of the world reached
  // its level: the record each entry answers carries the world's highest level.
  world.onEntering([&world](PlayerRecord& p, bool) {
    int64_t highest = 0;
    for (const auto& [id, s] : world.directory().all()) highest = std::max(highest, s.lvl);
    const json* own = p.section("PlayerIf");
    highest = std::max(highest, wholeAt(own, "Lvl", 0));
    const json* kept = p.section("MaxPLvl");
    if (!kept || !kept->is_number_integer() || kept->get<int64_t>() < highest) p.edit("MaxPLvl") = highest;
  });
}

}  // namespace orv::devserver::world
