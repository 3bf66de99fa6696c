#include "world/StateStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/CJson.h"
#include "platform/JsonParser.h"

namespace orv::devserver::world {
namespace {

namespace stdfs = std::filesystem;

std::string dumpJson(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

std::optional<nlohmann::json> parseStored(const unsigned char* text, int bytes) {
  if (!text) return std::nullopt;
  auto r = parseJsonText(std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)),
                         CJson::kMaxDepth);
  return r.value;
}

// Resets a statement after use whatever happened.
struct Reset {
  sqlite3_stmt* s;
  ~Reset() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

}  // namespace

std::unique_ptr<StateStore> StateStore::open(const std::string& dir, bool fresh, std::string& error) {
  std::error_code ec;
  stdfs::create_directories(dir, ec);
  if (ec || !stdfs::is_directory(dir)) {
    error = "the state folder " + dir + " cannot be made";
    return nullptr;
  }
  std::unique_ptr<StateStore> s(new StateStore());
  const std::string lockPath = (stdfs::path(dir) / "world.lock").string();
  s->lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (s->lockFd_ < 0) {
    error = "the state folder " + dir + " cannot be written";
    return nullptr;
  }
  if (::flock(s->lockFd_, LOCK_EX | LOCK_NB) != 0) {
    error = "another devserver uses the state folder " + dir;
    return nullptr;
  }
  s->path_ = (stdfs::path(dir) / kDatabaseFile).string();
  if (fresh)
    for (const char* suffix : {"", "-wal", "-shm"}) stdfs::remove(s->path_ + suffix, ec);
  const bool existed = stdfs::exists(s->path_, ec) && stdfs::file_size(s->path_, ec) > 0;

  if (sqlite3_open_v2(s->path_.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    error = "the state database " + s->path_ + " cannot be opened";
    return nullptr;
  }
  const std::string leftAlone = "; it is left as it is (--fresh starts again from the fixtures)";
  // Read before anything is written: a file that is no database, or one a
  // newer server wrote, must come out of this unchanged.
  int version = 0;
  int tables = 0;
  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s->db_, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr) != SQLITE_OK ||
        sqlite3_step(st) != SQLITE_ROW) {
      error = "the state database " + s->path_ + " cannot be read (" + sqlite3_errmsg(s->db_) + ")" + leftAlone;
      sqlite3_finalize(st);
      return nullptr;
    }
    tables = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(s->db_, "PRAGMA user_version", -1, &st, nullptr) != SQLITE_OK ||
        sqlite3_step(st) != SQLITE_ROW) {
      error = "the state database " + s->path_ + " cannot be read (" + sqlite3_errmsg(s->db_) + ")" + leftAlone;
      sqlite3_finalize(st);
      return nullptr;
    }
    version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  if (version > kSchemaVersion) {
    error = "the state database " + s->path_ + " was written by a newer devserver (schema " + std::to_string(version) +
            ", this one reads " + std::to_string(kSchemaVersion) + ")" + leftAlone;
    return nullptr;
  }
  if (existed && version == 0 && tables > 0) {
    error = "the state database " + s->path_ + " is no devserver state" + leftAlone;
    return nullptr;
  }
  if (existed && version > 0) {
    sqlite3_stmt* st = nullptr;
    const bool ok = sqlite3_prepare_v2(s->db_, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
                    sqlite3_step(st) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (!ok) {
      error = "the state database " + s->path_ + " is damaged (" + sqlite3_errmsg(s->db_) + ")" + leftAlone;
      return nullptr;
    }
  }
  std::string why;
  // Synchronous NORMAL keeps every commit through a crash of the process
  // (the log is in the system's cache); only a power cut may lose the last.
  // One server holds the folder (the lock file above), so the database is
  // locked once for the run rather than at every transaction.
  if (!s->exec("PRAGMA locking_mode=EXCLUSIVE", why) || !s->exec("PRAGMA journal_mode=WAL", why) ||
      !s->exec("PRAGMA synchronous=NORMAL", why)) {
    error = "the state database " + s->path_ + " cannot be set up (" + why + ")";
    return nullptr;
  }
  if (version == 0) {
    const bool made =
        s->exec("BEGIN IMMEDIATE", why) &&
        s->exec("CREATE TABLE players(player_id INTEGER PRIMARY KEY, account TEXT NOT NULL, meta TEXT NOT NULL)",
                why) &&
        s->exec("CREATE INDEX players_by_account ON players(account)", why) &&
        s->exec("CREATE TABLE sections(player_id INTEGER NOT NULL, name TEXT NOT NULL, body TEXT NOT NULL,"
                " PRIMARY KEY(player_id, name)) WITHOUT ROWID",
                why) &&
        s->exec("CREATE TABLE world(key TEXT PRIMARY KEY, value TEXT NOT NULL)", why) &&
        s->exec("PRAGMA user_version=1", why) && s->exec("COMMIT", why);
    if (!made) {
      error = "the state database " + s->path_ + " cannot be made (" + why + ")";
      return nullptr;
    }
    version = 1;
  }
  if (version < kSchemaVersion && !upgrade(*s, version, why)) {
    error = "the state database " + s->path_ + " cannot be brought to schema " + std::to_string(kSchemaVersion) +
            " (" + why + ")" + leftAlone;
    return nullptr;
  }
  s->putSection_ = s->prepare("INSERT OR REPLACE INTO sections(player_id, name, body) VALUES(?1, ?2, ?3)", why);
  s->putPlayer_ = s->prepare("INSERT OR REPLACE INTO players(player_id, account, meta) VALUES(?1, ?2, ?3)", why);
  s->getSections_ = s->prepare("SELECT name, body FROM sections WHERE player_id = ?1", why);
  s->getPlayer_ = s->prepare("SELECT account, meta FROM players WHERE player_id = ?1", why);
  s->playersOf_ = s->prepare("SELECT player_id FROM players WHERE account = ?1 ORDER BY player_id", why);
  s->putShared_ = s->prepare("INSERT OR REPLACE INTO shared(name, body) VALUES(?1, ?2)", why);
  s->putSummary_ =
      s->prepare("INSERT OR REPLACE INTO directory(player_id, account, nickname, body) VALUES(?1, ?2, ?3, ?4)", why);
  s->begin_ = s->prepare("BEGIN IMMEDIATE", why);
  s->commit_ = s->prepare("COMMIT", why);
  s->rollback_ = s->prepare("ROLLBACK", why);
  if (!why.empty()) {
    error = "the state database " + s->path_ + " does not hold the tables it should (" + why + ")";
    return nullptr;
  }
  return s;
}

StateStore::~StateStore() {
  for (sqlite3_stmt* st : {putSection_, putPlayer_, getSections_, getPlayer_, playersOf_, putShared_, putSummary_,
                           begin_, commit_, rollback_})
    sqlite3_finalize(st);
  if (db_) sqlite3_close(db_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

// Schema 1 held the players alone; 2 adds the directory of their summaries
// (one nickname a player), the records the world shares and the user
// centre's accounts. The directory is filled by the world from the records
// at its start (it reads them with the client's hero model).
bool StateStore::upgrade(StateStore& s, int from, std::string& error) {
  if (from >= 2) return true;
  return s.exec("BEGIN IMMEDIATE", error) &&
         s.exec("CREATE TABLE directory(player_id INTEGER PRIMARY KEY, account TEXT NOT NULL, nickname TEXT NOT NULL,"
                " body TEXT NOT NULL)",
                error) &&
         s.exec("CREATE UNIQUE INDEX directory_by_nickname ON directory(nickname) WHERE nickname <> ''", error) &&
         s.exec("CREATE TABLE shared(name TEXT PRIMARY KEY, body TEXT NOT NULL)", error) &&
         s.exec("CREATE TABLE accounts(user_id INTEGER PRIMARY KEY, user_name TEXT NOT NULL UNIQUE, body TEXT NOT NULL)",
                error) &&
         s.exec("PRAGMA user_version=2", error) && s.exec("COMMIT", error);
}

bool StateStore::exec(const char* sql, std::string& error) {
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  error = msg ? msg : sqlite3_errmsg(db_);
  sqlite3_free(msg);
  return false;
}

sqlite3_stmt* StateStore::prepare(const char* sql, std::string& error) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK && error.empty())
    error = sqlite3_errmsg(db_);
  return st;
}

bool StateStore::load(int64_t playerId, std::optional<PlayerRecord>& out, std::string& error) {
  std::lock_guard lock(mutex_);
  out.reset();
  {
    Reset r{getPlayer_};
    sqlite3_bind_int64(getPlayer_, 1, playerId);
    const int rc = sqlite3_step(getPlayer_);
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) {
      error = std::string("the state database cannot be read (") + sqlite3_errmsg(db_) + ")";
      return false;
    }
    const auto* account = sqlite3_column_text(getPlayer_, 0);
    auto meta = parseStored(sqlite3_column_text(getPlayer_, 1), sqlite3_column_bytes(getPlayer_, 1));
    if (!account || !meta || !meta->is_object()) {
      error = "player " + std::to_string(playerId) + " has notes in the state database that do not read";
      return false;
    }
    out.emplace(playerId, reinterpret_cast<const char*>(account));
    out->loadMeta(std::move(*meta));
  }
  Reset r{getSections_};
  sqlite3_bind_int64(getSections_, 1, playerId);
  int rc;
  while ((rc = sqlite3_step(getSections_)) == SQLITE_ROW) {
    const auto* name = sqlite3_column_text(getSections_, 0);
    auto body = parseStored(sqlite3_column_text(getSections_, 1), sqlite3_column_bytes(getSections_, 1));
    if (!name || !body) {
      error = "player " + std::to_string(playerId) + " has a section in the state database that does not read";
      out.reset();
      return false;
    }
    out->load(reinterpret_cast<const char*>(name), std::move(*body));
  }
  if (rc != SQLITE_DONE) {
    error = std::string("the state database cannot be read (") + sqlite3_errmsg(db_) + ")";
    out.reset();
    return false;
  }
  return true;
}

std::vector<int64_t> StateStore::playersOf(const std::string& account) {
  std::lock_guard lock(mutex_);
  std::vector<int64_t> out;
  Reset r{playersOf_};
  sqlite3_bind_text(playersOf_, 1, account.data(), static_cast<int>(account.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(playersOf_) == SQLITE_ROW) out.push_back(sqlite3_column_int64(playersOf_, 0));
  return out;
}

bool StateStore::write(const PlayerRecord& record, std::string& error) {
  Change change;
  change.players.push_back(&record);
  return write(change, error);
}

bool StateStore::write(const Change& change, std::string& error) {
  std::lock_guard lock(mutex_);
  return writeLocked(change, error);
}

bool StateStore::writeLocked(const Change& change, std::string& error) {
  auto step = [&](sqlite3_stmt* st) {
    Reset r{st};
    return sqlite3_step(st) == SQLITE_DONE;
  };
  if (!step(begin_)) {
    error = std::string("a transaction cannot start (") + sqlite3_errmsg(db_) + ")";
    return false;
  }
  bool ok = true;
  for (const PlayerRecord* record : change.players) {
    for (const std::string& name : record->dirty()) {
      if (!ok) break;
      const nlohmann::json* body = record->section(name);
      Reset r{putSection_};
      sqlite3_bind_int64(putSection_, 1, record->id());
      // The texts outlive the step, so SQLite need not copy them.
      sqlite3_bind_text(putSection_, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
      const std::string text = body ? dumpJson(*body) : "null";
      sqlite3_bind_text(putSection_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      ok = sqlite3_step(putSection_) == SQLITE_DONE;
    }
    if (ok && record->metaDirty()) {
      Reset r{putPlayer_};
      sqlite3_bind_int64(putPlayer_, 1, record->id());
      sqlite3_bind_text(putPlayer_, 2, record->account().data(), static_cast<int>(record->account().size()),
                        SQLITE_TRANSIENT);
      const std::string text = dumpJson(record->meta());
      sqlite3_bind_text(putPlayer_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      ok = sqlite3_step(putPlayer_) == SQLITE_DONE;
    }
    if (!ok) break;
  }
  for (const SharedRecord* shared : change.shared) {
    if (!ok) break;
    Reset r{putShared_};
    sqlite3_bind_text(putShared_, 1, shared->name().data(), static_cast<int>(shared->name().size()), SQLITE_STATIC);
    const std::string text = dumpJson(shared->body());
    sqlite3_bind_text(putShared_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    ok = sqlite3_step(putShared_) == SQLITE_DONE;
  }
  for (const PlayerSummary* summary : change.summaries) {
    if (!ok) break;
    Reset r{putSummary_};
    sqlite3_bind_int64(putSummary_, 1, summary->id);
    sqlite3_bind_text(putSummary_, 2, summary->account.data(), static_cast<int>(summary->account.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(putSummary_, 3, summary->nickname.data(), static_cast<int>(summary->nickname.size()),
                      SQLITE_STATIC);
    const std::string text = dumpJson(summary->toJson());
    sqlite3_bind_text(putSummary_, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    ok = sqlite3_step(putSummary_) == SQLITE_DONE;
  }
  if (ok && step(commit_)) {
    ++commits_;
    return true;
  }
  error = std::string("the change was not written (") + sqlite3_errmsg(db_) + ")";
  step(rollback_);
  return false;
}

bool StateStore::loadDirectory(std::vector<PlayerSummary>& out, std::vector<int64_t>& missing, std::string& error) {
  std::lock_guard lock(mutex_);
  out.clear();
  missing.clear();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT player_id, account, body FROM directory", -1, &st, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const int64_t id = sqlite3_column_int64(st, 0);
    const auto* account = sqlite3_column_text(st, 1);
    auto body = parseStored(sqlite3_column_text(st, 2), sqlite3_column_bytes(st, 2));
    auto s = body ? PlayerSummary::fromJson(id, account ? reinterpret_cast<const char*>(account) : "", *body)
                  : std::nullopt;
    // A summary that does not read is made again from its record.
    if (s) out.push_back(std::move(*s));
    else missing.push_back(id);
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  if (sqlite3_prepare_v2(db_,
                         "SELECT player_id FROM players WHERE player_id NOT IN (SELECT player_id FROM directory)"
                         " ORDER BY player_id",
                         -1, &st, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) missing.push_back(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

bool StateStore::loadShared(const std::string& name, std::optional<nlohmann::json>& out, std::string& error) {
  std::lock_guard lock(mutex_);
  out.reset();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT body FROM shared WHERE name = ?1", -1, &st, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  bool ok = rc == SQLITE_DONE;
  if (rc == SQLITE_ROW) {
    out = parseStored(sqlite3_column_text(st, 0), sqlite3_column_bytes(st, 0));
    ok = out.has_value();
    if (!ok) error = "the shared record " + name + " does not read";
  } else if (!ok) {
    error = sqlite3_errmsg(db_);
  }
  sqlite3_finalize(st);
  return ok;
}

std::vector<nlohmann::json> StateStore::accounts(std::string& error) {
  std::lock_guard lock(mutex_);
  std::vector<nlohmann::json> out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT body FROM accounts ORDER BY user_id", -1, &st, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return out;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    auto body = parseStored(sqlite3_column_text(st, 0), sqlite3_column_bytes(st, 0));
    if (body && body->is_object()) out.push_back(std::move(*body));
    else error = "an account in the state database does not read";
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_finalize(st);
  return out;
}

bool StateStore::saveAccount(int64_t userId, const std::string& userName, const nlohmann::json& body,
                             std::string& error) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO accounts(user_id, user_name, body) VALUES(?1, ?2, ?3)", -1, &st,
                         nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  const std::string text = dumpJson(body);
  sqlite3_bind_int64(st, 1, userId);
  sqlite3_bind_text(st, 2, userName.data(), static_cast<int>(userName.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  // A statement outside a transaction commits by itself.
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  if (!ok) error = sqlite3_errmsg(db_);
  sqlite3_finalize(st);
  if (ok) ++commits_;
  return ok;
}

std::optional<std::string> StateStore::worldValue(const std::string& key) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT value FROM world WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<std::string> out;
  if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  return out;
}

bool StateStore::setWorldValue(const std::string& key, const std::string& value, std::string& error) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO world(key, value) VALUES(?1, ?2)", -1, &st, nullptr) !=
      SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  if (!ok) error = sqlite3_errmsg(db_);
  sqlite3_finalize(st);
  if (ok) ++commits_;
  return ok;
}

}  // namespace orv::devserver::world
