// The summoning altar: the soul hero, the coin and diamond summons (free,
// one and ten) and the soul summon. Prices, cooldowns, the free coin
// summons of a day and the pity runs are the client's table's
// (altarbaseprop); the draws come from altardraws.json on the player's own
// seeded sequence. A summon the record cannot pay or allow is refused with
// the shared table's code and changes nothing; one answered has paid every
// reward into the record (new heroes to the roster, an owned hero's
// duplicate as shards, items and the bonus to the bag), so that the bag and
// the hero list the client asks for later agree with the answer.
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/altarbaseprop.h"
#include "app/props/goodsprop.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ActivityWorld.h"
#include "world/handlers/AltarFixture.h"
#include "world/handlers/AltarState.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/HeroReward.h"
#include "world/handlers/Reward.h"
#include "world/handlers/TaskLines.h"

namespace orv::devserver::world {
namespace {
// The family's own names, kept apart from the others' in a unity batch.
namespace altar_family {

using nlohmann::json;
namespace props = orv::app::props;

// The server's note of how many summons the player made: the number of the
// next one's sequence.
constexpr const char* kSummonsNote = "altarSummons";
constexpr int kTen = 10;
constexpr int64_t kHighestVip = 15;

struct AltarWorld {
  std::optional<AltarDraws> draws;
};

const props::AltarBaseRow& table() { return props::altarbaseprop().getProp(); }

int64_t purse(const PlayerRecord& p, const char* key) {
  return std::max<int64_t>(wholeAt(p.section("PlayerIf"), key), 0);
}

int64_t vipOf(const PlayerRecord& p) {
  return std::clamp<int64_t>(wholeAt(p.section("PlayerIf"), "VipLvl"), 0, kHighestVip);
}

json& altarSection(PlayerRecord& p) {
  json& a = p.edit("AltarIf");
  if (!a.is_object()) a = json::object();
  return a;
}

// The draws, or a refusal (with one line) when the world has none.
const AltarDraws* drawsFor(Exchange& ex, const AltarWorld& w) {
  if (w.draws) return &*w.draws;
  say("altar: no altardraws.json, so " + std::string(ex.name()) + " is refused with ErrCode " +
      std::to_string(kInvalidParam));
  ex.refuse(kInvalidParam);
  return nullptr;
}

Random nextSource(Exchange& ex) {
  PlayerRecord& p = ex.player();
  const int64_t n = std::max<int64_t>(wholeAt(p.meta(), kSummonsNote), 0);
  p.editMeta()[kSummonsNote] = n + 1;
  return altarSource(ex.world().config().seed, p.id(), n);
}

// The drawn places paid, as the reward block the result panel reads.
json payPicks(PlayerRecord& p, const std::vector<AltarPick>& picks) {
  // Every summon counts for the altar's tasks.
  tasks::advance(p, app::luaDefine::ETT_Altar, static_cast<int64_t>(picks.size()));
  json list = json::array();
  for (const AltarPick& pick : picks) {
    if (pick.isHero()) {
      auto entry = payHero(p, pick.heroId);
      if (!entry) throw std::runtime_error("altar: hero " + std::to_string(pick.heroId) + " cannot be paid");
      list.push_back(std::move(*entry));
      continue;
    }
    auto paid = payReward(p, app::ERK_Item, pick.num, pick.itemId);
    if (!paid) throw std::runtime_error("altar: item " + std::to_string(pick.itemId) + " cannot be paid");
    list.push_back({{"GoodType", app::ERK_Item},
                    {"GoodsIf",
                     {{"GoodsIf",
                       {{"ID", app::ERK_Item},
                        {"Param1", pick.num},
                        {"Param2", pick.itemId},
                        {"CurValue", (*paid)["CurValue"]}}}}}});
  }
  return {{"EncNum", list.size()}, {"EncInfo", std::move(list)}};
}

// The summon's bonus item, `n` of it, in the bag; a table without a bonus
// item answers none (ID 0).
json payBonus(PlayerRecord& p, int goodsId, int64_t n) {
  if (goodsId <= 0 || !props::goodsprop().getProp(goodsId)) return {{"ID", 0}, {"Param1", 0}, {"Param2", 0}};
  payReward(p, app::ERK_Item, n, goodsId);
  return {{"ID", app::ERK_Item}, {"Param1", n}, {"Param2", goodsId}};
}

// Takes `cost` from the player's purse ("Coin" or "Gold") and gives what is
// left; when the purse is short it refuses with `shortCode` and gives nothing.
std::optional<int64_t> pay(Exchange& ex, PlayerRecord& p, const char* purseName, int64_t cost, int shortCode) {
  const int64_t held = purse(p, purseName);
  if (held < cost) {
    ex.refuse(shortCode);
    return std::nullopt;
  }
  p.edit("PlayerIf")[purseName] = held - cost;
  return held - cost;
}

void soulHero(Exchange& ex, const AltarWorld& w) { ex.reply({{"HeroID", w.draws ? w.draws->soulHero() : 0}}); }

void coinFree(Exchange& ex, const AltarWorld& w) {
  const AltarDraws* draws = drawsFor(ex, w);
  if (!draws) return;
  PlayerRecord& p = ex.player();
  const AltarRecord a = altarRecordOf(p);
  const int64_t now = ex.clock().nowSecs(), used = coinFreeUsedToday(a, ex.clock());
  if (used >= table().MaxCoinFreeBuyNum) {
    ex.refuse(kExceedUseNum);
    return;
  }
  if (now < coinFreeDue(a, ex.clock())) {
    ex.refuse(kCdNotEnough);
    return;
  }
  Random r = nextSource(ex);
  json goods = payPicks(p, drawCoin(draws->coin, 1, r));
  json& rec = altarSection(p);
  rec["CoinFreeClNum"] = used + 1;
  rec["CoinLastFreeClT"] = now;
  ex.reply({{"CnFrClNum", used + 1},
            {"CnLstFrCallT", now},
            {"ExtEnc", payBonus(p, table().CoinBuyEncGoodsID, 1)},
            {"GoodsIf", std::move(goods)}});
}

// One or ten paid coin summons.
void coinPaid(Exchange& ex, const AltarWorld& w, int count) {
  const AltarDraws* draws = drawsFor(ex, w);
  if (!draws) return;
  PlayerRecord& p = ex.player();
  const int64_t cost = count == kTen ? table().CoinBuyTenCost : table().CoinBuyOneCost;
  const std::optional<int64_t> coins = pay(ex, p, "Coin", cost, kCoinNotEnough);
  if (!coins) return;
  Random r = nextSource(ex);
  json goods = payPicks(p, drawCoin(draws->coin, count, r));
  ex.reply(
      {{"CurCoin", *coins}, {"ExtEnc", payBonus(p, table().CoinBuyEncGoodsID, count)}, {"GoodsIf", std::move(goods)}});
}

void dmdFree(Exchange& ex, const AltarWorld& w) {
  const AltarDraws* draws = drawsFor(ex, w);
  if (!draws) return;
  PlayerRecord& p = ex.player();
  const AltarRecord a = altarRecordOf(p);
  const int64_t now = ex.clock().nowSecs();
  if (now < dmdFreeDue(a)) {
    ex.refuse(kCdNotEnough);
    return;
  }
  Random r = nextSource(ex);
  PityDraw d = drawDiamondOne(draws->diamond, a.dmdByOne, table().DmdByOneNum, r);
  json goods = payPicks(p, d.picks);
  json& rec = altarSection(p);
  rec["DmdLastFreeClT"] = now;
  rec["DmdByOneNum"] = d.count;
  ex.reply({{"DmdLastFreeClT", now},
            {"DmdByOneNum", d.count},
            {"ExtEnc", payBonus(p, table().DmdBuyEncGoodsID, 1)},
            {"GoodsIf", std::move(goods)}});
}

void dmdOne(Exchange& ex, const AltarWorld& w) {
  const AltarDraws* draws = drawsFor(ex, w);
  if (!draws) return;
  PlayerRecord& p = ex.player();
  const std::optional<int64_t> gold = pay(ex, p, "Gold", table().DmdBuyOneCost, kGoldNotEnough);
  if (!gold) return;
  Random r = nextSource(ex);
  PityDraw d = drawDiamondOne(draws->diamond, altarRecordOf(p).dmdByOne, table().DmdByOneNum, r);
  json goods = payPicks(p, d.picks);
  altarSection(p)["DmdByOneNum"] = d.count;
  ex.reply({{"CurDmd", *gold},
            {"DmdByOneNum", d.count},
            {"ExtEnc", payBonus(p, table().DmdBuyEncGoodsID, 1)},
            {"GoodsIf", std::move(goods)}});
}

// Ten diamond summons at the day's price; the pity run stands still.
void dmdTen(Exchange& ex, const AltarWorld& w) {
  const AltarDraws* draws = drawsFor(ex, w);
  if (!draws) return;
  PlayerRecord& p = ex.player();
  const std::shared_ptr<const ActivityTable> activities = ex.world().shared<ActivityWorld>("activity")->table;
  const std::optional<int64_t> gold =
      pay(ex, p, "Gold", dmdTenCost(activities.get(), ex.clock().nowSecs()), kGoldNotEnough);
  if (!gold) return;
  Random r = nextSource(ex);
  json goods = payPicks(p, drawDiamondTen(draws->diamond, r));
  ex.reply({{"CurDmd", *gold}, {"ExtEnc", payBonus(p, table().DmdBuyEncGoodsID, kTen)}, {"GoodsIf", std::move(goods)}});
}

void soul(Exchange& ex, const AltarWorld& w) {
  const AltarDraws* draws = drawsFor(ex, w);
  if (!draws) return;
  PlayerRecord& p = ex.player();
  if (vipOf(p) < table().SoulOpenVipLvl) {
    ex.refuse(kVipLevelNotReached);
    return;
  }
  const std::optional<int64_t> gold = pay(ex, p, "Gold", table().SoulBuyCost, kGoldNotEnough);
  if (!gold) return;
  Random r = nextSource(ex);
  PityDraw d = drawSoul(draws->soul, altarRecordOf(p).soulNum, table().SoulHeroNum, r);
  json goods = payPicks(p, d.picks);
  altarSection(p)["SoulNum"] = d.count;
  ex.reply({{"CurDmd", *gold},
            {"SoulNum", d.count},
            {"ExtEnc", payBonus(p, table().SoulBuyEncGoodsID, 1)},
            {"GoodsIf", std::move(goods)}});
}

}  // namespace altar_family
}  // namespace

void addAltarHandlers(World& world) {
  auto w = std::make_shared<altar_family::AltarWorld>();
  if (const nlohmann::json* fixture = world.fixture("altarDraws")) {
    std::string fault;
    w->draws = readAltarDraws(*fixture, fault);
    // The folder check has read it already; a fault here is a test's own world.
    if (!w->draws) say("altardraws.json: " + fault + "; no summon is answered");
  }
  world.on("msgid_P_GET_SOUL_HERO_REQ", [w](Exchange& ex) { altar_family::soulHero(ex, *w); });
  world.on("msgid_P_CNFREECALL_REQ", [w](Exchange& ex) { altar_family::coinFree(ex, *w); });
  world.on("msgid_P_CNCALLONE_REQ", [w](Exchange& ex) { altar_family::coinPaid(ex, *w, 1); });
  world.on("msgid_P_CNCALLTEN_REQ", [w](Exchange& ex) { altar_family::coinPaid(ex, *w, altar_family::kTen); });
  world.on("msgid_P_DMDFREECALL_REQ", [w](Exchange& ex) { altar_family::dmdFree(ex, *w); });
  world.on("msgid_P_DMDCALLONE_REQ", [w](Exchange& ex) { altar_family::dmdOne(ex, *w); });
  world.on("msgid_P_DMDCALLTEN_REQ", [w](Exchange& ex) { altar_family::dmdTen(ex, *w); });
  world.on("msgid_P_SOUL_CALL_REQ", [w](Exchange& ex) { altar_family::soul(ex, *w); });
  world.onSeed([&world](PlayerRecord& p) {
    if (const nlohmann::json* a = p.section("AltarIf"); a && a->is_object())
      seedAltarIf(p.edit("AltarIf"), world.clock().nowSecs(), world.config().zoneHours);
  });
}

}  // namespace orv::devserver::world
