// The money tree (activity type 61): its shakes and its four boxes. A day
// gives FreeNum free shakes (moneytreebaseprop), then each costs RockGold
// diamonds, up to the day's shakes of the player's VIP level (vipnumprop).
// A shake pays one fixed entry of the player's VIP box (moneytreevipprop,
// the box's boxprop Must rows), drawn by weight on the player's own seeded
// sequence and doubled one time in five, and goes to every player in the
// game as a shake record. A box opens once, when the shakes of the whole run
// reach its threshold. The counters live in the type's progress row
// (ActCond: CurOpenNum today's, AllOpenNum the run's, LstOpenT, IdxLst the
// box flags), so a new entry reads them; a new server day sets today's back
// to 0. With the fixture's MoneyTree section every player in the game is
// sent another player's shake every ShakeEverySecs of the server's clock.
#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/boxprop.h"
#include "app/props/moneytreebaseprop.h"
#include "app/props/moneytreevipprop.h"
#include "app/props/vipnumprop.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ActivityState.h"
#include "world/handlers/ActivityWorld.h"
#include "world/handlers/AltarState.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/MoneyTreeFixture.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {
// The family's own names, kept apart from the others' in a unity batch.
namespace money_tree_family {

using nlohmann::json;
namespace ld = orv::app::luaDefine;
namespace props = orv::app::props;

constexpr int kBoxCount = 4;
// The server's note of the player's shakes: the number of the next one's sequence.
constexpr const char* kShakesNote = "mtreeShakes";
// Mixed into the world's seed so that the tree's draws are not the altar's.
constexpr uint64_t kShakeSalt = 0x6D74726565ull, kOthersSalt = 0x6F7468657273ull;
constexpr int64_t kLuckyOneIn = 5, kLuckyTimes = 2;
// The player's own shake records kept for the next entry's notice area.
constexpr std::size_t kOwnRecordsKept = 30;
constexpr auto kWatchTick = std::chrono::milliseconds(250);

struct ShakePick {
  int kind = 0;
  int64_t amount = 0;  // the lucky multiple included
  int64_t goodsId = 0;
  int64_t times = 1;
};

struct TreeCounts {
  int64_t today = 0, all = 0, last = 0;
  std::array<int64_t, kBoxCount> opened{};
};

// Who is sent the other players' shakes, and when next.
struct Watch {
  int64_t due = 0;
  int64_t sent = 0;
};

struct MoneyTreeWorld {
  explicit MoneyTreeWorld(World& w) : world(w), tick(w.io()) {}
  World& world;
  std::shared_ptr<ActivityWorld> activities;
  std::optional<MoneyTreeOthers> others;
  std::map<int64_t, Watch> watching;
  asio::steady_timer tick;
};

const props::MoneyTreeBaseRow* treeRow() {
  return props::moneytreebaseprop().getProp(props::MoneyTreeBaseProp::kTreeRow);
}

int vipOf(const PlayerRecord& p) {
  return static_cast<int>(std::clamp<int64_t>(playerWhole(p, "VipLvl"), 0, props::MoneyTreeVipProp::kHighestVipLvl));
}

int64_t dayShakes(int vip) {
  const props::VipNumRow* row = props::vipnumprop().getProp(app::EVF_MTreeRockNum, vip);
  return row ? row->Num : 0;
}

std::string nicknameOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  if (info && info->is_object())
    if (auto name = platform::stringValue(info->value("Nickname", json()))) return *name;
  return "";
}

// One fixed entry of the VIP level's box by weight, its count between its
// least and most, doubled one time in five; nothing when the box pays none.
std::optional<ShakePick> drawShake(int vip, Random& r) {
  const props::MoneyTreeVipRow* row = props::moneytreevipprop().getProp(vip);
  const props::BoxRow* box = row ? props::boxprop().getProp(row->BoxGoodsID) : nullptr;
  if (!box) return std::nullopt;
  std::vector<const props::BoxEntry*> entries;
  int64_t weights = 0;
  for (const props::BoxEntry& e : box->ItemCfg.Must)
    if (rewardKindPaid(e.ID) && e.Rate > 0 && e.MinNum >= 1 && e.MaxNum >= e.MinNum) {
      entries.push_back(&e);
      weights += e.Rate;
    }
  if (entries.empty()) return std::nullopt;
  int64_t roll = r.below(weights);
  const props::BoxEntry* chosen = entries.back();
  for (const props::BoxEntry* e : entries) {
    if (roll < e->Rate) {
      chosen = e;
      break;
    }
    roll -= e->Rate;
  }
  const int64_t count = chosen->MinNum + r.below(int64_t{chosen->MaxNum} - chosen->MinNum + 1);
  const int64_t times = r.below(kLuckyOneIn) == 0 ? kLuckyTimes : 1;
  return ShakePick{chosen->ID, count * times, chosen->ID == app::ERK_Item ? chosen->Param2 : 0, times};
}

json shakeRecord(int64_t playerId, const std::string& nickname, const ShakePick& pick, int64_t now) {
  return {{"PlayerIf", {{"PlayerID", playerId}, {"Nickname", nickname}}},
          {"EncIf", {{"ID", pick.kind}, {"Param1", pick.amount}, {"Param2", pick.goodsId}}},
          {"XNum", pick.times},
          {"GetTime", now}};
}

// The counters of the tree's run; a progress row of an earlier run counts nothing.
TreeCounts countsOf(const PlayerRecord& p, const json& first, const ServerClock& clock) {
  TreeCounts c;
  const json* prog = progressOf(p, ld::ACT_Money_Tree);
  if (!prog || wholeAt(*prog, "ActStartT") != wholeAt(first, "StartTime") || !prog->contains("ActCond")) return c;
  const json& cond = prog->at("ActCond");
  c.all = std::max<int64_t>(wholeAt(cond, "AllOpenNum"), 0);
  c.last = std::max<int64_t>(wholeAt(cond, "LstOpenT"), 0);
  if (c.last > 0 && clock.dayOf(c.last) == clock.today()) c.today = std::max<int64_t>(wholeAt(cond, "CurOpenNum"), 0);
  if (cond.is_object() && cond.contains("IdxLst") && cond["IdxLst"].is_array())
    for (std::size_t i = 0; i < std::min<std::size_t>(cond["IdxLst"].size(), kBoxCount); ++i)
      c.opened[i] = platform::intValue(cond["IdxLst"][i]).value_or(0) != 0 ? 1 : 0;
  return c;
}

json& writeCounts(PlayerRecord& p, const json& first, const TreeCounts& c) {
  json& prog = progressFor(p, first);
  json& cond = prog["ActCond"];
  cond["CurOpenNum"] = c.today;
  cond["AllOpenNum"] = c.all;
  cond["LstOpenT"] = c.last;
  cond["IdxLst"] = json(c.opened);
  return prog;
}

// The tree's first row when the request names it (ActID, and Idx its first
// row's server index) and it runs; else a refusal and null.
const json* treeOf(Exchange& ex, const MoneyTreeWorld& w, int64_t actId, int64_t idx) {
  const ActivityTable* table = w.activities->table.get();
  const json* first = table ? table->firstOfType(ld::ACT_Money_Tree) : nullptr;
  if (!first || wholeAt(*first, "ActID") != actId || wholeAt(*first, "Idx") != idx) {
    ex.refuse(kInvalidParam);
    return nullptr;
  }
  if (!activityRunsAt(*first, ex.clock().nowSecs())) {
    ex.refuse(kErrActNotRunning);
    return nullptr;
  }
  return first;
}

Random nextShakeSource(Exchange& ex) {
  PlayerRecord& p = ex.player();
  const int64_t n = std::max<int64_t>(wholeAt(p.meta(), kShakesNote), 0);
  p.editMeta()[kShakesNote] = n + 1;
  return altarSource(ex.world().config().seed ^ kShakeSalt, p.id(), n);
}

void keepOwnRecord(PlayerRecord& p, const json& record) {
  json& list = p.edit("ActIf")["MTreeLst"];
  if (!list.is_array()) list = json::array();
  list.push_back(record);
  if (list.size() > kOwnRecordsKept) list.erase(list.begin(), list.end() - kOwnRecordsKept);
}

void shake(Exchange& ex, const MoneyTreeWorld& w) {
  const auto actId = ex.whole("ActID", 1, INT32_MAX);
  const auto idx = ex.whole("Idx", 1, 999);
  if (!actId || !idx) return;
  const json* first = treeOf(ex, w, *actId, *idx);
  if (!first) return;
  const props::MoneyTreeBaseRow* base = treeRow();
  PlayerRecord& p = ex.player();
  const int vip = vipOf(p);
  TreeCounts c = countsOf(p, *first, ex.clock());
  if (!base) {
    say("money tree: moneytreebaseprop has no row " + std::to_string(props::MoneyTreeBaseProp::kTreeRow) +
        "; the shake is refused");
    ex.refuse(kErrActNotHere);
    return;
  }
  if (c.today >= dayShakes(vip)) {
    ex.refuse(kExceedUseNum);
    return;
  }
  const int64_t cost = c.today < base->FreeNum ? 0 : base->RockGold;
  const int64_t gold = playerWhole(p, "Gold");
  if (gold < cost) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  Random r = nextShakeSource(ex);
  const std::optional<ShakePick> pick = drawShake(vip, r);
  if (!pick) {
    say("money tree: the box of VIP level " + std::to_string(vip) + " pays nothing; the shake is refused");
    ex.refuse(kErrActNotHere);
    return;
  }
  const int64_t now = ex.clock().nowSecs();
  if (cost > 0) p.edit("PlayerIf")["Gold"] = gold - cost;
  const auto paid = payReward(p, pick->kind, pick->amount, pick->goodsId);
  if (!paid) throw std::runtime_error("money tree: reward kind " + std::to_string(pick->kind) + " cannot be paid");
  ++c.today;
  ++c.all;
  c.last = now;
  const json& prog = writeCounts(p, *first, c);
  const json record = shakeRecord(p.id(), nicknameOf(p), *pick, now);
  json body{
      {"ActInfo", prog},
      {"EncIf",
       {{"ID", pick->kind}, {"Param1", pick->amount}, {"Param2", pick->goodsId}, {"CurValue", (*paid)["CurValue"]}}},
      {"CurGold", playerWhole(p, "Gold")}};
  keepOwnRecord(p, record);
  ex.reply(std::move(body));
  w.activities->pushToAll(ex, "msgid_P_MTREE_ROCK_NTF", {{"MtreeRcd", record}});
}

void openBox(Exchange& ex, const MoneyTreeWorld& w) {
  const auto actId = ex.whole("ActID", 1, INT32_MAX);
  const auto idx = ex.whole("Idx", 1, 999);
  const auto n = ex.whole("BIdx", 0, 999);
  if (!actId || !idx || !n) return;
  const json* first = treeOf(ex, w, *actId, *idx);
  if (!first) return;
  const props::MoneyTreeBaseRow* base = treeRow();
  if (!base || *n < 1 || *n > kBoxCount) {
    ex.refuse(kInvalidParam);
    return;
  }
  PlayerRecord& p = ex.player();
  TreeCounts c = countsOf(p, *first, ex.clock());
  const auto at = static_cast<std::size_t>(*n - 1);
  if (c.opened[at]) {
    ex.refuse(kErrActClaimed);
    return;
  }
  if (c.all < base->boxOpenNums()[at]) {
    ex.refuse(kErrActNotReached);
    return;
  }
  const int boxId = base->boxGoodsIds()[at];
  const props::BoxRow* box = props::boxprop().getProp(boxId);
  if (!box) {
    say("money tree: box " + std::to_string(boxId) + " has no boxprop row; opening it is refused");
    ex.refuse(kErrActNotHere);
    return;
  }
  // Every fixed entry at its most, as the box's preview lists it.
  json granted = json::array();
  for (const props::BoxEntry& e : box->ItemCfg.Must) {
    if (!rewardKindPaid(e.ID) || e.MaxNum < 1) continue;
    const int64_t goods = e.ID == app::ERK_Item ? e.Param2 : 0;
    const auto paid = payReward(p, e.ID, e.MaxNum, goods);
    if (!paid) continue;
    granted.push_back({{"ID", e.ID}, {"Param1", e.MaxNum}, {"Param2", goods}, {"CurValue", (*paid)["CurValue"]}});
  }
  c.opened[at] = 1;
  const json& prog = writeCounts(p, *first, c);
  ex.reply({{"BIdx", *n},
            {"EncLst", {{"EncNum", granted.size()}, {"EncInfo", granted}}},
            {"ActInfo", prog},
            {"CurGold", playerWhole(p, "Gold")}});
}

// Today's shakes start again; the run's total and the boxes stay.
void passTreeDay(PlayerRecord& p) {
  if (!progressOf(p, ld::ACT_Money_Tree)) return;
  for (json& prog : progressList(p))
    if (prog.is_object() && wholeAt(prog, "ActType") == ld::ACT_Money_Tree && prog.contains("ActCond") &&
        prog["ActCond"].is_object())
      prog["ActCond"]["CurOpenNum"] = 0;
}

// Sends each watched player whose turn came another player's shake.
void pushOthers(MoneyTreeWorld& w) {
  const MoneyTreeOthers& others = *w.others;
  const ActivityTable* table = w.activities->table.get();
  const json* first = table ? table->firstOfType(ld::ACT_Money_Tree) : nullptr;
  const int64_t now = w.world.clock().nowSecs();
  const bool runs = first && activityRunsAt(*first, now);
  for (auto it = w.watching.begin(); it != w.watching.end();) {
    if (!w.world.inGame(it->first)) {
      it = w.watching.erase(it);
      continue;
    }
    Watch& watch = it->second;
    if (!runs) {
      watch.due = now + others.everySecs;  // a tree that starts later starts its turns then
    } else if (now >= watch.due) {
      const MoneyTreeShaker& who = others.shakers[static_cast<std::size_t>(watch.sent) % others.shakers.size()];
      Random r = altarSource(w.world.config().seed ^ kOthersSalt, it->first, watch.sent);
      if (const auto pick = drawShake(who.vipLvl, r)) {
        const json body{{"MtreeRcd", shakeRecord(who.playerId, who.nickname, *pick, now)}};
        w.world.sendToPlayer(it->first, w.world.messages().require("msgid_P_MTREE_ROCK_NTF"), dumpBody(body));
      }
      ++watch.sent;
      watch.due = now + others.everySecs;
    }
    ++it;
  }
}

void watchLater(const std::shared_ptr<MoneyTreeWorld>& w) {
  w->tick.expires_after(kWatchTick);
  w->tick.async_wait([weak = std::weak_ptr<MoneyTreeWorld>(w)](const asio::error_code& ec) {
    auto self = weak.lock();
    if (ec || !self) return;
    pushOthers(*self);
    watchLater(self);
  });
}

}  // namespace money_tree_family
}  // namespace

void addMoneyTreeHandlers(World& world) {
  namespace mt = money_tree_family;
  auto w = std::make_shared<mt::MoneyTreeWorld>(world);
  w->activities = world.shared<ActivityWorld>("activity");
  if (const nlohmann::json* fixture = world.fixture("activities"); fixture && fixture->contains("MoneyTree")) {
    std::string fault;
    w->others = readMoneyTreeOthers(fixture->at("MoneyTree"), fault);
    // The folder check has read it already; a fault here is a test's own world.
    if (!w->others) say("activities.json: " + fault + "; no other player's shake is sent");
  }
  world.on("msgid_P_MTREE_ROCK_REQ", [w](Exchange& ex) { mt::shake(ex, *w); });
  world.on("msgid_P_MTREE_OBOX_REQ", [w](Exchange& ex) { mt::openBox(ex, *w); });
  world.onDayChange([](PlayerRecord& p, int64_t) { mt::passTreeDay(p); });
  if (!w->others) return;
  world.onEnter([raw = std::weak_ptr<mt::MoneyTreeWorld>(w)](int64_t playerId, bool continuing) {
    auto self = raw.lock();
    if (!self || (continuing && self->watching.count(playerId))) return;
    self->watching[playerId] = {self->world.clock().nowSecs() + self->others->everySecs, 0};
  });
  // A held clock moves only by the control path: the shakes fall due at its
  // moves, and a look on the machine's time would find them a moment later
  // on a busy machine than on a quiet one.
  if (world.clock().held())
    world.onClockMoved([raw = std::weak_ptr<mt::MoneyTreeWorld>(w)] {
      if (auto self = raw.lock()) mt::pushOthers(*self);
    });
  else
    mt::watchLater(w);
}

}  // namespace orv::devserver::world
