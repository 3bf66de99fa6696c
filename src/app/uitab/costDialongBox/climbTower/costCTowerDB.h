#pragma once
// Restarting the climb tower from floor 1, with the resets used today. The
// close callback is taken and not installed.
#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class costCTowerDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<costCTowerDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                              std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "costCTowerDB"; }
};

}  // namespace orv::app
