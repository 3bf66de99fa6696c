#pragma once
// The gem holes of one worn item: per hole, the gem in it or whether a gem
// in the bag could be fitted; the bag's gems in display order and those that
// fit the item; the one-key plan that puts the best recommended gems into the
// holes; the gems that can be composed into the next level; and the four gem
// requests, passed to the worn item. Every rating posts "gem_update", on which
// the hole panels redraw.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/models/GemOneKeyPlan.h"

namespace orv::app {

class Gemstone;
class HeroEquip;
class MsgOwner;

inline constexpr const char* GEM_UPDATE = "gem_update";

inline constexpr int kGemHoleFittable = 1;  // empty, and a fitting gem is held
inline constexpr int kGemHoleFilled = 2;    // holds a gem

struct GemHoleState {
  int hole = 0;              // the hole's number, from 1
  std::optional<int> state;  // kGemHoleFittable, kGemHoleFilled, or none
  int ID = 0;                // the gem in the hole, 0 when empty
  bool operator==(const GemHoleState&) const = default;
};

// One gem id of the bag (or of the item's holes, for the candidates).
struct GemEntry {
  int64_t num = 0;
  std::shared_ptr<const Gemstone> obj;
  int level = 0;  // id mod 10
  int rank = 0;   // 1-based among the recommended attributes, 0 when not listed
  GemPlanGem planGem() const;
};

class GemSelectorVO {
 public:
  using EntryList = std::vector<GemEntry>;

  // Takes the item worn in `slot` (1 to 6) and its sub-kind, finds the
  // candidates and plans. The item is found again by its wearer, slot and
  // identity for every later rating and request, so it need not outlive the
  // call; an item worn by nobody is rated as it was given.
  void reset(int slot, const HeroEquip& item, int subKind);
  // Rates the holes, candidates, plan and compose list again; posts GEM_UPDATE.
  void refreshData();
  // Whether the bag holds a fitting gem; rebuilds the gem lists.
  bool checkCanInlay();
  // Rebuilds the one-key plan from fresh candidates.
  void checkCanUpPower();

  // One record per hole of the item, hole 1 first; empty before a rating.
  const std::vector<GemHoleState>& getStateLst() const { return states_; }
  const std::vector<InlayPair>& getCanUpGemLst() const { return plan_.pairs; }
  const std::vector<int>& getReplaceGemLst() const { return plan_.takenOut; }
  const EntryList& getAllGemLst() const { return allLst_; }
  const EntryList& getSubKindAllGemLst() const { return canUseLst_; }
  const EntryList& getCanCompLst() const { return compLst_; }
  const EntryList& getAllCanInlayGem() const { return allCanInlayGem_; }
  const std::vector<int>& getRecGemAttrID() const { return recGemAttrID_; }

  void setSelectedPos(std::optional<int> hole) { selectedPos_ = hole; }
  std::optional<int> getSelectedPos() const { return selectedPos_; }

  int getSlot() const { return slot_; }
  int getSubKind() const { return subKind_; }
  int getEquipID() const { return equipId_; }
  int getEpCareerID() const { return careerId_; }
  int getInlayHole() const { return holes_; }
  int getInlayGemNum() const { return gemNum_; }
  const std::array<int, 4>& getInlayGemLst() const { return gems_; }

  // The requests, passed to the worn item (nothing is sent, with a log line,
  // when the item is no longer worn).
  void inlay(const Gemstone& gem, int dressPos, int hole, MsgOwner* owner);
  void oneKeyInlay(int dressPos, MsgOwner* owner);
  void offload(int hole, MsgOwner* owner);
  void oneKeyOffload(int dressPos, MsgOwner* owner);

 private:
  void readItem();
  HeroEquip* liveItem(const char* what) const;
  void buildCandidates();
  void buildCompLst();
  bool fits(const Gemstone& gem) const;
  void logSkipped(int id, const char* why);

  int slot_ = 0;
  int subKind_ = 0;
  int equipId_ = 0;
  int heroId_ = 0;
  uint64_t serial_ = 0;
  int careerId_ = 0;
  int holes_ = 0;
  int gemNum_ = 0;
  std::array<int, 4> gems_{};
  std::vector<GemHoleState> states_;
  EntryList allLst_, canUseLst_, allCanInlayGem_, compLst_;
  std::vector<int> recGemAttrID_;
  GemOneKeyPlan plan_;
  std::optional<int> selectedPos_;
  std::set<std::pair<int, std::string>> skippedLogged_;
};

}  // namespace orv::app
