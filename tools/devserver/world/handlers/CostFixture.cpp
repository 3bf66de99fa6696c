/*
 * Checks the recharge fixture against the client's VIP tables and returns the first fault found,
 * or an empty string.
 */
#include "world/handlers/CostFixture.h"

#include "app/props/vipbuyprop.h"
#include "app/props/viplevelprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver {

// PID, GiveGold and VipIf with its level and experience are all required, because the recharge
// command reads them with at(), which throws on a missing key.
std::string checkRechargeFixture(const nlohmann::json& fixture) {
  if (!fixture.is_object()) return "expected a record";
  constexpr int64_t kMaxRechargeGold = 100000000;
  auto pid = fixture.contains("PID") ? platform::intValue(fixture["PID"], 1, 1000) : std::nullopt;
  // The range test runs first, so the table is only asked for an id that was read.
  if (!pid || !orv::app::props::vipbuyprop().getProp(static_cast<int>(*pid)))
    return "PID must be an item of vipbuyprop";
  auto give = fixture.contains("GiveGold") ? platform::intValue(fixture["GiveGold"], 0, kMaxRechargeGold) : std::nullopt;
  if (!give) return "GiveGold must be a whole number of diamonds";
  if (!fixture.contains("VipIf") || !fixture["VipIf"].is_object()) return "VipIf must be a record";
  const nlohmann::json& vip = fixture["VipIf"];
  auto lvl = vip.contains("VipLvl") ? platform::intValue(vip["VipLvl"], 0, 15) : std::nullopt;
  auto exp = vip.contains("VipExp") ? platform::intValue(vip["VipExp"], 0, kMaxRechargeGold) : std::nullopt;
  if (!lvl || !exp) return "VipIf needs VipLvl (0 to 15) and VipExp";
  // The level is worked out again from VipExp, so the two cannot disagree.
  if (orv::app::props::viplevelprop().getVipLvl(*exp) != *lvl)
    return "VipIf.VipLvl must be the level its VipExp reaches";
  if (vip.contains("BuyNum") && !vip["BuyNum"].is_array()) return "VipIf.BuyNum must be a list";
  return "";
}

}  // namespace orv::devserver
