#pragma once
// The escort's diamond confirmations: calling the legendary grade at once,
// and a paid refresh of the grade once the free ones are used. Both take a
// close callback and install none.
#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class escortCallLegendDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<escortCallLegendDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                                    std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "escortCallLegendDB"; }
};

class escortRefreshCostDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  // Priced for the refresh after those used today.
  static std::shared_ptr<escortRefreshCostDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                                     std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "escortRefreshCostDB"; }
};

}  // namespace orv::app
