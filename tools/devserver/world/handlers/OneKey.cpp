// The hero screen's one-key requests and its skill points: dressing a hero
// by the client's plan (composing what the plan composes, then putting on or
// replacing), strengthening every worn item as far as the coin, the stones
// and the player's level allow, and the player's skill points refilled by
// the clock. Prices, recipes and holes come from the client's tables; a plan
// that the state cannot carry out is refused whole and changes nothing.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/IdRanges.h"
#include "app/props/chipcompprop.h"
#include "app/props/commonprop.h"
#include "app/props/compsubitemprop.h"
#include "app/props/equipprop.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "app/props/strensubitemprop.h"
#include "platform/JsonFields.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/BagEntries.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/HeroEntries.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/SkillPoints.h"

namespace orv::devserver::world {
namespace {
// A namespace of the family's own, so that its names stay apart from the
// other families' in a unity batch.
namespace one_key_family {

using nlohmann::json;


constexpr int kHoles = 4;
constexpr int kMaxComposeSteps = 64;

int64_t coinOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  return info ? wholeAt(*info, "Coin") : 0;
}

int64_t playerLevel(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  return info ? wholeAt(*info, "Lvl") : 0;
}

json& wornList(json& hero) {
  if (!hero.contains("EquipIf") || !hero["EquipIf"].is_array()) hero["EquipIf"] = json::array();
  return hero["EquipIf"];
}

json* wornAt(json& hero, int64_t pos) {
  for (json& e : wornList(hero))
    if (wholeAt(e, "Pos") == pos) return &e;
  return nullptr;
}

std::vector<int> gemsOf(const json& item) {
  std::vector<int> out;
  if (item.contains("InlayGem") && item["InlayGem"].is_array())
    for (const json& g : item["InlayGem"]) out.push_back(static_cast<int>(platform::intValue(g).value_or(0)));
  return out;
}

bool fitsCareer(const std::string& fit, int career) {
  if (fit.empty() || fit == "0") return true;
  std::stringstream in(fit);
  std::string part;
  while (std::getline(in, part, ','))
    if (!part.empty() && part == std::to_string(career)) return true;
  return false;
}

// The bag and coin of one request, with every id it touched.
class OneKeyGoods {
 public:
  explicit OneKeyGoods(PlayerRecord& p) : p_(p), coin_(coinOf(p)) {}
  int64_t count(int id) const { return bagCount(p_, id); }
  void add(int id, int64_t n) {
    setBagCount(p_, id, count(id) + n);
    touched_.insert(id);
  }
  int64_t coin() const { return coin_; }
  bool pay(int64_t c) {
    if (c > coin_) return false;
    coin_ -= c;
    return true;
  }
  int64_t settle() {
    p_.edit("PlayerIf")["Coin"] = coin_;
    return coin_;
  }
  json goodsLst() const {
    json out = json::array();
    for (int id : touched_) out.push_back({{"ID", id}, {"Num", count(id)}});
    return out;
  }

 private:
  PlayerRecord& p_;
  int64_t coin_;
  std::set<int> touched_;
};

// The item taken off a slot on the way to its replacement: its level and
// gems move on to the new item.
struct Carried {
  int lvl = 0;
  std::vector<int> gems;
};

Carried liftWorn(json& hero, int64_t pos) {
  Carried c;
  json kept = json::array();
  for (json& e : wornList(hero)) {
    if (wholeAt(e, "Pos") != pos) {
      kept.push_back(std::move(e));
      continue;
    }
    c.lvl = static_cast<int>(std::max<int64_t>(wholeAt(e, "Lvl"), 0));
    for (int g : gemsOf(e))
      if (g != 0) c.gems.push_back(g);
  }
  hero["EquipIf"] = std::move(kept);
  return c;
}

// One compose step of a dress entry; 0 when done, else the refusal.
int composeStep(OneKeyGoods& g, json& hero, int64_t heroId, int64_t pos, const json& step,
                std::optional<Carried>& carried) {
  const int64_t flag = wholeAt(step, "CompFlag"), id = wholeAt(step, "EqpID"), stepHero = wholeAt(step, "HeroID");
  std::map<int, int> inputs;
  int64_t cost = 0;
  int product = 0;
  if (flag == 1) {
    const app::props::ChipCompRow* row = app::props::chipcompprop().rowOf(id);
    if (!row || row->NeedChipNum <= 0) return kGoodsNotExist;
    inputs = {{static_cast<int>(id), row->NeedChipNum}};
    cost = row->CostCoin;
    product = row->DestID;
  } else if (flag == 2) {
    const auto& comp = app::props::compsubitemprop();
    inputs = comp.getCompNeedSubItems(id);
    if (inputs.empty()) return kGoodsNotExist;
    cost = comp.getCompNeedCoin(id);
    product = static_cast<int>(id);
  } else {
    return kErrInvalidParam;
  }
  // The step that names the hero uses up the item worn in the slot.
  if (stepHero == heroId && !carried) {
    if (json* worn = wornAt(hero, pos)) {
      const int wornId = static_cast<int>(wholeAt(*worn, "ID"));
      if (inputs.count(wornId)) {
        carried = liftWorn(hero, pos);
        g.add(wornId, 1);
      }
    }
  }
  for (const auto& [m, n] : inputs)
    if (g.count(m) < n) return kNotEnoughToCompose;
  if (!g.pay(cost)) return kCoinNotEnough;
  for (const auto& [m, n] : inputs) g.add(m, -n);
  g.add(product, 1);
  return 0;
}

// One entry of DressIf; 0 when done, else the refusal.
int dressEntry(OneKeyGoods& g, json& hero, int64_t heroId, const json& entry) {
  const int64_t pos = wholeAt(entry, "DressPos"), kind = wholeAt(entry, "DrOrRe"), item = wholeAt(entry, "EqpID");
  if (pos < 1 || pos > 6 || (kind != 1 && kind != 2) || !app::idInRange(item, app::EQUIP_MIN_ID, app::EQUIP_MAX_ID))
    return kErrInvalidParam;
  const app::props::EquipRow* equip = app::props::equipprop().getProp(static_cast<int>(item));
  const app::props::GoodsRow* goods = app::props::goodsprop().rowOf(item);
  const app::props::HeroRow* heroRow = app::props::heroprop().getProp(static_cast<int>(heroId));
  if (!equip || !goods || equip->SubKind != (pos + 1) / 2) return kErrInvalidParam;
  if (goods->UseLvl > wholeAt(hero, "Lvl")) return kLevelNotEnough;
  if (heroRow && !fitsCareer(equip->FitHeroCareerKind, heroRow->CareerKind)) return kErrInvalidParam;
  const json* steps = entry.contains("CompIf") && entry["CompIf"].is_array() ? &entry["CompIf"] : nullptr;
  if (steps && steps->size() > static_cast<size_t>(kMaxComposeSteps)) return kErrInvalidParam;
  std::optional<Carried> carried;
  if (steps)
    for (const json& step : *steps)
      if (const int err = composeStep(g, hero, heroId, pos, step, carried)) return err;
  const bool worn = wornAt(hero, pos) != nullptr;
  if (kind == 1 && (worn || carried)) return kErrInvalidParam;
  if (kind == 2) {
    if (!worn && !carried) return kEquipNotExist;
    if (worn) {
      const int wornId = static_cast<int>(wholeAt(*wornAt(hero, pos), "ID"));
      carried = liftWorn(hero, pos);
      g.add(wornId, 1);
    }
  }
  if (g.count(static_cast<int>(item)) < 1) return kGoodsNotExist;
  g.add(static_cast<int>(item), -1);
  const int holes = std::clamp(goods->Color, 0, kHoles);
  json gems = json::array({0, 0, 0, 0});
  if (carried)
    for (size_t i = 0; i < carried->gems.size(); ++i) {
      if (static_cast<int>(i) < holes) gems[i] = carried->gems[i];
      else g.add(carried->gems[i], 1);
    }
  wornList(hero).push_back({{"ID", item}, {"Pos", pos}, {"Lvl", carried ? carried->lvl : 0}, {"InlayGem", gems}});
  return 0;
}

// {HeroID, Num, DressIf [{CompNum, CompIf [{CompFlag, EqpID, HeroID}], DrOrRe, EqpID, DressPos}]}
void oneKeyDress(Exchange& ex) {
  auto heroId = ex.whole("HeroID", 1, INT32_MAX);
  auto num = ex.whole("Num", 0, 6);
  if (!heroId || !num) return;
  const json& body = ex.body();
  if (!body.contains("DressIf") || !body["DressIf"].is_array() || body["DressIf"].size() != static_cast<size_t>(*num)) {
    ex.malformed("DressIf is no list of Num entries");
    return;
  }
  PlayerRecord& p = ex.player();
  json* hero = heroOf(p, *heroId);
  if (!hero) {
    ex.refuse(kHeroNotExist);
    return;
  }
  OneKeyGoods g(p);
  std::set<int64_t> slots;
  for (const json& entry : body["DressIf"]) {
    if (!entry.is_object() || !slots.insert(wholeAt(entry, "DressPos")).second) {
      p.rollback();
      ex.refuse(kErrInvalidParam);
      return;
    }
    if (const int err = dressEntry(g, *hero, *heroId, entry)) {
      p.rollback();
      ex.refuse(err);
      return;
    }
  }
  const int64_t coin = g.settle();
  ex.reply({{"CurIf", {{"CurCoin", coin}, {"HEIf", {{"EqpLst", wornList(*hero)}}}, {"GoodsLst", g.goodsLst()}}}});
}

// {HeroID}: every worn item, in slot order, as many levels as the coin, the
// stones and the player's level allow.
void oneKeyStrengthen(Exchange& ex) {
  auto heroId = ex.whole("HeroID", 1, INT32_MAX);
  if (!heroId) return;
  PlayerRecord& p = ex.player();
  json* hero = heroOf(p, *heroId);
  if (!hero) {
    ex.refuse(kHeroNotExist);
    return;
  }
  const auto& table = app::props::strensubitemprop();
  const int maxLvl = app::props::commonprop().getProp().MaxPlayerLvl;
  const int64_t player = playerLevel(p);
  OneKeyGoods g(p);
  std::map<int, int64_t> stones;
  int refusal = kEquipNotExist, raised = 0;
  for (int pos = 1; pos <= 6; ++pos) {
    json* item = wornAt(*hero, pos);
    if (!item) continue;
    const int64_t itemId = wholeAt(*item, "ID");
    int lvl = static_cast<int>(std::clamp<int64_t>(wholeAt(*item, "Lvl"), 0, maxLvl));
    const int start = lvl;
    while (true) {
      if (lvl + 1 > player) {
        refusal = kLevelNotEnough;
        break;
      }
      auto step = table.getEquipToNextLvlNeedCoin(itemId, lvl);
      if (!step) {
        refusal = kReachMaxLevel;
        break;
      }
      bool short_ = false;
      for (const auto& [stone, n] : table.getEquipToNextLvlNeedStuffs(itemId, lvl))
        if (g.count(stone) - stones[stone] < n) short_ = true;
      if (short_) {
        refusal = kNotEnoughToCompose;
        break;
      }
      if (!g.pay(*step)) {
        refusal = kCoinNotEnough;
        break;
      }
      for (const auto& [stone, n] : table.getEquipToNextLvlNeedStuffs(itemId, lvl)) stones[stone] += n;
      ++lvl;
    }
    if (lvl != start) {
      (*item)["Lvl"] = lvl;
      raised += lvl - start;
    }
  }
  if (raised == 0) {
    p.rollback();
    ex.refuse(refusal);
    return;
  }
  for (const auto& [stone, n] : stones)
    if (n > 0) g.add(stone, -n);
  const int64_t coin = g.settle();
  ex.reply({{"CurIf", {{"CurCoin", coin}, {"HEIf", {{"EqpLst", wornList(*hero)}}}, {"GoodsLst", g.goodsLst()}}}});
}

// {Ext}: the player's skill points, refilled one per period up to the
// maximum since they were last counted.
void getSkillPoints(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  ex.reply({{"SkillPIf", skillPointsIf(refillSkillPoints(ex.player(), ex.clock().nowSecs()))}});
}

}  // namespace one_key_family
}  // namespace

void addOneKeyHandlers(World& world) {
  using namespace one_key_family;
  world.on("msgid_P_ONEKEY_DRESS_REQ", oneKeyDress);
  world.on("msgid_P_ONEKEY_STRENGTHEN_REQ", oneKeyStrengthen);
  world.on("msgid_P_GET_SKILLP_REQ", getSkillPoints);
}

}  // namespace orv::devserver::world
