#pragma once
// What the files of the invasion share (Evil.cpp, EvilShared.cpp,
// EvilHelp.cpp, EvilFights.cpp): the invasion records, the day's counts and
// the fixture's server record. The invasions are the server's notes of the
// player ("evils"); the fixture's EvilIf.Server record (its invasions and
// the players a discoverer may name) is taken out of the section when the
// player is made, what does not read left out with a line.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "world/Exchange.h"
#include "world/PlayerRecord.h"

namespace orv::devserver::world {
class World;
}

namespace orv::devserver::world::evil {

using nlohmann::json;

inline constexpr int kEvilBuilding = 38;  // EBK_Evil
inline constexpr int kEvfHelpBattleNum = 27;
inline constexpr int kErrEvilCooldown = 53;
inline constexpr int kErrEvilNoInvasion = 19;
inline constexpr int kErrEvilRefused = 53;
inline constexpr int64_t kEvilHelperId = 5100001;  // the computer-run discoverer
inline constexpr int64_t kEvilMaxId = (int64_t{1} << 53) - 1;
inline constexpr int kEvilStages[] = {30011, 30012, 30013, 30014};

int64_t evilStay();
json evilStage(int id, int64_t sealPID = 0, int sealF = 0, const json& who = nullptr);
json evilPlayerIf(const PlayerRecord& p);
// The invasions still running (the expired ones dropped), the player's own first.
json& evilsOf(PlayerRecord& p, int64_t now);
json* ownEvil(json& evils, int64_t me);
json* evilOf(json& evils, int64_t triPid);
json* evilStageOf(json& evil, int64_t insId, int64_t insSid);
// An own invasion (found `ago` seconds before) with its stages free.
json newOwnEvil(const PlayerRecord& p, int64_t now, int64_t ago, int pop);
// A helper's invasion (found `ago` seconds before) that the player may
// join; `helperName` is in the world's language.
json helperEvil(int64_t now, int64_t ago, const std::string& helperName);
bool evilOpenFor(const PlayerRecord& p);
bool evilToday(Exchange& ex, int64_t t);
// Help battles used today, and the day's limit with today's purchases.
int64_t helpsToday(Exchange& ex, const json* s);
int64_t helpLimit(Exchange& ex, const PlayerRecord& p, const json* s);
// The counts of the day in the client's form (EvilIf).
json& evilCounts(PlayerRecord& p);
// The players a discoverer may name: [{PlayerID, Nickname, Friend}].
const json& evilHelpers(const PlayerRecord& p);

void seedEvil(PlayerRecord& p, int64_t now);

// The rewards of the stages the player sealed in an invasion that ends
// sealed, mailed to him (EvilSeal.cpp); the mail as kept, or null when he
// sealed none.
json sealMail(World& world, PlayerRecord& p, const json& evil, int64_t now);

void addEvilHelpHandlers(World& world);

}  // namespace orv::devserver::world::evil
