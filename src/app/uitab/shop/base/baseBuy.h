#pragma once
// The shops' buy box: the chosen goods (icon, name, count) and its price in
// its currency on the kit's dialog plate, a confirm, a cancel and a close
// button. Confirm runs the box's sure event, then the box closes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/uitab/common/uiBaseSuper/baseDB.h"

namespace orv::app {

// What the box shows.
struct BuyBoxGoods {
  int64_t id = 0;    // goods id
  int64_t num = 0;   // count
  int currency = 0;  // shopMoney code
  int64_t price = 0;
};

class baseBuy : public baseDB {
 public:
  static constexpr float kLen = 380;

  baseBuy(BuyBoxGoods goods, std::optional<ScreenRef> uiC);
  // Made, filled and built.
  static std::shared_ptr<baseBuy> create(BuyBoxGoods goods, std::optional<ScreenRef> uiC = std::nullopt);
  const char* typeName() const override { return "baseBuy"; }

  void setBtnSureEvent(std::function<void()> fn) { sure_ = std::move(fn); }
  // Closes the box (sound and close hook once, then it leaves its parent).
  void closeUI();

  const BuyBoxGoods& goods() const { return goods_; }

 protected:
  // Fills the body and builds the plate; a subclass's create calls it.
  void build();
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  BuyBoxGoods goods_;
  std::function<void()> sure_;
};

}  // namespace orv::app
