/*
 * Counts the player's skill points forward from the stored count, countdown and stamp, and stores
 * a changed count in the same fields. storeSkillPoints sets the stamp to now without counting the
 * time passed, so refill first and derive the new count from that result, or the time since the
 * old stamp is lost.
 */
#include "world/handlers/SkillPoints.h"

#include <algorithm>

#include "app/props/commonprop.h"
#include "app/props/vipopenfuncprop.h"
#include "platform/JsonFields.h"
#include "world/PlayerRecord.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {
namespace skill_points_family {

using nlohmann::json;

constexpr int kSkillPointsMaxByVip = 10;

int64_t maxSkillPoints(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  const int64_t vip = info ? wholeAt(*info, "VipLvl") : 0;
  int64_t max = app::props::commonprop().getProp().MaxSkillP;
  // The row's FixedVal replaces MaxSkillP; it is not added to it.
  if (app::props::vipopenfuncprop().ckOpenFunc(kSkillPointsMaxByVip, static_cast<int>(vip)))
    if (const auto* row = app::props::vipopenfuncprop().getProp(kSkillPointsMaxByVip)) max = row->FixedVal;
  return max;
}

// At least 1, because the refill divides by it.
int64_t refillPeriod() { return std::max(app::props::commonprop().getProp().SkillPRefreshCD, 1); }

}  // namespace skill_points_family
}  // namespace

SkillPointState refillSkillPoints(PlayerRecord& p, int64_t now) {
  using namespace skill_points_family;
  const int64_t max = maxSkillPoints(p);
  const int64_t period = refillPeriod();
  json& sk = p.edit("PlayerIf")["SkillPIf"];
  if (!sk.is_object()) sk = json::object();
  int64_t cur = std::max<int64_t>(wholeAt(sk, "CurSkillP"), 0);
  int64_t cd = wholeAt(sk, "RefrCD");
  const int64_t stamp = sk.contains("Stamp") ? wholeAt(sk, "Stamp") : now;
  // The 0 stored at the maximum, or a countdown longer than the table's period, becomes one full
  // period.
  if (cd <= 0 || cd > period) cd = period;
  if (cur < max) {
    const int64_t elapsed = std::max<int64_t>(now - stamp, 0);
    if (elapsed >= cd) {
      // With a period of 300, a countdown of 100 and 750 seconds passed, after is 650: 1 + 2
      // points are added and 250 seconds remain.
      const int64_t after = elapsed - cd;
      cur = std::min(max, cur + 1 + after / period);
      cd = period - after % period;
    } else {
      cd -= elapsed;
    }
  }
  // A count already above the maximum is kept; only its countdown stops.
  if (cur >= max) cd = 0;
  sk["CurSkillP"] = cur;
  sk["RefrCD"] = cd;
  sk["Stamp"] = now;
  return {cur, cd};
}

SkillPointState storeSkillPoints(PlayerRecord& p, int64_t cur, int64_t now) {
  using namespace skill_points_family;
  const int64_t max = maxSkillPoints(p);
  json& sk = p.edit("PlayerIf")["SkillPIf"];
  if (!sk.is_object()) sk = json::object();
  int64_t cd = wholeAt(sk, "RefrCD");
  if (cur >= max) cd = 0;
  else if (cd <= 0) cd = refillPeriod();
  sk["CurSkillP"] = cur;
  sk["RefrCD"] = cd;
  sk["Stamp"] = now;
  return {cur, cd};
}

nlohmann::json skillPointsIf(const SkillPointState& s) { return {{"CurSkillP", s.cur}, {"RefrCD", s.cd}}; }

}  // namespace orv::devserver::world
