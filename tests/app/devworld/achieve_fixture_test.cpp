// The development server's achievement fixture: what the world can serve
// passes, and what it cannot is refused with the field named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "world/handlers/AchieveFixture.h"

namespace orv::devserver {
namespace {

using nlohmann::json;

// Builds one entry of the "won" list. The default holder passes the check, so a case that hands in
// its own base with one bad field is refused for that field alone.
json heldBy(int id, json base = {{"PlayerID", 880001}, {"Nickname", "Brightsword"}, {"MID", 5}, {"MStar", 7}}) {
  return {{"AchieveID", id}, {"AchieveT", 1764547200}, {"BaseIf", std::move(base)}};
}

TEST(DevAchieveFixture, RefusesHoldersTheMonumentCannotShow) {
  // An empty string means the fixture is accepted. AchieveT 0 is the lowest time that passes; -1
  // is refused below.
  EXPECT_EQ(checkAchieveFixture(json{{"won", {heldBy(10)}}, {"own", {{{"AchieveID", 14}, {"AchieveT", 0}}}}}), "");
  // Both lists may be absent.
  EXPECT_EQ(checkAchieveFixture(json::object()), "");
  // Each fixture breaks one rule. Uniqueness spans both lists: 10 under "won" and again under
  // "own" is held twice, just as 10 listed twice under "won" is.
  struct Case {
    json fixture;
    const char* fault;
  } cases[] = {
      {json::array(), "no record"},
      {{{"won", json::array()}, {"lost", 1}}, "unknown key lost"},
      {{{"won", {heldBy(9999)}}}, "no row of achievementprop"},
      {{{"won", {heldBy(0)}}}, "AchieveID"},
      {{{"won", {heldBy(10), heldBy(10)}}}, "held twice"},
      {{{"won", {heldBy(10)}}, {"own", {{{"AchieveID", 10}, {"AchieveT", 0}}}}}, "held twice"},
      {{{"won", {heldBy(10, {{"PlayerID", 0}, {"Nickname", "a"}, {"MID", 1}, {"MStar", 1}})}}}, "PlayerID"},
      {{{"won", {heldBy(10, {{"PlayerID", 1}, {"Nickname", std::string(65, 'n')}, {"MID", 1}, {"MStar", 1}})}}},
       "Nickname"},
      {{{"won", {heldBy(10, {{"PlayerID", 1}, {"Nickname", "\xff"}, {"MID", 1}, {"MStar", 1}})}}}, "Nickname"},
      {{{"won", {heldBy(10, {{"PlayerID", 1}, {"Nickname", "a"}, {"MID", 1}, {"MStar", 99}})}}}, "MStar"},
      {{{"won", {json{{"AchieveID", 10}, {"AchieveT", 1}}}}}, "BaseIf"},
      {{{"own", {{{"AchieveID", 14}, {"AchieveT", -1}}}}}, "AchieveT"},
      {{{"own", {{{"AchieveID", 14}, {"AchieveT", 1}, {"BaseIf", json::object()}}}}}, "unknown key BaseIf"},
  };
  for (const auto& c : cases) {
    const std::string why = checkAchieveFixture(c.fixture);
    // The fault need only occur somewhere in the message, so its wording may change around it. A
    // fixture wrongly accepted gives an empty message, which holds no fault and fails here.
    EXPECT_NE(why.find(c.fault), std::string::npos) << c.fixture.dump() << " -> " << why;
  }
}

}  // namespace
}  // namespace orv::devserver
