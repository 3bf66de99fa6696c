#pragma once
// What the files of the mines share (Mines.cpp, MineSearch.cpp,
// MineRobs.cpp, MinePushes.cpp, MineShared.cpp): the records' readers, the
// server's notes on a player's mines, the tables' rules and the makers of
// the shared records. A record the fixtures or the client gave is read
// through these, each field checked where it is used.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/props/minebaseprop.h"
#include "world/Exchange.h"
#include "world/FixtureTexts.h"
#include "world/PlayerRecord.h"
#include "world/handlers/ErrorCodes.h"

namespace orv::devserver::world::mines {

using nlohmann::json;

// Code 9 is the table's "the game server is not running": a purchase short
// of diamonds answers the table's own shortfall.
inline constexpr int kErrMineGold = kGoldNotEnough;
inline constexpr int kErrMineNothing = kExceedUseNum;  // nothing to claim
inline constexpr int64_t kNoPointDue = 65535;
inline constexpr size_t kMaxMineUnits = 64;
inline constexpr int64_t kMineMaxId = (int64_t{1} << 53) - 1;
inline constexpr int64_t kMineMaxPower = 1'000'000'000'000;
inline constexpr int kMineSlots = 9;
inline constexpr int kMinePositions = 3;
inline constexpr int kEvfMineCount = 29;               // mines a player may hold, by VIP level
inline constexpr int kMineRepKind = app::ERK_FWMedal;  // the warehouse's reputation is paid as war coins (ours)
inline constexpr int64_t kMineNpcBase = 4300;          // ids of the computer-run owners a search finds
inline constexpr int64_t kMineNpcEnd = 10000;          // players up to this id are computer-run
inline constexpr WorldWord kMineNpcNames[] = {{"葛青", "Quill"},  {"蕨生", "Bracken"}, {"苏婉", "Ysolde"},
                                              {"严峻", "Thane"},  {"石磊", "Marl"},    {"金铃", "Oriel"},
                                              {"唐糖", "Tamsin"}, {"烛影", "Wick"}};

// ---- fixture times and the notes ----
// An offset from entry made a time; 0 stays 0 where `zeroIsNone`.
void mineShift(json& rec, const char* key, int64_t now, bool zeroIsNone);
void seedMineInfo(json& info, int64_t now);
json seedMineMeta(std::string_view language, int64_t now);
bool mineToday(Exchange& ex, int64_t t);
// The notes on the player's mines ({Logs, Invitations, Shared, ...}), made
// at the first use.
json& mineMetaOf(PlayerRecord& p, int64_t now, std::string_view language);
json& mineMeta(Exchange& ex);

// ---- records ----
const app::props::MineBaseRow& mineRules();
// A field of a record, or null; a list field, or an empty list.
const json& mineField(const json& rec, const char* key);
const json& mineArray(const json& rec, const char* key);
const json& firstPosition(const json& info);
std::optional<int64_t> mineNeed(int64_t timeType);
// When an own mine stops mining; none for a duration without a row.
std::optional<int64_t> mineEndOf(const json& perMine);
// A shared mine ends with its discoverer's (position 0).
std::optional<int64_t> sharedEndOf(const json& info);
int64_t minePlayerIdOf(const json& pos);
json& mineList(json& rec, const char* key);
json* ownMine(json& mine, int64_t ownIdx);
int64_t mineVip(const PlayerRecord& p);
int64_t mineLimit(const PlayerRecord& p);
// The player's hero records by id.
const json* mineHeroRecord(const PlayerRecord& p, int64_t heroId);
json minePlayerIf(const PlayerRecord& p);

// A defence team from the request's 9 {HeroID, HirePID} pairs: {Num,
// HeroLst [{HeroID, FmtIdx}]}. A list that does not read makes the request
// malformed; own heroes the player does not have, or a hero twice, refuse it.
struct MineTeam {
  json heroFmt;
  std::vector<int64_t> heroIds;  // the own heroes
  int refusal = 0;
};
std::optional<MineTeam> readMineTeam(Exchange& ex);
// Whether one of the heroes defends a mine still running (but `except`).
bool mineHeroesBusy(Exchange& ex, json& mine, const std::vector<int64_t>& heroIds, int64_t except);
// The defenders as every player of the mine sees them: star, colour, level.
json mineShownHeroes(const PlayerRecord& p, const json& heroFmt);
json emptyPosition(int pos);
json ownPosition(const PlayerRecord& p, int pos, int64_t ownIdx, const json& heroFmt, int64_t power, int64_t reHero,
                 int64_t addValue, int64_t now);
int64_t mineZone(const PlayerRecord& p);
// The shared record of an own mine: the player's own (made from its
// PerMineIf when the fixture gave none) or the invitation he joined.
json* sharedInfoOf(PlayerRecord& p, int64_t now, std::string_view language, json& mine, int64_t ownIdx);
json* sharedInfoOf(Exchange& ex, json& mine, int64_t ownIdx);
json* ownPositionIn(json& info, int64_t me);
int64_t nextOwnIdx(Exchange& ex, json& mine);
json perMineIf(int64_t ownIdx, int64_t mineType, int64_t timeType, int64_t start, const json& heroFmt);

// ---- rewards and the rob ----
int64_t mineWhole(std::optional<double> v);
// One reward line paid into the record, in the EncInfo form.
void minePay(PlayerRecord& p, json& lines, int kind, int64_t amount);
json mineEncLst(json lines);
json mineUnits(const json& hpmp, const char* key);
// Energy regenerated on the server's own clock up to the cap: the energy and
// the time from which the next point counts (now, while at or above the cap:
// nothing regenerates there, and energy bought or claimed beyond it is
// kept).
std::pair<int64_t, int64_t> mineRegenerated(const json& mine, int64_t now);
// Brings MineIf.Energy and LstRefreT up to `now` (every change of the
// energy starts from it) and adds `delta` (taken when negative, never below
// 0); the answer's {Energy, LstRefreT, NERCD} with the time the next point
// is due (kNoPointDue at or above the cap).
json mineEnergyChange(json& mine, int64_t now, int64_t delta);
// A defender whose carried units have no hit points left.
bool mineDefenderBeaten(const json& mine, int64_t defender);

// ---- the fixture's server record and the control path ----
// MineIf.Server of a fixture, moved into the notes at seeding (the client
// never sees it), each part checked there: {Targets [MineInfo, times
// relative to the search], Invitations [MineInfo, the discoverer first,
// times relative to the seeding; they stand for the built-in two], Helper
// {PlayerIf, HeroFmt, Power, JoinSecs},
// NewLog {Secs, Robber {PlayerID, Nickname, MID, Lvl}, ChlgRlt, ChlgMsg}}.
const json& mineFixture(const PlayerRecord& p);
// A switch the control path sets on the player ("SearchNothing",
// "RobStartFails").
bool mineSwitch(const PlayerRecord& p, const char* name);
// After an invitation of a running own mine: the fixture's helper joins it
// once his time has come (pushing the shared record).
void mineHelperAfterInvite(Exchange& ex, int64_t ownIdx);

}  // namespace orv::devserver::world::mines

namespace orv::devserver::world {
class World;
void addMineSearchHandlers(World& world);
// The timed pushes (a helper joining, a new defence record) and the "mine"
// control command.
void addMinePushes(World& world);
// Moves a fixture's MineIf.Server into the notes.
void mineSeedServerRecord(PlayerRecord& p, int64_t now, std::string_view language);
}  // namespace orv::devserver::world
