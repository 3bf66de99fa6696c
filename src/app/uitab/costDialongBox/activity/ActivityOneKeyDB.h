/*
 * Declares a confirmation that differs from ConfirmDB in its text alone; the OK handling and the
 * owner handle are inherited.
 */
#pragma once
// Answering all remaining quiz questions at once for diamonds.
#include <cstdint>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

// The inherited constructor is what engine::make calls with three arguments, which leaves `len`
// unset.
class ActivityOneKeyDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<ActivityOneKeyDB> create(std::function<void()> openFn, std::function<void()> closeFn,
                                                  std::weak_ptr<UIControl> uiC, int64_t questionsLeft,
                                                  int64_t diamonds);
  const char* typeName() const override { return "ActivityOneKeyDB"; }
};

}  // namespace orv::app
