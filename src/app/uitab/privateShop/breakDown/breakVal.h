#pragma once
// The value panel of the break-down, built into the view's right panel: the
// title, the shards the chosen stones give, the shards held, the chosen list
// with its hint and "未添加" mark, and the break button. The button opens the
// confirmation when something is chosen; its OK posts TALENT_BAG_DONATE_BTN.
#include <cstdint>
#include <memory>

#include "app/UIControl.h"
#include "app/uitab/privateShop/breakDown/BreakDialog.h"
#include "app/uitab/privateShop/breakDown/DonateGoodsPanel.h"
#include "app/uitab/privateShop/breakDown/breakBtn.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app::priShop {

class breakVal : public std::enable_shared_from_this<breakVal> {
 public:
  static constexpr engine::Color3B kNumber{254, 2, 223};
  static constexpr float kTitleSize = 26, kTextSize = 20, kHintSize = 17;

  // Builds into `panel` (the view's "Panel_right"); the chosen list's
  // flights stand on `flightHost`. Null without a panel.
  static std::shared_ptr<breakVal> create(engine::ui::Widget* panel, std::weak_ptr<UIControl> uiC,
                                          std::weak_ptr<engine::Node> flightHost);

  // value += n; a value other than 0 lights the button and hides the mark.
  void addDonateVal(int64_t n);
  int64_t getDonateVal() const { return value_; }
  // Shards re-read, value 0, button usable and unlit, mark shown, list emptied.
  void resetVal();
  // The centre of the break-button area, in world space (the flights' end).
  engine::Vec2 getBtnWorldPos() const;
  // The button usable again with its normal look (NULL_GOODS, dialog closed).
  void setBtnUsable();
  // The break button's release.
  void onBreakPressed();

  breakBtn* button() const { return btn_.get(); }
  DonateGoodsPanel* chosen() const { return chosen_.get(); }
  BreakDialog* dialog() const { return dialog_.lock().get(); }
  std::string valueText() const { return valueLab_ ? valueLab_->getString() : std::string(); }
  std::string heldText() const { return heldLab_ ? heldLab_->getString() : std::string(); }
  bool markShown() const { return mark_ && mark_->isVisible(); }

 private:
  breakVal() = default;
  void build(engine::ui::Widget& panel);
  void showValue();
  void showHeld();

  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<engine::Node> flightHost_;
  std::weak_ptr<engine::Node> panel_, btnArea_;
  int64_t value_ = 0;
  std::shared_ptr<engine::ui::Text> valueLab_, heldLab_, mark_, hint_;
  std::shared_ptr<breakBtn> btn_;
  std::shared_ptr<DonateGoodsPanel> chosen_;
  std::weak_ptr<BreakDialog> dialog_;
};

}  // namespace orv::app::priShop
