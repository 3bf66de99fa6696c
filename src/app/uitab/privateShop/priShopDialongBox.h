#pragma once
// The paid refresh of the merchant's goods or of the soul branch: says what
// the refresh costs (only the goods outside the activity while activity goods
// of the merchant are unsold) and how often it was bought today. OK with too
// few diamonds opens the diamonds-missing dialog and sends nothing; a price
// equal to the diamonds held is paid.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app::priShop {

class priShopDialongBox : public ConfirmDB {
 public:
  static constexpr int kZ = 999;
  static constexpr float kTextWidth = 380;
  static constexpr engine::Color3B kWords{172, 176, 206}, kDiamond{16, 158, 255}, kCount{255, 0, 0};

  using ConfirmDB::ConfirmDB;
  // Nothing (logged) for a kind that is neither shop; the caller adds the
  // box to the screen's layer at kZ.
  static std::shared_ptr<priShopDialongBox> create(std::function<void()> openFn, std::function<void()> closeFn,
                                                   std::weak_ptr<UIControl> uiC, int type);
  const char* typeName() const override { return "priShopDialongBox"; }

  int type() const { return type_; }
  // The refresh price read when the box opened (none: the table gives none,
  // and OK asks for nothing).
  std::optional<int64_t> rCost() const { return m_rCost; }
  // The body's runs joined.
  std::string shownText() const;

 protected:
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  void fill();

  int type_ = 0;
  std::optional<int64_t> m_rCost;
};

}  // namespace orv::app::priShop
