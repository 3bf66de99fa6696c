#pragma once
// The hole states of one worn item, as the gem-fitting panel and the
// tutorial's gem condition read them: per hole, whether a gem can be fitted
// now (empty, and the bag holds a gem that fits the item) or a gem is in it.
//
// Until the gem screens bring the fitting rule, no gem in the bag counts as
// fitting, so an empty hole has no state; only filled holes are told.
#include <array>
#include <optional>
#include <vector>

namespace orv::app {

class HeroEquip;

inline constexpr const char* GEM_UPDATE = "gem_update";

inline constexpr int kGemHoleFittable = 1;  // empty, and a fitting gem is held
inline constexpr int kGemHoleFilled = 2;    // holds a gem

struct GemHoleState {
  int ID = 0;                // the hole's number, from 1
  std::optional<int> state;  // kGemHoleFittable, kGemHoleFilled, or none
  bool operator==(const GemHoleState&) const = default;
};

class GemSelectorVO {
 public:
  // Takes the item worn in `slot` (1 to 6) and its sub-kind; the item's holes
  // and gems are read now, so the item need not outlive the call.
  void reset(int slot, const HeroEquip& item, int subKind);
  // Rates the holes again and posts GEM_UPDATE.
  void refreshData();
  // One record per hole of the item, hole 1 first; empty before a rating.
  const std::vector<GemHoleState>& getStateLst() const { return states_; }
  int getSlot() const { return slot_; }
  int getSubKind() const { return subKind_; }
  int getEquipID() const { return equipId_; }

 private:
  int slot_ = 0;
  int subKind_ = 0;
  int equipId_ = 0;
  int holes_ = 0;
  std::array<int, 4> gems_{};
  std::vector<GemHoleState> states_;
};

}  // namespace orv::app
