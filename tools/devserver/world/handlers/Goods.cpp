// Goods: composing from recipes and from shards, strengthening worn items,
// and fitting and removing gems. The player's bag (BagIf), coin (PlayerIf)
// and worn items (HeroLst) are the state; recipes, prices and gem rows come
// from the client's own tables. What the state cannot pay is refused with
// the shared table's code and changes nothing.
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/common/IdRanges.h"
#include "app/common/LuaDefine.h"
#include "app/props/chipcompprop.h"
#include "app/props/commonprop.h"
#include "app/props/compsubitemprop.h"
#include "app/props/equipprop.h"
#include "app/props/gemprop.h"
#include "app/props/goodsprop.h"
#include "app/props/strensubitemprop.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/BagEntries.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/TaskLines.h"

namespace orv::devserver::world {
namespace {
// A namespace of the family's own, so that its names stay apart from the
// other families' in a unity batch.
namespace goods_family {

using nlohmann::json;


constexpr int kMaxOneKeyCompose = 999;
constexpr int kHoles = 4;

// The bag, coin and worn items of one request, changed in place through the
// record's edit (which rolls back when the request fails).
class Goods {
 public:
  explicit Goods(PlayerRecord& p) : p_(p) {}

  int64_t count(int id) const { return bagCount(p_, id); }
  // Sets the count (0 removes the entry) and returns it.
  int64_t setCount(int id, int64_t n) { return setBagCount(p_, id, n); }
  int64_t add(int id, int64_t n) { return setCount(id, count(id) + n); }

  int64_t coin() const {
    const json* info = p_.section("PlayerIf");
    return info ? wholeAt(*info, "Coin") : 0;
  }
  int64_t setCoin(int64_t c) {
    p_.edit("PlayerIf")["Coin"] = c;
    return c;
  }
  int64_t level() const {
    const json* info = p_.section("PlayerIf");
    return info ? wholeAt(*info, "Lvl") : 0;
  }

  // The hero's record to change; null when the player lacks the hero.
  json* hero(int64_t heroId) {
    const json* lst = p_.section("HeroLst");
    if (!lst || !lst->is_object() || !lst->contains("HeroIf") || !lst->at("HeroIf").is_array()) return nullptr;
    for (json& h : p_.edit("HeroLst")["HeroIf"])
      if (wholeAt(h, "ID") == heroId) return &h;
    return nullptr;
  }
  // The item worn at the position; null when none.
  static json* worn(json& hero, int64_t pos) {
    if (!hero.contains("EquipIf") || !hero["EquipIf"].is_array()) return nullptr;
    for (json& e : hero["EquipIf"])
      if (wholeAt(e, "Pos") == pos) {
        if (!e.contains("InlayGem") || !e["InlayGem"].is_array()) e["InlayGem"] = json::array({0, 0, 0, 0});
        while (e["InlayGem"].size() < kHoles) e["InlayGem"].push_back(0);
        return &e;
      }
    return nullptr;
  }

 private:
  PlayerRecord& p_;
};

int holesOf(int64_t itemId) {
  const auto* row = app::props::goodsprop().rowOf(itemId);
  return row ? std::clamp(row->Color, 0, kHoles) : 0;
}

const app::props::GemRow* gemRow(int64_t id) {
  return app::idInRange(id, app::GEM_MIN_ID, app::GEM_MAX_ID) ? app::props::gemprop().getProp(static_cast<int>(id)) : nullptr;
}

// Whether the gem fits the worn item as the client rates it: the gem's kind
// is the item's sub-kind (the slot's when the item has no equipment row) and
// its line the item's, or either is of every line.
bool gemFits(const app::props::GemRow& gem, const json& item, int64_t pos) {
  const app::props::EquipRow* row = app::props::equipprop().getProp(static_cast<int>(wholeAt(item, "ID")));
  const int64_t subKind = row ? row->SubKind : (pos + 1) / 2;
  const int career = row ? row->EpCareerID : 0;
  return gem.FitInlayEquipKind == subKind && (career == 0 || gem.EpCareerID == 0 || gem.EpCareerID == career);
}

// Takes the worn item at the position off into the bag as undressing does:
// the item, its gems and the stones of its strengthening go to the bag, the
// coin of its strengthening back to the player. Every id touched joins `touched`.
void takeOffIntoBag(Goods& g, json& hero, int64_t pos, std::set<int>& touched) {
  json kept = json::array();
  for (json& e : hero["EquipIf"]) {
    if (wholeAt(e, "Pos") != pos) {
      kept.push_back(std::move(e));
      continue;
    }
    const int itemId = static_cast<int>(wholeAt(e, "ID"));
    const int lvl = static_cast<int>(std::max<int64_t>(wholeAt(e, "Lvl"), 0));
    g.add(itemId, 1);
    touched.insert(itemId);
    for (const json& gem : e["InlayGem"]) {
      const int64_t id = platform::intValue(gem).value_or(0);
      if (id == 0) continue;
      g.add(static_cast<int>(id), 1);
      touched.insert(static_cast<int>(id));
    }
    const auto& table = app::props::strensubitemprop();
    for (const auto& [stone, n] : table.getStrenSubItems(itemId, lvl)) {
      if (n <= 0) continue;
      g.add(stone, n);
      touched.insert(stone);
    }
    g.setCoin(g.coin() + table.getBackToPlayerCoin(itemId, lvl));
  }
  hero["EquipIf"] = std::move(kept);
}

// {DestID, IsOneKey, HeroID, DressPos}: one product from its recipe, or as
// many as the bag and the coin make. With a hero and position whose worn
// item the recipe needs and the bag alone lacks, that item is taken off into
// the bag first (as undressing does); the reply then lists the new totals of
// everything that moved.
void composeItem(Exchange& ex) {
  auto dest = ex.whole("DestID", 1, INT32_MAX);
  auto oneKey = ex.optionalWhole("IsOneKey", 0, 1);
  auto heroId = ex.optionalWhole("HeroID", 0, INT32_MAX);
  auto pos = ex.optionalWhole("DressPos", 0, 6);
  if (!dest) return;
  const auto& comp = app::props::compsubitemprop();
  const auto& inputs = comp.getCompNeedSubItems(*dest);
  if (inputs.empty()) {
    ex.refuse(kGoodsNotExist);
    return;
  }
  Goods g(ex.player());
  // The worn item joins the bag only once the composition is sure to be
  // paid: a refusal writes nothing.
  json* wornHero = nullptr;
  int wornId = 0, wornLvl = 0;
  if (heroId.value_or(0) > 0 && pos.value_or(0) > 0) {
    wornHero = g.hero(*heroId);
    if (!wornHero) {
      ex.refuse(kHeroNotExist);
      return;
    }
    const json* item = Goods::worn(*wornHero, *pos);
    const auto need = item ? inputs.find(static_cast<int>(wholeAt(*item, "ID"))) : inputs.end();
    if (need != inputs.end() && g.count(need->first) < need->second) {
      wornId = need->first;
      wornLvl = static_cast<int>(std::max<int64_t>(wholeAt(*item, "Lvl"), 0));
    }
  }
  auto held = [&](int id) { return g.count(id) + (id == wornId ? 1 : 0); };
  const int64_t coinBack = wornId ? app::props::strensubitemprop().getBackToPlayerCoin(wornId, wornLvl) : 0;
  const int64_t cost = comp.getCompNeedCoin(*dest);
  int64_t n = oneKey.value_or(0) == 1 ? kMaxOneKeyCompose : 1;
  for (const auto& [id, need] : inputs) n = std::min(n, need > 0 ? held(id) / need : 0);
  if (n == 0) {
    ex.refuse(kNotEnoughToCompose);
    return;
  }
  if (cost > 0) n = std::min(n, (g.coin() + coinBack) / cost);
  if (n == 0) {
    ex.refuse(kCoinNotEnough);
    return;
  }
  std::set<int> touched;
  if (wornId) takeOffIntoBag(g, *wornHero, *pos, touched);
  json left = json::array();
  for (const auto& [id, need] : inputs) {
    left.push_back({{"ID", id}, {"Num", g.add(id, -need * n)}});
    touched.erase(id);
  }
  const int64_t made = g.add(static_cast<int>(*dest), n);
  touched.erase(static_cast<int>(*dest));
  for (int id : touched) left.push_back({{"ID", id}, {"Num", g.count(id)}});
  ex.reply({{"DestIf", {{"ID", *dest}, {"Num", made}}}, {"LeftLst", left}, {"CurCoin", g.setCoin(g.coin() - cost * n)}});
}

// {ChipID, IsOneKey}: the shard's product.
void composeChip(Exchange& ex) {
  auto chip = ex.whole("ChipID", 1, INT32_MAX);
  auto oneKey = ex.optionalWhole("IsOneKey", 0, 1);
  if (!chip) return;
  const app::props::ChipCompRow* row = app::props::chipcompprop().rowOf(*chip);
  if (!row || row->NeedChipNum <= 0) {
    ex.refuse(kGoodsNotExist);
    return;
  }
  Goods g(ex.player());
  int64_t n = std::min<int64_t>(oneKey.value_or(0) == 1 ? kMaxOneKeyCompose : 1, g.count(row->ChipID) / row->NeedChipNum);
  if (n == 0) {
    ex.refuse(kNotEnoughToCompose);
    return;
  }
  if (row->CostCoin > 0) n = std::min(n, g.coin() / row->CostCoin);
  if (n == 0) {
    ex.refuse(kCoinNotEnough);
    return;
  }
  const int64_t left = g.add(row->ChipID, -row->NeedChipNum * n);
  const int64_t made = g.add(row->DestID, n);
  ex.reply({{"DestIf", {{"ID", row->DestID}, {"Num", made}}},
            {"LeftIf", {{"ID", row->ChipID}, {"Num", left}}},
            {"CurCoin", g.setCoin(g.coin() - row->CostCoin * n)}});
}

// The worn item a request names; refused (null) when the hero or item is absent.
json* wornItem(Exchange& ex, Goods& g, json** heroOut) {
  auto heroId = ex.whole("HeroID", 1, INT32_MAX);
  auto pos = ex.whole("DressPos", 1, 6);
  if (!heroId || !pos) return nullptr;
  json* hero = g.hero(*heroId);
  if (!hero) {
    ex.refuse(kHeroNotExist);
    return nullptr;
  }
  json* item = Goods::worn(*hero, *pos);
  if (!item) {
    ex.refuse(kEquipNotExist);
    return nullptr;
  }
  if (heroOut) *heroOut = hero;
  return item;
}

// {HeroID, DressPos, IsOneKey}: one level, or as many as the coin, the
// stones and the player's level allow.
void strengthen(Exchange& ex) {
  Goods g(ex.player());
  json* hero = nullptr;
  json* item = wornItem(ex, g, &hero);
  auto oneKey = ex.whole("IsOneKey", 0, 1);
  if (!item || !oneKey) return;
  const auto& table = app::props::strensubitemprop();
  const int64_t itemId = wholeAt(*item, "ID");
  const int maxLvl = app::props::commonprop().getProp().MaxPlayerLvl;
  int lvl = static_cast<int>(std::clamp<int64_t>(wholeAt(*item, "Lvl"), 0, maxLvl));
  const int start = lvl;
  int64_t coin = g.coin();
  std::map<int, int64_t> stones;
  int refusal = 0;
  while (true) {
    if (lvl + 1 > g.level()) {
      refusal = kLevelNotEnough;
      break;
    }
    auto step = table.getEquipToNextLvlNeedCoin(itemId, lvl);
    if (!step) {
      refusal = kReachMaxLevel;
      break;
    }
    if (*step > coin) {
      refusal = kCoinNotEnough;
      break;
    }
    bool short_ = false;
    for (const auto& [stone, n] : table.getEquipToNextLvlNeedStuffs(itemId, lvl))
      if (g.count(stone) - stones[stone] < n) short_ = true;
    if (short_) {
      refusal = kNotEnoughToCompose;
      break;
    }
    for (const auto& [stone, n] : table.getEquipToNextLvlNeedStuffs(itemId, lvl)) stones[stone] += n;
    coin -= *step;
    ++lvl;
    if (*oneKey != 1) break;
  }
  if (lvl == start) {
    ex.refuse(refusal);
    return;
  }
  json goods = json::array();
  for (const auto& [stone, n] : stones)
    if (n > 0) goods.push_back({{"ID", stone}, {"Num", g.add(stone, -n)}});
  (*item)["Lvl"] = lvl;
  tasks::advance(ex.player(), app::luaDefine::ETT_EquipStren, lvl - start);
  ex.reply({{"CurIf", {{"CurCoin", g.setCoin(coin)}, {"GoodsLst", goods}, {"HEIf", {{"EqpLst", (*hero)["EquipIf"]}}}}}});
}

// {HeroID, DressPos, GemID, HoleIdx}
void inlay(Exchange& ex) {
  Goods g(ex.player());
  json* item = wornItem(ex, g, nullptr);
  auto gem = ex.whole("GemID", 1, INT32_MAX);
  auto hole = ex.whole("HoleIdx", 1, kHoles);
  if (!item || !gem || !hole) return;
  const app::props::GemRow* row = gemRow(*gem);
  json& slot = (*item)["InlayGem"][static_cast<size_t>(*hole - 1)];
  if (!row || g.count(static_cast<int>(*gem)) < 1) {
    ex.refuse(kGoodsNotExist);
    return;
  }
  if (*hole > holesOf(wholeAt(*item, "ID")) || platform::intValue(slot).value_or(0) != 0 ||
      !gemFits(*row, *item, wholeAt(ex.body(), "DressPos"))) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  if (g.coin() < row->InlayCoin) {
    ex.refuse(kCoinNotEnough);
    return;
  }
  slot = *gem;
  g.add(static_cast<int>(*gem), -1);
  g.setCoin(g.coin() - row->InlayCoin);
  tasks::advance(ex.player(), app::luaDefine::ETT_GemInlay, 1);
  ex.reply(json::object());
}

// {HeroID, DressPos, Num, InLayLst [{HoleIdx, GemID}]}: a gem already in a
// named hole goes back to the bag. Every pair is checked before any gem
// moves (a refusal would keep what was already changed): 53 for a hole out of range or
// named twice, no gem, a gem that does not fit, or a gem named more often
// than the bag holds it; 47 for a gem not held at all.
void oneKeyInlay(Exchange& ex) {
  Goods g(ex.player());
  json* item = wornItem(ex, g, nullptr);
  ex.optionalWhole("Num", 0, kHoles);
  if (!item) return;
  const json& body = ex.body();
  if (!body.contains("InLayLst") || !body["InLayLst"].is_array() || body["InLayLst"].size() > kHoles) {
    ex.malformed("InLayLst is no list of at most four pairs");
    return;
  }
  const int holes = holesOf(wholeAt(*item, "ID"));
  const int64_t pos = wholeAt(body, "DressPos");
  std::vector<std::pair<int64_t, int64_t>> pairs;  // hole, gem
  std::set<int64_t> named;
  std::map<int64_t, int64_t> wanted;
  for (const json& pair : body["InLayLst"]) {
    const int64_t hole = wholeAt(pair, "HoleIdx"), gem = wholeAt(pair, "GemID");
    const app::props::GemRow* row = gemRow(gem);
    if (hole < 1 || hole > holes || !row || !named.insert(hole).second || !gemFits(*row, *item, pos)) {
      ex.refuse(kErrInvalidParam);
      return;
    }
    ++wanted[gem];
    pairs.emplace_back(hole, gem);
  }
  // The bag alone pays: a planned gem never comes out of another named hole.
  for (const auto& [gem, n] : wanted) {
    const int64_t held = g.count(static_cast<int>(gem));
    if (held < n) {
      ex.refuse(held < 1 ? kGoodsNotExist : kErrInvalidParam);
      return;
    }
  }
  std::set<int> touched;
  for (const auto& [hole, gem] : pairs) {
    json& slot = (*item)["InlayGem"][static_cast<size_t>(hole - 1)];
    if (const int64_t old = platform::intValue(slot).value_or(0); old != 0) {
      g.add(static_cast<int>(old), 1);
      touched.insert(static_cast<int>(old));
    }
    slot = gem;
    g.add(static_cast<int>(gem), -1);
    touched.insert(static_cast<int>(gem));
  }
  json left = json::array();
  for (int id : touched) left.push_back({{"ID", id}, {"Num", g.count(id)}});
  ex.reply({{"LeftIf", left}});
}

// {HeroID, DressPos, HoleIdx}
void offload(Exchange& ex) {
  Goods g(ex.player());
  json* item = wornItem(ex, g, nullptr);
  auto hole = ex.whole("HoleIdx", 1, kHoles);
  if (!item || !hole) return;
  json& slot = (*item)["InlayGem"][static_cast<size_t>(*hole - 1)];
  const int64_t gem = platform::intValue(slot).value_or(0);
  if (gem == 0) {
    ex.refuse(kGoodsNotExist);
    return;
  }
  slot = 0;
  const app::props::GemRow* row = gemRow(gem);
  if (row) g.setCoin(g.coin() + row->OffloadRetCoin);
  ex.reply({{"LeftIf", {{"ID", gem}, {"Num", g.add(static_cast<int>(gem), 1)}}}});
}

// {HeroID, DressPos}
void oneKeyOffload(Exchange& ex) {
  Goods g(ex.player());
  json* item = wornItem(ex, g, nullptr);
  if (!item) return;
  std::set<int> touched;
  for (json& slot : (*item)["InlayGem"]) {
    const int64_t gem = platform::intValue(slot).value_or(0);
    if (gem == 0) continue;
    slot = 0;
    g.add(static_cast<int>(gem), 1);
    touched.insert(static_cast<int>(gem));
  }
  if (touched.empty()) {
    ex.refuse(kGoodsNotExist);
    return;
  }
  json left = json::array();
  for (int id : touched) left.push_back({{"ID", id}, {"Num", g.count(id)}});
  ex.reply({{"LeftIf", left}});
}

}  // namespace goods_family
}  // namespace

void addGoodsHandlers(World& world) {
  using namespace goods_family;
  world.on("msgid_P_COMPITEM_REQ", composeItem);
  world.on("msgid_P_COMPCHIP_REQ", composeChip);
  world.on("msgid_P_STRENGTHEN_REQ", strengthen);
  world.on("msgid_P_INLAY_REQ", inlay);
  world.on("msgid_P_ONEKEY_INLAY_REQ", oneKeyInlay);
  world.on("msgid_P_OFFLOAD_REQ", offload);
  world.on("msgid_P_ONEKEY_OFFLOAD_REQ", oneKeyOffload);
}

}  // namespace orv::devserver::world
