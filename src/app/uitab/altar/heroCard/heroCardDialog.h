#pragma once
// The card-flip game's purchase dialog: one more game, its diamond price
// (by the games bought today) and today's count. Confirm sends the purchase
// when the diamonds cover the price and opens the not-enough dialog
// otherwise; the dialog closes after either button.
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app::altar {

class UIHeroCardController;

class heroCardDialog : public ConfirmDB {
 public:
  static constexpr engine::Color3B kPriceColour{16, 159, 255};

  heroCardDialog(std::function<void()> openFn, std::function<void()> closeFn,
                 std::weak_ptr<UIHeroCardController> owner);
  static std::shared_ptr<heroCardDialog> create(std::weak_ptr<UIHeroCardController> owner,
                                                std::function<void()> closeFn = nullptr);
  const char* typeName() const override { return "heroCardDialog"; }

  // Fills the body from the object's games bought today.
  void setBuyE();
  int64_t price() const { return price_; }
  const std::string& shownText() const { return shown_; }

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  std::weak_ptr<UIHeroCardController> owner_;
  int64_t price_ = 0;
  std::string shown_;
};

}  // namespace orv::app::altar
