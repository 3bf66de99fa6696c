#pragma once
// The free duels' world (ladder.json): the other players who duel, how each
// answers an invitation, the one who invites the player, and what each
// account starts with.
//
//   {"records": [{"PlayerID": 30001, "Nickname": "Morrow", "MID": 1, "Lvl": 35,
//                 "Score": 1310, "Rank": 0, "DefPower": 4680, "State": 1,
//                 "Ranked": true, "HeroIf": [{"ID": 3, "Lvl": 12, "FmtIdx": 1, ...hero block}]}],
//    "offer": [30001, 30007, ...],                 the opening list, in order
//    "peers": [{"PlayerID": 30001, "Answer": "accept", "AfterSecs": 2}],
//    "otherPeers": {"Answer": "accept", "AfterSecs": 3},
//    "inviter": {"PlayerID": 30001, "AfterSecs": 20},
//    "syncAppendSecs": 10, "onlineCount": 37, "sameGroupOnline": 12,
//    "battleSpeed": 1, "battleLimitSecs": 180,
//    "season": {"SeasonID": 4, "Days": 7},
//    "hallMatch": {"First": 30010, "Then": 30001, "SwapSecs": 3},
//    "hostStartSecs": 12, "emptyLvlGroup": 1,
//    "newPlayerScore": 1000,
//    "accounts": {"23456": {"Score": 1230, "Log": [{"Peer": 30002, "PlayerInvited": true,
//                 "Won": false, "PreScore": 1245, "PostScore": 1230, "SecsAgo": 3000, "ChlgMsg": ""}],
//                 "Seasons": [{"SeasonID": 1, "LvlGroup": 3, "Section": 1, "Grade": 1,
//                              "Rank": 57, "Score": 1150}]}}}
//
// The hall's matching invites hallMatch.First at once and, SwapSecs later,
// Then in his place (who answers by his script); a player who accepts an
// invitation in the hall hosts the room and his duel starts hostStartSecs
// after his answer (the line-up's time). The season boards of every season
// for emptyLvlGroup are empty. Seasons are the account's past seasons,
// oldest first, each before the current one.
// Answers: "accept" or "refuse" after AfterSecs, "silent" (never),
// "truce" (gone into truce at the invitation), "busy" (in a duel). A record
// whose State is not 1 answers by its state. Every id is above 10000 and
// held once; every hero is a row of the client's hero table with a place of
// its own.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv::devserver::world {

inline constexpr std::size_t kMaxLadderRecords = 500;
inline constexpr std::size_t kMaxLadderHeroes = 5;
inline constexpr std::size_t kMaxLadderSeedLog = 20;
inline constexpr std::size_t kMaxLadderSeasons = 200;

enum class PeerAnswer { Accept, Refuse, Silent, Truce, Busy };

struct PeerScript {
  PeerAnswer answer = PeerAnswer::Accept;
  double afterSecs = 0;
};

struct LadderPeer {
  int64_t id = 0;
  nlohmann::json record;  // the checked fixture record
  int64_t score() const;
  int64_t state() const;
  bool ranked() const;
};

struct LadderSeedDuel {
  int64_t peer = 0;
  bool playerInvited = false;
  bool won = false;
  int64_t preScore = 0, postScore = 0, secsAgo = 0;
  std::string message;
};

// One past season of a player, as the own-seasons list shows it.
struct LadderSeasonRank {
  int64_t seasonId = 0, lvlGroup = 0, section = 0, grade = 0, rank = 0, score = 0;
};

struct LadderAccount {
  int64_t score = 0;
  std::vector<LadderSeedDuel> log;        // newest first
  std::vector<LadderSeasonRank> seasons;  // oldest first
  bool matching = false;                  // takes invitations from the start
};

struct LadderHallMatch {
  int64_t first = 0, then = 0;
  double swapSecs = 3;
};

struct LadderFixture {
  std::vector<LadderPeer> peers;  // as the file lists them
  std::vector<int64_t> offer;
  std::map<int64_t, PeerScript> scripts;
  PeerScript otherPeers;
  std::optional<int64_t> inviter;
  double inviterAfterSecs = 20;
  double syncAppendSecs = 10;
  int64_t onlineCount = 0;
  int64_t sameGroupOnline = 0;
  double battleSpeed = 1;
  double battleLimitSecs = 180;
  int64_t seasonId = 1;
  int64_t seasonDays = 30;
  int64_t newPlayerScore = 1000;
  std::optional<LadderHallMatch> hallMatch;
  double hostStartSecs = 12;
  // How long an invitation between two players of the world waits for its
  // answer (the invited dialog counts 10 s), and an accepted one for the
  // inviter's start.
  double answerSecs = 15;
  int64_t emptyLvlGroup = 0;  // 0: every group has its board
  std::map<std::string, LadderAccount> accounts;

  const LadderPeer* byId(int64_t id) const;
  // How the peer answers an invitation (its state first, then its script).
  PeerScript scriptOf(const LadderPeer& peer) const;
  // What an account starts with (the new player's score when it is not named).
  LadderAccount accountOf(const std::string& account) const;
};

// The fixture read, or none with the fault (without the file name).
std::optional<LadderFixture> readLadderFixture(const nlohmann::json& fixture, std::string& fault);

}  // namespace orv::devserver::world
