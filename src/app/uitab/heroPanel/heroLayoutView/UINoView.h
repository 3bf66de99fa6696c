#pragma once
// The all tab's not-owned grid: the divider, then the heroes still
// collecting shards in not-owned order.
#include <memory>

#include "app/uitab/heroPanel/heroLayoutView/NotOwnedRosterGrid.h"

namespace orv::app {

class UINoView : public NotOwnedRosterGrid {
 public:
  explicit UINoView(std::weak_ptr<UIHeroPanelController> parent);
  static std::shared_ptr<UINoView> create(std::weak_ptr<UIHeroPanelController> parent);
  const char* typeName() const override { return "UINoView"; }
  void _initData() override;
};

}  // namespace orv::app
