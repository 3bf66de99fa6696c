#pragma once
// One-key dressing and strengthening of the hero header: the two buttons'
// flows, from the plan over the confirmation sheet (under a dimming layer)
// to the request, and the replies that rebuild the hero's equipment and
// write the coins and bag counts, with the power pop-up, the floating
// attribute gains and the win motion.
//
// Planning never touches the live bag or coins: the dress plan works on the
// planner's copy, the strengthening plan on a working copy of the stone
// counts (each slot plans with what the slots before it left; coins are not
// set aside between slots, so the total may pass the balance). Each reply
// applies to the hero its request named, whichever the header shows by then.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/models/goods/HeroOneKeyDress.h"
#include "app/uitab/common/equip/MaterialMasker.h"
#include "app/uitab/common/equip/OneKeyPlans.h"

namespace orv::engine::ui {
class Layout;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class Bag;
class EquipMaterialMsg;
class Hero;
class ServerFieldReader;
class UIHeroAttrController;

class HeroOneKeyFlows : public std::enable_shared_from_this<HeroOneKeyFlows> {
 public:
  static constexpr const char* kUseSound = "res/common/sounds/effect/button/attr_equip_use.mp3";
  static constexpr float kGainRise = 110;
  static constexpr int kGainZ = 999;

  // Attribute id -> {name, total}.
  using AttrTotals = std::map<int, std::pair<std::string, double>>;

  static std::shared_ptr<HeroOneKeyFlows> create(UIHeroAttrController& controller);
  ~HeroOneKeyFlows();
  HeroOneKeyFlows(const HeroOneKeyFlows&) = delete;
  HeroOneKeyFlows& operator=(const HeroOneKeyFlows&) = delete;

  // Label the button, wire its release, register the reply and hide the
  // button (the header's button rule shows one of the two).
  void initOnekeyDress(engine::ui::Widget& button);
  void initOneKeyStren(engine::ui::Widget& button);
  // Set by the header's button rule: the first slot that shows the dress
  // button can be filled with a composed item.
  void setCanCom(bool on) { canCom_ = on; }

  void doOnekeyDress();
  void doOnekeyDressReq(const std::vector<HeroOneKeyDress::PositionPlan>& plan);
  void doOnekeyStren();
  bool checkIsCanOneKeyStren() const;
  void countStrenCost();
  // The strengthening plan over the six slots, against a working copy of
  // the bag's stones: each slot plans with what the slots before it left.
  struct StrenOutline {
    StrenPlan list;
    std::map<int64_t, int64_t> stones;  // stone id -> count over all slots
    int64_t coin = 0;
  };
  static StrenOutline planStren(const Hero& hero, const Bag* bag, int64_t balance);
  void backTmpCost();
  void sendStrenMsg();
  void attrChangeEff(const AttrTotals& before, const AttrTotals& after);
  void showMaskerWith(EquipMaterialMsg& sheet);
  void hideMaskerWith(EquipMaterialMsg& sheet);
  // The screen is closing: the sheet and its layer go.
  void onScreenExit();

  // Base value plus strengthening of every worn item, by attribute.
  static AttrTotals dressTotals(const Hero& hero);
  // Strengthening alone.
  static AttrTotals strenTotals(const Hero& hero);

  // ---- state ----
  EquipMaterialMsg* msgDress() const { return msgDress_.get(); }
  EquipMaterialMsg* msg() const { return msg_.get(); }
  engine::ui::Layout* masker() const { return masker_.layer(); }
  const std::map<int64_t, int64_t>& tmpCostTab() const { return tmpCostTab_; }
  const StrenPlan& tmpCanStrenArr() const { return tmpCanStrenArr_; }
  // The totals of the strengthening plan last built.
  int64_t strenCoinTotal() const { return strenCoin_; }

 private:
  explicit HeroOneKeyFlows(std::weak_ptr<UIHeroAttrController> controller) : controller_(std::move(controller)) {}
  Hero* shownHero() const;
  void onDressReply(nlohmann::json& reply);
  void onStrenReply(nlohmann::json& reply);
  // Writes CurCoin, rebuilds the equipment from HEIf.EqpLst and writes
  // GoodsLst; shows the power pop-up on a rise.
  void applyCurIf(Hero& hero, const nlohmann::json& curIf, bool goodsNotice, ServerFieldReader& r);

  std::weak_ptr<UIHeroAttrController> controller_;
  bool canCom_ = false;
  std::shared_ptr<EquipMaterialMsg> msgDress_, msg_;
  MaterialMasker masker_;
  std::map<int64_t, int64_t> tmpCostTab_;
  StrenPlan tmpCanStrenArr_;
  int64_t strenCoin_ = 0;
  int dressHeroId_ = 0, strenHeroId_ = 0;
};

}  // namespace orv::app
