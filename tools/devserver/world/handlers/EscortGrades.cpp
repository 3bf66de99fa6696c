// The escort's grade on offer and the start of an escort: the grade
// refresh (the day's first three free, then priced), the legendary call for
// diamonds, and the start under the day's limit for the VIP travel time.
#include <algorithm>

#include "app/props/escortbaseprop.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/EscortParts.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::escort {
namespace {

namespace props = orv::app::props;

constexpr int64_t kLegend = 5;
constexpr int kRisePercent = 60;  // a refresh raises the grade by one at these odds

// An offer outside the grades is pulled into 1 to 5 (0 reads as 1, 9 as 5), so callers can compare
// and add without checking again.
int64_t gradeOnOffer(const json& s) { return std::clamp<int64_t>(wholeAt(&s, "CurKind", 1), 1, kLegend); }

// The top grade is refused before any payment. The price is due whether or not the roll then
// raises the grade.
void refreshKind(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  PlayerRecord& p = ex.player();
  json& s = escortRecord(p);
  const int64_t cur = gradeOnOffer(s);
  if (cur >= kLegend) {
    ex.refuse(kErrEscortRefused);
    return;
  }
  // The count starts over when the last refresh was not today: 7 refreshes yesterday make this one
  // number 1, priced as such.
  const int64_t n = (escortToday(ex, wholeAt(&s, "LstRefreshT")) ? wholeAt(&s, "RefreshNum") : 0) + 1;
  if (!escortPay(p, escortWhole(props::escortbaseprop().refreshCost(static_cast<double>(n))))) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  // One grade up at a time, on the world's seeded sequence.
  std::uniform_int_distribution<int> roll(0, 99);
  // Rolls 0 to 59 raise, 60 to 99 keep: at grade 3, a 59 gives 4 and a 60 stays 3. The check above
  // keeps cur below 5, so the result never passes kLegend.
  const int64_t next = roll(ex.random()) < kRisePercent ? cur + 1 : cur;
  s["RefreshNum"] = n;
  s["CurKind"] = next;
  s["LstRefreshT"] = ex.clock().nowSecs();
  ex.reply({{"RefreshNum", n},
            {"CurKind", next},
            {"LstRefreshT", s["LstRefreshT"]},
            {"CurGold", wholeAt(p.section("PlayerIf"), "Gold")}});
}

// Goes straight to the top grade without a roll. RefreshNum and LstRefreshT stay as they are, so
// the call does not make the day's next refresh dearer.
void callLegendKind(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  PlayerRecord& p = ex.player();
  if (gradeOnOffer(escortRecord(p)) >= kLegend) {
    ex.refuse(kErrEscortRefused);
    return;
  }
  if (!escortPay(p, props::escortbaseprop().getProp().CallLegendKindCost)) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  escortRecord(p)["CurKind"] = kLegend;
  ex.reply({{"CurKind", kLegend}, {"CurGold", wholeAt(p.section("PlayerIf"), "Gold")}});
}

void startEscort(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  PlayerRecord& p = ex.player();
  const int64_t now = ex.clock().nowSecs();
  json& s = escortRecord(p);
  // Runs made and runs bought carry separate time stamps, so each falls back to 0 on its own. With
  // a MaxEscortNum of 3 and 1 bought, a fourth start passes and a fifth is refused.
  const int64_t made = escortToday(ex, wholeAt(&s, "LstEscortT")) ? wholeAt(&s, "EscortNum") : 0;
  const int64_t bought = escortToday(ex, wholeAt(&s, "LstBuyENumT")) ? wholeAt(&s, "BuyENum") : 0;
  if (made >= props::escortbaseprop().getProp().MaxEscortNum + bought) {
    ex.refuse(kErrEscortRefused);
    return;
  }
  // The note holds a single caravan, so a second start would overwrite the running one before it
  // paid.
  if (!ownCaravan(p, now).is_null()) {
    ex.refuse(kErrEscortRunning);
    return;
  }
  const int64_t grade = gradeOnOffer(s);
  const int64_t travel = std::max<int64_t>(1, escortVipNum(kEvfEscortTime, escortVip(p)).value_or(kEscortDefaultTime));
  const json* pl = p.section("PlayerIf");
  json caravan{{"PlayerID", p.id()},
               {"Nickname", pl && pl->contains("Nickname") ? (*pl)["Nickname"] : json("")},
               {"EscortKind", grade},
               {"StartEsctT", now},
               {"EscortT", travel}};
  s["EscortNum"] = made + 1;
  s["EscortKind"] = grade;
  // The offer drops back to grade 1 for the next escort; the caravan keeps the grade read above.
  s["CurKind"] = 1;
  s["LstEscortT"] = now;
  // arriveCaravan later works from this note alone, adding StartEsctT and EscortT: a start at 1000
  // with 1800 of travel arrives at 2800. The timer below must be given the same sum.
  p.editMeta()["escortCaravan"] = caravan;
  pushArrivalAt(ex.world(), p.id(), now + travel);
  ex.reply({{"CurKind", 1}, {"EscortKind", grade}, {"EscortNum", made + 1}, {"LstEscortT", now}, {"EscorIf", caravan}});
}

}  // namespace

void addEscortGradeHandlers(World& world) {
  world.on("msgid_P_REFRESHESCTKIND_REQ", refreshKind);
  world.on("msgid_P_CALLLEGENDKIND_REQ", callLegendKind);
  world.on("msgid_P_ESCORT_REQ", startEscort);
}

}  // namespace orv::devserver::world::escort
