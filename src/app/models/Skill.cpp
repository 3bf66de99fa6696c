/*
 * Keeps one skill slot's part of its hero's power in step with the skill's level, the slot's
 * opening and the hero's artifact. setOwnerHero comes first: it opens the slot or leaves it closed
 * and adds the base power, and without an owner the share methods change nothing. The passive and
 * the awakening share are each remembered in a term, so a level-up or a change of the artifact
 * replaces the old share and does not stack on it. The bus listeners only refresh the add marker,
 * and clear, which the destructor runs, takes them off.
 */
#include "app/models/Skill.h"

#include "app/ObjNotificationM.h"
#include "app/common/events/HeroEvents.h"
#include "app/models/Artifact.h"
#include "app/models/Hero.h"
#include "app/props/core/LangPair.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// A formula that gives nothing at a level counts as 0.
Decimal at(const props::LevelFormula& f, double level) { return Decimal::fromDouble(f.at(level).value_or(0)); }

// The increase of a value from level 1 to level 2.
Decimal step(const props::LevelFormula& f) { return at(f, 2) - at(f, 1); }

}  // namespace

Skill::Skill(int slot, int level) {
  data_.id = slot;
  data_.lvl = level;
}

Skill::~Skill() { clear(); }

std::string Skill::tag() const { return "heroID" + std::to_string(heroID_) + "skillID" + std::to_string(data_.id); }

void Skill::setOwnerHero(Hero& hero, const props::SkillRow& prop, bool listens) {
  owner_ = &hero;
  heroID_ = hero.getId();
  listens_ = listens;
  listen();

  const int slot = data_.id;
  // Slot 1 reads the first entry of kOpenColour; a slot outside the table needs colour 100.
  const int openColour = slot >= 1 && slot <= static_cast<int>(kOpenColour.size()) ? kOpenColour[slot - 1] : 100;
  open_ = hero.getData().color >= openColour;
  // listen ran before open_ was known and may have registered for colour changes. The bus lets go
  // of the handle first, while the list still holds it; then the entry is erased.
  if (open_ && ObjNotificationM.tryGet())
    for (const auto& [name, handle] : listenerHandles_)
      if (name == HERO_UP_COLOR) ObjNotificationM->removeEventListenerNoToString(name, handle);
  std::erase_if(listenerHandles_, [&](const auto& l) { return open_ && l.first == HERO_UP_COLOR; });
  refreshAdd();

  // An open slot has at least level 1, and the hero's list must agree. For slot 3 an empty list
  // grows to three entries and index 2 becomes 1.
  if (open_ && data_.lvl == 0) {
    data_.lvl = 1;
    auto& levels = hero.getData().skillLvlInfo;
    if (levels.size() < static_cast<std::size_t>(slot)) levels.resize(static_cast<std::size_t>(slot), 0);
    levels[static_cast<std::size_t>(slot - 1)] = 1;
  }
  // The formula's value is multiplied by the level once more: 50 at level 3 adds 150, and a closed
  // slot at level 0 adds nothing. No term remembers this amount, so each call adds it anew.
  hero.addPower(at(prop.Power, data_.lvl) * static_cast<int64_t>(data_.lvl));
}

const props::SkillRow* Skill::getProp() const {
  return owner_ ? props::skillprop().getProp(heroID_, data_.id) : nullptr;
}

const props::SkillUpRow* Skill::getUpProp() const { return owner_ ? props::skillupprop().getProp(data_.id) : nullptr; }

// Logs a missing row only when there is an owner, because without one no row can be looked up.
const props::SkillRow* Skill::rowFor(const char* use) const {
  const props::SkillRow* row = getProp();
  if (!row && owner_)
    logError("skill %d of hero %d has no skill row in the tables in force; %s", data_.id, heroID_, use);
  return row;
}

// True only when every event still wanted has a handle. Those already held are skipped, so a call
// repeated after a failure adds just the missing ones.
bool Skill::listen() {
  if (!listens_) return false;
  ObjNotification* bus = ObjNotificationM.tryGet();
  if (!bus) return false;
  bool all = true;
  for (std::string_view name : {HERO_UP_COLOR, HERO_UP_LVL}) {
    // Once the slot is open, colour changes no longer concern it.
    if (name == HERO_UP_COLOR && open_) continue;
    bool have = false;
    for (const auto& [ev, handle] : listenerHandles_) have = have || ev == name;
    if (have) continue;
    auto handle = bus->addEventListener(name, guarded(life_, [this](EventData*) { refreshAdd(); }), ListenerKey(tag()));
    if (handle) listenerHandles_.emplace_back(std::string(name), *handle);
    else all = false;
  }
  return all;
}

// Only the listeners go; the owner, the level and the power already added stay.
void Skill::clear() {
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    for (const auto& [name, handle] : listenerHandles_) bus->removeEventListenerNoToString(name, handle);
  listenerHandles_.clear();
}

void Skill::refreshAdd() {
  if (!owner_) return;
  // The marker is off at equality: the hero's level less the allowance has to exceed the skill's
  // level.
  add_ = owner_->getData().lvl - kLevelAllowance > data_.lvl;
}

// The returned reference points into data_, and the next call overwrites what it shows.
const SkillInfo& Skill::getInfo() {
  SkillInfo info;
  if (const props::SkillRow* prop = rowFor("it shows no values")) {
    // A skill still at level 0 shows its level 1 values.
    const double level = data_.lvl == 0 ? 1 : data_.lvl;
    info.power = prop->Power.at(level).value_or(0);
    info.val = prop->V_Value.at(level).value_or(0);
    info.val2 = prop->V2_Value.at(level).value_or(0);
    info.rate = prop->R_Rate.at(level).value_or(0);
    info.lvdata = prop->L_Level.at(level).value_or(0);
    info.sec = prop->S_Second.at(level).value_or(0);
    info.lvldsc = prop->LvlDsc.pick().render(level);
  }
  data_.info = std::move(info);
  return data_.info;
}

// Apart from power, which is the level 1 value, these are increases from level 1 to 2 whatever the
// current level: 10 then 14 shows 4.
const SkillUpInfo& Skill::getUpInfo() {
  SkillUpInfo up;
  if (const props::SkillRow* prop = rowFor("it shows no increase")) {
    up.power = prop->Power.at(1).value_or(0);
    up.val = step(prop->V_Value).toDouble();
    up.val2 = step(prop->V2_Value).toDouble();
    // Rounded up to two places, exactly: 0.125 shows as 0.13%.
    Decimal rate = (step(prop->R_Rate) * 100).ceil();
    // With 0.125 the product is 12.5, the ceiling 13, and the raw division brings it to 0.13.
    up.rate = Decimal::fromRaw(rate.raw() / 100).toString() + "%";
    up.lvdata = step(prop->L_Level).toDouble();
    up.sec = step(prop->S_Second).roundTo(3).toDouble();
  }
  data_.lowInfo = std::move(up);
  return data_.lowInfo;
}

int64_t Skill::getUpCost() const { return props::skillupprop().getUpCost(data_.id, data_.lvl); }

// The caller has to raise data_.lvl beforehand; this copies it to the hero's list and then renews
// the shares.
void Skill::setUpLv() {
  if (!owner_) return;
  auto& levels = owner_->getData().skillLvlInfo;
  const std::size_t i = static_cast<std::size_t>(data_.id - 1);
  if (levels.size() <= i) levels.resize(i + 1, 0);
  levels[i] = data_.lvl;
  // Level 1 means the slot has just opened, so the artifact's state is tested too; higher levels
  // only replace the shares.
  if (data_.lvl == 1) {
    open_ = true;
    initSkillToAttr();
  } else {
    setSkillToAttr();
  }
}

// Zero and nothing differ here: zero replaces the applied term, while nothing, given when the row
// is missing, leaves it alone.
std::optional<Decimal> Skill::passiveShare(int level) const {
  if (!owner_) return Decimal();
  const props::SkillRow* prop = rowFor("its passive share stays as it is");
  if (!prop) return std::nullopt;
  Decimal share;
  if (prop->AttrID1 != 0) share += owner_->powerOfAmount(prop->AttrID1, at(prop->V_Value, level));
  if (prop->AttrID2 != 0) share += owner_->powerOfAmount(prop->AttrID2, at(prop->V2_Value, level));
  return share;
}

// Counts only the attributes that match the artifact's final one. If V_Value gives 200 for it and
// the fraction is 0.5, the power of 100 is returned; if both attributes match, their amounts are
// summed first.
std::optional<Decimal> Skill::awakeningShare(int level) const {
  Artifact* art = owner_ ? owner_->getArtifactObj() : nullptr;
  if (!art) return Decimal();
  const int f = art->getFinalAttrID();
  if (f == 0) return Decimal();
  const props::SkillRow* prop = rowFor("its awakening share stays as it is");
  if (!prop) return std::nullopt;
  const Decimal p = art->getAwakeningFraction();
  Decimal amount;
  if (prop->AttrID1 == f) amount += at(prop->V_Value, level);
  if (prop->AttrID2 == f) amount += at(prop->V2_Value, level);
  return owner_->powerOfAmount(f, amount * p);
}

// Adds just the difference: with 120 applied and a new share of 150 the hero gains 30, and
// repeating the call adds 0. The owner must be set.
void Skill::setPassiveTerm(Decimal share) {
  owner_->addPower(share - passiveTerm_);
  passiveTerm_ = share;
}

void Skill::setAwakeningTerm(Decimal share) {
  owner_->addPower(share - awakeningTerm_);
  awakeningTerm_ = share;
}

void Skill::initSkillToAttr() {
  if (!owner_) return;
  Artifact* art = owner_->getArtifactObj();
  if (art) {
    // The awakening test that follows reads the grids the hero block brought.
    art->setResInitFlag(false);
    (void)art->getAwakeFlag();
  }
  // The awakening share follows the rate the hero applies, which the
  // artifact set from that same test.
  artRate_ = art && art->isAwakeningApplied();
  // A closed slot records the artifact's state above but adds no share.
  if (!open_) return;
  passiveApplied_ = true;
  if (auto share = passiveShare(data_.lvl)) setPassiveTerm(*share);
  // An awakening share left from before is taken back when the artifact no longer applies one.
  if (!artRate_) setAwakeningTerm(Decimal());
  else if (auto share = awakeningShare(data_.lvl)) setAwakeningTerm(*share);
}

void Skill::setSkillToAttr() {
  if (!owner_ || !open_) return;
  // The shares at the new level: what a record built at this level holds.
  passiveApplied_ = true;
  if (auto share = passiveShare(data_.lvl)) setPassiveTerm(*share);
  if (!artRate_) return;
  if (auto share = awakeningShare(data_.lvl)) setAwakeningTerm(*share);
}

void Skill::setSkillByArtifactRate(bool remove) {
  if (!owner_ || !open_) return;
  if (remove) {
    // Only what was added is taken back: a share never applied is not removed.
    if (artRate_) setAwakeningTerm(Decimal());
    artRate_ = false;
    return;
  }
  Artifact* art = owner_->getArtifactObj();
  // With artRate_ already set the share is in place, so a repeated call changes nothing.
  if (artRate_ || !art || !art->isAwakeningApplied()) return;
  // The awakening's share rides on the passive share; a skill whose passive
  // share was never applied has none.
  if (!passiveApplied_) return;
  artRate_ = true;
  if (auto share = awakeningShare(data_.lvl)) setAwakeningTerm(*share);
}

}  // namespace orv::app
