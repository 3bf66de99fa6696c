#pragma once
// The catalogue's classification: equipment by where it is worn and the hero
// careers it suits, gems by the attribute they add, heroes by main attribute.
// Each key answers the entries its grid shows; equipment and gem lists scan a
// whole table and sort it, so each key computes its list once and keeps it
// while the same tables are in force. Hero lists and models follow the
// roster and the bag and are built on every call.
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

namespace props {
struct HeroRow;
}  // namespace props

// One classification key. Labels are looked up in the text table when the
// key tables are built.
struct HandBookKey {
  int KeyID = 0;                  // position in its group, from 1
  std::string Key_CN;             // the button's label in the build's language
  std::string Label;              // the label's lookup key (the Chinese text)
  std::string SubKind;            // equipment keys: "1" accessory, "2" weapon, "3" armour
  std::string FitHeroCareerKind;  // equipment keys: matched as exact text
  int AddAttrID = 0;              // gem keys
  mutable std::optional<std::vector<int>> Lst;  // computed on first request
};

// Three groups (the sub-menu tabs), each in KeyID order.
using HandBookKeyTable = std::vector<std::vector<HandBookKey>>;

// One hero as the catalogue and the hero detail popup show it: a snapshot.
struct HeroModel {
  int id = 0;
  std::string name;
  int star = 0;
  int color = 0;           // 10 for a hero not owned
  std::optional<int> lvl;  // owned heroes only
  bool have = false;
  int clipItemID = 0;
  int64_t haveChipNum = 0;
  int needChipNum = 0;     // owned: chips for the next star; else the summon cost
  bool canCall = false;
  std::optional<bool> active;  // false for a hero not yet opened; absent means active
  bool isActive() const { return active.value_or(true); }
};

// Which item record orders a list: equipment or gems.
enum class HandBookItemClass { Equip, Gemstone };

namespace HandBookProp {

const HandBookKeyTable& getEquipAttrType();
const HandBookKeyTable& getGemAttrType();
const HandBookKeyTable& getHeroAttrType();

// Equipment ids of a key (group 1 to 3, key from 1), ordered by sort();
// empty for a key outside the table.
const std::vector<int>& getEquipLstByKeyID(int group, int key);
const std::vector<int>& getGemLstByKeyID(int group, int key);
// The heroes of a main attribute (1 strength, 2 agility, else intelligence)
// on a tab (1 all, 2 owned, 3 not owned), ascending id.
std::vector<HeroModel> getHeroLstByKeyID(int careerKey, int tab);

HeroModel buildHeroModel(int heroId);
HeroModel buildNohaveHeroModel(const props::HeroRow& row);

// Orders item ids by use level, then power, then colour.
void sort(std::vector<int>& ids, bool ascending = true, HandBookItemClass itemClass = HandBookItemClass::Equip);

// Forgets the computed key lists (the next request scans again).
void clearCachedLists();

}  // namespace HandBookProp

}  // namespace orv::app
