#pragma once
// Equipment relations: which hero wears which item at which position, and
// which gems sit in a worn item. Every relation is recorded under an id of
// its own that its recorder keeps, so that two records of one hero (an old
// one being replaced and its successor) never remove each other's relations.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/ServiceRef.h"

namespace orv::app {

using RelationId = uint64_t;

// Who wears an equipment id: per hero, on how many positions.
struct RelaEquipHero {
  int id = 0;
  int num = 0;
};
struct RelaEquipRecord {
  int num = 0;  // heroes listed
  std::map<int, RelaEquipHero> heroes;
};

// Where a gem id sits: per hero, the positions whose item holds it, in the
// order first added, each with the worn item (by identity: hero, position,
// item id) and how many of its holes hold the gem.
struct RelaGemPos {
  int heroId = 0, dressPos = 0, itemId = 0;
  int num = 0;
};
struct RelaGemHero {
  int num = 0;  // positions listed
  std::vector<int> pos;
  std::map<int, RelaGemPos> at;
};
struct RelaGemRecord {
  int num = 0;  // heroes listed
  std::map<int, RelaGemHero> heroes;
};

class Rela {
 public:
  struct Relation {
    int heroId = 0;
    int dressPos = 0;
    int itemId = 0;
    int gemId = 0;  // 0 for a hero-item relation
  };

  // Builds the empty relation tables.
  void init() { clear(); }
  void clear() {
    relations_.clear();
    equipSeen_.clear();
    gemSeen_.clear();
  }

  RelationId addEquip(int heroId, int itemId, int dressPos);
  RelationId addGems(int gemId, int heroId, int dressPos, int itemId);
  // Removes the relation with that id; an unknown id removes nothing.
  void remove(RelationId id);

  // How many relations say that the hero wears the item at the position, and
  // that the gem sits in the hero's item at the position.
  int equipCount(int heroId, int itemId, int dressPos) const;
  int gemCount(int gemId, int heroId, int dressPos) const;
  std::size_t size() const { return relations_.size(); }

  // The record of an equipment id, or nothing when it was never worn since
  // init; a record whose heroes all went stays, empty.
  std::optional<RelaEquipRecord> getEquipLstByEquipID(int equipId) const;
  // How many positions of the hero wear the equipment id; -1 when the record
  // or the hero's entry is absent.
  int getEquipNumById(int equipId, int heroId) const;
  // The record of a gem id, or nothing when it never sat in a worn item.
  std::optional<RelaGemRecord> getGemsLstByGemsID(int gemId) const;

 private:
  std::map<RelationId, Relation> relations_;
  std::set<int> equipSeen_, gemSeen_;
};

inline ServiceRef<Rela> RelaM{"RelaM"};

}  // namespace orv::app
