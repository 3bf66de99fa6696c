/*
 * Builds a hero from its data block and keeps its attribute totals and combat power in step as
 * items come and go. Amounts go into a base column for the hero's own, an equip column for outside
 * ones and a value column for the total, while power_ follows by amount times factor. Primary
 * attributes also convert into others through conv_. The one attribute an artifact may amplify
 * keeps its plain amounts in fin_, from which refreshFinalAttr writes the amplified ones.
 * Construction loads factors and conversions first, then applies base attributes, skills, items
 * and artifact in that order.
 */
#include "app/models/Hero.h"

#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/Artifact.h"
#include "app/models/HeroLinks.h"
#include "app/models/Skill.h"
#include "app/props/artifactprop.h"
#include "app/props/attrOneToAttrTwo.h"
#include "app/props/attrkindprop.h"
#include "app/props/skillprop.h"
#include "app/props/skillupprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// An outside total below this is dropped, so that a removal never leaves a
// crumb (or a negative total) in the equipment group.
const Decimal kEquipFloor = Decimal::fromRaw(Decimal::kScale / 1000);

// The rate that amplifies nothing; a rate minus this is the extra share.
const Decimal kDecimalOne = Decimal::fromInt(1);

// Stands in for a missing table row: the name shows the id, such as "ID42", and the other fields
// keep their defaults.
props::HeroRow defaultHeroRow(int id) {
  props::HeroRow r;
  r.ID = id;
  r.Name.cn = "ID" + std::to_string(id);
  r.Name.en = r.Name.cn;
  return r;
}

}  // namespace

// Returns null when the block cannot be read, so callers must check before use.
std::unique_ptr<Hero> Hero::create(const nlohmann::json& block, HeroOptions options) {
  std::optional<HeroBlock> b = readHeroBlock(block);
  if (!b) return nullptr;
  return std::make_unique<Hero>(*b, options);
}

Hero::Hero(const HeroBlock& block, HeroOptions options) : options_(options) {
  // The id comes first because getProp looks the hero's row up by it.
  data_.id = block.ID;
  data_.color = block.Color;
  data_.star = block.Star;
  data_.lvl = block.Lvl;
  data_.exp = block.Exp;
  data_.WForza = block.WForza;
  data_.WAgility = block.WAgility;
  data_.WWit = block.WWit;
  data_.LWForza = block.LWForza;
  data_.LWAgility = block.LWAgility;
  data_.LWWit = block.LWWit;
  data_.BSoul = block.BSoul;

  // An own hero never stands above its player once the player has passed the
  // levels where heroes may lead; another player's hero keeps its level.
  const int playerLvl = linkedPlayerLevel();
  if (!options_.readOnly && data_.lvl > playerLvl && playerLvl > HERO_UP_UNLIMIT_LVL) data_.lvl = playerLvl;

  data_.selsk = block.SelSkill;
  if (block.SkillLvl) data_.skillLvlInfo = *block.SkillLvl;
  data_.fmtIdx = block.FmtIdx;

  const props::HeroRow& prop = getProp();
  _initColorProp();
  _initUpgradeProp();

  if (data_.star == 0 || data_.lvl == 0) return;  // a bare record: no attributes, skills, items or artifact
  // Must be set before the items are put on, because _changeEquipAttrByAttrID ignores every change
  // while it is false.
  built_ = true;

  // Loaded before the pipeline, which adds power as it adds amounts. An attribute without a row
  // keeps an empty factor and brings no power.
  for (std::size_t i = 0; i < AttrTable::kSize; ++i) {
    const props::AttrKindRow* kind = props::attrkindprop().getProp(AttrTable::kIds[i]);
    if (kind) powerFactor_[i] = Decimal::fromDouble(kind->ToPowerConvFactor);
  }
  // Stores what one point of each primary gives, at index p - 1. Zero amounts and attributes the
  // table does not hold are left out, so addConversion needs no such check on the attribute.
  for (int p = 1; p <= 3; ++p) {
    for (const auto& [a, perPoint] : props::attrOneToAttrTwo::getAttr2ByAttr1(p, 1.0, prop.CareerID, prop.MPType)) {
      Decimal d = Decimal::fromDouble(perPoint);
      if (!d.isZero() && AttrTable::holds(a)) conv_[p - 1].emplace_back(a, d);
    }
  }

  runPipeline(prop);
  buildSkills(block);
  if (block.hasEquipIf) _initEquip(block.EquipIf);
  if (options_.listens) registerEquipListeners();
  // Comes last because startFinalAttr takes its plain amounts from the totals that the base
  // attributes and items have built up.
  buildArtifact(block);
}

// The registered listeners capture this hero, so they have to be taken off the bus before it goes
// away.
Hero::~Hero() { clear(); }

// Starts from zero and adds up the hero's own attributes. It runs before any final attribute is
// active, so the amounts go straight into attr_.
void Hero::runPipeline(const props::HeroRow& h) {
  attr_ = HeroAttr{};
  power_ = Decimal();
  _addBaseAttrByAttrID(Attr_Forza, Decimal::fromDouble(h.Forza));
  _addBaseAttrByAttrID(Attr_Wit, Decimal::fromDouble(h.Wit));
  _addBaseAttrByAttrID(Attr_Agility, Decimal::fromDouble(h.Agility));
  _addBaseAttrByAttrID(Attr_Forza, data_.WForza);
  _addBaseAttrByAttrID(Attr_Wit, data_.WWit);
  _addBaseAttrByAttrID(Attr_Agility, data_.WAgility);
  const std::pair<int, double> combat[] = {{Attr_HP, h.HP},         {Attr_PAttack, h.PAttack}, {Attr_MAttack, h.MAttack},
                                           {Attr_PArmor, h.PArmor}, {Attr_MArmor, h.MArmor},   {Attr_MvSpeed, h.MSpeed},
                                           {Attr_AtkSpeed, h.ASpeed}};
  for (const auto& [a, v] : combat) _addBaseAttrByAttrID(a, Decimal::fromDouble(v));

  setUpAttrByStar();
  // Growth per level times level: a growth of 2.5 at level 40 gives 100. _addAttr1 adds to the
  // value and the converted attributes but not to the primary's own base, which is why the base is
  // added separately.
  for (int p : {Attr_Forza, Attr_Wit, Attr_Agility}) {
    Decimal g = attr_.up.get(p) * static_cast<int64_t>(data_.lvl);
    attr_.base.add(p, g);
    _addAttr1(p, g);
  }

  // Every colour step from 10 up to the hero's colour brings its emblems.
  int code = 10;
  // The starting colour 10 brings no emblems itself. A next colour that is missing or not higher
  // ends the walk, which keeps a table that points back from looping forever.
  while (code <= data_.color) {
    if (code != 10)
      for (const auto& [a, x] : props::herocolorprop().getToCurColorRefAddAttrLst(data_.id, code)) {
        Decimal d = Decimal::fromDouble(x);
        // addToBase fills the base column and _addAttr2 the value and power, so both are needed
        // for one emblem amount.
        addToBase(a, d);
        _addAttr2(a, d);
      }
    std::optional<int> next = props::herocolorprop().getNextHeroColorVal(data_.id, code);
    if (!next || *next <= code) break;
    code = *next;
  }
}

void Hero::buildSkills(const HeroBlock& block) {
  if (!block.SkillLvl || block.skillLevelsOnly) return;
  const std::vector<int>& levels = *block.SkillLvl;
  // The level at index i belongs to slot i + 1, and levels beyond the last slot are ignored. A
  // slot whose rows are missing stays null without shifting the later ones.
  for (std::size_t i = 0; i < levels.size() && i < skillLst_.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    const props::SkillRow* row = props::skillprop().getProp(data_.id, slot);
    const props::SkillUpRow* up = props::skillupprop().getProp(slot);
    if (!row || !up) {
      logError("hero %d skill %d has no skill row; no skill is made", data_.id, slot);
      continue;
    }
    auto skill = std::make_unique<Skill>(slot, levels[i]);
    // The skill is in its slot before it meets its owner, so getSkillObjByIdx already returns it
    // during setOwnerHero.
    skillLst_[i] = std::move(skill);
    skillLst_[i]->setOwnerHero(*this, *row, options_.listens);
  }
}

void Hero::buildArtifact(const HeroBlock& block) {
  if (!block.artifact) return;
  if (const props::ArtifactRow* row = props::artifactprop().getProp(data_.id)) {
    // Called while artifact_ is still null, when the rate counts as 1, so the amounts taken are
    // the plain ones.
    startFinalAttr(row->FinalAttrID);
    artifact_ = std::make_unique<Artifact>(*block.artifact, options_.readOnly);
    // artifact_ is already set here, so a refreshFinalAttr during this call uses the new
    // artifact's rate.
    artifact_->setOwnerHero(*this, *row);
  } else {
    logError("hero %d has no artifact row; no artifact is made", data_.id);
  }
  // Passive skills count once the artifact they may amplify exists; a hero
  // whose artifact cannot be made still has its passive skills.
  if (block.artifact->form == ArtifactBlock::Form::GridRecords)
    for (auto& s : skillLst_)
      if (s) s->initSkillToAttr();
}

// Copies the attribute's totals so far into fin_. From then on changes to it are collected there
// as plain amounts, and attr_ holds the amplified results.
void Hero::startFinalAttr(int attrId) {
  // A primary cannot be amplified in its own totals (its conversion would
  // count twice); no shipped artifact names one.
  if (!AttrTable::holds(attrId) || AttrTable::isPrimary(attrId)) {
    logError("hero %d: artifact final attribute %d is not amplified", data_.id, attrId);
    return;
  }
  fin_.active = true;
  fin_.id = attrId;
  fin_.rawBase = attr_.base.get(attrId);
  fin_.rawEquip = attr_.equip.get(attrId);
  fin_.rawValue = attr_.value.get(attrId);
  // This much is already part of power_; recording it lets the next refresh replace it instead of
  // counting it twice.
  if (auto f = powerFactor(attrId)) fin_.powerShare = fin_.rawValue * *f;
}

// Empty slots are skipped, so a position in the result is not a slot number. The hero keeps
// ownership of the skills.
std::vector<Skill*> Hero::skills() const {
  std::vector<Skill*> out;
  for (const auto& s : skillLst_)
    if (s) out.push_back(s.get());
  return out;
}

// ---- listeners and clean-up --------------------------------------------

void Hero::registerEquipListeners() {
  ObjNotification* bus = ObjNotificationM.tryGet();
  if (!bus) {
    logError("hero %d: no event bus to listen on", data_.id);
    return;
  }
  for (std::string_view name : {EQUIP_INLAY, EQUIP_OFFLOAD, EQUIP_STREN}) {
    // A name that already has a handle is passed over, so calling this again cannot register it
    // twice.
    bool have = false;
    for (const auto& [ev, handle] : listenerHandles_) have = have || ev == name;
    if (have) continue;
    auto handle = bus->addEventListener(
        name, guarded(life_, [this, name](EventData* payload) { onEquipEvent(name, payload); }), ListenerKey(data_.id));
    // A failed registration leaves no record, so a later listen tries that name again.
    if (handle) listenerHandles_.emplace_back(std::string(name), *handle);
  }
}

// May be called repeatedly to fill in what is still missing. True needs all three event handles
// and every existing skill listening; the items do not affect the result.
bool Hero::listen() {
  if (!options_.listens || !built_) return false;
  registerEquipListeners();
  for (auto& item : equipLst_)
    if (item && !item->recordsRelations()) item->setOwnerHero(data_.id, item->getDressPos(), true);
  bool all = listenerHandles_.size() == 3;
  for (auto& s : skillLst_)
    if (s && !s->listen()) all = false;
  return all;
}

// Ends the hero's outside ties but keeps its skills, items and totals. With the handle list
// emptied, a second call has no listener left to remove.
void Hero::clear() {
  if (ObjNotification* bus = ObjNotificationM.tryGet())
    for (const auto& [name, handle] : listenerHandles_) bus->removeEventListenerNoToString(name, handle);
  listenerHandles_.clear();
  for (auto& s : skillLst_)
    if (s) s->clear();
  for (auto& item : equipLst_)
    if (item) item->dropRelations();
}

// ---- attribute engine ------------------------------------------------------

std::optional<Decimal> Hero::powerFactor(int attrId) const {
  // An attribute outside the table and one without a factor row both give nullopt, which callers
  // treat as no power.
  auto slot = AttrTable::slotOf(attrId);
  if (!slot) return std::nullopt;
  return powerFactor_[*slot];
}

// Primaries are left out because their power arrives through the attributes they convert into;
// counting them here would add it twice. A negative amount takes power back.
void Hero::addPowerByAttr(int attrId, Decimal amount) {
  if (AttrTable::isPrimary(attrId) || attrId == Attr_MvSpeed || attrId == Attr_AtkSpeed) return;
  if (auto f = powerFactor(attrId)) power_ += amount * *f;
}

// Works out power without changing the hero, and without the artifact's rate. Ten points of a
// primary that gives 2 per point of an attribute with factor 0.5 are worth 10.
Decimal Hero::powerOfAmount(int attrId, Decimal amount) const {
  if (!AttrTable::holds(attrId)) return Decimal();
  if (AttrTable::isPrimary(attrId)) {
    Decimal sum;
    for (const auto& [a, perPoint] : conv_[attrId - 1]) sum += powerOfAmount(a, amount * perPoint);
    return sum;
  }
  if (attrId == Attr_MvSpeed || attrId == Attr_AtkSpeed) return Decimal();
  auto f = powerFactor(attrId);
  return f ? amount * *f : Decimal();
}

// Recomputes the amplified totals from the plain ones, so repeated calls do not build up. With
// base 100, equip 20, value 120 and rate 1.5, the value becomes 180 and equip becomes 30 + 50 =
// 80, so base and equip still add up to the value.
void Hero::refreshFinalAttr() {
  if (!fin_.active) return;
  const Decimal rate = artifact_ ? artifact_->getAddFinalAttrRate() : kDecimalOne;
  const int a = fin_.id;
  attr_.base.set(a, fin_.rawBase);
  // The awakening's share of the hero's own amounts shows as coming from outside.
  attr_.equip.set(a, fin_.rawEquip * rate + fin_.rawBase * (rate - kDecimalOne));
  Decimal value = fin_.rawValue * rate;
  attr_.value.set(a, value);
  auto f = powerFactor(a);
  Decimal share = f ? value * *f : Decimal();
  // Swaps the old share for the new one. With factor 2 in that example the share goes from 240 to
  // 360, and power_ rises by 120.
  power_ += share - fin_.powerShare;
  fin_.powerShare = share;
}

// Changes value and power but neither the base nor the equip column; the caller books those.
void Hero::_addAttr2(int attrId, Decimal amount) {
  if (!AttrTable::holds(attrId)) return;
  if (isFinal(attrId)) {
    fin_.rawValue += amount;
    refreshFinalAttr();
    return;
  }
  attr_.value.add(attrId, amount);
  addPowerByAttr(attrId, amount);
}

// Spreads an amount of a primary over the attributes it feeds: 10 points at 0.5 each add 5. The id
// indexes conv_ directly, so callers must have checked that it is a primary. A negative amount
// undoes an earlier one.
void Hero::addConversion(int primaryId, Decimal amount, bool intoEquip) {
  bool final = false;
  for (const auto& [a, perPoint] : conv_[primaryId - 1]) {
    Decimal c = amount * perPoint;
    if (c.isZero()) continue;
    if (isFinal(a)) {
      (intoEquip ? fin_.rawEquip : fin_.rawBase) += c;
      fin_.rawValue += c;
      final = true;
      continue;
    }
    (intoEquip ? attr_.equip : attr_.base).add(a, c);
    attr_.value.add(a, c);
    addPowerByAttr(a, c);
  }
  // The plain amounts are complete at this point, so one refresh covers the whole loop.
  if (final) refreshFinalAttr();
}

// Leaves value and power alone, so it has to be paired with a call that adds the same amount
// there.
void Hero::addToBase(int attrId, Decimal amount) {
  if (isFinal(attrId)) {
    fin_.rawBase += amount;
    refreshFinalAttr();
    return;
  }
  attr_.base.add(attrId, amount);
}

// Books the converted amounts without touching the primary's own total, unlike _addAttr1.
void Hero::_changeAttr1ToAttr2(int primaryId, Decimal amount, bool intoEquip) {
  if (!AttrTable::isPrimary(primaryId)) return;
  addConversion(primaryId, amount, intoEquip);
}

void Hero::_addAttr1(int primaryId, Decimal amount, bool intoEquip) {
  if (!AttrTable::isPrimary(primaryId)) return;
  attr_.value.add(primaryId, amount);
  addConversion(primaryId, amount, intoEquip);
}

// Books one of the hero's own amounts completely: base, value and power, or for a primary the
// conversion in place of power.
void Hero::_addBaseAttrByAttrID(int attrId, Decimal amount) {
  if (!AttrTable::holds(attrId)) return;
  if (isFinal(attrId)) {
    fin_.rawBase += amount;
    fin_.rawValue += amount;
    refreshFinalAttr();
    return;
  }
  attr_.base.add(attrId, amount);
  attr_.value.add(attrId, amount);
  if (AttrTable::isPrimary(attrId)) addConversion(attrId, amount, false);
  else addPowerByAttr(attrId, amount);
}

// Removal is the same path with the sign turned. An outside total under 0.001 becomes zero, while
// the value column still takes the full signed amount.
void Hero::_changeEquipAttrByAttrID(int attrId, Decimal amount, bool remove) {
  if (!built_ || !AttrTable::holds(attrId)) return;
  const Decimal s = remove ? -amount : amount;
  // startFinalAttr refuses primaries, so no conversion is needed in this branch.
  if (isFinal(attrId)) {
    fin_.rawEquip += s;
    if (fin_.rawEquip < kEquipFloor) fin_.rawEquip = Decimal();
    fin_.rawValue += s;
    refreshFinalAttr();
    return;
  }
  attr_.equip.add(attrId, s);
  if (attr_.equip.get(attrId) < kEquipFloor) attr_.equip.set(attrId, Decimal());
  if (AttrTable::isPrimary(attrId)) _addAttr1(attrId, s, true);
  else _addAttr2(attrId, s);
}

// A removal cancels the earlier addition only while the item reports the same amounts, so its
// attributes must come off before its gems or level change and go on again afterwards.
void Hero::_changeAttrByEquipObj(const HeroEquip& item, bool remove) {
  for (const auto& [a, x] : item.getBaseAttr()) _changeEquipAttrByAttrID(a, Decimal::fromDouble(x), remove);
  if (item.getInlayGemNum() > 0)
    for (const auto& [a, x] : item.getGemAttrVal()) _changeEquipAttrByAttrID(a, Decimal::fromDouble(x), remove);
  if (item.getLvl() > 0)
    for (const auto& [a, x] : item.getStrenAttrVal()) _changeEquipAttrByAttrID(a, Decimal::fromDouble(x), remove);
}

// Takes ownership of the item. An occupied position has to be emptied through _rmvEquipObj first,
// since the attributes of an item replaced here are not subtracted.
void Hero::_addEquipObj(std::unique_ptr<HeroEquip> item, int dressPos) {
  if (!item || dressPos < 1 || dressPos > kDressPositions) {
    logError("hero %d: no item can be worn at position %d", data_.id, dressPos);
    return;
  }
  auto& slot = equipLst_[dressPos - 1];
  // Counts filled positions, so putting an item into a filled one leaves the number as it is.
  if (!slot) ++equipNum_;
  slot = std::move(item);
  slot->setOwnerHero(data_.id, dressPos, options_.listens);
  _changeAttrByEquipObj(*slot);
}

void Hero::_initEquip(const std::vector<EquipEntry>& entries) {
  for (const EquipEntry& e : entries) {
    auto item = HeroEquip::create(e);
    if (item) _addEquipObj(std::move(item), e.Pos);
  }
}

// Empties the position, subtracts the item's attributes and returns its id, or nullopt when
// nothing was worn there. The local pointer keeps the item alive until its amounts have been read,
// and destroys it on return.
std::optional<int> Hero::_rmvEquipObj(int dressPos, UndressMode mode) {
  if (dressPos < 1 || dressPos > kDressPositions || !equipLst_[dressPos - 1]) return std::nullopt;
  std::unique_ptr<HeroEquip> item = std::move(equipLst_[dressPos - 1]);
  item->resetOwnerHero(mode);
  --equipNum_;
  _changeAttrByEquipObj(*item, true);
  return item->getId();
}

// power_ keeps its fractions so that small changes add up exactly, and is rounded up only here:
// 1234.2 shows as 1235.
int64_t Hero::getPower() const { return power_.ceil().raw() / Decimal::kScale; }

// ---- getters -----------------------------------------------------------------

const props::HeroStarProp& Hero::getStarProp() const { return props::herostarprop(); }

const props::HeroRow& Hero::getProp() const {
  if (const props::HeroRow* row = props::heroprop().getProp(data_.id)) {
    // Clearing the flag means that a row which disappears again later is logged again.
    noRowLogged_ = false;
    return *row;
  }
  if (!noRowLogged_) {
    logError("hero %d has no definition row in the tables in force; a default row is used", data_.id);
    noRowLogged_ = true;
  }
  // Built once and kept by the hero, so the returned reference stays valid as long as the hero
  // does.
  if (!defaultProp_) defaultProp_ = std::make_unique<props::HeroRow>(defaultHeroRow(data_.id));
  return *defaultProp_;
}

std::string Hero::getName() const { return getProp().Name.pick(); }

// Null stands both for a slot out of range and for a slot without a skill.
Skill* Hero::getSkillObjByIdx(int slot) const {
  if (slot < 1 || slot > kSkillSlots) return nullptr;
  return skillLst_[slot - 1].get();
}

const HeroEquip* Hero::getEquipByDressPos(int dressPos) const {
  if (dressPos < 1 || dressPos > kDressPositions) return nullptr;
  return equipLst_[dressPos - 1].get();
}

// Gives write access to a worn item that the hero still owns; the pointer must not be kept past
// the item's removal.
HeroEquip* Hero::getEquipObjAt(int dressPos) {
  if (dressPos < 1 || dressPos > kDressPositions) return nullptr;
  return equipLst_[dressPos - 1].get();
}

std::string Hero::getIconPath() const {
  // Ids up to 9999 use the hero folder, and 10000 and above the monster folder.
  const char* dir = data_.id < 10000 ? "res/common/icons/hero/" : "res/common/icons/monster/";
  return dir + std::to_string(data_.id) + ".png";
}

std::string Hero::getIconFramePath() const { return "res/common/icons/color/" + std::to_string(data_.color) + ".png"; }

}  // namespace orv::app
