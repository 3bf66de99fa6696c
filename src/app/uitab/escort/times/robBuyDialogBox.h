#pragma once
// Buying one more robbery for diamonds (msgid_P_BUY_ROB_NUM_REQ); at the
// VIP limit OK opens the robbery purchase notice. See EscortBuyBox.
#include <memory>

#include "app/uitab/escort/times/EscortBuyBox.h"

namespace orv::app::escortUi {

class robBuyDialogBox : public EscortBuyBox {
 public:
  static std::shared_ptr<robBuyDialogBox> create(std::weak_ptr<UIControl> uiC);

  explicit robBuyDialogBox(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "robBuyDialogBox"; }
};

}  // namespace orv::app::escortUi
