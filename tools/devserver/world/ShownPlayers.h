#pragma once
// The scripted players the world has shown a client: the owners of the
// caravans on the roads, the holders of mines, the discoverers of demon
// invasions, the rows of the boards, a shop guard's record. Each family
// makes them up or reads them from its fixture, and none of them is a player
// of the world; the player card of any of them answers with the figures the
// list showed (PlayerProfiles). Kept in memory from what every reply and push
// carried: an object with a whole PlayerID and a Nickname text is a player
// shown, in the body itself or in a record it carries as JSON text.
//
// Reached through World::shown(); any thread may note and find.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>

namespace orv::devserver::world {

class World;

inline constexpr const char* kShownPlayersName = "shownPlayers";

struct ShownPlayer {
  std::string nickname;
  int64_t mid = 0, lvl = 0, vip = 0;  // 0: the list did not say
  std::string unionName;
};

class ShownPlayers {
 public:
  // Bounds of the walk through one body and of what is kept.
  static constexpr int kMaxDepth = 12;
  static constexpr std::size_t kMaxKept = 100000;
  static constexpr std::size_t kMaxRecordText = 4096;  // a record carried as JSON text

  ShownPlayers() = default;
  explicit ShownPlayers(World&) {}  // as World::shared makes it

  // Notes every player the body shows (a later showing updates the figures).
  void note(const nlohmann::json& body);
  std::optional<ShownPlayer> find(int64_t playerId) const;
  std::size_t size() const;

 private:
  void walk(const nlohmann::json& j, int depth);
  void noteOne(const nlohmann::json& block);

  mutable std::mutex mutex_;
  std::unordered_map<int64_t, ShownPlayer> players_;
  bool fullSaid_ = false;
};

}  // namespace orv::devserver::world
