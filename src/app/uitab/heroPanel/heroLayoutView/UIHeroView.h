#pragma once
// The all tab's owned grid: the recruitable heroes in walk order, then every
// owned hero in owned order. Three cards at once, then three a tick. Cards
// it needs after its first build come from the shared card pool. Besides
// "HeroBase_" + place, its cards carry the tutorial's "HeroBase_new_hero"
// (the hero just recruited), "HeroBase_canInlay" (the gem-fitting target's
// hero, or card 1 when there is no target), "HeroBase_canCall_hero" (the
// recruitable hero the coins pay for, by the tutorial's own rule) and
// "HeroBase_canArtifact" (the hero whose artifact the tutorial found to
// refine). The last two clear the tutorial's remembered hero once given.
#include <memory>
#include <optional>

#include "app/uitab/heroPanel/heroLayoutView/OwnedRosterGrid.h"

namespace orv::app {

class UIHeroView : public OwnedRosterGrid {
 public:
  static constexpr size_t kFirstCards = 3, kCardsPerTick = 3;
  static constexpr const char* kNewHeroGuide = "HeroBase_new_hero";
  static constexpr const char* kInlayGuide = "HeroBase_canInlay";
  static constexpr const char* kCanCallGuide = "HeroBase_canCall_hero";
  static constexpr const char* kArtifactGuide = "HeroBase_canArtifact";

  explicit UIHeroView(std::weak_ptr<UIHeroPanelController> parent);
  static std::shared_ptr<UIHeroView> create(std::weak_ptr<UIHeroPanelController> parent);
  const char* typeName() const override { return "UIHeroView"; }

  void _initData() override;
  // The hero just recruited: its card, once bound, is the tutorial's
  // "HeroBase_new_hero".
  void setNewHeroID(int heroId) { newHeroID_ = heroId; }
  int newHeroID() const { return newHeroID_; }
  // Cards this grid has made or taken from the pool.
  int heroImgIdx() const { return heroImgIdx_; }

 protected:
  size_t firstBatch() const override { return kFirstCards; }
  size_t perTick() const override { return kCardsPerTick; }
  std::shared_ptr<HeroImg> newCard() override;
  void onBuilt() override;
  void registerGuides(int index, int heroId) override;
  void noteRecruit(const EventData* payload) override;

 private:
  int heroImgIdx_ = 0;
  int newHeroID_ = 0;
  std::optional<int> canCallHero_;  // of the lists the entries were taken from
};

}  // namespace orv::app
