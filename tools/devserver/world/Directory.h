#pragma once
// The world's directory of players: a small summary of every player the
// world has (name, head, level, VIP, the heroes' power and the best hero),
// kept in memory for the whole run and in the state store beside the
// records, so that the boards, the name checks, the searches and the
// player card read every player without loading any record. A summary is a
// few hundred bytes, so the directory stays small however many players
// there are, while their records are written back and unloaded.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <atomic>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace orv::devserver::world {

class PlayerRecord;

struct PlayerSummary {
  int64_t id = 0;
  std::string account;
  std::string nickname;
  int64_t mid = 1, lvl = 1, vip = 0;
  // The power of every hero summed, of the ten strongest summed, and the
  // strongest hero itself (each hero's power rounded up, as the client shows it).
  int64_t allPower = 0, topTenPower = 0;
  struct Hero {
    int64_t heroId = 0, star = 0, color = 0, lvl = 0, power = 0;
    bool operator==(const Hero&) const = default;
  } best;
  // The power of his arena defence (his saved defence line-up, else the
  // heroes standing in his grid): what others' cards of him show.
  int64_t defencePower = 0;
  // The free duels' score (0 before the first duel).
  int64_t duelScore = 0;

  bool operator==(const PlayerSummary&) const = default;
  nlohmann::json toJson() const;
  // Nothing when the stored text is no summary.
  static std::optional<PlayerSummary> fromJson(int64_t id, const std::string& account, const nlohmann::json& j);
};

// The summary of a record. `before` (the summary kept, when any) lends the
// heroes' figures when `heroesChanged` is false, so that only a change of
// the roster or the line-ups pays for computing the heroes' power.
PlayerSummary summarize(const PlayerRecord& record, const PlayerSummary* before, bool heroesChanged);
// The power of a side's hero blocks summed, each hero's as the client
// computes it (a line-up's power as its cards show it).
int64_t heroesPower(const nlohmann::json& heroBlocks, int64_t playerLevel);
// A player's arena defence as hero blocks at their places: his saved
// defence line-up, else the heroes standing in his grid.
nlohmann::json arenaDefenceOf(const PlayerRecord& record);
// A player who saved no arena defence defends with the campaign line-up.
// The world writes that line-up into the record's saved line-ups, so that
// the client's arena shows the side the world fights with and counts the
// defence power the boards count. False when a defence is saved already or
// there is nobody to defend with.
bool seedArenaDefence(PlayerRecord& record);

// Written by the world's thread alone, which reads it without a lock; the
// session threads read it through copyOf() and read(), under the lock.
class Directory {
 public:
  void put(PlayerSummary s);
  const PlayerSummary* find(int64_t id) const;
  // The player who holds the nickname (nothing for an empty one).
  std::optional<int64_t> named(const std::string& nickname) const;
  const std::unordered_map<int64_t, PlayerSummary>& all() const { return byId_; }
  std::size_t size() const { return byId_.size(); }
  // Grows with every change, so that a cache of a board knows it is stale.
  uint64_t version() const { return version_.load(); }

  // From any thread.
  std::optional<PlayerSummary> copyOf(int64_t id) const;
  template <class F>
  void read(F&& f) const {
    std::shared_lock lock(mutex_);
    f(byId_);
  }

 private:
  mutable std::shared_mutex mutex_;
  std::unordered_map<int64_t, PlayerSummary> byId_;
  std::unordered_map<std::string, int64_t> byName_;
  std::atomic<uint64_t> version_{0};
};

}  // namespace orv::devserver::world
