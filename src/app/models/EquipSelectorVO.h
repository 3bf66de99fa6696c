#pragma once
// The rating of a hero's six equipment slots: what the player can usefully
// do in each right now (dress an item, replace the worn one by a better one
// from the bag, compose a better one, strengthen the worn one, or nothing),
// with the item that goes with the proposal. Every rating is made from the
// hero, the bag and the compose plan as they are; nothing is kept between
// ratings but the lists and records of the last one. Each rating posts
// "EquipSelectorUpdate", on which the slot strips show their records again.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

class Equip;
class Hero;
class HeroEquip;

inline constexpr const char* EQUIP_SELECTOR_UPDATE = "EquipSelectorUpdate";

// The marker of an empty slot rated 1 whose held items of its sub-kind fit
// the hero's level and career kind but none its damage type.
inline constexpr int kUnfitDamageTypeMarker = 999999;

// A slot's record without the composing proposal.
struct EquipSlotPlain {
  int state = 1;
  std::optional<int> marker;
  bool operator==(const EquipSlotPlain&) const = default;
};

// One slot's rating.
struct EquipSlotState {
  // 1 empty and nothing to dress; 3 empty and a held item can be dressed;
  // 4 worn and a held item is better; 5 a better item can be composed now;
  // 6 worn and at least one strengthening level is paid for; 7 worn and
  // nothing to do. 2 is never given.
  int state = 1;
  // The item worn in the slot when the rating was made; null for an empty
  // slot. Valid until the hero's equipment changes (wornSerial tells).
  const HeroEquip* equip = nullptr;
  uint64_t wornSerial = 0;
  // The proposed item (to dress, the better one held, the one to compose),
  // or kUnfitDamageTypeMarker.
  std::optional<int> marker;
  // On an empty slot rated 5: what the slot would be without composing.
  std::optional<EquipSlotPlain> stateSec;
};

// A proposal of a better item: its id and base power.
struct EquipCandidate {
  std::optional<int> id;
  int64_t power = 0;
};

class EquipSelectorVO {
 public:
  using ItemList = std::vector<std::shared_ptr<Equip>>;

  EquipSelectorVO() = default;
  // Takes `hero` (which the caller keeps alive while the view-model is used),
  // or the roster's hero with that id; rates. The selection is kept.
  void reset(int heroId, const Hero* hero = nullptr, std::optional<bool> readOnly = std::nullopt);
  // Rebuilds the lists, rates slots 1 to 6 and posts EQUIP_SELECTOR_UPDATE.
  void refreshData();
  // The same without the event: for a strip that finds its records stale
  // while another rating is being delivered.
  void refreshSilently() { rate(false); }
  // After an item was dressed (the item plays no part): rates again.
  void dressToPos(int slot, int itemId);

  // The six records, slot 1 first; empty before the first rating or for a
  // hero that cannot be found.
  const std::vector<EquipSlotState>& getState() const { return state_; }
  // The record of a slot 1 to 6; null outside or before a rating.
  const EquipSlotState* stateOf(int slot) const;
  // Whether the records still describe the hero's worn items.
  bool current() const;
  const Hero* getHero() const;
  int getHeroLvl() const;
  int getHeroID() const { return heroId_; }
  bool isReadOnly() const { return readOnly_; }

  void setSelectedPos(int slot);
  std::optional<int> getSelectedPos() const { return selectedPos_; }
  // The sub-kind's display name becomes the selected kind; values outside 1
  // to 3 are ignored.
  void setSelectedKind(int kind);
  const std::optional<std::string>& getSelctedKind() const { return selectedKind_; }
  std::optional<int> getSelectedPosState() const;
  const HeroEquip* getSelectedPosEquip() const;

  const ItemList& getCanUseLvlEquipLstBySubKind(int kind) const;
  const ItemList& getAllEquipLstBySubKind(int kind) const;
  const ItemList& getAllFitCareerLstBySubKind(int kind) const;
  const ItemList& getCanUseFitCareerLstBySubKind(int kind) const;

  // The best composable item for the slot; `worn` null for an empty slot.
  EquipCandidate checkCompable(const Hero& hero, int slot, const HeroEquip* worn) const;
  // The first item of `list` better than `worn`.
  EquipCandidate checkReplaceable(const ItemList& list, const HeroEquip* worn) const;
  // Whether at least one strengthening level is paid for now.
  static bool checkStrenable(const HeroEquip& worn);

  // The display name of a sub-kind 1 to 3 (looked up once).
  static const std::string& subKindName(int kind);

 private:
  void rate(bool post);
  void reloadFromBag(const Hero& hero);
  void clearLists();
  EquipSlotState rateWorn(const Hero& hero, int slot, const HeroEquip& worn) const;
  EquipSlotState rateEmpty(const Hero& hero, int slot) const;

  int heroId_ = 0;
  const Hero* givenHero_ = nullptr;
  bool readOnly_ = false;
  int careerKindID_ = 0;
  std::vector<EquipSlotState> state_;
  std::array<ItemList, 3> allLst_, allFitCareerLst_, canUseLst_, canUseFitCareerLst_;
  std::optional<int> selectedPos_;
  std::optional<std::string> selectedKind_;
};

}  // namespace orv::app
