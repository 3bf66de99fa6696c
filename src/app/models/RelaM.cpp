#include "app/models/RelaM.h"

namespace orv::app {
namespace {

// Ids are unique for the whole process, so that an id kept from a relation
// table that was since replaced never names a relation of the new one.
RelationId nextRelationId() {
  static RelationId next = 1;
  return next++;
}

}  // namespace

RelationId Rela::addEquip(int heroId, int itemId, int dressPos) {
  RelationId id = nextRelationId();
  relations_[id] = Relation{heroId, dressPos, itemId, 0};
  return id;
}

RelationId Rela::addGems(int gemId, int heroId, int dressPos, int itemId) {
  RelationId id = nextRelationId();
  relations_[id] = Relation{heroId, dressPos, itemId, gemId};
  return id;
}

void Rela::remove(RelationId id) { relations_.erase(id); }

int Rela::equipCount(int heroId, int itemId, int dressPos) const {
  int n = 0;
  for (const auto& [id, r] : relations_)
    if (r.gemId == 0 && r.heroId == heroId && r.itemId == itemId && r.dressPos == dressPos) ++n;
  return n;
}

int Rela::gemCount(int gemId, int heroId, int dressPos) const {
  int n = 0;
  for (const auto& [id, r] : relations_)
    if (r.gemId == gemId && r.heroId == heroId && r.dressPos == dressPos) ++n;
  return n;
}

}  // namespace orv::app
