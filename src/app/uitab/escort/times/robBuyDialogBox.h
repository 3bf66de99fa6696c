#pragma once
// Buying one more robbery for diamonds; as the escort box, with the robbery
// counter, msgid_P_BUY_ROB_NUM_REQ and the robbery VIP notice.
#include <cstdint>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app::escortUi {

class robBuyDialogBox : public ConfirmDB {
 public:
  static constexpr int kZ = 999;

  static std::shared_ptr<robBuyDialogBox> create(std::weak_ptr<UIControl> uiC);

  explicit robBuyDialogBox(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "robBuyDialogBox"; }
  int64_t price() const { return price_; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  int64_t price_ = 0;
};

}  // namespace orv::app::escortUi
