#pragma once
// The summon result: a full-screen overlay on the altar screen that applies
// what a summon reply drew to the client's records (new heroes to the hero
// list, a duplicate's shards and items to the bag), reveals the rewards one
// place at a time, hands every hero to the hero-obtained display and waits
// for the player there, and ends with "summon again" and confirm.
//
// Kinds as on the altar screen: 1 coin, 2 diamond, 3 soul.
//
// Every entry up to and including the first hero is applied at once and its
// reveal scheduled 0.1 s after the one before; the chain goes on 0.1 s after
// the player confirms that hero's display (CALL_IS_HERO, under the fixed key
// "callishero", tied to this panel's node). The buttons stay disabled until
// the last reveal. The gains are announced only by confirm.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/uitab/altar/callArm/SummonEntries.h"
#include "app/uitab/altar/callArm/callArm.h"
#include "app/uitab/heroPanel/summonHero.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class UIControl;
class discountTag;
}  // namespace orv::app

namespace orv::app::altar {

class callArmPanel : public engine::ui::Layout {
 public:
  static constexpr int kCoin = 1, kDiamond = 2, kSoul = 3;
  static constexpr int kSingle = 1, kChain = 10;
  static constexpr int kSoulPlaces = 5, kTenPlaces = 10, kRowPlaces = 5;
  static constexpr const char* kListenerKey = "callishero";
  static constexpr const char* kGuideName = "callingboard_surecall";
  static constexpr double kRevealStep = 0.1;
  static constexpr uint8_t kBackdropOpacity = 220;
  static constexpr float kAreaW = 715, kAreaH = 295, kAreaDrop = 50;
  static constexpr float kButtonW = 195, kButtonH = 50, kButtonDx = 175, kButtonY = 70;
  static constexpr float kSureAreaW = 165, kSureAreaH = 130;
  static constexpr float kBadgeScale = 0.6f;
  static constexpr int kSummonZ = 1000;
  static constexpr const char* kCoinIcon = "res/common/texture/coin.png";
  static constexpr const char* kGoldIcon = "res/common/texture/gold.png";
  static constexpr const char* kPriceBg = "res/common/texture/background/bg_10.png";
  static constexpr const char* kRevealSound = "res/common/sounds/effect/button/skill_up.mp3";
  static constexpr const char* kHeroSound = "res/common/sounds/effect/button/hero_summon.mp3";
  static constexpr const char* kSureSound = "res/common/sounds/effect/button/attr_equip_offload.mp3";

  // A gain announced at confirm.
  struct Gain {
    int goodID = 0;
    int64_t addedNum = 0;
    bool operator==(const Gain&) const = default;
  };

  // `uiC`: the altar screen's wrapper (its layer, sounds and pop-ups). The
  // caller adds the panel to the screen's layer.
  static std::shared_ptr<callArmPanel> create(UIControl* uiC);
  ~callArmPanel() override;
  const char* typeName() const override { return "callArmPanel"; }

  // One reward for kinds 1 and 2, five for kind 3.
  void initOne(int kind, const nlohmann::json& reply);
  // Ten rewards (kinds 1 and 2).
  void initTen(int kind, const nlohmann::json& reply);
  // The owning panel's summon of the same count, run by "summon again".
  void againEvent(std::function<void()> action) { again_ = std::move(action); }
  const std::function<void()>& useAgainEvent() const { return again_; }
  // Closes the panel: BAG_ADD_GOODS, then (not from the again button) one
  // SHOW_ADD_GOODS per gain in entry order.
  void removeThis(bool fromAgain);

  // ---- state ----
  int kind() const { return kind_; }
  int totalTimes() const { return totalTimes_; }
  int applied() const { return i_; }
  const std::vector<std::shared_ptr<callArm>>& places() const { return tenArm_; }
  callArm* place(int k) const {
    return k >= 1 && k <= static_cast<int>(tenArm_.size()) ? tenArm_[k - 1].get() : nullptr;
  }
  const std::vector<Gain>& gains() const { return getGoodsLst_; }
  // Whether the chain waits for the player at a hero's display.
  bool waitingForHero() const { return waitingHero_; }
  bool listening() const { return listening_; }
  bool buttonsEnabled() const { return done_; }
  bool priceShown() const { return priceBg_->isVisible(); }
  std::optional<int64_t> price() const { return price_; }
  const std::string& currencyIcon() const { return currencyIcon_; }
  engine::ui::Text& title() const { return *title_; }
  engine::ui::Text& priceLabel() const { return *priceLab_; }
  engine::ui::Button& againButton() const { return *againBtn_; }
  engine::ui::Text& againLabel() const { return *againLab_; }
  engine::ui::Button& sureButton() const { return *sureBtn_; }
  engine::ui::Layout& sureArea() const { return *sureArea_; }
  engine::ui::Layout& rewardArea() const { return *area_; }
  discountTag& badge() const { return *badge_; }
  // The hero-obtained displays this panel opened, oldest first.
  const std::vector<std::weak_ptr<summonHero>>& heroDisplays() const { return shown_; }

 protected:
  explicit callArmPanel(UIControl* uiC);

 private:
  void build();
  void listen();
  void stopListening();
  void start(int kind, int places, bool ten, const nlohmann::json& reply);
  void layPlaces(int slots);
  // Applies entry k to its place; true for a hero that the display shows.
  bool applyEntry(int k, int isOne);
  void playAction();
  void scheduleReveal(int k, int time);
  void revealAt(int k);
  void openHero(int k);
  void onHeroConfirmed();
  void finish();
  void setButtonsEnabled(bool on);
  void onSure();
  void onAgain();
  UIControl* screen() const;

  std::weak_ptr<UIControl> uiC_;
  std::function<void()> again_;
  int kind_ = 0;
  bool ten_ = false, started_ = false, done_ = false, closed_ = false;
  bool listening_ = false, waitingHero_ = false;
  int totalTimes_ = 0, i_ = 0, time_ = 0;
  std::vector<SummonEntry> data_;
  std::vector<std::optional<SummonOptions>> params_;
  std::vector<bool> isHero_;
  std::vector<Gain> getGoodsLst_;
  std::vector<std::shared_ptr<callArm>> tenArm_;
  std::vector<std::weak_ptr<summonHero>> shown_;
  std::optional<int64_t> price_;
  std::string currencyIcon_;
  std::shared_ptr<engine::ui::Layout> area_, sureArea_;
  std::shared_ptr<engine::ui::Text> title_, priceLab_, againLab_;
  std::shared_ptr<engine::ui::Button> againBtn_, sureBtn_;
  std::shared_ptr<engine::ui::ImageView> priceBg_, priceIcon_;
  std::shared_ptr<discountTag> badge_;
};

}  // namespace orv::app::altar
