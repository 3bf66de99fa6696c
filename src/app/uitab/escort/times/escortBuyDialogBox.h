#pragma once
// Buying one more escort run for diamonds (msgid_P_BUY_ESCORT_NUM_REQ); at
// the VIP limit OK opens the escort purchase notice. See EscortBuyBox.
#include <memory>

#include "app/uitab/escort/times/EscortBuyBox.h"

namespace orv::app::escortUi {

class escortBuyDialogBox : public EscortBuyBox {
 public:
  // Builds the text, registers the reply under the screen (replacing an
  // earlier box's) and adds the box to the screen's layer.
  static std::shared_ptr<escortBuyDialogBox> create(std::weak_ptr<UIControl> uiC);

  explicit escortBuyDialogBox(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "escortBuyDialogBox"; }
};

}  // namespace orv::app::escortUi
