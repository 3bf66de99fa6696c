#pragma once
// What the files of the escort share (Escort.cpp, EscortShared.cpp,
// EscortRoads.cpp, EscortGrades.cpp, EscortCounts.cpp, EscortRobs.cpp,
// EscortArrival.cpp): the
// escort record and the server's notes, the tables' rules, and the roads'
// caravans. The caravans are the fixture's (EscortIf.Server.Caravans,
// checked when the player is made) where it names them, else computer-run
// ones made from their id.
//
// Notes kept in the player's meta: "escortRoster" (the checked fixture
// caravans), "escortAnchor" (when the roster first started), "escortRobbed"
// (the robberies each fixture caravan suffered on its current run),
// "escortCaravan" (the player's own running caravan, until its arrival
// pays), "escortArrived" (the arrival's mail until it was pushed),
// "escortRob" (the robbery under way) and "escortLog" (the robbery log,
// newest first).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "world/Exchange.h"
#include "world/PlayerRecord.h"

namespace orv::devserver::world {
class World;
}

namespace orv::devserver::world::escort {

using nlohmann::json;

inline constexpr int kEvfEscortNum = 18, kEvfEscortRobNum = 19, kEvfEscortTime = 20, kEvfBuyENum = 25,
                     kEvfBuyRobNum = 26;
inline constexpr int kErrEscortRefused = 53;         // a limit reached, or a request the state does not allow
inline constexpr int kErrEscortRunning = 19;         // a caravan of the player's is on the road already
inline constexpr int64_t kEscortDefaultTime = 1800;  // seconds, without a VIP row
inline constexpr int64_t kEscortNpcBase = 5000000;   // ids of the computer-run caravans
inline constexpr int64_t kEscortMaxId = (int64_t{1} << 53) - 1;
inline constexpr int kEscortMaxList = 50;
inline constexpr std::size_t kEscortMaxRoster = 50;
inline constexpr std::size_t kEscortMaxLog = 20;
inline constexpr int64_t kEscortMaxTravel = 86400;
inline constexpr int64_t kEscortBusy = 1;         // BeRobFlag of a caravan being robbed
inline constexpr int64_t kRobCoinPerLevel = 100;  // coins a won robbery pays per level of the caravan's owner (ours)

// ---- the record and the tables ----
json& escortRecord(PlayerRecord& p);
int escortVip(const PlayerRecord& p);
int64_t escortLvl(const PlayerRecord& p);
std::optional<int> escortVipNum(int func, int vip);
int64_t escortWhole(std::optional<double> v);
// The diamonds are taken, or nothing changes.
bool escortPay(PlayerRecord& p, int64_t price);
// The stones a caravan of that grade pays its owner (the client's rule).
int64_t escortReward(int grade, int64_t lvl, int vip);
bool escortToday(Exchange& ex, int64_t t);
// Robberies made today, and the limit with today's purchases.
int64_t robsToday(Exchange& ex, const json* s);
int64_t robLimit(Exchange& ex, const json* s);
const json& escortNote(const PlayerRecord& p, const char* key);

// ---- caravans ----
// The player's own caravan while it runs; null otherwise.
json ownCaravan(const PlayerRecord& p, int64_t now);
// A computer-run caravan: its grade, owner and times follow from its id.
json npcCaravan(std::string_view language, int64_t id, int64_t now, bool legend);
// The fixture caravan of that owner, or null.
const json* rosterEntry(const PlayerRecord& p, int64_t owner);
const json& roster(const PlayerRecord& p);
// A fixture caravan as the roads list it, on its current run (each restarts
// at its arrival); `run` is that run's number.
json rosterCaravan(const PlayerRecord& p, const json& entry, int64_t now, int64_t* run = nullptr);
// The robberies a fixture caravan suffered on its current run, the fixture's
// own figures included: {BeRobNum, RobPLst, BeRobFlag}.
json rosterRobbed(const PlayerRecord& p, const json& entry, int64_t now);
// The owner block {PlayerID, MID, Nickname, Lvl, VipLvl, UnionNi, SelTltSkls}.
json rosterOwner(const json& entry);

// ---- seeding ----
// Fixture times at or below 0 of the escort record made times; the Server
// record taken out of the section into the notes, what does not read left
// out with a line.
void seedEscort(PlayerRecord& p, int64_t now);

// ---- the arrival ----
// An arrived caravan of the player's pays by mail and leaves; the mail as
// kept (null when no caravan arrived).
json arriveCaravan(World& world, PlayerRecord& p, int64_t now);
// Brings the arrival's mail to the player in the game at `arrival`.
void pushArrivalAt(World& world, int64_t playerId, int64_t arrival);

// ---- the families' handlers ----
void addEscortRoadHandlers(World& world);
void addEscortGradeHandlers(World& world);
void addEscortCountHandlers(World& world);
void addEscortArrivalHandlers(World& world);

}  // namespace orv::devserver::world::escort
