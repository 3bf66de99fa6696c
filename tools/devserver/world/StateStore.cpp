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
  }
  s->putSection_ = s->prepare("INSERT OR REPLACE INTO sections(player_id, name, body) VALUES(?1, ?2, ?3)", why);
  s->putPlayer_ = s->prepare("INSERT OR REPLACE INTO players(player_id, account, meta) VALUES(?1, ?2, ?3)", why);
  s->getSections_ = s->prepare("SELECT name, body FROM sections WHERE player_id = ?1", why);
  s->getPlayer_ = s->prepare("SELECT account, meta FROM players WHERE player_id = ?1", why);
  s->playersOf_ = s->prepare("SELECT player_id FROM players WHERE account = ?1 ORDER BY player_id", why);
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
  for (sqlite3_stmt* st : {putSection_, putPlayer_, getSections_, getPlayer_, playersOf_, begin_, commit_, rollback_})
    sqlite3_finalize(st);
  if (db_) sqlite3_close(db_);
  if (lockFd_ >= 0) ::close(lockFd_);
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
  std::vector<int64_t> out;
  Reset r{playersOf_};
  sqlite3_bind_text(playersOf_, 1, account.data(), static_cast<int>(account.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(playersOf_) == SQLITE_ROW) out.push_back(sqlite3_column_int64(playersOf_, 0));
  return out;
}

bool StateStore::write(const PlayerRecord& record, std::string& error) {
  auto step = [&](sqlite3_stmt* st) {
    Reset r{st};
    return sqlite3_step(st) == SQLITE_DONE;
  };
  if (!step(begin_)) {
    error = std::string("a transaction cannot start (") + sqlite3_errmsg(db_) + ")";
    return false;
  }
  bool ok = true;
  for (const std::string& name : record.dirty()) {
    if (!ok) break;
    const nlohmann::json* body = record.section(name);
    Reset r{putSection_};
    sqlite3_bind_int64(putSection_, 1, record.id());
    // The texts outlive the step, so SQLite need not copy them.
    sqlite3_bind_text(putSection_, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    const std::string text = body ? dumpJson(*body) : "null";
    sqlite3_bind_text(putSection_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    ok = sqlite3_step(putSection_) == SQLITE_DONE;
  }
  if (ok && record.metaDirty()) {
    Reset r{putPlayer_};
    sqlite3_bind_int64(putPlayer_, 1, record.id());
    sqlite3_bind_text(putPlayer_, 2, record.account().data(), static_cast<int>(record.account().size()),
                      SQLITE_TRANSIENT);
    const std::string text = dumpJson(record.meta());
    sqlite3_bind_text(putPlayer_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(putPlayer_) == SQLITE_DONE;
  }
  if (ok && step(commit_)) {
    ++commits_;
    return true;
  }
  error = std::string("the change was not written (") + sqlite3_errmsg(db_) + ")";
  step(rollback_);
  return false;
}

std::optional<int64_t> StateStore::playerNamed(const std::string& nickname, int64_t except, std::string& error) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT player_id, body FROM sections WHERE name = 'PlayerIf' AND player_id <> ?1", -1,
                         &st, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return std::nullopt;
  }
  sqlite3_bind_int64(st, 1, except);
  std::optional<int64_t> found;
  while (!found && sqlite3_step(st) == SQLITE_ROW) {
    const auto body = parseStored(sqlite3_column_text(st, 1), sqlite3_column_bytes(st, 1));
    if (!body || !body->is_object()) continue;
    const auto it = body->find("Nickname");
    if (it != body->end() && it->is_string() && it->get_ref<const std::string&>() == nickname)
      found = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  return found;
}

std::optional<std::string> StateStore::worldValue(const std::string& key) {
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
