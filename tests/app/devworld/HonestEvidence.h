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
// of `kind`; "{}" for an answer without sides (a refused start).
inline std::string honestEvidence(int kind, const nlohmann::json& start) {
  if (!start.is_object() || !start.contains("MInfo") || !start.contains("EInfo")) return "{}";
  auto e = battle_check::startingEvidence(kind, start["MInfo"], start["EInfo"]);
  EXPECT_TRUE(e) << "the sides of the start answer do not build: " << start.dump();
  return e ? e->dump() : std::string("{}");
}

// Of a campaign stage's fight.
inline std::string stageEvidence(int64_t id, int64_t sid) {
  auto e = battle_check::stageStartingEvidence(id, sid);
  EXPECT_TRUE(e) << "stage " << id << "-" << sid << " has no monsters that build";
  return e ? e->dump() : std::string("{}");
}

}  // namespace orv::devserver::world::test
