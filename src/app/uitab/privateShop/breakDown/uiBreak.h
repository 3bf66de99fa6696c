#pragma once
// The soul-stone break-down view over the mystery-shop screen: the held soul
// stones in a bag grid on the left, the shards they would give, the shards
// held, the chosen stones and the break button on the right. A tap chooses
// one more stone of a kind (up to the count held), the minus tag opens the
// count dialog, a chosen entry's tap cancels that kind; the break button
// confirms and sends every chosen kind in one request.
//
// The view stands on its screen's layer at kZOrder and leaves by its close
// button or with the screen; either way it leaves once: BAG_EXIT {type 2}
// is posted, its listeners go and no flight or timer touches it again. The
// break-down reply is the screen's: when the screen registered no handler
// of its own, the view registers the model's applier under the screen's
// wrapper.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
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

  // The view leaves the scene (its screen went, or it was removed): leave().
  void onExit() override;
  // Tears the view down at once, once: BAG_EXIT {type 2}, no listener, no
  // flight. The owner that keeps the view on the scene calls this (or close()).
  void leave();
  // The close button: leave() at once, then the root pops in and the view
  // removes itself.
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
  int flightsStarted() const { return flightsStarted_; }
  int flightsWaiting() const;
  engine::ui::Widget* root() const { return root_; }
  engine::Node* countDialog() const { return countDialog_.lock().get(); }

 private:
  bool build();
  void listen();
  void removeListeners();
  // ---- the events ----
  void onIconClick(const EventData& p);
  void onChosen(const EventData& p);
  void onNumSelShow(const EventData& p);
  void onNumSure(const EventData& p);
  void onBreak();
  void onNullGoods();
  void onUpdate();
  void onBagUpdate();
  void onBagChanged(const EventData& p);
  void onSound(const EventData& p);
  // The bag's empty-list picture when no soul stone is held.
  void showEmptyIfNone();
  // ---- the stone flights ----
  // `count` stones (one at once, the rest kFlightGap apart) from a world point.
  void flyStones(int64_t goodsId, engine::Vec2 fromWorld, int count);
  void flyOne(int64_t goodsId, engine::Vec2 fromWorld);
  void stopFlights();
  engine::Vec2 iconCentre(int64_t goodsId) const;
  const void* soundOwner() const;

  std::weak_ptr<UIControl> uiC_;
  engine::ui::Widget* root_ = nullptr;
  std::shared_ptr<iconStateController> controller_;
  std::shared_ptr<breakVal> value_;
  std::shared_ptr<DonateGoodsPanel> chosen_;
  std::shared_ptr<listViewBaseDelegate> list_;
  std::vector<std::string> events_;
  std::map<std::string, int> flightsLeft_;  // series key -> stones still to fly
  int flightsInAir_ = 0, flightsStarted_ = 0;
  int flightSeries_ = 0;
  std::weak_ptr<engine::Node> countDialog_;
  bool left_ = false, closing_ = false;
  LifeToken life_;
};

}  // namespace priShop
}  // namespace orv::app
