#pragma once
// The artifact break-down confirmation: the stones it returns (with the
// rebirth rate in Chinese), its diamond price and the warning that the
// artifact goes back to level 0. OK runs the confirm step; every way out
// runs the close step once, with the shop's closing sound.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"
#include "app/models/Decimal.h"

namespace orv::app {

class artifactDialogBox : public ConfirmDB {
 public:
  static constexpr int kOpenSound = 201, kCloseSound = 302;

  artifactDialogBox(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC)
      : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC)) {}
  // `rate` is the rebirth rate in percent, `refund` the stones back.
  static std::shared_ptr<artifactDialogBox> create(int64_t cost, int64_t refund, Decimal rate,
                                                   std::function<void()> onConfirm, std::function<void()> onOpen,
                                                   std::function<void()> onClose, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "artifactDialogBox"; }
};

}  // namespace orv::app
