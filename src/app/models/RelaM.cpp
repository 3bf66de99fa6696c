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
  equipSeen_.insert(itemId);
  return id;
}

RelationId Rela::addGems(int gemId, int heroId, int dressPos, int itemId) {
  RelationId id = nextRelationId();
  relations_[id] = Relation{heroId, dressPos, itemId, gemId};
  gemSeen_.insert(gemId);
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

std::optional<RelaEquipRecord> Rela::getEquipLstByEquipID(int equipId) const {
  if (!equipSeen_.count(equipId)) return std::nullopt;
  RelaEquipRecord rec;
  for (const auto& [id, r] : relations_) {
    if (r.gemId != 0 || r.itemId != equipId) continue;
    auto [it, created] = rec.heroes.try_emplace(r.heroId, RelaEquipHero{r.heroId, 0});
    if (created) ++rec.num;
    ++it->second.num;
  }
  return rec;
}

int Rela::getEquipNumById(int equipId, int heroId) const {
  auto rec = getEquipLstByEquipID(equipId);
  if (!rec) return -1;
  auto it = rec->heroes.find(heroId);
  return it == rec->heroes.end() ? -1 : it->second.num;
}

std::optional<RelaGemRecord> Rela::getGemsLstByGemsID(int gemId) const {
  if (gemId == 0 || !gemSeen_.count(gemId)) return std::nullopt;
  RelaGemRecord rec;
  // Relation ids rise with every record, so walking them in order lists the
  // positions in the order they were first added.
  for (const auto& [id, r] : relations_) {
    if (r.gemId != gemId) continue;
    auto [h, heroCreated] = rec.heroes.try_emplace(r.heroId);
    if (heroCreated) ++rec.num;
    auto [p, posCreated] = h->second.at.try_emplace(r.dressPos, RelaGemPos{r.heroId, r.dressPos, r.itemId, 0});
    if (posCreated) {
      ++h->second.num;
      h->second.pos.push_back(r.dressPos);
    }
    ++p->second.num;
  }
  return rec;
}

}  // namespace orv::app
