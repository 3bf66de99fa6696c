/*
 * Builds the roster lists in the constructor and answers what a recruit costs in shards and coins.
 * The heroes not owned are split by comparing the shards held with summonCost, and those still
 * waiting are then sorted. The order of the init calls matters: initCanData reads notHero_, and
 * initChip sorts the chipHero_ it fills.
 */
#include "app/models/heroData.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/guide/GuidCondIDM.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/HeroOrder.h"
#include "app/models/Player.h"
#include "app/props/commonprop.h"
#include "app/props/herostarprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// Every hero's shards are reckoned from this hero's star rows.
constexpr int kShardRowsHero = 1;

int64_t shardsHeldOf(const props::HeroRow& row) { return BagM ? BagM->getNumById(row.ClipItemID) : 0; }

}  // namespace

heroData::heroData() {
  initHaveData();
  initNotData();
  initCanData();
  initChip();
}

void heroData::initHaveData() {
  for (const Hero* hero : heroOrder::lineupOrder())
    haveHero_.push_back({hero->getData(), hero->getProp(), hero->getIconPath(), hero->getId(), 0});
  // The tutorial's gem-fitting target leads, so that its card is the first.
  if (GuidCondIDM) {
    if (const std::optional<InlayTarget> target = GuidCondIDM->getCanInlayObj()) {
      auto it = std::find_if(haveHero_.begin(), haveHero_.end(),
                             [&](const OwnedHeroEntry& e) { return e.ID == target->heroID; });
      // Moves only the target: A, B, C with target C becomes C, A, B.
      if (it != haveHero_.end()) std::rotate(haveHero_.begin(), it, it + 1);
    }
  }
  // Numbered after the rotation, so that key matches the final place.
  for (size_t i = 0; i < haveHero_.size(); ++i) haveHero_[i].key = static_cast<int>(i) + 1;
}

void heroData::initNotData() {
  // Walk order: ascending hero id.
  const auto table = props::heroprop().rows();
  std::vector<props::HeroRow> rows(table.begin(), table.end());
  std::sort(rows.begin(), rows.end(), [](const props::HeroRow& a, const props::HeroRow& b) { return a.ID < b.ID; });
  // Without a roster every hero counts as not owned.
  for (props::HeroRow& row : rows)
    if (!HeroM || !HeroM->isOwnHeroByID(row.ID)) notHero_.push_back(std::move(row));
}

void heroData::initCanData() {
  for (const props::HeroRow& row : notHero_) {
    auto& list = shardsHeldOf(row) >= summonCost(row) ? canSummon_ : chipHero_;
    // Inserting at the front reverses the walk: 3, 5, 8 is stored as 8, 5, 3.
    list.insert(list.begin(), row);
  }
}

void heroData::initChip() {
  std::stable_sort(chipHero_.begin(), chipHero_.end(), [](const props::HeroRow& a, const props::HeroRow& b) {
    // Negated fields sort from high to low, CareerID from low to high. Full ties keep the reversed
    // walk order, higher id first.
    return std::make_tuple(-a.OpenFlag, -shardsHeldOf(a), a.CareerID, -a.Star) <
           std::make_tuple(-b.OpenFlag, -shardsHeldOf(b), b.CareerID, -b.Star);
  });
}

int64_t heroData::summonCost(int star) {
  int64_t cost = 0;
  for (int s = 1; s <= star; ++s)
    if (const props::HeroStarRow* row = props::herostarprop().getProp(kShardRowsHero, s)) cost += row->ClipNum;
  return cost;
}

std::optional<int64_t> heroData::recruitCoin(int star) {
  const std::optional<double> v = props::commonprop().getProp().SummonNeedCoin.at(star);
  // NaN, infinite and negative prices are refused before the cast below.
  if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
  // The cap is applied while the value is still a double, since casting one beyond int64_t's range
  // is undefined. 99.9 becomes 99.
  return static_cast<int64_t>(std::min(std::floor(*v), static_cast<double>(PlayerRecord::kMaxAmount)));
}

std::optional<int> heroData::lastAffordableRecruit(int64_t coins) const {
  // From the end means ascending hero id, so the result is the first affordable hero, not
  // necessarily the cheapest.
  for (auto it = canSummon_.rbegin(); it != canSummon_.rend(); ++it) {
    const std::optional<int64_t> price = recruitCoin(it->Star);
    if (!price) {
      logError("heroData: the settings give no recruit price for star %d (hero %d); it is passed over", it->Star,
               it->ID);
      continue;
    }
    if (*price <= coins) return it->ID;
  }
  return std::nullopt;
}

}  // namespace orv::app
