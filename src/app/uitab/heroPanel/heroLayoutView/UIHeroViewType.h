#pragma once
// An attribute tab's owned grid: the recruitable heroes of that attribute in
// walk order, then its owned heroes in owned order. Six cards at once, then
// one a tick. An owned card opens the detail screen at the hero's place in
// the full owned list.
#include <memory>

#include "app/uitab/heroPanel/heroLayoutView/OwnedRosterGrid.h"

namespace orv::app {

class UIHeroViewType : public OwnedRosterGrid {
 public:
  static constexpr size_t kFirstCards = 6, kCardsPerTick = 1;

  UIHeroViewType(std::weak_ptr<UIHeroPanelController> parent, int selectType);
  static std::shared_ptr<UIHeroViewType> create(std::weak_ptr<UIHeroPanelController> parent, int selectType);
  const char* typeName() const override { return "UIHeroViewType"; }

  void _initData() override;
  size_t typeCanNum() const { return canNum_; }

 protected:
  size_t firstBatch() const override { return kFirstCards; }
  size_t perTick() const override { return kCardsPerTick; }
};

}  // namespace orv::app
