#pragma once
// One opponent the arena offers (or a leaderboard place): the entry's player
// summary, its defence line-up and its streaks, read with checked readers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::app {

struct ChallengerHero {
  int64_t HeroID = 0, Lvl = 0, Color = 0, Star = 0;
};

// The defence line-up: the count the server gave and the heroes in line-up order.
struct ChallengerFmt {
  int64_t num = 0;
  std::vector<ChallengerHero> herolst;
};

struct ChallengerData {
  int64_t id = 0;
  std::string nickName;
  int64_t lvl = 0, rank = 0, score = 0, star = 0, power = 0, mid = 0;
  nlohmann::json heroFmt;  // the defence block as received
  std::optional<int64_t> htRank, htws, curWs;
};

class challenger {
 public:
  // nullopt for an entry without PlayerIf or with a rank that is not a whole number >= 1.
  static std::optional<challenger> fromEntry(const nlohmann::json& entry);

  ChallengerData data;
  ChallengerFmt fmt;
  bool powerScaled = false;  // a built-in opponent's power is scaled once by the cards

  const ChallengerFmt& getFmt() const { return fmt; }
  // A built-in opponent: its id lies in the server's range of them.
  bool isNpc() const;
};

}  // namespace orv::app
