/*
 * Rates what can be done in each of a hero's six equipment slots. A rating sorts the bag's
 * equipment into four lists per sub-kind, judges the slots one by one from those lists and the
 * compose plan, and then posts the update event unless it runs silently. The slot ratings read the
 * lists just built, so the reload has to come first. The career kind they compare with is set in
 * reset alone, which therefore has to precede a useful rating. Records hold plain pointers to worn
 * items, and serial numbers tell when these have gone stale.
 */
#include "app/models/EquipSelectorVO.h"

#include <algorithm>
#include <set>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroM.h"
#include "app/models/goods/BagEquipCompose.h"
#include "app/models/goods/Equip.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr int kSlots = 6;

// Slots pair up by sub-kind: 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3.
int subKindOfSlot(int slot) { return (slot + 1) / 2; }

const EquipSelectorVO::ItemList& ofKind(const std::array<EquipSelectorVO::ItemList, 3>& lists, int kind) {
  // The result is a reference, so a kind out of range needs an empty list that outlives the call.
  static const EquipSelectorVO::ItemList empty;
  return kind >= 1 && kind <= 3 ? lists[static_cast<size_t>(kind - 1)] : empty;
}

// A bag item without an equipment row is left out of every list, with one
// line per id for the process.
void logUnlisted(int64_t id) {
  static std::set<int64_t> logged;
  if (logged.insert(id).second)
    logInfo("equipment %lld in the bag has no equipment row; it is not listed", static_cast<long long>(id));
}

// Highest power first; ties by ascending id, so that a list never depends
// on the bag's order.
bool byPower(const std::shared_ptr<Equip>& a, const std::shared_ptr<Equip>& b) {
  if (a->getPower() != b->getPower()) return a->getPower() > b->getPower();
  return a->getId() < b->getId();
}

bool byUseLvlThenPower(const std::shared_ptr<Equip>& a, const std::shared_ptr<Equip>& b) {
  if (a->getUseLvl() != b->getUseLvl()) return a->getUseLvl() > b->getUseLvl();
  return byPower(a, b);
}

}  // namespace

const std::string& EquipSelectorVO::subKindName(int kind) {
  static const std::array<std::string, 3> names = {getLangTxt("饰品"), getLangTxt("武器"), getLangTxt("防具")};
  static const std::string none;
  return kind >= 1 && kind <= 3 ? names[static_cast<size_t>(kind - 1)] : none;
}

void EquipSelectorVO::reset(int heroId, const Hero* hero, std::optional<bool> readOnly) {
  heroId_ = heroId;
  givenHero_ = hero;
  readOnly_ = readOnly.value_or(false);
  const Hero* h = getHero();
  // Must be set before refreshData, whose filters use it. Later refreshes do not read it again,
  // and a hero that cannot be found gives 0.
  careerKindID_ = h ? h->getProp().CareerKind : 0;
  state_.clear();
  refreshData();
}

const Hero* EquipSelectorVO::getHero() const {
  // A given hero wins over the roster. The roster is asked again on each call, so no pointer from
  // it is kept between calls.
  if (givenHero_) return givenHero_;
  const HeroRoster* roster = HeroM.tryGet();
  return roster ? roster->getHeroById(heroId_) : nullptr;
}

int EquipSelectorVO::getHeroLvl() const {
  const Hero* h = getHero();
  return h ? h->getData().lvl : 0;
}

void EquipSelectorVO::refreshData() { rate(true); }

void EquipSelectorVO::dressToPos(int /*slot*/, int /*itemId*/) { refreshData(); }

void EquipSelectorVO::rate(bool post) {
  state_.clear();
  if (const Hero* hero = getHero()) {
    reloadFromBag(*hero);
    for (int slot = 1; slot <= kSlots; ++slot) {
      const HeroEquip* worn = hero->getEquipByDressPos(slot);
      state_.push_back(worn ? rateWorn(*hero, slot, *worn) : rateEmpty(*hero, slot));
    }
  } else {
    clearLists();
    logInfo("equipment slots: hero %d cannot be found; nothing is rated", heroId_);
  }
  // Posted once the records are complete, and also when no hero was found, so that listeners learn
  // of the emptied records.
  if (post)
    if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(EQUIP_SELECTOR_UPDATE);
}

// Compares worn items only: a change in the bag or the compose plan leaves the records current
// until the next refresh.
bool EquipSelectorVO::current() const {
  const Hero* hero = getHero();
  if (!hero || state_.size() != static_cast<size_t>(kSlots)) return false;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const HeroEquip* worn = hero->getEquipByDressPos(slot);
    const EquipSlotState& s = state_[static_cast<size_t>(slot - 1)];
    // An empty slot compares as 0, the wornSerial a record keeps when nothing was worn.
    if ((worn ? worn->serial() : 0) != s.wornSerial) return false;
  }
  return true;
}

void EquipSelectorVO::clearLists() {
  for (std::array<ItemList, 3>* lists : {&allLst_, &allFitCareerLst_, &canUseLst_, &canUseFitCareerLst_})
    for (ItemList& k : *lists) k.clear();
}

void EquipSelectorVO::reloadFromBag(const Hero& hero) {
  clearLists();
  const Bag* bag = BagM.tryGet();
  if (!bag) return;
  const int lvl = hero.getData().lvl;
  for (int kind = 1; kind <= 3; ++kind) {
    const size_t k = static_cast<size_t>(kind - 1);
    ItemList usable, rest;
    for (const auto& [id, entry] : bag->getEquipLst().entries) {
      if (entry.num <= 0) continue;
      auto item = std::dynamic_pointer_cast<Equip>(entry.obj);
      if (!item || !item->getProp()) {
        // An item without a row has no sub-kind to match, so the first of the three passes reports
        // it for all.
        if (kind == 1) logUnlisted(id);
        continue;
      }
      if (item->getProp()->SubKind != kind) continue;
      const bool fitsType = hero.checkEquipIsFitCareerID(id);
      const bool use = item->getUseLvl() <= lvl && fitsType;
      (use ? usable : rest).push_back(item);
      if (use && item->checkFitCareerID(careerKindID_)) allFitCareerLst_[k].push_back(item);
      // Leaves out fitsType, so this list holds each item of allFitCareerLst_ and possibly more.
      if (item->getUseLvl() <= lvl && item->checkFitCareerID(careerKindID_)) canUseLst_[k].push_back(item);
    }
    // The two parts are sorted separately and then joined, so a usable item of use level 10 still
    // comes before an unusable one of level 50.
    std::sort(usable.begin(), usable.end(), byUseLvlThenPower);
    std::sort(rest.begin(), rest.end(), byUseLvlThenPower);
    allLst_[k] = std::move(usable);
    allLst_[k].insert(allLst_[k].end(), rest.begin(), rest.end());
    std::sort(allFitCareerLst_[k].begin(), allFitCareerLst_[k].end(), byPower);
    std::sort(canUseLst_[k].begin(), canUseLst_[k].end(), byPower);
    // Every usable item that fits the career kind is within the level too.
    canUseFitCareerLst_[k] = allFitCareerLst_[k];
  }
}

// Tries the plan's items from the highest base power down and returns the first that fits the
// career kind, beats the worn item, is within the hero's level and has another use level than the
// worn one. Without a bag or a plan the result has no id.
EquipCandidate EquipSelectorVO::checkCompable(const Hero& hero, int slot, const HeroEquip* worn) const {
  const Bag* bag = BagM.tryGet();
  const BagEquipCompose* plan = bag ? bag->composePlan() : nullptr;
  if (!plan) return {};
  std::vector<std::unique_ptr<Equip>> candidates;
  // The planner is asked of the hero in hand, which a read-only or outside
  // record need not be in the roster.
  for (int id : plan->comLstFor(hero, slot)) {
    // An item already held needs no composing; the bag lists cover it.
    if (bag->getNumById(id) > 0) continue;
    auto item = std::make_unique<Equip>(id);
    if (item->getProp()) candidates.push_back(std::move(item));
  }
  // A stable sort keeps the planner's order among items of equal base power.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a->getBasePower() > b->getBasePower(); });
  // A worn item of an unfitting career kind counts as 0 here, so it sets no bar for a fitting one.
  const int64_t p0 = worn && worn->checkFitCareerID(careerKindID_) ? worn->getBasePower() : 0;
  const int u0 = worn ? worn->getUseLvl() : 0;
  const int lvl = hero.getData().lvl;
  for (const auto& c : candidates)
    if (c->checkFitCareerID(careerKindID_) && c->getBasePower() > p0 && c->getUseLvl() <= lvl && c->getUseLvl() != u0)
      return {static_cast<int>(c->getId()), c->getBasePower()};
  return {};
}

// The list's own order decides between several matches, and the hero's level is not checked, so
// the caller has to pass a list already limited to usable items. With a fitting worn item of base
// power 300 and use level 20, one of 350 at level 20 is passed over and one of 340 at level 30 is
// returned.
EquipCandidate EquipSelectorVO::checkReplaceable(const ItemList& list, const HeroEquip* worn) const {
  const int64_t p0 = worn && worn->checkFitCareerID(careerKindID_) ? worn->getBasePower() : 0;
  const int u0 = worn ? worn->getUseLvl() : 0;
  for (const auto& item : list)
    if (item->checkFitCareerID(careerKindID_) && item->getBasePower() > p0 && item->getUseLvl() != u0)
      return {static_cast<int>(item->getId()), item->getBasePower()};
  return {};
}

bool EquipSelectorVO::checkStrenable(const HeroEquip& worn) { return worn.getStrenNumCost().num != 0; }

EquipSlotState EquipSelectorVO::rateWorn(const Hero& hero, int slot, const HeroEquip& worn) const {
  EquipSlotState s;
  s.equip = &worn;
  s.wornSerial = worn.serial();
  // A read-only rating leaves with this 7, but equip and wornSerial are already filled in, so
  // current() works for it too.
  s.state = 7;
  if (readOnly_) return s;
  if (!worn.getProp()) {
    logInfo("hero %d: the item worn at slot %d has no equipment row; nothing is proposed", hero.getId(), slot);
    return s;
  }
  const int64_t base = worn.getBasePower();
  // Holds the best power found so far. From a worn 100, a composable 150 gives state 5; a held 140
  // then changes nothing, while a held 160 turns the state to 4. On equal power the composing
  // proposal stays.
  int64_t cur = base;
  const EquipCandidate c = checkCompable(hero, slot, &worn);
  // The helper may have counted the worn item as 0, so its candidate is compared once more with
  // the real base power.
  if (c.id && cur < c.power) {
    s.state = 5;
    s.marker = c.id;
    cur = c.power;
  }
  const EquipCandidate r = checkReplaceable(canUseFitCareerLst_[static_cast<size_t>(subKindOfSlot(slot) - 1)], &worn);
  if (r.id && cur < r.power) {
    s.state = 4;
    s.marker = r.id;
    cur = r.power;
  }
  // An unchanged cur means that neither proposal was taken; only then does strengthening count.
  if (cur == base) s.state = checkStrenable(worn) ? 6 : 7;
  return s;
}

EquipSlotState EquipSelectorVO::rateEmpty(const Hero& hero, int slot) const {
  EquipSlotState s;
  if (readOnly_) return s;
  const size_t k = static_cast<size_t>(subKindOfSlot(slot) - 1);
  // The answer without composing, which ends up either as the record itself or, behind a composing
  // proposal, in stateSec.
  EquipSlotPlain plain;
  int64_t p = 0;
  if (!canUseFitCareerLst_[k].empty()) {
    plain.state = 3;
    plain.marker = static_cast<int>(canUseLst_[k].front()->getId());
    p = canUseLst_[k].front()->getBasePower();
  } else if (!canUseLst_[k].empty()) {
    plain.marker = kUnfitDamageTypeMarker;
  }
  const EquipCandidate c = checkCompable(hero, slot, nullptr);
  // With p at 120 a composable 150 makes the slot 5, and stateSec keeps the plain state 3; a
  // composable 120 is not enough. With nothing to dress p is 0, so any positive power wins.
  if (c.id && p < c.power) {
    s.state = 5;
    s.marker = c.id;
    s.stateSec = plain;
  } else {
    s.state = plain.state;
    s.marker = plain.marker;
  }
  return s;
}

const EquipSlotState* EquipSelectorVO::stateOf(int slot) const {
  return slot >= 1 && slot <= static_cast<int>(state_.size()) ? &state_[static_cast<size_t>(slot - 1)] : nullptr;
}

// Any number is stored as it comes; stateOf later finds no record for one outside 1 to 6.
void EquipSelectorVO::setSelectedPos(int slot) { selectedPos_ = slot; }

void EquipSelectorVO::setSelectedKind(int kind) {
  if (kind >= 1 && kind <= 3) selectedKind_ = subKindName(kind);
}

std::optional<int> EquipSelectorVO::getSelectedPosState() const {
  if (!selectedPos_) return std::nullopt;
  const EquipSlotState* s = stateOf(*selectedPos_);
  return s ? std::optional<int>(s->state) : std::nullopt;
}

const HeroEquip* EquipSelectorVO::getSelectedPosEquip() const {
  if (!selectedPos_) return nullptr;
  // Asks the hero anew instead of using the record's pointer, which may be stale after a change of
  // equipment.
  const Hero* hero = getHero();
  return hero ? hero->getEquipByDressPos(*selectedPos_) : nullptr;
}

// This and the three getters below return the member lists themselves, whose contents the next
// rating replaces; a caller that needs them longer has to copy.
const EquipSelectorVO::ItemList& EquipSelectorVO::getCanUseLvlEquipLstBySubKind(int kind) const {
  return ofKind(canUseLst_, kind);
}
const EquipSelectorVO::ItemList& EquipSelectorVO::getAllEquipLstBySubKind(int kind) const {
  return ofKind(allLst_, kind);
}
const EquipSelectorVO::ItemList& EquipSelectorVO::getAllFitCareerLstBySubKind(int kind) const {
  return ofKind(allFitCareerLst_, kind);
}
const EquipSelectorVO::ItemList& EquipSelectorVO::getCanUseFitCareerLstBySubKind(int kind) const {
  return ofKind(canUseFitCareerLst_, kind);
}

}  // namespace orv::app
