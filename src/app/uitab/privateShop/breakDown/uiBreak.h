#pragma once
// The soul-stone break-down view over the mystery-shop screen: the held soul
// stones in a bag grid on the left, the shards they would give, the shards
// held, the chosen stones and the break button on the right. A tap chooses
// one more stone of a kind (up to the count held), the minus tag opens the
// count dialog, a chosen entry's tap cancels that kind; the break button
// confirms and sends every chosen kind in one request.
//
// The view stands on its screen's layer at kZOrder and leaves by its close
// button or with the screen; either way onExit runs once: BAG_EXIT {type 2}
// is posted, its listeners go and no flight or timer touches it again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class listViewBaseDelegate;

namespace priShop {

class iconStateController;
class breakVal;
class DonateGoodsPanel;
class goodsIcon;

class uiBreak : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiPrivateShop/uiChipBreak.json";
  static constexpr int kZOrder = 99999;
  static constexpr int kSortType = 2;             // the bag list's order for this view
  static constexpr int kBagRig = 4, kBagTop = 1;  // the hero-shard tab of the bag list
  static constexpr int kMaxCountFlights = 5;      // stones flown for one confirmed count
  static constexpr double kFlightGap = 0.1;       // seconds between the stones of a count
  static constexpr float kFlightScale = 0.7f;

  explicit uiBreak(std::weak_ptr<UIControl> uiC);
  ~uiBreak() override;
  // Opens the view on the wrapper's layer; null (with a log line) without a
  // layer or a readable layout.
  static std::shared_ptr<uiBreak> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "uiBreak"; }

  // Tears the view down at once; runs once, from the close button, from the
  // screen leaving or from the owner.
  void onExit() override;
  // Pops the root in and removes the view.
  void close();
  bool hasLeft() const { return left_; }

  // ---- what it shows (tests, screenshots) ----
  iconStateController* controller() const { return controller_.get(); }
  breakVal* valuePanel() const { return value_.get(); }
  DonateGoodsPanel* chosenPanel() const { return chosen_.get(); }
  listViewBaseDelegate* bagList() const { return list_.get(); }
  // The grid's icon of a goods id when built.
  goodsIcon* iconOf(int64_t goodsId) const;
  // Stone flights still in the air or waiting in a series.
  int flightsInAir() const { return flightsInAir_; }
  int flightsWaiting() const;
  engine::ui::Widget* root() const { return root_; }

 private:
  bool build();
  void listen();
  void removeListeners();

  std::weak_ptr<UIControl> uiC_;
  engine::ui::Widget* root_ = nullptr;
  std::shared_ptr<iconStateController> controller_;
  std::shared_ptr<breakVal> value_;
  std::shared_ptr<DonateGoodsPanel> chosen_;
  std::shared_ptr<listViewBaseDelegate> list_;
  std::vector<std::string> events_;
  std::vector<std::string> flightKeys_;
  int flightsInAir_ = 0;
  int flightSeries_ = 0;
  bool left_ = false, closing_ = false;
  LifeToken life_;
};

}  // namespace priShop
}  // namespace orv::app
