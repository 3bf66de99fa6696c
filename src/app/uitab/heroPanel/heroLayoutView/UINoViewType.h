#pragma once
// An attribute tab's not-owned grid: the divider, then the heroes of that
// attribute still collecting shards, in not-owned order.
#include <memory>

#include "app/uitab/heroPanel/heroLayoutView/NotOwnedRosterGrid.h"

namespace orv::app {

class UINoViewType : public NotOwnedRosterGrid {
 public:
  UINoViewType(std::weak_ptr<UIHeroPanelController> parent, int selectType);
  static std::shared_ptr<UINoViewType> create(std::weak_ptr<UIHeroPanelController> parent, int selectType);
  const char* typeName() const override { return "UINoViewType"; }
  void _initData() override;
};

}  // namespace orv::app
