#pragma once
// One player's state as the world keeps it: the sections of the enter-game
// record ("PlayerIf", "HeroLst", ...) and the server's own notes about the
// player (its account, the server day of its last day change, its renames),
// which the client never sees. A handler changes a section through edit(),
// which keeps the section as it was, so that a request that fails halfway
// leaves the player exactly as before it (rollback) and only the sections it
// changed are written (dirty()).
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace orv::devserver::world {

class PlayerRecord {
 public:
  PlayerRecord() = default;
  PlayerRecord(int64_t playerId, std::string account) : id_(playerId), account_(std::move(account)) {}

  int64_t id() const { return id_; }
  const std::string& account() const { return account_; }

  // A section, or null when the record has none.
  const nlohmann::json* section(const std::string& name) const;
  // The section to change (made an empty object when absent).
  nlohmann::json& edit(const std::string& name);
  // The top-level values that are no section (ZoneID, MaxPLvl) live here too.
  const std::map<std::string, nlohmann::json>& sections() const { return sections_; }

  // The server's notes.
  const nlohmann::json& meta() const { return meta_; }
  nlohmann::json& editMeta();

  // Sections changed since the last commit(), and whether the notes were.
  const std::set<std::string>& dirty() const { return dirty_; }
  bool metaDirty() const { return metaDirty_; }
  // Sections and notes edited back to what they were count as unchanged, so
  // that a request that only looked writes nothing.
  void forgetUnchanged();
  // The changes are kept (written).
  void commit();
  // Every change since the last commit() is undone.
  void rollback();

  // Builds a record from an enter-game record: every key but ErrCode and
  // SvrTime; all of it is dirty (a first entry writes it whole).
  static PlayerRecord seed(int64_t playerId, std::string account, const nlohmann::json& enterGame,
                           nlohmann::json meta);
  // Fills a record read back from the store (nothing dirty).
  void load(std::string name, nlohmann::json body) { sections_[std::move(name)] = std::move(body); }
  void loadMeta(nlohmann::json meta) { meta_ = std::move(meta); }

  // The enter-game acknowledgement's sections, in one object.
  nlohmann::json enterGameRecord() const;

 private:
  int64_t id_ = 0;
  std::string account_;
  std::map<std::string, nlohmann::json> sections_;
  nlohmann::json meta_ = nlohmann::json::object();
  std::set<std::string> dirty_;
  bool metaDirty_ = false;
  // The sections as they were before the first edit since the last commit
  // (null: the section did not exist).
  std::map<std::string, nlohmann::json> before_;
  nlohmann::json metaBefore_;
};

}  // namespace orv::devserver::world
