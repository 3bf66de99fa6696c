#pragma once
// The rename price confirmation: "本次修改昵称 / 需要花费: <diamonds> / 是否继续？".
// Confirm runs the callback; either button closes it with the closing sound.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

class changeNameDialogBox : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<changeNameDialogBox> create(int64_t price, std::function<void()> onConfirm,
                                                     std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "changeNameDialogBox"; }
  int64_t price() const { return price_; }

 private:
  int64_t price_ = 0;
};

}  // namespace orv::app
