/*
 * Rates the gem holes of one worn item against the gems in the bag and a table of recommended
 * attributes, and passes gem requests on to that item. reset copies the item's fields; later calls
 * look the live item up again through liveItem, while the ratings work on the copies.
 * buildCandidates is the shared base: it fills the sorted lists that the hole states, the one-key
 * plan and the compose list are made from. refreshData runs these steps in the order they depend
 * on each other and posts its event last. oneKeyInlay sends the plan left by the latest rating.
 */
#include "app/models/GemSelectorVO.h"

#include <algorithm>
#include <set>

#include "app/ObjNotificationM.h"
#include "app/models/BagM.h"
#include "app/models/HeroEquip.h"
#include "app/models/goods/Goods.h"
#include "app/props/herogemrecprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

int levelOf(int64_t gemId) { return static_cast<int>(gemId % 10); }

// Display order inside a group: id highest first.
bool byIdDesc(const GemEntry& a, const GemEntry& b) { return a.obj->getId() > b.obj->getId(); }

}  // namespace

// A bad bag entry is left out of every list, with one line per id and
// reason for the view-model's life: it is rated again on every bag change.
void GemSelectorVO::logSkipped(int id, const char* why) {
  // insert reports true only for a pair not yet in the set, so the set itself decides whether the
  // line is written.
  if (skippedLogged_.insert({id, why}).second) logInfo("GemSelectorVO: gem entry %d skipped: %s", id, why);
}

// Brings bag gems and fitted gems into the one form that gemBetter and planOneKey compare.
GemPlanGem GemEntry::planGem() const { return {static_cast<int>(obj->getId()), obj->getAddAttrID(), level, rank}; }

void GemSelectorVO::reset(int slot, const HeroEquip& item, int subKind) {
  slot_ = slot;
  subKind_ = subKind;
  equipId_ = item.getId();
  heroId_ = item.getHeroId();
  serial_ = item.serial();
  careerId_ = item.getEquipEpCareerID();
  // The clamp keeps every later loop over holes_ inside the four-element gems_ array.
  holes_ = std::clamp(item.getInlayHole(), 0, static_cast<int>(gems_.size()));
  gems_ = item.getInlayGemLst();
  gemNum_ = item.getInlayGemNum();
  states_.clear();
  plan_ = {};
  checkCanInlay();
  checkCanUpPower();
}

// A wearer id of 0 means there is nobody to search, so the lookup is skipped and callers get null.
HeroEquip* GemSelectorVO::liveItem(const char* what) const {
  if (heroId_ == 0) return nullptr;
  return findWornItem(heroId_, slot_, serial_, what);
}

// When the item is not found, the gems of the last reading stay in force. The hole count and
// career are not read again here.
void GemSelectorVO::readItem() {
  if (const HeroEquip* item = liveItem("gem rating")) {
    gems_ = item->getInlayGemLst();
    gemNum_ = item->getInlayGemNum();
  }
}

bool GemSelectorVO::fits(const Gemstone& gem) const {
  if (gem.getFitInlayEquipKind() != subKind_) return false;
  // A career of 0 on either side matches everything: for an item of career 2, gems of career 0 and
  // 2 fit and one of career 3 does not.
  return careerId_ == 0 || gem.getEpCareerID() == 0 || gem.getEpCareerID() == careerId_;
}

bool GemSelectorVO::checkCanInlay() {
  buildCandidates();
  return !canUseLst_.empty();
}

void GemSelectorVO::buildCandidates() {
  allLst_.clear();
  canUseLst_.clear();
  allCanInlayGem_.clear();
  recGemAttrID_ = props::herogemrecprop().getRecommendGemAttrLst(heroId_, subKind_);
  // With recommended attributes {7, 3}, attribute 3 is at index 1 and gets rank 2; an attribute
  // outside the list gets 0.
  auto rankOf = [&](int attr) {
    const auto it = std::find(recGemAttrID_.begin(), recGemAttrID_.end(), attr);
    return it == recGemAttrID_.end() ? 0 : static_cast<int>(it - recGemAttrID_.begin()) + 1;
  };
  auto entryOf = [&](int64_t num, std::shared_ptr<const Gemstone> gem) {
    // The pointer is moved into the entry here, so the lines below must read the gem through
    // e.obj; gem itself is empty by then.
    GemEntry e{num, std::move(gem), 0, 0};
    e.level = levelOf(e.obj->getId());
    e.rank = rankOf(e.obj->getAddAttrID());
    return e;
  };

  // Groups of the display order: the item's sub-kind with its career type,
  // the sub-kind with any career, the rest.
  EntryList own, anyCareer, rest;
  // Without a bag the held lists stay empty, but fitted gems of recommended attributes can still
  // become candidates below.
  if (const Bag* bag = BagM.tryGet()) {
    for (const auto& [id, entry] : bag->getGemsLst().entries) {
      if (entry.num <= 0) continue;
      auto gem = std::dynamic_pointer_cast<const Gemstone>(entry.obj);
      if (!gem) {
        logSkipped(id, "no gem record");
        continue;
      }
      if (!gem->getProp()) {
        logSkipped(id, "no gemprop row");
        continue;
      }
      GemEntry e = entryOf(entry.num, std::move(gem));
      // This copy must be made before e is moved into one of the display groups.
      if (fits(*e.obj)) canUseLst_.push_back(e);
      const bool sameKind = e.obj->getFitInlayEquipKind() == subKind_;
      if (sameKind && (careerId_ == 0 || e.obj->getEpCareerID() == careerId_)) own.push_back(std::move(e));
      else if (sameKind && e.obj->getEpCareerID() == 0) anyCareer.push_back(std::move(e));
      else rest.push_back(std::move(e));
    }
  }
  for (EntryList* group : {&own, &anyCareer, &rest}) {
    std::sort(group->begin(), group->end(), byIdDesc);
    allLst_.insert(allLst_.end(), group->begin(), group->end());
  }

  auto better = [](const GemEntry& a, const GemEntry& b) { return gemBetter(a.planGem(), b.planGem()); };
  std::sort(canUseLst_.begin(), canUseLst_.end(), better);

  // The candidates: the fitting gems held and those already in the holes,
  // of recommended attributes only.
  for (const GemEntry& e : canUseLst_)
    if (e.rank > 0) allCanInlayGem_.push_back(e);
  for (int h = 0; h < holes_; ++h) {
    const int id = gems_[static_cast<size_t>(h)];
    if (id == 0) continue;
    const auto held = [&](const GemEntry& e) { return e.obj->getId() == id; };
    // Gems held in the bag were handled above, and a gem added from an earlier hole is found in
    // the second list, so one id in two holes gives one candidate.
    if (std::any_of(canUseLst_.begin(), canUseLst_.end(), held) ||
        std::any_of(allCanInlayGem_.begin(), allCanInlayGem_.end(), held))
      continue;
    auto gem = std::make_shared<const Gemstone>(id);
    if (!gem->getProp()) {
      logSkipped(id, "no gemprop row");
      continue;
    }
    GemEntry e = entryOf(1, std::move(gem));
    if (e.rank > 0) allCanInlayGem_.push_back(std::move(e));
  }
  // The fitted gems were appended at the end. planOneKey takes the first candidate of each
  // attribute, so the list has to be best first again.
  std::sort(allCanInlayGem_.begin(), allCanInlayGem_.end(), better);
}

void GemSelectorVO::checkCanUpPower() {
  // The old plan is dropped before the early return, so with no fitting gem in the bag the plan is
  // empty rather than stale.
  plan_ = {};
  buildCandidates();
  if (canUseLst_.empty()) return;
  // Records start with id 0, which planOneKey reads as a gem to leave alone.
  std::array<GemPlanGem, 4> info{};
  for (int h = 0; h < holes_; ++h) {
    const auto i = static_cast<size_t>(h);
    if (gems_[i] == 0) continue;
    const auto same = [&](const GemEntry& e) { return e.obj->getId() == gems_[i]; };
    const auto it = std::find_if(allCanInlayGem_.begin(), allCanInlayGem_.end(), same);
    if (it != allCanInlayGem_.end()) {
      info[i] = it->planGem();
      continue;
    }
    // A fitted gem of no recommended attribute has no rank and goes first;
    // one without a table row is left in its hole.
    const Gemstone gem(gems_[i]);
    if (gem.getProp()) info[i] = {gems_[i], gem.getAddAttrID(), levelOf(gems_[i]), 0};
  }
  std::vector<GemPlanGem> candidates;
  candidates.reserve(allCanInlayGem_.size());
  for (const GemEntry& e : allCanInlayGem_) candidates.push_back(e.planGem());
  plan_ = planOneKey(gems_, holes_, info, candidates);
}

// Needs allLst_ and gems_ to be current. A gem without a compose target is skipped; otherwise
// three are needed, and a fitted gem counts as one more, so two in the bag and one in a hole are
// enough.
void GemSelectorVO::buildCompLst() {
  compLst_.clear();
  for (const GemEntry& e : allLst_) {
    if (e.obj->getComLst().DestID == 0) continue;
    const bool fitted = std::find(gems_.begin(), gems_.begin() + holes_, e.obj->getId()) != gems_.begin() + holes_;
    if (e.num + (fitted ? 1 : 0) >= 3) compLst_.push_back(e);
  }
}

void GemSelectorVO::refreshData() {
  // The gems must be read first, since the candidates, hole states, plan and compose list are all
  // worked out from gems_.
  readItem();
  const bool fitting = checkCanInlay();
  states_.clear();
  for (int hole = 1; hole <= holes_; ++hole) {
    GemHoleState record{hole, std::nullopt, gems_[static_cast<size_t>(hole - 1)]};
    if (record.ID != 0) record.state = kGemHoleFilled;
    else if (fitting) record.state = kGemHoleFittable;
    states_.push_back(record);
  }
  checkCanUpPower();
  buildCompLst();
  // Posted after every list is rebuilt, so a listener that reads them during the event sees one
  // consistent rating.
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(GEM_UPDATE);
}

void GemSelectorVO::inlay(const Gemstone& gem, int dressPos, int hole, MsgOwner* owner) {
  if (HeroEquip* item = liveItem("gem inlay")) item->Inlay(gem, dressPos, hole, owner);
  else logInfo("GemSelectorVO: item %d is not worn; no inlay sent", equipId_);
}

void GemSelectorVO::oneKeyInlay(int dressPos, MsgOwner* owner) {
  // The pairs and the taken-out list come from the same plan and must be sent together. Nothing is
  // planned again here, so a change of gems needs a new rating first.
  if (HeroEquip* item = liveItem("one-key inlay")) item->oneKeyInlay(dressPos, plan_.pairs, plan_.takenOut, owner);
  else logInfo("GemSelectorVO: item %d is not worn; no one-key inlay sent", equipId_);
}

void GemSelectorVO::offload(int hole, MsgOwner* owner) {
  if (HeroEquip* item = liveItem("gem offload")) item->offload(hole, owner);
  else logInfo("GemSelectorVO: item %d is not worn; no offload sent", equipId_);
}

void GemSelectorVO::oneKeyOffload(int dressPos, MsgOwner* owner) {
  if (HeroEquip* item = liveItem("one-key offload")) item->oneKeyOffload(dressPos, owner);
  else logInfo("GemSelectorVO: item %d is not worn; no one-key offload sent", equipId_);
}

}  // namespace orv::app
