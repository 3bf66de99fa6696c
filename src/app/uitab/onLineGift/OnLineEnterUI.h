#pragma once
// The city's icon strip: up to four round entries (first-recharge gift,
// recharge gift, money tree, card-flip draw), each shown while its activity
// runs and closed up from the left; a tap opens the feature. It also carries the online
// gift's client side: it asks for the online-bag state, counts down once a
// second to the next draw earned by staying online, and hands the countdown
// and every draw result to the gift popup while one is open. A tap on the
// countdown opens the popup; once every draw of the day is earned, the same
// place shows the draws left and opens the popup until none is left.
//
// Its replies are registered under the owner screen; its listeners are keyed
// by the strip. The owner calls removeListen and doClear when it goes.
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "base/LifeToken.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class OnLineGiftUI;

class OnLineEnterUI : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 185, kHeight = 90, kCell = 90;
  static constexpr std::array<float, 4> kPlaces{5, 100, 190, 280};
  static constexpr const char* kCellBg = "res/common/texture/button/main_btn_1.png";
  static constexpr const char* kFirstIcon = "res/common/texture/online2.png";
  static constexpr const char* kRechargeIcon = "res/common/texture/online.png";
  static constexpr const char* kTreeIcon = "res/common/texture/mtree_icon.png";
  static constexpr const char* kHeroCardIcon = "res/common/texture/herocard_icon.png";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr const char* kTimeBg = "res/common/texture/background/bg_12.png";
  // Where the city puts it: this far left of the screen's right edge and
  // below its top. Its four places (370 px) end left of the main menu's
  // vertical bar, 78 px from the right edge, which takes every touch on it.
  static constexpr float kCityFromRight = 460, kCityBelowTop = 190;
  static constexpr int kPopupZ = 5000;

  enum Cell { First = 0, Recharge = 1, Tree = 2, HeroCard = 3 };

  explicit OnLineEnterUI(std::weak_ptr<UIControl> owner);
  ~OnLineEnterUI() override;
  // Builds the cells, the countdown label and the listeners and lays the cells out.
  static std::shared_ptr<OnLineEnterUI> create(std::weak_ptr<UIControl> owner);
  // The city's mounting: creates the strip, adds it to `layer` at its place
  // for a screen of `screen` size, registers its replies and asks for the state.
  static std::shared_ptr<OnLineEnterUI> mountOn(engine::Node& layer, std::weak_ptr<UIControl> owner,
                                                engine::Size screen, int zOrder = 0);
  const char* typeName() const override { return "OnLineEnterUI"; }

  void setIconsStatus();
  void sendMes();
  void listenNetWork();
  void refresh();
  void addCouter();
  // Shows the countdown label for `countdown`; without one, the draws left.
  void timeUpdate(const std::optional<OnlineBagModel::Countdown>& countdown);
  void showDrawsLeft();
  void doClear();
  void removeListen();

  // The popup: opened by a tap on the countdown (on the owner's layer),
  // handed over by another opener, and taken back by its close callback.
  void openGift();
  void setGift(std::weak_ptr<OnLineGiftUI> popup) { gift_ = std::move(popup); }
  void dropGift() { gift_.reset(); }
  std::shared_ptr<OnLineGiftUI> gift() const { return gift_.lock(); }

  // The replies' work (registered by listenNetWork).
  void onBagData(const nlohmann::json& reply);
  void onDraw(const nlohmann::json& reply);

  // What the strip shows (for the city and the tests).
  engine::ui::Layout* cell(Cell c) const { return cells_[c].get(); }
  engine::ui::ImageView* marker(Cell c) const { return markers_[c].get(); }
  engine::ui::Text* timeLabel() const { return timeLab_.get(); }
  engine::ui::ImageView* timeBg() const { return timeBg_.get(); }
  bool counting() const { return timer_ != 0; }
  bool treeGone() const { return treeGone_; }

 private:
  void build();
  void listen();
  std::shared_ptr<engine::ui::Layout> makeCell(Cell c, const char* icon);
  void tapCell(Cell c);
  void tick();
  void setMarker(Cell c, bool on);

  std::weak_ptr<UIControl> owner_;
  std::array<std::shared_ptr<engine::ui::Layout>, 4> cells_;
  std::array<std::shared_ptr<engine::ui::ImageView>, 4> markers_;
  std::shared_ptr<engine::ui::ImageView> timeBg_;
  std::shared_ptr<engine::ui::Text> timeLab_;
  std::optional<OnlineBagModel::Countdown> countdown_;
  std::weak_ptr<OnLineGiftUI> gift_;
  nlohmann::json treeObj_;  // the money-tree activity found when its cell was made
  nlohmann::json cardObj_;  // the card-flip activity of its cell
  bool treeGone_ = false;
  uint64_t timer_ = 0;
  uint64_t timerGeneration_ = 0;
  std::string key_;
  LifeToken alive_;
};

}  // namespace orv::app
