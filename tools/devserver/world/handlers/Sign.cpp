// The monthly sign-in: today's sign-in, a make-up sign-in of a missed day
// for the diamonds of signbaseprop, and the top-up of a reward collected
// below its VIP level. Rewards and VIP multiples are the client's own
// tables (signgoodsprop, vipnumprop), so both sides agree on every amount.
//
// The month is the server zone's: a sign-in record of an earlier month is
// read as this month unsigned. A make-up sign-in marks the month as signed
// from its first day (LstSignT at the month's start) without signing today.
#include <algorithm>

#include "app/common/LuaDefine.h"
#include "app/props/signbaseprop.h"
#include "app/props/signgoodsprop.h"
#include "app/props/vipnumprop.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/TaskLines.h"
#include "world/handlers/ZoneDate.h"
#include "world/handlers/SignFixture.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

constexpr int kErrSignGold = 41;
constexpr int kErrSignUsed = 49;  // nothing left to sign, make up or top up
constexpr int kSignToday = 1, kSignRepair = 2, kSignTopUp = 3;
constexpr int kSignEvf = 16;

int64_t signAt(const json* rec, const char* key) {
  if (!rec || !rec->is_object()) return 0;
  auto it = rec->find(key);
  return it == rec->end() ? 0 : platform::intValue(*it).value_or(0);
}

int vipOf(const PlayerRecord& p) { return static_cast<int>(std::clamp<int64_t>(signAt(p.section("PlayerIf"), "VipLvl"), 0, 15)); }

int extraMultiples(int vip) {
  const props::VipNumRow* row = props::vipnumprop().getProp(kSignEvf, vip);
  return row ? std::max(row->Num, 0) : 0;
}

// The make-up sign-ins open now: the days of the month (from the opening
// day when the server opened this month) up to yesterday, less those signed
// before today.
int64_t openRepairs(const json& s, int64_t now, int zone) {
  const ZoneDate t = zoneDate(now, zone);
  const int64_t opened = signAt(&s, "ServerOpentTime");
  const ZoneDate o = zoneDate(opened, zone);
  const bool openedThisMonth = opened != 0 && o.sameMonth(t);
  const int64_t last = signAt(&s, "LstSignT");
  const int64_t signNum = signAt(&s, "SignNum");
  int64_t can = 0;
  if (last == 0 || !zoneDate(last, zone).sameMonth(t)) {
    can = openedThisMonth ? t.day - o.day : t.day - 1;
  } else {
    can = t.day - signNum - 1;
    if (signNum != 0 && zoneDate(last, zone).day == t.day) can += 1;
    if (openedThisMonth) can -= o.day - 1;
  }
  return std::max<int64_t>(can, 0);
}

void signIn(Exchange& ex) {
  auto type = ex.whole("Type", kSignToday, kSignTopUp);
  auto idx = ex.whole("SignIdx", 1, 31);
  if (!type || !idx) return;
  PlayerRecord& p = ex.player();
  const int zone = ex.world().config().zoneHours;
  const int64_t now = ex.clock().nowSecs();
  const ZoneDate today = zoneDate(now, zone);
  json s = p.section("SignIf") && p.section("SignIf")->is_object() ? *p.section("SignIf") : json::object();
  if (!s.contains("SignLst") || !s["SignLst"].is_array()) s["SignLst"] = json::array();
  const int64_t last = signAt(&s, "LstSignT");
  if (last != 0 && !zoneDate(last, zone).sameMonth(today)) {
    s["SignNum"] = 0;
    s["ReSignNum"] = 0;
    s["SignLst"] = json::array();
  }
  const int64_t signNum = signAt(&s, "SignNum");
  const std::string month = props::SignGoodsProp::monthKey(today.month);
  const int vip = vipOf(p);
  json player = p.section("PlayerIf") ? *p.section("PlayerIf") : json::object();
  int64_t gold = signAt(&player, "Gold");
  json rewards = json::array();
  auto pay = [&](const props::SignGoodsEntry& e, int64_t amount) {
    if (auto rec = payReward(p, e.ID, amount, e.Param2)) {
      if (e.ID == app::ERK_Gold) gold = (*rec)["CurValue"].get<int64_t>();
      rewards.push_back(std::move(*rec));
    }
  };
  if (*type == kSignToday || *type == kSignRepair) {
    const props::SignGoodsEntry* e = props::signgoodsprop().entry(month, static_cast<int>(signNum + 1));
    if (*idx != signNum + 1 || !e) {
      ex.refuse(kErrInvalidParam);
      return;
    }
    const bool signedToday = signNum > 0 && last != 0 && zoneDate(last, zone) == today;
    if (*type == kSignToday && signedToday) {
      ex.refuse(kErrSignUsed);
      return;
    }
    if (*type == kSignRepair) {
      if (openRepairs(s, now, zone) <= 0) {
        ex.refuse(kErrSignUsed);
        return;
      }
      const int64_t price = props::signbaseprop().reSignPrice(static_cast<int>(signAt(&s, "ReSignNum") + 1));
      if (gold < price) {
        ex.refuse(kErrSignGold);
        return;
      }
      gold -= price;
      p.edit("PlayerIf")["Gold"] = gold;
      s["ReSignNum"] = signAt(&s, "ReSignNum") + 1;
      if (last == 0 || !zoneDate(last, zone).sameMonth(today)) s["LstSignT"] = monthStart(now, zone);
    } else {
      s["LstSignT"] = now;
    }
    const int multiple = e->VipLvl > 0 && vip >= e->VipLvl ? extraMultiples(vip) + 1 : 1;
    pay(*e, static_cast<int64_t>(e->Param1) * multiple);
    s["SignNum"] = signNum + 1;
    s["SignLst"].push_back({{"SiVipLvl", vip}});
  } else {
    // The top-up pays what the player's VIP level adds to a reward collected below its level.
    const props::SignGoodsEntry* e = props::signgoodsprop().entry(month, static_cast<int>(*idx));
    if (!e || *idx > signNum || *idx > static_cast<int64_t>(s["SignLst"].size())) {
      ex.refuse(kErrInvalidParam);
      return;
    }
    json& entry = s["SignLst"][static_cast<size_t>(*idx - 1)];
    const int64_t was = signAt(&entry, "SiVipLvl");
    const int extra = extraMultiples(vip);
    if (!(was < vip && was < e->VipLvl && e->VipLvl <= vip) || extra <= 0) {
      ex.refuse(kErrSignUsed);
      return;
    }
    pay(*e, static_cast<int64_t>(e->Param1) * extra);
    entry = {{"SiVipLvl", vip}};
  }
  p.edit("SignIf") = s;
  tasks::advance(p, app::luaDefine::ETT_SignInDays, 1);
  ex.reply({{"LstSignT", signAt(&s, "LstSignT")},
            {"SignNum", signAt(&s, "SignNum")},
            {"ReSignNum", signAt(&s, "ReSignNum")},
            {"SignLst", s["SignLst"]},
            {"CurGold", gold},
            {"EncIf", {{"EncInfo", rewards}}}});
}

}  // namespace

void addSignHandlers(World& world) {
  world.on("msgid_P_SIGN_IN_REQ", signIn);
  world.onSeed([&world](PlayerRecord& p) {
    if (const json* s = p.section("SignIf"); s && s->is_object())
      seedSignIf(p.edit("SignIf"), world.clock().nowSecs(), world.config().zoneHours);
  });
}

}  // namespace orv::devserver::world
