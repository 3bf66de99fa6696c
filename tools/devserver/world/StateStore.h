#pragma once
// The players' state on disk: one SQLite database in the state folder
// ("world.sqlite3", write-ahead log), a lock file that keeps a second server
// off the same folder, and a schema version. A database that cannot be read,
// or that a newer server wrote, is refused with one line and left as it is.
//
// Every handled request that changes a player is one transaction: the world
// answers only after the commit, so a crash loses at most the request in
// flight, never an answered one and never half of one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/PlayerRecord.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv::devserver::world {

class StateStore {
 public:
  static constexpr int kSchemaVersion = 1;
  static constexpr const char* kDatabaseFile = "world.sqlite3";

  // Opens (or makes) the store in `dir`, making the folder when needed.
  // `fresh` first removes the database of an earlier run (only its own
  // files). Nothing, with the reason in `error`, when the folder cannot be
  // had, another server holds it, or the database is refused.
  static std::unique_ptr<StateStore> open(const std::string& dir, bool fresh, std::string& error);
  ~StateStore();
  StateStore(const StateStore&) = delete;
  StateStore& operator=(const StateStore&) = delete;

  const std::string& path() const { return path_; }

  // The player's record; nothing when the store has none. False (with the
  // reason) when the stored record does not read.
  bool load(int64_t playerId, std::optional<PlayerRecord>& out, std::string& error);
  // The ids of the players an account has in the store.
  std::vector<int64_t> playersOf(const std::string& account);

  // Writes the record's dirty sections and notes in one transaction. False
  // (rolled back, with the reason) when the database refused any of it.
  bool write(const PlayerRecord& record, std::string& error);

  // A player other than `except` whose stored nickname is `nickname`, or
  // nothing (also when the store cannot be read, with the reason).
  std::optional<int64_t> playerNamed(const std::string& nickname, int64_t except, std::string& error);

  // World-wide values (the clock's offset).
  std::optional<std::string> worldValue(const std::string& key);
  bool setWorldValue(const std::string& key, const std::string& value, std::string& error);

  // How many transactions were committed (for the log and the benchmark).
  uint64_t commits() const { return commits_; }

 private:
  StateStore() = default;
  bool exec(const char* sql, std::string& error);
  sqlite3_stmt* prepare(const char* sql, std::string& error);

  sqlite3* db_ = nullptr;
  int lockFd_ = -1;
  std::string path_;
  sqlite3_stmt* putSection_ = nullptr;
  sqlite3_stmt* putPlayer_ = nullptr;
  sqlite3_stmt* getSections_ = nullptr;
  sqlite3_stmt* getPlayer_ = nullptr;
  sqlite3_stmt* playersOf_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  uint64_t commits_ = 0;
};

}  // namespace orv::devserver::world
