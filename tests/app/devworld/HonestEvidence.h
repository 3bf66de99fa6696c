#pragma once
// The evidence an honest client reports with a battle's result: the units
// of the sides the server's start handed out, as the battle library makes
// them (what the client's battle records before any hit), for tests that
// report a battle without playing it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "world/handlers/BattleChecks.h"

namespace orv::devserver::world::test {

// Of the start answer (msgid_P_PVPB_NTF or its acknowledgement) of a battle
// of `kind`, fought to its end as a client on automatic play fights it;
// "{}" for an answer without sides (a refused start).
inline std::string honestEvidence(int kind, const nlohmann::json& start) {
  if (!start.is_object() || !start.contains("MInfo") || !start.contains("EInfo")) return "{}";
  auto e = battle_check::foughtEvidence(kind, start["MInfo"], start["EInfo"]);
  EXPECT_TRUE(e) << "the sides of the start answer do not build: " << start.dump();
  return e ? e->dump() : std::string("{}");
}

// The same battle's evidence before any hit: the true units and nothing
// they did, as a client that forged a result without fighting would send.
inline std::string unfoughtEvidence(int kind, const nlohmann::json& start) {
  if (!start.is_object() || !start.contains("MInfo") || !start.contains("EInfo")) return "{}";
  auto e = battle_check::startingEvidence(kind, start["MInfo"], start["EInfo"]);
  EXPECT_TRUE(e) << "the sides of the start answer do not build: " << start.dump();
  return e ? e->dump() : std::string("{}");
}

// An honest world-boss report of the player whose state (the control
// path's `state` record of him: his sections and "server" notes) is given:
// the line-up of the heroes standing in his grid and the evidence of their
// fight against the boss of `level`, {HeroInfo, BMData, Dmg, BtTime}.
inline nlohmann::json worldBossReport(const nlohmann::json& state, int64_t playerId, int64_t level) {
  PlayerRecord p(playerId, "test");
  for (const auto& [name, body] : state.items())
    if (name != "server") p.load(name, body);
  auto r = battle_check::foughtWorldBoss(p, level);
  EXPECT_TRUE(r) << "the player's grid does not fight the boss";
  return r ? *r : nlohmann::json{{"HeroInfo", "{}"}, {"BMData", "{}"}, {"Dmg", 0}, {"BtTime", 0}};
}

// The body of a world-boss result: that report, the boss from `from` to `to` hit points.
inline nlohmann::json worldBossResult(const nlohmann::json& report, int64_t from, int64_t to) {
  return {{"BRet", 1},
          {"BMData", report["BMData"]},
          {"HeroInfo", report["HeroInfo"]},
          {"HpMpIf",
           {{"BtTime", report["BtTime"]},
            {"HeroIf", nlohmann::json::array()},
            {"MonsterIf", {{{"Idx", 1}, {"MaxHP", from}, {"CurHP", to}}}}}}};
}

// Of a campaign stage's fight.
inline std::string stageEvidence(int64_t id, int64_t sid) {
  auto e = battle_check::stageStartingEvidence(id, sid);
  EXPECT_TRUE(e) << "stage " << id << "-" << sid << " has no monsters that build";
  return e ? e->dump() : std::string("{}");
}

}  // namespace orv::devserver::world::test
