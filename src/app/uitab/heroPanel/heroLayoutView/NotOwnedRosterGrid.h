#pragma once
// A not-owned grid of the roster: the divider, then the heroes neither owned
// nor recruitable, one card a tick. A tap on a card of a hero not yet open
// gives a toast; otherwise it opens the catalogue's hero page (the all tab,
// and an attribute tab until the grid's first refresh) or the ways to obtain
// the hero's shards (an attribute tab after it).
//
// A shard change (GOODS_ADD_HERO_CHIP) refreshes the grid from fresh lists,
// which the screen takes too; when heroes left the grid for the owned one it
// posts HERO_HAVE_ADD_SUMMON so that the owned grids grow.
#include <memory>

#include "app/uitab/heroPanel/heroLayoutView/RosterGrid.h"

namespace orv::app {

class HeroDetailController;

class NotOwnedRosterGrid : public RosterGrid {
 public:
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kNotOpenText = "该英雄尚未开放";
  static constexpr size_t kCardsPerTick = 1;

  NotOwnedRosterGrid(std::weak_ptr<UIHeroPanelController> parent, int selectType);
  ~NotOwnedRosterGrid() override;

  void setOneData(int index, int heroId) override;
  void setNoData();
  void resetData(std::shared_ptr<const heroData> lists) override;
  void chipAddEvent();
  // What a tap on card `index` (from 1) does.
  void act(int index);

  bool hasChipAddEvent() const { return hasChipAddEvent_; }
  // Whether the cards were bound again since the first build.
  bool rebound() const { return rebound_; }
  HeroDetailController* heroDetail() const { return heroDetail_.get(); }

 protected:
  bool notOwned() const override { return true; }
  size_t firstBatch() const override { return 0; }
  size_t perTick() const override { return kCardsPerTick; }
  void onBuilt() override;
  void subscribe() override;

 private:
  void openCatalogue(const props::HeroRow& row, bool withSound);
  void openShardSources(const props::HeroRow& row);

  bool hasChipAddEvent_ = false;
  bool rebound_ = false;
  std::shared_ptr<HeroDetailController> heroDetail_;
};

}  // namespace orv::app
