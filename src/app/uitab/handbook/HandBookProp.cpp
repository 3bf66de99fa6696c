/*
 * Classifies the catalogue's equipment, gems and heroes under fixed key tables and works out which
 * entries a chosen key shows. An equipment or gem request first drops lists computed from replaced
 * tables, then finds its key, and on the first request scans the rows, sorts the matching ids and
 * stores them in the key, so later requests return the stored list by reference. Hero requests
 * store nothing: they take a roster snapshot and turn its heroes into models with the chips now in
 * the bag. The key tables are function statics shared by the label getters and the list getters,
 * which fill different fields of the same keys.
 */
#include "app/uitab/handbook/HandBookProp.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <utility>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/goods/Equip.h"
#include "app/models/goods/Goods.h"
#include "app/models/heroData.h"
#include "app/props/equipprop.h"
#include "app/props/gemprop.h"
#include "app/props/heroprop.h"
#include "app/props/herostarprop.h"
#include "base/Log.h"

namespace orv::app::HandBookProp {
namespace {

// The label is Chinese text that doubles as the lookup key for getLangTxt; Key_CN stays empty
// until labelled() fills it.
HandBookKey equipKey(int keyId, const char* subKind, const char* fit, const char* label) {
  HandBookKey k;
  k.KeyID = keyId;
  k.Label = label;
  k.SubKind = subKind;
  k.FitHeroCareerKind = fit;
  return k;
}

HandBookKey gemKey(int keyId, int attrId, const char* label) {
  HandBookKey k;
  k.KeyID = keyId;
  k.Label = label;
  k.AddAttrID = attrId;
  return k;
}

// The outer order is the order of the sub-menu tabs: weapons (sub-kind 2), armour (3), accessories
// (1). A key's number must equal its place in the group, because keyAt() indexes by position and
// does not search for KeyID. The career text is compared character for character with the table
// row, so "8,9,6" and "6,8,9" are different keys. The table is mutable because labels and lists
// are written into it later.
HandBookKeyTable& equipKeys() {
  static HandBookKeyTable t = {
      {equipKey(1, "2", "1", "物理坦克"), equipKey(2, "2", "2", "物理加深"), equipKey(3, "2", "5", "物理暴击"),
       equipKey(4, "2", "4", "物理破防"), equipKey(5, "2", "7", "法术坦克"), equipKey(6, "2", "6", "法术加深"),
       equipKey(7, "2", "9", "法术暴击"), equipKey(8, "2", "8", "法术破防"), equipKey(9, "2", "3", "物法双攻")},
      {equipKey(1, "3", "1,2,3,7", "坦克铠甲"), equipKey(2, "3", "4,5", "物理轻甲"),
       equipKey(3, "3", "8,9,6", "法伤法袍")},
      {equipKey(1, "1", "1,2,3,7", "坦克护符"), equipKey(2, "1", "4,5", "物伤戒指"),
       equipKey(3, "1", "8,9,6", "法伤项链"), equipKey(4, "1", "0", "特殊饰品")},
  };
  return t;
}

HandBookKeyTable& gemKeys() {
  static HandBookKeyTable t = {
      {gemKey(1, Attr_PAttack, "物理攻击"), gemKey(2, Attr_MAttack, "法术强度"), gemKey(3, Attr_PCrit, "物理暴击"),
       gemKey(4, Attr_MCrit, "法术暴击"), gemKey(5, Attr_AddHurt, "伤害加深"), gemKey(6, Attr_PDeArmor, "护甲穿透"),
       gemKey(7, Attr_MDeArmor, "忽视法抗")},
      {gemKey(1, Attr_HP, "最大生命"), gemKey(2, Attr_PArmor, "物理防御"), gemKey(3, Attr_MArmor, "法术抗性"),
       gemKey(4, Attr_HPRef, "战时回命"), gemKey(5, Attr_Dodge, "闪避等级"), gemKey(6, Attr_DecHurt, "固定减伤")},
      {gemKey(1, Attr_VampireLvl, "吸血等级"), gemKey(2, Attr_CureE, "治疗效果"), gemKey(3, Attr_DecMP, "能量降低"),
       gemKey(4, Attr_KillHPRegen, "击杀回命"), gemKey(5, Attr_Hit, "命中等级"), gemKey(6, Attr_CritV, "暴伤等级"),
       gemKey(7, Attr_PDeCrit, "抵抗物暴"), gemKey(8, Attr_MDeCrit, "抵抗法暴"),
       gemKey(9, Attr_DecCritHurt, "抵抗暴伤")},
  };
  return t;
}

HandBookKeyTable& heroKeys() {
  // The three groups are equal copies. For heroes the tab filters by ownership and does not change
  // the keys, yet the screen picks a group by tab number, so there has to be one for each tab.
  static HandBookKeyTable t = [] {
    std::vector<HandBookKey> group(3);
    const char* labels[] = {"力 量", "敏 捷", "智 力"};
    for (size_t i = 0; i < group.size(); ++i) {
      group[i].KeyID = static_cast<int>(i) + 1;
      group[i].Label = labels[i];
    }
    return HandBookKeyTable{group, group, group};
  }();
  return t;
}

// Group and key count from 1, so group 3, key 9 reads table[2][8]. The upper bound is that of the
// chosen group: gem group 2 has six keys, and key 7 there gives null. Testing for less than 1
// first keeps zero and negative numbers out of the unsigned casts.
const HandBookKey* keyAt(const HandBookKeyTable& table, int group, int key) {
  if (group < 1 || static_cast<size_t>(group) > table.size()) return nullptr;
  const std::vector<HandBookKey>& g = table[static_cast<size_t>(group - 1)];
  if (key < 1 || static_cast<size_t>(key) > g.size()) return nullptr;
  return &g[static_cast<size_t>(key - 1)];
}

// The computed lists belong to the tables they were computed from: a table
// update (a new set in force) makes every key compute again.
void dropListsOnNewTables() {
  // The address of the table object stands for its version. On the first call both remembered
  // pointers are null, so the lists are cleared once while still empty, which costs nothing.
  static const void* equipTable = nullptr;
  static const void* gemTable = nullptr;
  const void* e = &props::equipprop();
  const void* g = &props::gemprop();
  if (e == equipTable && g == gemTable) return;
  equipTable = e;
  gemTable = g;
  clearCachedLists();
}

// The list getters return references, so an unknown key needs a vector that outlives the call.
const std::vector<int>& emptyList() {
  static const std::vector<int> none;
  return none;
}

// What an item is ordered by: use level, power, colour.
struct SortKey {
  int useLvl = 0;
  int64_t power = 0;
  int color = 0;
  // Compares as a tuple of references into this key: the use level decides first, power only
  // between equal levels, colour only between equal powers. A key of (10, 50, 3) therefore comes
  // before (10, 60, 1).
  auto tie() const { return std::tie(useLvl, power, color); }
};

SortKey sortKeyOf(int id, HandBookItemClass itemClass) {
  SortKey k;
  if (itemClass == HandBookItemClass::Gemstone) {
    Gemstone gem(id);
    k = {gem.getUseLvl(), gem.getPower(), gem.getColor().value_or(0)};
  } else {
    Equip equip(id);
    k = {equip.getUseLvl(), equip.getBasePower(), equip.getColor().value_or(0)};
  }
  return k;
}

int64_t chipsHeld(int clipItemId) { return BagM ? BagM->getNumById(clipItemId) : 0; }

std::string heroName(const props::HeroRow& row) { return row.Name.pick(); }

// The labels are looked up in the build's language of the request, not of
// the first request: a language set later must not keep the first one's.
const HandBookKeyTable& labelled(HandBookKeyTable& table, std::string& language) {
  // Each getter owns its own language string, so relabelling the gem table does not mark the
  // equipment table as done. While the language stays the same, the call returns the table without
  // any lookup.
  if (language != config().ORVANE_LANGUAGE) {
    for (std::vector<HandBookKey>& group : table)
      for (HandBookKey& k : group) k.Key_CN = getLangTxt(k.Label);
    language = config().ORVANE_LANGUAGE;
  }
  return table;
}

}  // namespace

const HandBookKeyTable& getEquipAttrType() {
  static std::string language;
  return labelled(equipKeys(), language);
}
const HandBookKeyTable& getGemAttrType() {
  static std::string language;
  return labelled(gemKeys(), language);
}
const HandBookKeyTable& getHeroAttrType() {
  static std::string language;
  return labelled(heroKeys(), language);
}

// Destroys the stored vectors, so a reference obtained earlier from getEquipLstByKeyID or
// getGemLstByKeyID must not be used after this. Labels are kept, and the hero table is left out
// because its keys hold no lists.
void clearCachedLists() {
  for (HandBookKeyTable* t : {&equipKeys(), &gemKeys()}) {
    for (std::vector<HandBookKey>& group : *t) {
      for (HandBookKey& k : group) k.Lst.reset();
    }
  }
}

const std::vector<int>& getEquipLstByKeyID(int group, int key) {
  dropListsOnNewTables();
  const HandBookKey* k = keyAt(equipKeys(), group, key);
  if (!k) return emptyList();
  if (k->Lst) return *k->Lst;
  // std::stoi throws on text that is not a number, so an equipment key needs a numeric SubKind.
  const int subKind = std::stoi(k->SubKind);
  std::vector<int> ids;
  for (const props::EquipRow& row : props::equipprop().rows()) {
    if (row.SubKind == subKind && row.FitHeroCareerKind == k->FitHeroCareerKind) ids.push_back(row.ID);
  }
  sort(ids, true, HandBookItemClass::Equip);
  // Lst is mutable, so it can be filled through the const key. An empty result is stored as well,
  // and a key without items is not scanned again.
  k->Lst = std::move(ids);
  return *k->Lst;
}

const std::vector<int>& getGemLstByKeyID(int group, int key) {
  dropListsOnNewTables();
  const HandBookKey* k = keyAt(gemKeys(), group, key);
  if (!k) return emptyList();
  if (k->Lst) return *k->Lst;
  std::vector<int> ids;
  for (const props::GemRow& row : props::gemprop().rows()) {
    if (row.AddAttrID == k->AddAttrID) ids.push_back(row.ID);
  }
  sort(ids, true, HandBookItemClass::Gemstone);
  k->Lst = std::move(ids);
  return *k->Lst;
}

void sort(std::vector<int>& ids, bool ascending, HandBookItemClass itemClass) {
  // Each record is built once, not once per comparison.
  std::vector<std::pair<SortKey, int>> keyed;
  keyed.reserve(ids.size());
  for (int id : ids) keyed.emplace_back(sortKeyOf(id, itemClass), id);
  // Descending order swaps the operands instead of negating the result, which keeps the comparison
  // strict. Items with equal keys stay in their incoming order in both directions.
  std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
    return ascending ? a.first.tie() < b.first.tie() : b.first.tie() < a.first.tie();
  });
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = keyed[i].second;
}

HeroModel buildNohaveHeroModel(const props::HeroRow& row) {
  HeroModel m;
  m.id = row.ID;
  m.name = heroName(row);
  m.star = row.Star;
  m.clipItemID = row.ClipItemID;
  m.color = 10;
  m.have = false;
  m.haveChipNum = chipsHeld(row.ClipItemID);
  // Summoning costs the chips of every star up to the hero's initial one. With Star 3 and rows of
  // 10, 20 and 50 chips the cost is 80; a star without a row adds nothing.
  for (int star = 1; star <= row.Star; ++star) {
    if (const props::HeroStarRow* s = props::herostarprop().getProp(row.ID, star)) m.needChipNum += s->ClipNum;
  }
  m.canCall = m.haveChipNum >= m.needChipNum;
  // Has to follow the chip comparison, because a hero not yet opened cannot be summoned however
  // many chips are held.
  if (row.OpenFlag == 0) {
    m.active = false;
    m.canCall = false;
  }
  return m;
}

HeroModel buildHeroModel(int heroId) {
  const Hero* hero = HeroM ? HeroM->getHeroById(heroId) : nullptr;
  if (!hero) {
    const props::HeroRow* row = props::heroprop().getProp(heroId);
    if (row) return buildNohaveHeroModel(*row);
    // Remembers the ids already reported, so rebuilding the list on each visit does not repeat the
    // log line.
    static std::set<int> logged;
    if (logged.insert(heroId).second) logInfo("hero %d has no heroprop row; the catalogue shows it by its id", heroId);
    HeroModel m;
    m.id = heroId;
    m.color = 10;
    m.active = false;
    return m;
  }
  const HeroData& d = hero->getData();
  const props::HeroRow& row = hero->getProp();
  HeroModel m;
  m.id = d.id;
  m.lvl = d.lvl;
  m.color = d.color;
  m.star = d.star;
  m.name = heroName(row);
  m.clipItemID = row.ClipItemID;
  m.have = true;
  m.haveChipNum = chipsHeld(row.ClipItemID);
  // Star 3 reads the cost in row 4. The cap makes a hero at star 5 read row 5 again instead of
  // asking for a row 6.
  const int nextStar = std::min(m.star + 1, 5);
  if (const props::HeroStarRow* s = props::herostarprop().getProp(m.id, nextStar)) {
    m.needChipNum = s->ClipNum;
  } else {
    static std::set<std::pair<int, int>> logged;
    if (logged.insert({m.id, nextStar}).second) {
      logInfo("hero %d has no herostarprop row for star %d; its next star counts 0 chips", m.id, nextStar);
    }
  }
  m.canCall = m.haveChipNum >= m.needChipNum;
  return m;
}

std::vector<HeroModel> getHeroLstByKeyID(int careerKey, int tab) {
  const int career = careerKey == 1 ? Attr_Forza : careerKey == 2 ? Attr_Agility : Attr_Wit;
  std::vector<HeroModel> all, owned, notOwned;
  // One snapshot of the roster: the owned heroes, then those not owned
  // whether or not their chips would summon them.
  const heroData roster;
  for (const OwnedHeroEntry& e : roster.getHave()) {
    if (e.prop.CareerID != career) continue;
    owned.push_back(buildHeroModel(e.data.id));
    all.push_back(owned.back());
  }
  for (const auto& rows : {roster.getNot(), roster.getCan()}) {
    for (const props::HeroRow& row : rows) {
      if (row.CareerID != career) continue;
      notOwned.push_back(buildHeroModel(row.ID));
      all.push_back(notOwned.back());
    }
  }
  // The lists are filled in roster order, owned heroes first. Sorting by id mixes both kinds in
  // the full list: owned 7 and 3 with 5 not owned become 3, 5, 7.
  auto byId = [](const HeroModel& a, const HeroModel& b) { return a.id < b.id; };
  std::vector<HeroModel>* lists[] = {&all, &owned, &notOwned};
  for (std::vector<HeroModel>* l : lists) std::stable_sort(l->begin(), l->end(), byId);
  // A tab other than 2 or 3 gets the full list.
  if (tab == 2) return owned;
  if (tab == 3) return notOwned;
  return all;
}

}  // namespace orv::app::HandBookProp
