/*
 * Computes what a hero's artifact adds to its owner: four attributes by level, a resonance from
 * partner heroes on four grids, and an awakening once all partners are strong enough. Values are
 * pushed into the owner as changes, and data_.value remembers what was pushed so that it can be
 * taken back later. A change therefore runs in a fixed order: awakening off, old values off, level
 * values on, resonance on, awakening tested again. Partners depend on each other, so a change here
 * also refreshes the artifacts that have this hero in a grid.
 */
#include "app/models/Artifact.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroLinks.h"
#include "app/models/Skill.h"
#include "app/props/artifactupgradeprop.h"
#include "app/props/artresonanceheroattrprop.h"
#include "app/props/artresonanceunlockprop.h"
#include "app/props/attrkindprop.h"
#include "app/props/buildopenprop.h"
#include "app/props/core/LangPair.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr int kAwakeStar = 5;  // every partner's star for the awakening
const Decimal kOne = Decimal::fromInt(1);
const Decimal kHundred = Decimal::fromInt(100);

// "+160", "+2.5": a gain as the artifact screens show it.
std::string gainText(Decimal gain) {
  std::string text(1, '+');
  text += gain.toString();
  return text;
}

}  // namespace

// Only copies the block's data; nothing reaches a hero until setOwnerHero is called.
Artifact::Artifact(const ArtifactBlock& block, bool readOnly) : readOnly_(readOnly) {
  data_.lvl = block.ArtifactLvl;
  grids_ = block.ResGridInfo;
  data_.ArtifactStar = block.ArtifactStar.value_or(0);
}

void Artifact::setOwnerHero(Hero& hero, const props::ArtifactRow& prop) {
  owner_ = &hero;
  heroID_ = hero.getId();
  // The attribute ids and unlock levels must be loaded before the totals, and the level totals
  // must stand before the resonance, which raises them.
  initProps(prop);
  _initAttrTotal();
  // The first resonance reads the grid records the block brought: the
  // partners may not be in the roster yet.
  resInitFlag_ = false;
  _initResGridAddValue();
}

void Artifact::initProps(const props::ArtifactRow& prop) {
  finalAttrID_ = prop.FinalAttrID;
  // A whole percentage: exact in nine places.
  awakeningFraction_ = Decimal::fromRaw(static_cast<int64_t>(prop.AddFinalAttrRate) * (Decimal::kScale / 100));
  data_.name = prop.Name.pick();
  data_.next = {};
  data_.maxLvl = static_cast<int>(props::artifactupgradeprop().rowCount());
  const bool english = props::languageIsEnglish();
  for (int i = 0; i < 4; ++i) {
    attrID_[i] = prop.addAttrID(i + 1);
    lockLv_[i] = prop.attrUseLvl(i + 1);
    if (english) {
      const props::AttrKindRow* kind = props::attrkindprop().getProp(attrID_[i]);
      attrName_[i] = kind ? kind->Desc.en : std::string();
    } else {
      attrName_[i] = prop.addAttrName_CN(i + 1);
    }
  }
  resArtLst_.clear();
  // Looks the table up in reverse: the heroes that have this one as a partner. A hero listing it
  // in two grids is found twice, hence the sort and unique.
  for (const auto& row : props::artresonanceheroattrprop().rows())
    if (row.ResHeroID == heroID_) resArtLst_.push_back(row.HeroID);
  std::sort(resArtLst_.begin(), resArtLst_.end());
  resArtLst_.erase(std::unique(resArtLst_.begin(), resArtLst_.end()), resArtLst_.end());
}

// The level is counted from the attribute's unlock, not from 0. A missing row or value is logged
// and adds 0, so the remaining attributes still apply.
Decimal Artifact::levelAmount(int i, int levels) const {
  const props::ArtifactRow* prop = props::artifactprop().getProp(heroID_);
  if (!prop) {
    logError("artifact %d has no artifact row in the tables in force; attribute %d adds 0", heroID_, i + 1);
    return Decimal();
  }
  std::optional<double> v = prop->addAttrValue(i + 1).at(levels);
  if (!v) {
    logError("artifact %d attribute %d: no value %d levels above its unlock; adds 0", heroID_, i + 1, levels);
    return Decimal();
  }
  return Decimal::fromDouble(*v);
}

void Artifact::_initAttrTotal() {
  lockNum_ = 0;
  for (int i = 0; i < 4; ++i) {
    Decimal a;
    if (data_.lvl >= lockLv_[i]) {
      ++lockNum_;
      // With an unlock level of 10, an artifact at level 13 takes the amount for 3 levels, and one
      // at level 10 the amount for 0.
      a = levelAmount(i, data_.lvl - lockLv_[i]);
      owner_->_changeEquipAttrByAttrID(attrID_[i], a);
      data_.next[i] = gainText(levelAmount(i, 1));
    }
    data_.value[i] = a;
  }
  // The base is kept before the resonance changes data_.value.
  data_.base = data_.value;
  setNeedMsToNext();
}

int Artifact::partnerOf(int grid) const {
  const auto* row = props::artresonanceheroattrprop().getProp(heroID_, grid);
  return row ? row->ResHeroID : 0;
}

// Partner stars and levels come from the grid records in record mode and from the player's own
// heroes otherwise. Expects data_.value to hold the bare level amounts; running it twice would
// stack the resonance.
void Artifact::_initResGridAddValue() {
  const bool record = recordMode();
  for (int g = 1; g <= 4; ++g) {
    const ResGridRecord& rec = grids_[g - 1];
    if (rec.UnlockFlag == 0) continue;
    const auto* row = props::artresonanceheroattrprop().getProp(heroID_, g);
    if (!row) {
      logError("artifact %d grid %d has no resonance row", heroID_, g);
      continue;
    }
    int star = 0, artLvl = 0;
    if (record) {
      if (rec.Star == 0) continue;
      star = rec.Star;
      artLvl = rec.ArtLvl;
    } else {
      Hero* partner = linkedOwnHero(row->ResHeroID);
      if (!partner) continue;
      star = partner->getData().star;
      artLvl = partner->getArtifactObj() ? partner->getArtifactObj()->getData().lvl : 0;
    }
    const int realStar = getRealStar(star);
    Decimal add;
    if (std::optional<double> v = row->ResHeroStarAddValue.at(realStar)) {
      add = Decimal::fromDouble(*v);
    } else {
      logError("artifact %d grid %d: the resonance of partner %d has no value at star %d; it adds 0", heroID_, g,
               row->ResHeroID, realStar);
    }
    // The rate is in percent. With a value of 200, a star bonus of 50 and a rate of 0.5 at partner
    // level 20, the rate is 10 and the result 250 * 110 / 100 = 275.
    const Decimal rate = Decimal::fromDouble(row->ResHeroArtLvlAddRate) * static_cast<int64_t>(artLvl);
    resAddRate_[g - 1] = rate;
    const Decimal current = data_.value[g - 1];
    const Decimal raised = (current + add).mulDivFloorWhole(rate + kHundred, kHundred);
    // The owner already has the current value, so only the difference is passed: 75 in that
    // example.
    owner_->_changeEquipAttrByAttrID(attrID_[g - 1], raised - current);
    data_.value[g - 1] = raised;
  }
  setAwakening(getAwakeFlag());
  resInitFlag_ = true;
}

// One locked grid, missing partner or partner below the needed star is enough to fail.
bool Artifact::awakeTest(bool record) const {
  for (int g = 1; g <= 4; ++g) {
    const ResGridRecord& rec = grids_[g - 1];
    if (rec.UnlockFlag == 0) return false;
    if (record) {
      if (rec.Star < kAwakeStar) return false;
    } else {
      Hero* partner = linkedOwnHero(partnerOf(g));
      if (!partner || partner->getData().star < kAwakeStar) return false;
    }
  }
  return true;
}

// Not a plain getter: it raises resInitFlag_, and reads the mode before doing so because the first
// test after setOwnerHero goes by the records.
bool Artifact::getAwakeFlag() {
  bool awake = awakeTest(recordMode());
  resInitFlag_ = true;
  return awake;
}

void Artifact::setAwakening(bool on) {
  // Without a change of state nothing is done, so the owner's refresh and the skills' update
  // happen once per switch.
  if (!owner_ || on == awakeningApplied_) return;
  awakeningApplied_ = on;
  // An added rate of 15 percent gives 1.15.
  rate_ = on ? kOne + getAwakeningFraction() : kOne;
  owner_->refreshFinalAttr();
  for (Skill* s : owner_->skills()) s->setSkillByArtifactRate(!on);
}

// Can only switch the awakening on; a failed test leaves the present state alone.
void Artifact::setAwakeAttr() {
  if (getAwakeFlag()) setAwakening(true);
}

void Artifact::removeAwakening() { setAwakening(false); }

void Artifact::setNeedMsToNext() {
  const int next = data_.lvl + 1;
  // At the highest level there is no next row and the cost becomes 0.
  const auto* row = next > data_.maxLvl ? nullptr : props::artifactupgradeprop().getProp(next);
  data_.needMs = row ? row->NeedMagicStone : 0;
}

// Rebuilds everything from level and grids. An unset argument counts as true and drops the
// awakening first; with false it stays on during the rebuild, and the closing test still corrects
// it.
void Artifact::setResGridAddValue(std::optional<bool> removeAwake) {
  if (!owner_) return;
  if (removeAwake.value_or(true)) setAwakening(false);
  // The old values are kept to describe the gain: a rise from 160 to 200 gives the attribute's
  // name followed by "+40", and an unchanged or lower value gives no text.
  const std::array<Decimal, 4> before = data_.value;
  for (int i = 0; i < 4; ++i) {
    owner_->_changeEquipAttrByAttrID(attrID_[i], data_.value[i], true);
    data_.value[i] = Decimal();
  }
  upDesc_.clear();
  _initAttrTotal();
  _initResGridAddValue();
  for (int i = 0; i < 4; ++i)
    if (data_.value[i] > before[i]) upDesc_.push_back(attrName_[i] + gainText(data_.value[i] - before[i]));
}

// Refreshes the heroes that have this one as a partner. It goes one step only, since
// setResGridAddValue does not call back here; two heroes that are each other's partners would
// otherwise loop.
void Artifact::setResArtfactAttrInfo(std::optional<bool> removeAwake) {
  for (int id : resArtLst_) {
    Hero* hero = linkedOwnHero(id);
    if (!hero || hero->getData().lvl < kPartnerRefreshLevel) continue;
    Artifact* art = hero->getArtifactObj();
    if (!art) continue;
    art->setResGridAddValue(removeAwake);
    if (art->isAwakeningApplied())
      for (Skill* s : hero->skills()) s->setSkillByArtifactRate();
  }
}

// Writes this hero's star and artifact level into the open grids of other artifacts that name it,
// so their records agree with the roster.
void Artifact::notePartnerInGrids() {
  if (!owner_ || readOnly_) return;
  for (int id : resArtLst_) {
    Hero* hero = linkedOwnHero(id);
    Artifact* art = hero ? hero->getArtifactObj() : nullptr;
    if (!art) continue;
    for (int g = 1; g <= 4; ++g) {
      ResGridRecord& rec = art->grids_[static_cast<size_t>(g - 1)];
      if (rec.UnlockFlag == 0 || art->partnerOf(g) != heroID_) continue;
      rec.Star = owner_->getData().star;
      rec.ArtLvl = data_.lvl;
    }
  }
}

void Artifact::afAddAttr() {
  // Level 0 means the artifact was reset. resetAttr refreshes the partners itself, so this branch
  // does not.
  if (data_.lvl == 0) {
    resetAttr();
    setNeedMsToNext();
    notePartnerInGrids();
    return;
  }
  setNeedMsToNext();
  setResGridAddValue();
  setResArtfactAttrInfo();
  notePartnerInGrids();
}

// The awakening is kept during the rebuild, and setAwakening skips the skills when the state stays
// the same, so they are updated here.
void Artifact::setResGridInfo(const std::array<ResGridRecord, 4>& grids) {
  grids_ = grids;
  setResGridAddValue(false);
  if (owner_)
    for (Skill* s : owner_->skills()) s->setSkillByArtifactRate();
}

void Artifact::resetAttr() {
  if (!owner_) return;
  setAwakening(false);
  upDesc_.clear();
  resAddRate_ = {};
  data_.base = {};
  lockNum_ = 0;
  data_.ArtifactStar = 0;
  // With all grids locked, the resonance pass below adds nothing and the awakening test fails. The
  // recorded stars and levels are left in place.
  for (auto& g : grids_) g.UnlockFlag = 0;
  for (int i = 0; i < 4; ++i) {
    // The stored value must be taken off the owner before it is cleared, as it is the only note of
    // how much was added.
    owner_->_changeEquipAttrByAttrID(attrID_[i], data_.value[i], true);
    data_.value[i] = Decimal();
    data_.next[i] = data_.lvl >= lockLv_[i] ? std::optional<std::string>(gainText(levelAmount(i, 1))) : std::nullopt;
  }
  _initResGridAddValue();
  setResArtfactAttrInfo();
}

// Stars above 5 count only as far as this artifact's own star allows: with ArtifactStar 2, a
// partner at 8 counts as 7, while one at 4 stays 4.
int Artifact::getRealStar(int star) const {
  if (star <= kAwakeStar) return star;
  return std::min(star, data_.ArtifactStar + kAwakeStar);
}

Hero* Artifact::getResHeroByGrid(int grid) const {
  if (grid < 1 || grid > 4) return nullptr;
  int partner = partnerOf(grid);
  return partner ? linkedOwnHero(partner) : nullptr;
}

std::optional<PartnerArtifact> Artifact::getResArtObjByGrid(int grid) const {
  if (grid < 1 || grid > 4) return std::nullopt;
  const ResGridRecord& rec = grids_[grid - 1];
  // A read-only artifact prefers its record and falls back to the player's heroes when the
  // recorded star is 0.
  if (readOnly_ && rec.Star != 0) return PartnerArtifact{rec.ArtLvl, rec.Star};
  if (Hero* partner = getResHeroByGrid(grid)) {
    Artifact* art = partner->getArtifactObj();
    return PartnerArtifact{art ? art->getData().lvl : 0, partner->getData().star};
  }
  return std::nullopt;
}

int Artifact::getResHeroHTStar() const {
  int best = 0;
  for (int g = 1; g <= 4; ++g)
    if (Hero* partner = getResHeroByGrid(g)) best = std::max(best, partner->getData().star);
  return best;
}

// True when at least one locked grid could be opened now: the artifact's level suffices, the bag
// holds enough of the item and the partner is found. Without a bag the answer is false.
bool Artifact::getResonateFlag() const {
  if (!owner_) return false;
  std::optional<int> open = props::buildopenprop().openLevel(ESCORT_OPEN);
  if (!open || owner_->getData().lvl < *open) return false;
  Bag* bag = BagM.tryGet();
  for (int g = 1; g <= 4; ++g) {
    if (grids_[g - 1].UnlockFlag != 0) continue;
    const auto* unlock = props::artresonanceunlockprop().getProp(g);
    if (!unlock || data_.lvl < unlock->NeedLvl) continue;
    if (!bag || bag->getNumById(unlock->NeedItemID) < unlock->NeedItemNum) continue;
    if (getResHeroByGrid(g)) return true;
  }
  return false;
}

}  // namespace orv::app
