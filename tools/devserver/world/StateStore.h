#pragma once
// The players' state on disk: one SQLite database in the state folder
// ("world.sqlite3", write-ahead log), a lock file that keeps a second server
// off the same folder, and a schema version. A database that cannot be read,
// or that a newer server wrote, is refused with one line and left as it is.
//
// Every handled request is one transaction, whatever it changed: the
// players' records (its own and another's), the records the world shares
// (SharedRecord) and the directory's summaries. The world answers only after
// the commit, so a crash loses at most the request in flight, never an
// answered one and never half of one. The user centre's accounts live here
// too; its threads and the world's share the database under one lock.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "world/Directory.h"
#include "world/PlayerRecord.h"
#include "world/SharedRecord.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv::devserver::world {

class StateStore {
 public:
  // 2: the directory, the shared records and the accounts beside the players.
  static constexpr int kSchemaVersion = 2;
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
  // One change of the world: the dirty part of every record, the dirty
  // shared records and the new summaries, in one transaction. False (rolled
  // back, with the reason) when the database refused any of it; a second
  // player of one nickname is refused so.
  struct Change {
    std::vector<const PlayerRecord*> players;
    std::vector<const SharedRecord*> shared;
    std::vector<const PlayerSummary*> summaries;
  };
  bool write(const Change& change, std::string& error);

  // Every summary of the directory, and the players that have none yet (a
  // state of the schema before it); false with the reason when they do not read.
  bool loadDirectory(std::vector<PlayerSummary>& out, std::vector<int64_t>& missing, std::string& error);
  // A shared record's body; nothing when the store has none, false (with
  // the reason) when it does not read.
  bool loadShared(const std::string& name, std::optional<nlohmann::json>& out, std::string& error);

  // The user centre's accounts: each {UserID, UserName, ...} as it saved it.
  std::vector<nlohmann::json> accounts(std::string& error);
  // Keeps (or replaces) an account, committed before it returns; false with
  // the reason (a name another account holds is refused).
  bool saveAccount(int64_t userId, const std::string& userName, const nlohmann::json& body, std::string& error);

  // World-wide values (the clock's offset).
  std::optional<std::string> worldValue(const std::string& key);
  bool setWorldValue(const std::string& key, const std::string& value, std::string& error);

  // How many transactions were committed (for the log and the benchmark).
  uint64_t commits() const { return commits_.load(); }

 private:
  StateStore() = default;
  bool exec(const char* sql, std::string& error);
  sqlite3_stmt* prepare(const char* sql, std::string& error);
  bool writeLocked(const Change& change, std::string& error);
  static bool upgrade(StateStore& s, int from, std::string& error);

  // The world's thread and the user centre's share the one connection.
  mutable std::recursive_mutex mutex_;

  sqlite3* db_ = nullptr;
  int lockFd_ = -1;
  std::string path_;
  sqlite3_stmt* putSection_ = nullptr;
  sqlite3_stmt* putPlayer_ = nullptr;
  sqlite3_stmt* getSections_ = nullptr;
  sqlite3_stmt* getPlayer_ = nullptr;
  sqlite3_stmt* playersOf_ = nullptr;
  sqlite3_stmt* putShared_ = nullptr;
  sqlite3_stmt* putSummary_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::atomic<uint64_t> commits_{0};
};

}  // namespace orv::devserver::world
