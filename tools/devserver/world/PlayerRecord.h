#pragma once
// One player's state as the world keeps it: the sections of the enter-game
// record ("PlayerIf", "HeroLst", ...) and the server's own notes about the
// player (its account, the server day of its last day change, its renames),
// which the client never sees. A handler changes a section through edit(),
// so that a request that fails halfway leaves the player exactly as before
// it (rollback) and only the sections it changed are written (dirty()).
//
// Each section is kept packed (CBOR, a tenth of the parsed tree's memory)
// as it was last committed, and parsed when a handler reads it; relax()
// lets the parsed trees of a record nobody is using go, so a thousand
// players in the game cost their packed records, not their trees. The
// packed form is also what a snapshot() shares: an immutable copy another
// thread may read while the world goes on changing the record.
//
// A record (and a snapshot copy) is used by one thread at a time: reading a
// section may parse it.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace orv::devserver::world {

class PlayerRecord {
 public:
  PlayerRecord() = default;
  PlayerRecord(int64_t playerId, std::string account) : id_(playerId), account_(std::move(account)) {}
  PlayerRecord(const PlayerRecord& other);
  PlayerRecord& operator=(const PlayerRecord& other);
  PlayerRecord(PlayerRecord&&) noexcept = default;
  PlayerRecord& operator=(PlayerRecord&&) noexcept = default;

  int64_t id() const { return id_; }
  const std::string& account() const { return account_; }

  // A section, or null when the record has none.
  const nlohmann::json* section(const std::string& name) const;
  // The section to change (made an empty object when absent).
  nlohmann::json& edit(const std::string& name);
  // The names of the sections (the top-level values that are no section,
  // ZoneID and MaxPLvl, live here too).
  std::vector<std::string> sectionNames() const;

  // The server's notes.
  const nlohmann::json& meta() const;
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
  // The parsed trees of every section not being changed go; the packed
  // forms stay, and the next read parses again. True when any went.
  bool relax();

  // The record as last committed, sharing the packed forms: nothing parsed,
  // nothing dirty.
  PlayerRecord snapshot() const;

  // Builds a record from an enter-game record: every key but ErrCode and
  // SvrTime; all of it is dirty (a first entry writes it whole).
  static PlayerRecord seed(int64_t playerId, std::string account, const nlohmann::json& enterGame,
                           nlohmann::json meta);
  // Fills a record read back from the store (nothing dirty).
  void load(const std::string& name, nlohmann::json body);
  void loadMeta(nlohmann::json meta);

  // The enter-game acknowledgement's sections, in one object.
  nlohmann::json enterGameRecord() const;

 private:
  using Packed = std::shared_ptr<const std::vector<uint8_t>>;
  struct Slot {
    Packed packed;                                 // as last committed; null: none was
    mutable std::unique_ptr<nlohmann::json> tree;  // parsed from it, or being changed
    Packed fresh;                                  // the tree packed by forgetUnchanged
  };
  static Packed pack(const nlohmann::json& j);
  static nlohmann::json& treeOf(const Slot& s);
  static void copySlot(Slot& to, const Slot& from);

  int64_t id_ = 0;
  std::string account_;
  std::map<std::string, Slot> sections_;
  Slot meta_;
  std::set<std::string> dirty_;
  bool metaDirty_ = false;
};

}  // namespace orv::devserver::world
