/*
 * Turns the bag, the coin and the worn items into one plan per dress position. doCount loads the
 * holdings into countGoods_ and calls planPosition for the positions in ascending order. Each call
 * widens a scratch copy with what shards and recipes might yield, ranks the equipment in it by
 * base power, and asks chainOf for a composition when a candidate is not held outright.
 * countGoods_ carries over from one position to the next, so whatever a plan spends must be taken
 * out of it before planPosition returns.
 */
#include "app/models/goods/HeroOneKeyDress.h"

#include <algorithm>

#include "app/common/IdRanges.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroLinks.h"
#include "app/models/Player.h"
#include "app/models/goods/Equip.h"
#include "app/props/chipcompprop.h"
#include "app/props/compsubitemprop.h"
#include "app/props/goodsprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

using Holdings = HeroOneKeyDress::Holdings;
using Counts = HeroOneKeyDress::Counts;

// The one item made from shards rather than from a recipe.
constexpr int kShardMadeEquip = 1037;
// Composition chains deeper than this come from tables that loop.
constexpr int kMaxChainDepth = 32;

// The id's range alone picks the map. An id outside all three ranges gives null, which held reads
// as 0 and add ignores.
Counts* mapOf(Holdings& h, int id) {
  if (idInRange(id, EQUIP_MIN_ID, EQUIP_MAX_ID)) return &h.orignEquip;
  if (idInRange(id, SCROLL_MIN_ID, SCROLL_MAX_ID)) return &h.orignScroll;
  if (idInRange(id, CHIP_MIN_ID, CHIP_MAX_ID)) return &h.orignChip;
  return nullptr;
}

// The const_cast only lets mapOf serve const holdings too; nothing is written through the pointer
// here.
int64_t held(const Holdings& h, int id) {
  const Counts* m = mapOf(const_cast<Holdings&>(h), id);
  if (!m) return 0;
  auto it = m->find(id);
  return it == m->end() ? 0 : it->second;
}

// Takes negative amounts as well. An entry that falls to 0 or below is erased, so adding -3 to a
// count of 2 leaves no entry and no debt.
void add(Holdings& h, int id, int64_t n) {
  Counts* m = mapOf(h, id);
  if (!m) return;
  int64_t& v = (*m)[id];
  v += n;
  if (v <= 0) m->erase(id);
}

}  // namespace

std::vector<HeroOneKeyDress::PositionPlan> HeroOneKeyDress::doCount(int heroId) {
  const Hero* hero = linkedOwnHero(heroId);
  const Bag* bag = BagM.tryGet();
  if (!hero || !bag) {
    logError("HeroOneKeyDress: hero %d is not the player's; nothing is planned", heroId);
    return {};
  }
  // Without a player record the coin is 0, so only compositions that cost nothing can pass.
  const PlayerRecord* player = Player.tryGet();
  return doCount(*hero, *bag, player ? player->getCoin() : 0);
}

std::vector<HeroOneKeyDress::PositionPlan> HeroOneKeyDress::doCount(const Hero& hero, const Bag& bag, int64_t coin) {
  heroID_ = hero.getId();
  heroLvl_ = hero.getData().lvl;
  heroCareerID_ = hero.getProp().CareerKind;
  orignGoods_ = Holdings{};
  for (const auto& [id, e] : bag.getEquipLst().entries)
    if (e.num > 0) orignGoods_.orignEquip[id] = e.num;
  for (const auto& [id, e] : bag.getMateLst().entries)
    if (e.num > 0 && idInRange(id, SCROLL_MIN_ID, SCROLL_MAX_ID)) orignGoods_.orignScroll[id] = e.num;
  for (const auto& [id, e] : bag.getChipLst().entries)
    if (e.num > 0 && idInRange(id, EQUIP_CHIP_MIN_ID, SCROLL_CHIP_MAX_ID)) orignGoods_.orignChip[id] = e.num;
  orignGoods_.orignCoin = coin;
  countGoods_ = orignGoods_;
  // The cached records hold whether an item fits the career, so they must not outlive a change of
  // hero.
  equipInfo_.clear();

  std::vector<PositionPlan> out;
  for (int pos = 1; pos <= kDressPositions; ++pos) {
    const HeroEquip* item = hero.getEquipByDressPos(pos);
    if (!item) {
      out.push_back(planPosition(pos, nullptr));
      continue;
    }
    Worn w{item->getId(), item->getBasePower(), item->getUseLvl(), item->getLvl(), {}};
    // A 0 in the list is skipped and the gems close up: 5, 0, 7 is kept as 5, 7 and later refilled
    // from the first hole.
    for (int g : item->getInlayGemLst())
      if (g != 0) w.gems.push_back(g);
    out.push_back(planPosition(pos, &w));
  }
  return out;
}

HeroOneKeyDress::PositionPlan HeroOneKeyDress::planPosition(int pos, const Worn* w) {
  // Neighbouring positions share a kind: 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3.
  const int subKind = (pos + 1) / 2;
  const int wId = w ? w->id : 0;
  const int64_t wPower = w ? w->basePower : 0;
  const int wUse = w ? w->useLvl : 0;

  // trial only widens the list of candidates. Materials are not deducted from it, so it can
  // promise more than can be made together; what is really taken is settled against countGoods_.
  Holdings trial = countGoods_;
  // The worn item counts as held so that a recipe may consume it. If it is replaced without being
  // consumed, it stays in countGoods_ for later positions.
  if (w) {
    add(trial, wId, 1);
    add(countGoods_, wId, 1);
  }
  // Shards: what they make counts as held.
  const auto& chips = props::chipcompprop();
  for (const auto& [shard, n] : Counts(trial.orignChip)) {
    const props::ChipCompRow* row = chips.rowOf(shard);
    if (!row || row->NeedChipNum <= 0) continue;
    // Whole products only: 25 shards at 10 each add 2.
    const int64_t q = n / row->NeedChipNum;
    if (q > 0 && (idInRange(row->DestID, EQUIP_MIN_ID, EQUIP_MAX_ID) || idInRange(row->DestID, SCROLL_MIN_ID, SCROLL_MAX_ID)))
      add(trial, row->DestID, q);
  }
  // Scrolls, by colour then id: the equipment their recipes make counts too.
  std::vector<std::pair<int, int>> scrolls;
  for (const auto& [id, n] : trial.orignScroll) scrolls.emplace_back(props::goodsprop().colorOf(id).value_or(0), id);
  std::sort(scrolls.begin(), scrolls.end());
  const auto& comp = props::compsubitemprop();
  // Products are added to trial as the loop runs, so equipment made with an earlier scroll can
  // serve as an input for a later one.
  for (const auto& [colour, scroll] : scrolls) {
    for (int product : comp.getCanCompDestIDLst(scroll)) {
      const auto& inputs = comp.getCompNeedSubItems(product);
      if (inputs.empty()) continue;
      // The scarcest input sets the number: 5 held at 2 each and 3 held at 1 each give min(2, 3) =
      // 2. An input that is neither equipment nor scroll makes it 0.
      int64_t q = INT64_MAX;
      for (const auto& [m, need] : inputs) {
        const bool counted = idInRange(m, EQUIP_MIN_ID, EQUIP_MAX_ID) || idInRange(m, SCROLL_MIN_ID, SCROLL_MAX_ID);
        q = std::min(q, counted && need > 0 ? held(trial, m) / need : 0);
        if (q == 0) break;
      }
      if (q > 0 && idInRange(product, EQUIP_MIN_ID, EQUIP_MAX_ID)) add(trial, product, q);
    }
  }
  // Candidates by base power, strongest first.
  struct Candidate {
    int id;
    int64_t power;
    int subKind;
    bool fits;
    int useLvl;
    int holes;
  };
  std::vector<Candidate> candidates;
  for (const auto& [id, n] : trial.orignEquip) {
    auto it = equipInfo_.find(id);
    if (it == equipInfo_.end()) {
      // One equipment record per id and call: the positions share them.
      Equip e(id);
      it = equipInfo_
               .emplace(id, EquipInfo{e.getBasePower(), e.getProp() ? e.getProp()->SubKind : 0,
                                      e.checkFitCareerID(heroCareerID_), e.getUseLvl(), e.getInlayHole()})
               .first;
    }
    const EquipInfo& e = it->second;
    candidates.push_back({id, e.power, e.subKind, e.fits, e.useLvl, e.holes});
  }
  // The candidates arrive in id order and the sort is stable, so of two with equal power the
  // smaller id is tried first.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.power > b.power; });

  const Candidate* chosen = nullptr;
  std::optional<ComposeChain> chain;
  for (const Candidate& c : candidates) {
    // The list is in falling order, so nothing after this point can beat the worn item either.
    // With nothing worn the bar is 0.
    if (c.power <= wPower) break;
    if (c.id == wId || c.subKind != subKind || !c.fits || c.useLvl > heroLvl_ || c.useLvl == wUse) continue;
    // Asks countGoods_ and not trial, because trial also counts pieces that would first have to be
    // made.
    if (held(countGoods_, c.id) > 0) {
      chosen = &c;
      break;
    }
    std::optional<ComposeChain> ch = chainOf(c.id, wId);
    // A chain that cannot be built or paid for does not end the search; the next weaker candidate
    // gets its turn.
    if (ch && countGoods_.orignCoin >= ch->coin) {
      chosen = &c;
      chain = std::move(ch);
      break;
    }
  }

  PositionPlan plan;
  plan.pos = pos;
  plan.orignEquipId = wId;
  if (!chosen) {
    // Undoes the add made at the start, or a later position could take an item the hero is still
    // wearing.
    if (w) add(countGoods_, wId, -1);  // it stays on
    return plan;
  }
  if (chain) {
    countGoods_.orignCoin -= chain->coin;
    plan.state += "com,";
    // Only held materials are listed here. Intermediate products and the new item never entered
    // countGoods_, so there is nothing to remove for them.
    for (const auto& [id, n] : chain->useGoodsLst) add(countGoods_, id, -n);
    plan.comData = std::move(chain);
  } else {
    add(countGoods_, chosen->id, -1);
  }
  // The new item takes over the worn one's level. The hole count is clamped at 0 because a
  // negative one would become a huge size in the cast.
  NewPosEq eq{chosen->id, pos, w ? w->lvl : 0, std::vector<int>(static_cast<size_t>(std::max(chosen->holes, 0)), 0)};
  if (w) {
    plan.undressGoodsLst.emplace();
    for (size_t i = 0; i < w->gems.size(); ++i) {
      // Gems fill the holes in order. With three gems and two holes the third goes to
      // undressGoodsLst, which counts equal gems together.
      if (i < eq.InlayGem.size()) eq.InlayGem[i] = w->gems[i];
      else ++(*plan.undressGoodsLst)[w->gems[i]];
    }
  }
  plan.state += w ? "replace," : "new,";
  plan.newPosEqData = std::move(eq);
  return plan;
}

// Works down from dest level by level: held materials are booked as used, and shortages form the
// next level until none remain. Gives nothing when some part can neither be found nor made. The
// caller must have added the worn item to countGoods_ and must compare the coin itself.
std::optional<HeroOneKeyDress::ComposeChain> HeroOneKeyDress::chainOf(int dest, int wornId) const {
  struct Entry {
    int id;
    int64_t num;
  };
  ComposeChain out;
  std::vector<Entry> level{{dest, 1}};
  const auto& comp = props::compsubitemprop();
  const auto& chips = props::chipcompprop();
  for (int depth = 0; !level.empty(); ++depth) {
    // Without this limit a recipe that leads back to itself would keep the loop running.
    if (depth >= kMaxChainDepth) return std::nullopt;
    std::vector<Entry> next;
    for (const Entry& e : level) {
      int flag = 0, stepId = 0;
      int64_t cost = 0;
      std::map<int, int> materials;
      // Scrolls, the one shard-made equipment and any other id take the shard branch below.
      if (idInRange(e.id, EQUIP_MIN_ID, EQUIP_MAX_ID) && e.id != kShardMadeEquip) {
        const auto& sub = comp.getCompNeedSubItems(e.id);
        if (sub.empty()) return std::nullopt;  // neither made nor held
        materials = sub;
        cost = comp.getCompNeedCoin(e.id);
        flag = 2;
        stepId = e.id;
      } else {
        const int shard = chips.getChipIDByDestID(e.id);
        const props::ChipCompRow* row = shard ? chips.rowOf(shard) : nullptr;
        if (!row) return std::nullopt;
        materials = {{shard, row->NeedChipNum}};
        cost = row->CostCoin;
        flag = 1;
        stepId = shard;
      }
      out.coin += cost;  // once per entry, however many copies it stands for
      bool usesWorn = false;
      for (const auto& [m, n] : materials) {
        // For 3 copies at 2 each the need is 6; with 4 held, 4 are booked and 2 pass to the next
        // level.
        const int64_t need = static_cast<int64_t>(n) * e.num;
        const int64_t h = held(countGoods_, m);
        if (need <= h) {
          out.useGoodsLst[m] += need;
          // The worn copy is counted as the last to go. With 3 held including it, a need of 2
          // leaves it alone and a need of 3 uses it.
          if (m == wornId && h == need) usesWorn = true;
        } else {
          if (h != 0) out.useGoodsLst[m] += h;
          next.push_back({m, need - h});
          if (m == wornId) usesWorn = true;
        }
      }
      // Inserting at the front puts deeper levels, found later, ahead of the products that need
      // them. There is one step per copy, and the copy marked with the hero ends up last among its
      // own.
      for (int64_t k = 0; k < e.num; ++k)
        out.comOrderLst.insert(out.comOrderLst.begin(), ComposeStep{flag, stepId, k == 0 && usesWorn ? heroID_ : 0});
    }
    level = std::move(next);
  }
  return out;
}

}  // namespace orv::app
