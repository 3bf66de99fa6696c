/*
 * Works out which products the bag's contents can make now and which fall one piece of equipment
 * short. init() fixes the order: shard counts first, then the products fed by scrolls and
 * shard-made items, walked by colour. The steps share tmpAfterComCountEquipTab_, so what one
 * product adds there raises what later products find available. The queries by hero and position
 * only read the finished lists, so they answer as of the last init().
 */
#include "app/models/goods/BagEquipCompose.h"

#include <algorithm>

#include "app/common/IdRanges.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroLinks.h"
#include "app/props/chipcompprop.h"
#include "app/props/compsubitemprop.h"
#include "app/props/equipprop.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"

namespace orv::app {

void BagEquipCompose::init() {
  ok_.clear();
  subOne_.clear();
  tmpAfterComCountEquipTab_.clear();
  countCanComByChip();
  countHerosDressEquip();
  // Candidates: the scrolls held, then the products of the shards held, by
  // colour and then id.
  std::vector<int> ids;
  // Only material ids in the scroll range become candidates; other materials can still count as
  // inputs in evaluate().
  for (const auto& [id, entry] : bag_.getMateLst().entries)
    if (idInRange(id, SCROLL_MIN_ID, SCROLL_MAX_ID)) ids.push_back(id);
  // A shard pile too small for one whole item still has an entry of 0 here, so its product is a
  // candidate too.
  for (const auto& [id, n] : tmpAfterComCountEquipTab_)
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  std::vector<std::pair<int, int>> byColour;  // colour, id
  byColour.reserve(ids.size());
  const auto& goods = props::goodsprop();
  for (int id : ids) byColour.emplace_back(goods.colorOf(id).value_or(0), id);
  // The order matters: counts added for low colours must be in the table before products of higher
  // colours are judged on them.
  std::sort(byColour.begin(), byColour.end());
  std::vector<int> candidates;
  candidates.reserve(byColour.size());
  for (const auto& [colour, id] : byColour) candidates.push_back(id);
  countCanComByScorll(candidates);
}

void BagEquipCompose::countCanComByChip() {
  const auto& chips = props::chipcompprop();
  for (const auto& [id, entry] : bag_.getChipLst().entries) {
    if (!idInRange(id, EQUIP_CHIP_MIN_ID, SCROLL_CHIP_MAX_ID)) continue;
    const props::ChipCompRow* row = chips.rowOf(id);
    // A need of 0 or less would break the division below.
    if (!row || row->NeedChipNum <= 0) continue;
    const int64_t held = std::max<int64_t>(bag_.getNumById(id), 0);
    // Whole items only: 25 shards at 10 each give 2, and 9 give 0.
    tmpAfterComCountEquipTab_[row->DestID] = held / row->NeedChipNum;
  }
}

void BagEquipCompose::countCanComByScorll(const std::vector<int>& candidates) {
  const auto& comp = props::compsubitemprop();
  for (int candidate : candidates)
    for (int product : comp.getCanCompDestIDLst(candidate)) evaluate(product);
}

void BagEquipCompose::evaluate(int product) {
  const auto& inputs = props::compsubitemprop().getCompNeedSubItems(product);
  // Without this return, a product with no recipe would keep makeable at INT64_MAX and pass as
  // composable.
  if (inputs.empty()) return;
  int64_t makeable = INT64_MAX;
  int shortEquip = 0, shortOther = 0, shortId = 0;
  std::vector<int> exhausted;  // inputs with a rest of exactly 0
  for (const auto& [input, need] : inputs) {
    // Pieces in the bag and pieces that could be made first count alike.
    const int64_t available = bag_.getNumById(input) + getTmpAfterComCountEquipNum(input);
    const int64_t rest = available - need;
    // The scarcest input decides: 5 available at 2 each allow 2, and another input allowing 1
    // lowers the result to 1.
    makeable = std::min(makeable, need > 0 ? available / need : 0);
    if (rest == 0) exhausted.push_back(input);
    // Only a gap of exactly one piece of equipment counts as shortEquip; a gap of two, or of one
    // scroll, goes to shortOther and rules the product out.
    if (rest == -1 && idInRange(input, EQUIP_MIN_ID, EQUIP_MAX_ID)) {
      ++shortEquip;
      shortId = input;
    } else if (rest < 0) {
      ++shortOther;
    }
  }
  if (makeable > 0) tmpAfterComCountEquipTab_[product] += makeable;
  if (shortEquip == 0 && shortOther == 0) {
    std::vector<int> marked;
    // The set read here holds products this pass has already put in subOne_, not what heroes wear.
    // One such input used up to the last piece moves the product from ok_ to subOne_; two or more
    // keep it out of both.
    for (int input : exhausted)
      if (checkIsDressedEquip(input)) marked.push_back(input);
    if (marked.empty()) {
      ok_.push_back(product);
    } else if (marked.size() == 1) {
      subOne_.push_back({product, marked.front()});
      tmpHasDressEquipArr_.insert(product);
    }
  } else if (shortEquip == 1 && shortOther == 0) {
    subOne_.push_back({product, shortId});
    tmpHasDressEquipArr_.insert(product);
  }
}

int64_t BagEquipCompose::getTmpAfterComCountEquipNum(int id) const {
  auto it = tmpAfterComCountEquipTab_.find(id);
  return it == tmpAfterComCountEquipTab_.end() ? 0 : it->second;
}

// A missing row or a career line outside 1 to 3 counts as 0, which fits every hero.
bool BagEquipCompose::isFitHero_(int id, const Hero& hero) {
  if (!idInRange(id, EQUIP_MIN_ID, EQUIP_MAX_ID)) return false;
  const props::EquipRow* row = props::equipprop().getProp(id);
  int line = row ? row->EpCareerID : 0;
  if (line < 1 || line > 3) line = 0;
  return line == 0 || line == hero.getProp().MPType;
}

bool BagEquipCompose::isFitDressPos_(int id, int dressPos) {
  if (!idInRange(id, EQUIP_MIN_ID, EQUIP_MAX_ID)) return false;
  const props::EquipRow* row = props::equipprop().getProp(id);
  if (!row) return false;
  // Each SubKind owns two neighbouring positions: SubKind 3 fits 5 and 6.
  return dressPos == 2 * row->SubKind - 1 || dressPos == 2 * row->SubKind;
}

std::vector<int> BagEquipCompose::getComLstByHeroEquip(int heroId, int dressPos) const {
  const Hero* hero = linkedOwnHero(heroId);
  if (!hero) return {};
  return comLstFor(*hero, dressPos);
}

std::vector<int> BagEquipCompose::comLstFor(const Hero& hero, int dressPos) const {
  std::vector<int> out;
  for (int id : ok_)
    if (isFitHero_(id, hero) && isFitDressPos_(id, dressPos)) out.push_back(id);
  // The range test comes first, so getEquipByDressPos() is never asked for a position outside 1 to
  // kDressPositions.
  const HeroEquip* worn = dressPos >= 1 && dressPos <= kDressPositions ? hero.getEquipByDressPos(dressPos) : nullptr;
  if (worn) {
    for (const SubOne& s : subOne_)
      if (s.need == worn->getId() && isFitHero_(s.com, hero) && isFitDressPos_(s.com, dressPos)) out.push_back(s.com);
  }
  return out;
}

}  // namespace orv::app
