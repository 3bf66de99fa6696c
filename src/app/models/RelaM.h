#pragma once
// Equipment relations: which hero wears which item at which position, and
// which gems sit in a worn item. Every relation is recorded under an id of
// its own that its recorder keeps, so that two records of one hero (an old
// one being replaced and its successor) never remove each other's relations.
#include <cstddef>
#include <cstdint>
#include <map>

#include "base/ServiceRef.h"

namespace orv::app {

using RelationId = uint64_t;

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
  void clear() { relations_.clear(); }

  RelationId addEquip(int heroId, int itemId, int dressPos);
  RelationId addGems(int gemId, int heroId, int dressPos, int itemId);
  // Removes the relation with that id; an unknown id removes nothing.
  void remove(RelationId id);

  // How many relations say that the hero wears the item at the position, and
  // that the gem sits in the hero's item at the position.
  int equipCount(int heroId, int itemId, int dressPos) const;
  int gemCount(int gemId, int heroId, int dressPos) const;
  std::size_t size() const { return relations_.size(); }

 private:
  std::map<RelationId, Relation> relations_;
};

inline ServiceRef<Rela> RelaM{"RelaM"};

}  // namespace orv::app
