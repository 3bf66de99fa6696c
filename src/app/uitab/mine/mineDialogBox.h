#pragma once
// The mine's confirmations over a mine screen. Kind 1 (kBuyEnergy): the
// player's robbery energy is too low for a robbery; OK runs okFn (the
// energy purchase), cancel and close run cancelFn.
#include <functional>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class mineDialogBox : public ConfirmDB {
 public:
  static constexpr int kBuyEnergy = 1;
  using ConfirmDB::ConfirmDB;
  // Nothing (logged) for an unknown kind.
  static std::shared_ptr<mineDialogBox> create(std::function<void()> okFn, std::function<void()> cancelFn,
                                               std::weak_ptr<UIControl> uiC, int kind);
  const char* typeName() const override { return "mineDialogBox"; }
  int kind() const { return kind_; }

 private:
  int kind_ = 0;
};

}  // namespace orv::app
