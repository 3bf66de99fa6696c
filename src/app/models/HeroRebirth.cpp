// What a rebirth costs, at which rate it gives back, and the two return
// lists. Rates are exact decimals in percent; every scaled amount is rounded
// up from the exact product.
#include <algorithm>
#include <cmath>

#include "app/common/ClientConstants.h"
#include "app/models/Artifact.h"
#include "app/models/HeroLinks.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/talentM.h"
#include "app/props/artifactstarprop.h"
#include "app/props/artifactupgradeprop.h"
#include "app/props/artresonanceunlockprop.h"
#include "app/props/commonprop.h"
#include "app/props/goodsprop.h"
#include "app/props/herocolorprop.h"
#include "app/props/herostarprop.h"
#include "app/props/heroupgradeprop.h"
#include "app/props/skillupprop.h"
#include "app/props/vipnumprop.h"

namespace orv::app {
namespace {

using Wide = __int128;

constexpr int kFirstAwakenStar = 6;

const props::CommonRow& commonRow() { return props::commonprop().getProp(); }

// A rate per thousand as a percentage (750 gives 75).
Decimal perMilleToPercent(double perMille) { return Decimal::fromDouble(perMille) * Decimal::fromRaw(Decimal::kScale / 10); }

// Brings a 128-bit result back to 64 bits, stopping at the limits instead of wrapping round.
int64_t clampWide(Wide v) {
  if (v > INT64_MAX) return INT64_MAX;
  if (v < INT64_MIN) return INT64_MIN;
  return static_cast<int64_t>(v);
}

// ceiling(amount * percent / 100), exact; `amount` and `percent` in raw decimal units.
int64_t ceilScaledRaw(Wide amountRaw, Decimal percent) {
  // Both factors carry one kScale, so the divisor holds kScale twice besides the 100 of the
  // percentage. 128 bits leave room for the product. For 7 at 75 percent, 525 / 100 gives 5 with a
  // remainder, hence 6.
  const Wide num = amountRaw * percent.raw();
  const Wide den = Wide(100) * Decimal::kScale * Decimal::kScale;
  Wide q = num / den;
  // Division cuts towards zero, which already rounds a negative value up, so only positive ones
  // get the extra 1.
  if (num % den != 0 && num > 0) ++q;
  return clampWide(q);
}

// A whole number must be brought to raw units first; the Decimal overload below already has them.
int64_t ceilScaled(int64_t amount, Decimal percent) { return ceilScaledRaw(Wide(amount) * Decimal::kScale, percent); }
int64_t ceilScaled(Decimal amount, Decimal percent) { return ceilScaledRaw(amount.raw(), percent); }

RebornReturn resource(int kind, int64_t num) { return RebornReturn{kind, num, kind}; }

// Adds to the entry of that id, or appends one.
void merge(std::vector<RebornReturn>& list, int itemId, int64_t num) {
  // Entries with an ERK_ID are passed over, so goods never add to a resource that happens to share
  // their number.
  for (RebornReturn& e : list)
    if (e.ItemID == itemId && !e.ERK_ID) {
      e.ItemNum += num;
      return;
    }
  list.push_back(RebornReturn{itemId, num, std::nullopt});
}

struct GoodsSortKey {
  int useLvl = 0;
  int colour = 0;
};

GoodsSortKey sortKeyOf(int goodsId) {
  const props::GoodsRow* row = props::goodsprop().getProp(goodsId);
  // Goods without a row get use level 0 and colour 0, which puts them behind goods with higher
  // values.
  return row ? GoodsSortKey{row->UseLvl, row->Color} : GoodsSortKey{};
}

// Use level, then colour, then id, each highest first.
void sortByUseLevel(std::vector<RebornReturn>& list) {
  std::sort(list.begin(), list.end(), [](const RebornReturn& a, const RebornReturn& b) {
    const GoodsSortKey ka = sortKeyOf(a.ItemID), kb = sortKeyOf(b.ItemID);
    if (ka.useLvl != kb.useLvl) return ka.useLvl > kb.useLvl;
    if (ka.colour != kb.colour) return ka.colour > kb.colour;
    return a.ItemID > b.ItemID;
  });
}

// Colour, then id, each highest first.
void sortByColour(std::vector<RebornReturn>& list) {
  std::sort(list.begin(), list.end(), [](const RebornReturn& a, const RebornReturn& b) {
    const int ca = sortKeyOf(a.ItemID).colour, cb = sortKeyOf(b.ItemID).colour;
    if (ca != cb) return ca > cb;
    return a.ItemID > b.ItemID;
  });
}

// What one book gives; 0 for a book without a usable row.
int64_t bookWorth(int bookId) {
  const props::GoodsRow* row = props::goodsprop().getProp(bookId);
  // The value is checked before the cast: one that is not finite or lies above 1e12 is refused, so
  // the conversion to int64_t cannot overflow. A fraction is dropped, so 99.5 counts as 99.
  if (!row || !std::isfinite(row->Param1Val) || row->Param1Val < 1 || row->Param1Val > 1e12) return 0;
  return static_cast<int64_t>(std::floor(row->Param1Val));
}

// The experience, as whole books, rounded up to the smallest book.
void addBooks(std::vector<RebornReturn>& out, int64_t exp) {
  constexpr int kSmallest = HeroRoster::kExpBooks.back();
  const int64_t smallest = bookWorth(kSmallest);
  std::vector<RebornReturn> books;
  // Less than one smallest book still gives one. The subtraction then makes exp negative, so
  // neither the loop nor the final rounding adds another.
  if (exp > 0 && exp < smallest) {
    merge(books, kSmallest, 1);
    exp -= smallest;
  }
  // Takes as many of the largest book as fit, then goes on with the rest. With books worth 1000,
  // 500 and 100, 1730 gives one, one and two, and the remaining 30 is rounded up to a third small
  // book.
  for (int book : HeroRoster::kExpBooks) {
    if (exp <= 0) break;
    const int64_t worth = bookWorth(book);
    if (worth <= 0) continue;
    const int64_t n = exp / worth;
    if (n > 0) {
      merge(books, book, n);
      exp -= n * worth;
    }
  }
  if (exp > 0) merge(books, kSmallest, 1);
  out.insert(out.end(), books.begin(), books.end());
}

int64_t levelExpSum(int level) {
  int64_t sum = 0;
  for (int l = 1; l <= level && l <= props::HeroUpgradeProp::kHighestLevel; ++l)
    if (const props::HeroUpgradeRow* row = props::heroupgradeprop().getProp(l)) sum += row->HeroNextLvlNeedExp;
  return sum;
}

}  // namespace

int HeroRoster::getReBornCost() const { return commonRow().HeroRebornCostGold; }

Decimal HeroRoster::getBaseReturnRate() const { return perMilleToPercent(commonRow().HeroRebornBaseBackRate); }

Decimal HeroRoster::vipBonus() const {
  const int64_t vip = Player ? Player->getVipLvl() : 0;
  // A level outside the table's range earns no bonus; a missing player counts as level 0.
  if (vip < 0 || vip > props::VipNumProp::kHighestVipLvl) return Decimal();
  const props::VipNumRow* row =
      props::vipnumprop().getProp(props::VipNumProp::kHeroRebornBackRate, static_cast<int>(vip));
  return row ? perMilleToPercent(row->Num) : Decimal();
}

Decimal HeroRoster::reputationBonus() const {
  // A missing talent service or reputation level counts as level 0, and a level without a rate
  // adds nothing.
  const int level = talentM ? talentM->getReptLv().value_or(0) : 0;
  return perMilleToPercent(commonRow().HRBackRateByReptLvl.at(level).value_or(0));
}

Decimal HeroRoster::getExtraRate() const {
  const Decimal base = getBaseReturnRate();
  const Decimal most = perMilleToPercent(commonRow().MaxHeroRebornBackRate);
  const Decimal bonus = vipBonus() + reputationBonus();
  // The bonus is cut to the room left under the maximum: with base 75, bonus 30 and maximum 100,
  // the extra rate is 25.
  if (most <= base + bonus) return most - base;
  return bonus;
}

Decimal HeroRoster::getFinalRate() const {
  const Decimal most = perMilleToPercent(commonRow().MaxHeroRebornBackRate);
  const Decimal rate = getBaseReturnRate() + getExtraRate();
  return rate > most ? most : rate;
}

std::vector<RebornReturn> HeroRoster::getReturnEquipList(int heroId) const {
  const Hero* hero = getHeroById(heroId);
  if (!hero) return {};
  // Three lists keep the groups apart, so each is sorted by itself and the result runs coins, worn
  // items, stones, gems.
  std::vector<RebornReturn> worn, stones, gems;
  int64_t coins = 0;
  for (const auto& item : hero->getEquipLst()) {
    if (!item) continue;
    // Two pieces with the same id become one entry with a count of 2.
    merge(worn, item->getId(), 1);
    for (const auto& [stone, n] : linkedStrenSubItems(item->getId(), item->getLvl()))
      if (n > 0) merge(stones, stone, n);
    coins += linkedStrenBackCoin(item->getId(), item->getLvl());
    // A gem id of 0 is skipped, as it stands for no gem.
    for (int gem : item->getInlayGemLst())
      if (gem != 0) merge(gems, gem, 1);
  }
  std::vector<RebornReturn> out;
  if (coins != 0) out.push_back(resource(ERK_Coin, coins));
  for (auto* group : {&worn, &stones, &gems}) {
    sortByUseLevel(*group);
    out.insert(out.end(), group->begin(), group->end());
  }
  return out;
}

std::vector<RebornReturn> HeroRoster::getReturnSourceList(int heroId) const {
  const Hero* hero = getHeroById(heroId);
  if (!hero) return {};
  const Decimal rate = getFinalRate();
  const HeroData& d = hero->getData();
  std::vector<RebornReturn> out;
  // Collects the coins of stars, colours and skills, and is scaled once at the end. Rounding each
  // cost alone would give too much: three costs of 1 at 50 percent make 2 together, but 3 if
  // rounded one by one.
  Decimal coins;

  // Experience, as books.
  addBooks(out, ceilScaled(levelExpSum(d.lvl) + d.exp, rate));

  // Shards and the coins of every star above the starting one (awakening steps too).
  int64_t shards = 0;
  // The star a hero starts with was not paid for: one that starts at 2 and stands at 4 gets back
  // rows 3 and 4.
  for (int s = hero->getProp().Star + 1; s <= d.star; ++s)
    if (const props::HeroStarRow* row = props::herostarprop().getProp(d.id, s)) {
      shards += row->ClipNum;
      coins += Decimal::fromInt(row->CostCoin);
    }
  // Hero 6 gets its shards as goods 30006. A scaled count of 0 adds no entry, so an empty list can
  // mean that nothing comes back.
  if (int64_t n = ceilScaled(shards, rate); n != 0) out.push_back({kHeroShardBase + d.id, n, std::nullopt});

  // Awakening runes.
  int64_t runes = 0;
  for (int s = kFirstAwakenStar; s <= d.star; ++s)
    if (const props::HeroStarRow* row = props::herostarprop().getProp(d.id, s)) runes += row->AwakenCostRune;
  if (int64_t n = ceilScaled(runes, rate); n != 0) out.push_back({commonRow().RuneGoodsID, n, std::nullopt});

  // Colour items of every colour step up to the hero's colour.
  auto at = std::find(kColourLadder.begin(), kColourLadder.end(), d.color);
  // The position on the ladder, counted from 1, or 0 for a colour not on it, which then returns no
  // colour items. Colour 21 is position 3, so the loop visits positions 2 and 3, colours 20 and
  // 21; the lowest colour has no step to pay back.
  const size_t reached = at == kColourLadder.end() ? 0 : static_cast<size_t>(at - kColourLadder.begin()) + 1;
  std::vector<RebornReturn> colourItems;
  for (size_t pos = 2; pos <= reached; ++pos) {
    const props::HeroColorRow* row = props::herocolorprop().getProp(d.id, kColourLadder[pos - 1]);
    if (!row) continue;
    const std::pair<int, int> items[] = {
        {row->Item1ID, row->Item1Num}, {row->Item2ID, row->Item2Num}, {row->Item3ID, row->Item3Num}, {row->Item4ID, row->Item4Num}};
    for (const auto& [id, num] : items)
      if (num > 0) merge(colourItems, id, num);
    coins += Decimal::fromInt(row->CostCoin);
  }
  // Scaled only after equal items of all steps are merged, so each item is rounded up once.
  for (RebornReturn& e : colourItems) e.ItemNum = ceilScaled(e.ItemNum, rate);
  std::erase_if(colourItems, [](const RebornReturn& e) { return e.ItemNum == 0; });
  sortByColour(colourItems);

  // The coins of every skill level above the first.
  for (size_t i = 0; i < d.skillLvlInfo.size() && i < static_cast<size_t>(kSkillSlots); ++i) {
    // Rows are numbered from 1 and the skill levels from 0, hence the shift.
    const props::SkillUpRow* row = props::skillupprop().getProp(static_cast<int>(i) + 1);
    if (!row) continue;
    // The entry at level l is the cost of leaving that level, so a skill at level 4 sums the
    // entries 1, 2 and 3.
    for (int l = 1; l < d.skillLvlInfo[i] && l <= props::HeroUpgradeProp::kHighestLevel; ++l)
      coins += Decimal::fromDouble(row->UpIncCoinPerLvl.at(l).value_or(0));
  }

  const Artifact* art = hero->getArtifactObj();
  // The resources lead the list, but the coin total is known only after stars, colours and skills
  // are summed. They are gathered here and put before the books, shards and runes already in out.
  std::vector<RebornReturn> front;
  if (int64_t n = ceilScaled(coins, rate); !coins.isZero()) front.push_back(resource(ERK_Coin, n));
  if (art) {
    int64_t stones = 0;
    for (int l = 1; l <= art->getData().lvl && l <= art->getData().maxLvl; ++l)
      if (const props::ArtifactUpgradeRow* row = props::artifactupgradeprop().getProp(l)) stones += row->NeedMagicStone;
    if (stones != 0) front.push_back(resource(ERK_MagicStone, ceilScaled(stones, rate)));
  }
  if (d.BSoul != 0) front.push_back(resource(ERK_BSoul, ceilScaled(d.BSoul, rate)));
  out.insert(out.begin(), front.begin(), front.end());
  out.insert(out.end(), colourItems.begin(), colourItems.end());

  // Resonance items: the unlocked grids and the artifact's stars.
  if (art) {
    int64_t items = 0;
    // Grid numbers start at 1 in the table and at 0 in the record. Only unlocked grids count.
    for (int g = 1; g <= kResonanceGrids; ++g)
      if (art->getResGridInfo()[static_cast<size_t>(g - 1)].UnlockFlag != 0)
        if (const props::ArtResonanceUnlockRow* row = props::artresonanceunlockprop().getProp(g)) items += row->NeedItemNum;
    for (int s = 1; s <= art->getArtifactStar(); ++s)
      if (const props::ArtifactStarRow* row = props::artifactstarprop().getProp(s)) items += row->NeedItemNum;
    // Grid costs and star costs are added together and returned as the item of grid 1's row, so
    // this relies on all of them using that one item.
    const props::ArtResonanceUnlockRow* first = props::artresonanceunlockprop().getProp(1);
    if (items > 0 && first) out.push_back({first->NeedItemID, ceilScaled(items, rate), std::nullopt});
  }
  return out;
}

bool HeroRoster::getHeroReBornFlag(int heroId) const {
  // An unknown hero gives two empty lists and so false. The second list is worked out only when
  // the first is empty.
  return !getReturnEquipList(heroId).empty() || !getReturnSourceList(heroId).empty();
}

}  // namespace orv::app
