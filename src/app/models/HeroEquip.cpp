/*
 * Builds a worn item from its server entry and keeps the records around it in step as it is put on
 * and taken off. The constructor works out the gem and strengthening values once, from the tables
 * in force. setOwnerHero stores the wearer and the ids of the relations it adds, dropRelations
 * removes by those ids, and resetOwnerHero does so before any refund to the bag. The destructor
 * drops relations too, but refunds nothing.
 */
#include "app/models/HeroEquip.h"

#include <algorithm>

#include "app/models/BagM.h"
#include "app/models/HeroLinks.h"
#include "app/props/attrkindprop.h"
#include "app/props/commonprop.h"
#include "app/props/gemprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

std::string attrName(int attrId) {
  const props::AttrKindRow* row = props::attrkindprop().getProp(attrId);
  return row ? row->Desc.pick() : std::string();
}

}  // namespace

// The row is checked before construction, so the constructor can take it by reference. The
// constructor is private, which rules out std::make_unique.
std::unique_ptr<HeroEquip> HeroEquip::create(const EquipEntry& entry) {
  const props::EquipRow* prop = props::equipprop().getProp(entry.ID);
  if (!prop) {
    logError("HeroEquip: item %d has no equipment row", entry.ID);
    return nullptr;
  }
  return std::unique_ptr<HeroEquip>(new HeroEquip(*prop, entry));
}

HeroEquip::HeroEquip(const props::EquipRow& prop, const EquipEntry& entry) : Equip(prop.ID) {
  static uint64_t nextSerial = 1;
  serial_ = nextSerial++;
  // Strengthening stops at the highest player level.
  const int maxLvl = props::commonprop().getProp().MaxPlayerLvl;
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  // With a maximum of 80, a sent level of 95 becomes 80.
  lvl_ = std::clamp(entry.Lvl, 0, std::max(maxLvl, 0));
  gems_ = entry.InlayGem;
  base_ = prop.baseAttr();
  for (int gem : gems_) {
    if (gem == 0) continue;
    const props::GemRow* g = props::gemprop().getProp(gem);
    if (!g) {
      logError("HeroEquip: gem %d of item %d has no gem row", gem, prop.ID);
      // The gem adds no attribute but stays in gems_, so it still counts as inlaid and goes back
      // to the bag on undressing.
      continue;
    }
    // One object per distinct gem id, while the attributes below add up per hole: two equal gems
    // worth 15 each share one object and give 30.
    if (!gemObj_.count(gem)) gemObj_[gem] = std::make_shared<Gemstone>(gem);
    if (g->AddAttrID != 0) {
      gemAttr_[g->AddAttrID] += g->AddAttrVal;
      attrIDHandle(g->AddAttrID, g->AddAttrVal);
    }
  }
  inlay_.num = getInlayGemNum();
  stren_ = prop.strenAttr(lvl_, maxLvl);
  for (const auto& [id, v] : stren_) attrIDHandle(id, v);
  initNextStren();
  for (const auto& [id, v] : getEquipAttr().base) allStren_[id] = StrenAttrEntry{attrName(id), 0, v};
  setAllStrenAttr(0, lvl_);
}

HeroEquip::~HeroEquip() { dropRelations(); }

const props::EquipRow* HeroEquip::getProp() const { return props::equipprop().getProp(getId()); }

int HeroEquip::getInlayGemNum() const {
  return static_cast<int>(std::count_if(gems_.begin(), gems_.end(), [](int g) { return g != 0; }));
}

void HeroEquip::setOwnerHero(int heroId, int dressPos, bool recordRelations) {
  // Dropping first means that a second call, for a new wearer or position, does not leave the
  // earlier relations behind.
  dropRelations();
  heroId_ = heroId;
  dressPos_ = dressPos;
  if (!recordRelations) return;
  Rela* rela = RelaM.tryGet();
  if (!rela) return;
  recording_ = true;
  equipRelation_ = rela->addEquip(heroId, getId(), dressPos);
  for (size_t h = 0; h < gems_.size(); ++h)
    if (gems_[h] != 0) gemRelations_[h] = rela->addGems(gems_[h], heroId, dressPos, getId());
}

void HeroEquip::resetOwnerHero(UndressMode mode) {
  dropRelations();
  heroId_ = 0;
  dressPos_ = 0;
  // A replaced item must stop here, because its stones and gems move on to the new item and a
  // refund would count them twice.
  if (mode == UndressMode::ByReplace) return;
  Bag* bag = BagM.tryGet();
  if (!bag) {
    logError("HeroEquip: no bag to return item %d's stones and gems to", getId());
    return;
  }
  for (const auto& [stone, n] : linkedStrenSubItems(getId(), lvl_))
    if (n > 0) bag->setGoodsNumByID(stone, bag->getNumById(stone) + n, false);
  // The count is read again for each hole, so two equal gems take a holding of 5 to 6 and then to
  // 7.
  for (int gem : gems_)
    if (gem != 0) bag->setGoodsNumByID(gem, bag->getNumById(gem) + 1, false);
}

void HeroEquip::dropRelations() {
  Rela* rela = RelaM.tryGet();
  if (equipRelation_ && rela) rela->remove(*equipRelation_);
  // The ids are forgotten even when there is no relation store, so a repeated call, such as the
  // destructor's after resetOwnerHero, removes nothing twice.
  equipRelation_.reset();
  for (auto& g : gemRelations_) {
    if (g && rela) rela->remove(*g);
    g.reset();
  }
  recording_ = false;
}

}  // namespace orv::app
