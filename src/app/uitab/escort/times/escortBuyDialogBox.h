#pragma once
// Buying one more escort run for diamonds: what one purchase gives, the
// price of the next purchase of the day and the day's purchases so far.
// OK opens the VIP notice at the VIP limit, the not-enough dialog when the
// diamonds fall short, and otherwise asks (msgid_P_BUY_ESCORT_NUM_REQ
// {Ext 0}). The reply is registered under the escort screen, so one that
// lands after the box closed still applies; it goes with the screen.
#include <cstdint>
#include <memory>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app::escortUi {

class escortBuyDialogBox : public ConfirmDB {
 public:
  static constexpr int kZ = 999;

  // Builds the text, registers the reply under the screen (replacing an
  // earlier box's) and adds the box to the screen's layer.
  static std::shared_ptr<escortBuyDialogBox> create(std::weak_ptr<UIControl> uiC);

  explicit escortBuyDialogBox(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "escortBuyDialogBox"; }
  // The diamonds asked when the box opened.
  int64_t price() const { return price_; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  int64_t price_ = 0;
};

}  // namespace orv::app::escortUi
