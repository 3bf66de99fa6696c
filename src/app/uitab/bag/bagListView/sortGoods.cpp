/*
 * Turns one of the bag's model lists into a sorted copy for display. The tab sorters share one
 * path: read the bag, let `pick` copy the held entries that match the tab, then hand them to
 * `sortByKeys` with a short list of numeric keys per entry. The dispatcher at the end chooses the
 * sorter from the left tab. Nothing is cached here, so a caller has to ask again after the bag
 * changes.
 */
#include "app/uitab/bag/bagListView/sortGoods.h"

#include <algorithm>
#include <array>
#include <functional>

#include "app/common/IdRanges.h"
#include "app/models/goods/Equip.h"
#include "app/models/goods/Goods.h"
#include "app/props/goodskindprop.h"
#include "app/props/heroprop.h"

namespace orv::app {

namespace {

using Keys = std::vector<int64_t>;

// The entries of a model list that pass `keep`.
std::vector<BagEntry> pick(const BagList* list, const std::function<bool(const BagEntry&)>& keep) {
  // Entries without an object or with a count of zero or less are dropped before `keep` runs, so
  // the filters and key functions below can dereference `e.obj` unchecked.
  std::vector<BagEntry> out;
  if (!list) return out;
  for (const auto& [id, e] : list->entries)
    if (e.obj && e.num > 0 && keep(e)) out.push_back(e);
  return out;
}

const Bag* bagOrNull() { return BagM.tryGet(); }

// Sorts by the keys, each times `d`, the larger first; then by goods id.
void sortByKeys(std::vector<BagEntry>& v, int d, const std::function<Keys(const BagEntry&)>& keysOf) {
  std::sort(v.begin(), v.end(), [&](const BagEntry& a, const BagEntry& b) {
    // Keys are built anew for both sides of a comparison, so `keysOf` has to give stable results
    // during a sort. It must also give the entries equally many keys: only the common length is
    // compared, and mixed lengths could break the strict ordering std::sort requires.
    const Keys ka = keysOf(a), kb = keysOf(b);
    for (size_t i = 0; i < ka.size() && i < kb.size(); ++i)
      if (ka[i] != kb[i]) return ka[i] * d > kb[i] * d;
    // The id isn't multiplied by `d`, so it ascends in both directions. With d = -1, keys 3 and 5
    // compare as -3 and -5, and the 3 goes first.
    return a.obj->getId() < b.obj->getId();
  });
}

int direction(int sortType) { return sortType == 2 ? -1 : 1; }
int64_t colourOf(const Goods& g) { return g.getColor().value_or(0); }

}  // namespace

std::vector<BagEntry> sortEquip::getSortLstByType(int top, int sortType) {
  static constexpr std::array<int, 3> kSubKind{2, 3, 1};  // weapons, armour, accessories
  if (top < 1 || top > 3 || !bagOrNull()) return {};
  const int sub = kSubKind[static_cast<size_t>(top - 1)];
  auto v = pick(&bagOrNull()->getEquipLst(), [sub](const BagEntry& e) {
    auto* eq = dynamic_cast<const Equip*>(e.obj.get());
    return eq && eq->getProp() && eq->getProp()->SubKind == sub;
  });
  sortByKeys(v, direction(sortType), [](const BagEntry& e) {
    // The static_cast relies on the filter above, which kept just the entries that are an Equip.
    auto* eq = static_cast<const Equip*>(e.obj.get());
    return Keys{colourOf(*eq), eq->getUseLvl(), eq->getPower()};
  });
  return v;
}

std::vector<BagEntry> sortGem::getSortLstByType(int top, int sortType) {
  static constexpr std::array<int, 3> kFit{2, 3, 1};
  if (top < 1 || top > 3 || !bagOrNull()) return {};
  const int fit = kFit[static_cast<size_t>(top - 1)];
  auto v = pick(&bagOrNull()->getGemsLst(), [fit](const BagEntry& e) {
    auto* gem = dynamic_cast<const Gemstone*>(e.obj.get());
    return gem && gem->getFitInlayEquipKind() == fit;
  });
  sortByKeys(v, direction(sortType),
             [](const BagEntry& e) { return Keys{e.obj->getUseLvl(), colourOf(*e.obj)}; });
  return v;
}

std::vector<BagEntry> sortCons::getSortLstByType() {
  if (!bagOrNull()) return {};
  auto v = pick(&bagOrNull()->getConsLst(), [](const BagEntry&) { return true; });
  const auto& kinds = props::goodskindprop();
  // Boxes, then stamina packs, then the rest; each by goods id ascending.
  sortByKeys(v, 1, [&kinds](const BagEntry& e) {
    const int64_t id = e.obj->getId();
    // Negating the id turns larger-first into ascending: 101 and 105 become -101 and -105, so 101
    // leads.
    return Keys{kinds.inKind(BOX_KIND_ID, id) ? 1 : 0, kinds.inKind(VIT_KIND_ID, id) ? 1 : 0, -id};
  });
  return v;
}

std::vector<BagEntry> sortChip::getSortLstByType(int top, int sortType) {
  const Bag* bag = bagOrNull();
  if (top < 1 || top > 3 || !bag) return {};
  if (top == 1) {
    auto v = pick(&bag->getChipLst(),
                  [](const BagEntry& e) { return idInRange(e.obj->getId(), HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID); });
    const auto& heroes = props::heroprop();
    sortByKeys(v, 1, [&heroes](const BagEntry& e) {
      // Negated hero ids put the lowest hero id first.
      return Keys{-static_cast<int64_t>(heroes.getHeroIDByHChipID(static_cast<int>(e.obj->getId())))};
    });
    return v;
  }
  const int first = top == 2 ? SCROLL_CHIP_MIN_ID : EQUIP_CHIP_MIN_ID;
  const int last = top == 2 ? SCROLL_CHIP_MAX_ID : EQUIP_CHIP_MAX_ID;
  auto v = pick(&bag->getChipLst(),
                [first, last](const BagEntry& e) { return idInRange(e.obj->getId(), first, last); });
  // With sort type 2 the readiness key is left out rather than reversed, so that list starts at
  // the lowest colour whatever the count held. Otherwise 12 held against a need of 10 gives 1 and
  // precedes 9 held, which gives 0, even if the latter has the higher colour.
  const bool readyFirst = sortType != 2;
  sortByKeys(v, direction(sortType), [readyFirst](const BagEntry& e) {
    Keys k;
    if (readyFirst) {
      auto* chip = dynamic_cast<const Chip*>(e.obj.get());
      // A shard without a compose row needs 0 and so counts as ready.
      const int64_t need = chip ? chip->getNeedNum().value_or(0) : 0;
      k.push_back(need <= e.num ? 1 : 0);
    }
    k.push_back(colourOf(*e.obj));
    return k;
  });
  return v;
}

std::vector<BagEntry> sortMater::getSortLstByType(int top, int sortType) {
  const Bag* bag = bagOrNull();
  if (top < 1 || top > 3 || !bag) return {};
  static constexpr std::array<std::pair<int, int>, 3> kRanges{
      std::pair{MATE_MIN_TAG_ID, MATE_MAX_TAG_ID}, std::pair{SOUMATE_MIN_ID, SOUMATE_MAX_ID},
      std::pair{SCROLL_MIN_ID, SCROLL_MAX_ID}};
  const auto [first, last] = kRanges[static_cast<size_t>(top - 1)];
  auto v = pick(&bag->getMateLst(), [first = first, last = last](const BagEntry& e) {
    return idInRange(e.obj->getId(), first, last);
  });
  if (top == 3) {
    sortByKeys(v, direction(sortType), [](const BagEntry& e) {
      auto* scroll = dynamic_cast<const ScroallMaterial*>(e.obj.get());
      return Keys{colourOf(*e.obj), e.obj->getUseLvl(), scroll ? scroll->getPower() : 0};
    });
  } else {
    sortByKeys(v, direction(sortType), [](const BagEntry& e) { return Keys{colourOf(*e.obj)}; });
  }
  return v;
}

// The consumables are listed even for a top tab outside 1 to 3, which the other sorters answer
// with an empty list.
std::vector<BagEntry> sortGoods::getSortLstByType(int rig, int top, int sortType) {
  switch (rig) {
    case 1: return sortEquip::getSortLstByType(top, sortType);
    case 2: return sortGem::getSortLstByType(top, sortType);
    case 3: return sortCons::getSortLstByType();
    case 4: return sortChip::getSortLstByType(top, sortType);
    case 5: return sortMater::getSortLstByType(top, sortType);
    default: return {};
  }
}

}  // namespace orv::app
