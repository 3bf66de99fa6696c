// The invasion's help: the requests to union and friends with their
// cooldown, naming one helper, and the purchase of help battles.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/props/evilbaseprop.h"
#include "app/props/vipnumprop.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/EvilParts.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::evil {
namespace {

namespace props = orv::app::props;

// The client's texts of the appoint answer, by code.
constexpr int kAppointGone = 340;       // no invasion of one's own (any more)
constexpr int kAppointNotFriend = 343;  // a player who is no friend or union member
constexpr int kAppointSelf = 347;
constexpr int kAppointUnknown = 351;
constexpr std::size_t kMaxNameBytes = 64;

void seekHelp(Exchange& ex) {
  auto type = ex.whole("Type", 1, 2);
  if (!type) return;
  const int64_t now = ex.clock().nowSecs();
  json* own = ownEvil(evilsOf(ex.player(), now), ex.player().id());
  if (!own) {
    ex.refuse(kErrEvilNoInvasion);
    return;
  }
  const char* key = *type == 1 ? "LstSH4UT" : "LstSH4FT";
  if (now - wholeAt(own, key) < props::evilbaseprop().getProp().SHFreezingTime) {
    ex.refuse(kErrEvilCooldown);
    return;
  }
  (*own)[key] = now;
  ex.reply({{"LstSH4UT", wholeAt(own, "LstSH4UT")}, {"LstSH4FT", wholeAt(own, "LstSH4FT")}});
}

// {Name}: a friend of the fixture's helpers is named for the player's own
// invasion; the own name, a known player who is no friend and an unknown
// name are refused with the codes the client explains.
void appointHelper(Exchange& ex) {
  auto name = ex.text("Name", kMaxNameBytes);
  if (!name) return;
  PlayerRecord& p = ex.player();
  json* own = ownEvil(evilsOf(p, ex.clock().nowSecs()), p.id());
  if (!own) {
    ex.refuse(kAppointGone);
    return;
  }
  const json* pl = p.section("PlayerIf");
  if (!name->empty() && pl && pl->contains("Nickname") && (*pl)["Nickname"] == *name) {
    ex.refuse(kAppointSelf);
    return;
  }
  const json& helpers = evilHelpers(p);
  auto it = std::find_if(helpers.begin(), helpers.end(), [&](const json& h) { return h["Nickname"] == *name; });
  if (name->empty() || it == helpers.end()) {
    ex.refuse(kAppointUnknown);
    return;
  }
  if (!(*it)["Friend"].get<bool>()) {
    ex.refuse(kAppointNotFriend);
    return;
  }
  p.editMeta()["evilAppointed"] = {{"TriT", wholeAt(own, "TriT")}, {"PlayerID", wholeAt(*it, "PlayerID")}};
  ex.reply(json::object());
}

void buyHelpBattle(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  PlayerRecord& p = ex.player();
  json& s = evilCounts(p);
  const int64_t now = ex.clock().nowSecs();
  const int64_t bought = evilToday(ex, wholeAt(&s, "LstBuyHBNumT")) ? wholeAt(&s, "BuyHBNum") : 0;
  const int vip = static_cast<int>(std::clamp<int64_t>(wholeAt(p.section("PlayerIf"), "VipLvl"), 0, 15));
  if (const props::VipNumRow* row = props::vipnumprop().getProp(kEvfHelpBattleNum, vip); row && bought >= row->Num) {
    ex.refuse(kErrEvilRefused);
    return;
  }
  const auto price = props::evilbaseprop().buyHBNumCostGold(static_cast<double>(bought + 1));
  const int64_t cost = price && std::isfinite(*price) ? static_cast<int64_t>(*price) : 0;
  const int64_t gold = wholeAt(p.section("PlayerIf"), "Gold");
  if (gold < cost) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  p.edit("PlayerIf")["Gold"] = gold - cost;
  s["BuyHBNum"] = bought + 1;
  s["LstBuyHBNumT"] = now;
  ex.reply({{"CurGold", gold - cost}, {"BuyHBNum", bought + 1}, {"LstBuyHBNumT", now}});
}

}  // namespace

void addEvilHelpHandlers(World& world) {
  world.on("msgid_P_SEEKHELP_4_FRIORUN_REQ", seekHelp);
  world.on("msgid_P_APPOINT_ONE_HP_REQ", appointHelper);
  world.on("msgid_P_BUY_HB_NUM_REQ", buyHelpBattle);
}

}  // namespace orv::devserver::world::evil
