#pragma once
// The conditions a function guide may name before it starts (the guide
// row's CondID), read from the models as they are at the check. Three of
// them also remember the hero, item or hole that made them true, so that
// the screens the guide leads to can mark exactly that control as the
// guide's target. A remembered target outlives its condition: a later check
// that fails leaves it; the screens clear it once they have used it.
#include <functional>
#include <optional>
#include <vector>

#include "app/models/GemSelectorVO.h"
#include "base/ServiceRef.h"

namespace orv::app {

class HeroEquip;

// The tutorial's gem-fitting target: the hero, the item, its slot (1 to 6)
// and the hole a gem is to be fitted into.
struct InlayTarget {
  int heroID = 0;
  int equipID = 0;
  int equipPosID = 0;
  int holeID = 0;
  bool operator==(const InlayTarget&) const = default;
};

// The condition ids the guide table uses; any other id always holds.
enum GuideCondID : int {
  kCondCanCallHero = 5,         // a recruitable hero's coin price is paid for
  kCondPriShopHere = 6,         // the mystery merchant is in the city
  kCondHaveMyEvil = 7,          // the player has a demon invasion of their own
  kCondBlackShopOpen = 8,       // the black-market shop is open
  kCondInUnion = 9,             // the player is in a union
  kCondCanRefineArtifact = 10,  // an artifact level can be refined now
  kCondEliteInsReached = 11,    // the campaign is past the elite mode's stage
  kCondCanInlayGem = 12,        // a gem can be fitted into a worn item
  kCondWorldBossOpen = 13,      // the world boss is open
};

class GuidCond {
 public:
  // The hole states of one worn item (slot, item, its sub-kind), hole 1 first.
  using GemHoleRater = std::function<std::vector<GemHoleState>(int slot, const HeroEquip& item, int subKind)>;

  // Logs "condID:" with the id, then evaluates that condition.
  bool ckCond(int condID);

  std::optional<int> getCanCallHeroID() const { return canCallHeroID_; }
  void setCanCallHeroID(std::optional<int> heroID) { canCallHeroID_ = heroID; }
  std::optional<int> getCanRefineHeroID() const { return canRefineHeroID_; }
  void setCanRefineHeroID(std::optional<int> heroID) { canRefineHeroID_ = heroID; }
  std::optional<InlayTarget> getCanInlayObj() const { return canInlay_; }
  void setCanInlayObj(std::optional<InlayTarget> target) { canInlay_ = target; }

  // Where the gem condition reads hole states (the gem selector unless
  // replaced; tests give their own).
  void setGemHoleRater(GemHoleRater rater) { gemHoles_ = std::move(rater); }

 private:
  bool canCallHero();
  bool canRefineArtifact();
  static bool eliteInsReached();
  bool canInlayGem();
  std::vector<GemHoleState> holeStates(int slot, const HeroEquip& item, int subKind) const;

  std::optional<int> canCallHeroID_;
  std::optional<int> canRefineHeroID_;
  std::optional<InlayTarget> canInlay_;
  GemHoleRater gemHoles_;
};

inline ServiceRef<GuidCond> GuidCondIDM{"GuidCondIDM"};

}  // namespace orv::app
