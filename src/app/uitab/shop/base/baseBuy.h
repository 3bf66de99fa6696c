#pragma once
// The shops' buy box: the chosen goods (icon, name, count) and its price in
// its currency on the kit's dialog plate, the count held, a confirm, a
// cancel and a close button. Confirm runs the box's sure event, then the box
// closes (unless the caller keeps it open). Under a VIP gate the box shows
// the gate's text and its confirm is switched off. Below the lines lies the
// information area `info`, where a caller adds lines of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/uiBaseSuper/baseDB.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

// What the box shows.
struct BuyBoxGoods {
  int64_t id = 0;    // goods id
  int64_t num = 0;   // count
  int currency = 0;  // shopMoney code
  int64_t price = 0;
};

// How a box gates and keeps itself.
struct BuyBoxOptions {
  // The VIP level the purchase needs, and the text saying so; none: open.
  std::optional<int64_t> needUnionLvl;
  std::string limitText;
  // Confirm leaves the box open: the caller closes it (removeSelf).
  bool keepOpenOnSure = false;
  // The height kept for the information area.
  float infoHeight = 0;
};

class baseBuy : public baseDB {
 public:
  static constexpr float kLen = 380;

  // `closeFn` runs once when the box closes by any of its buttons.
  baseBuy(BuyBoxGoods goods, std::optional<ScreenRef> uiC, std::function<void()> closeFn = nullptr,
          BuyBoxOptions options = {});
  // Made, filled and built.
  static std::shared_ptr<baseBuy> create(BuyBoxGoods goods, std::optional<ScreenRef> uiC = std::nullopt,
                                         std::function<void()> closeFn = nullptr, BuyBoxOptions options = {});
  const char* typeName() const override { return "baseBuy"; }

  void setBtnSureEvent(std::function<void()> fn) { sure_ = std::move(fn); }
  // Closes the box (sound and close hook once, then it leaves its parent).
  void closeUI();
  // Leaves at once without the close hook: the caller has forgotten the box.
  void removeSelf();
  // Reads the count held from the bag again.
  void setHaveNum();
  bool gated() const { return options_.needUnionLvl.has_value(); }
  const BuyBoxOptions& options() const { return options_; }

  const BuyBoxGoods& goods() const { return goods_; }
  engine::Node& info() const { return *info_; }
  engine::ui::ImageView& numTex() const { return *numTex_; }
  engine::ui::Text& numLab() const { return *numLab_; }
  engine::ui::Text& haveLab() const { return *haveLab_; }
  engine::ui::Text* limitLab() const { return limitLab_.get(); }

 protected:
  // Fills the body and builds the plate; a subclass's create calls it.
  void build();
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;

 private:
  void onSure();

  BuyBoxGoods goods_;
  BuyBoxOptions options_;
  std::function<void()> sure_;
  std::shared_ptr<engine::Node> info_;
  std::shared_ptr<engine::ui::ImageView> numTex_;
  std::shared_ptr<engine::ui::Text> numLab_, haveLab_, limitLab_;
};

}  // namespace orv::app
