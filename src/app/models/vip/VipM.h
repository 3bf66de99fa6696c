#pragma once
// The player's recharge record: the last VipIf the server gave (enter-game,
// the VIP module's data notice, the recharge notice), unchanged, with the
// reckonings the VIP screens and activities read from it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

class VipModel : public SectionModel {
 public:
  VipModel() : SectionModel("vipM") {}
  // The record; an empty record until the first one came.
  const nlohmann::json& getData() const;
  // What a recharge notice's VipIf brings: the player's VIP level and
  // experience, then the record itself. A VipIf that is no record changes
  // nothing (logged).
  void applyRecharge(const nlohmann::json& vipIf);
  // True when no BuyNum entry names the item (also without BuyNum).
  bool checkRcHasBuy(int64_t pid) const;
  // The ResetFlag of the item's BuyNum entry, else 0.
  int64_t getResetFlag(int64_t pid) const;
  // Days of month card left on the server clock: 0 without a card or after
  // its end, else the whole days to its end plus one.
  int64_t getMonthCardLastDays() const;
  // True when the record lists a purchase (BuyNum not empty).
  bool chechHasRecharge() const;
  // True when the bag of that VIP level may be bought (the level is reached).
  bool getVipBagHasGetBuy(int64_t vipLvl) const;
  // The VIP bags bought, as the last purchase reply listed them.
  void setVipBagLst(nlohmann::json list) { vipBagLst_ = std::move(list); }
  const nlohmann::json& getVipBagLst() const;
  // Whether the bag of that VIP level was bought (levels compared as numbers).
  bool getVipBagHasBuyed(int64_t vipLvl) const;
  // BuyFECardT, or 0.
  int64_t getBuyFECardT() const;

 protected:
  void onInit(const nlohmann::json*) override { vipBagLst_.reset(); }
  void onClear() override { vipBagLst_.reset(); }

 private:
  const nlohmann::json* buyEntry(int64_t pid) const;
  std::optional<nlohmann::json> vipBagLst_;  // once a purchase reply replaced the record's
};

inline ServiceRef<VipModel> vipM{"vipM"};  // model 19 of the creation order

}  // namespace orv::app
