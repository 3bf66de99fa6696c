// The roster's records, lookups, counts and the hero menu's marker.
#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/common/IdRanges.h"
#include "app/common/events/HeroEvents.h"
#include "app/models/Artifact.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/HeroM.h"
#include "app/models/HeroScreenStandIns.h"
#include "app/models/heroData.h"
#include "app/props/commonprop.h"
#include "app/props/heroprop.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

// Rows by damage type (1 physical, 2 spell, 3 holy), columns by career
// (1 strength, 2 intelligence, 3 agility), then the background.
struct CareerRow {
  std::array<const char*, 3> icon;
  const char* background;
};
constexpr std::array<CareerRow, 3> kCareerIcons = {{
    {{"career_1.png", "career_2.png", "career_3_2.png"}, "career_1_bg.png"},
    {{"career_1_1.png", "career_2.png", "career_3_1.png"}, "career_2_bg.png"},
    {{"career_1_1.png", "career_2.png", "career_3_1.png"}, "career_1_bg_1.png"},
}};

// The block of a hero that has just joined: level 1 at the given star, the
// lowest colour, skill 1 at level 1, nothing worn, washed or resonating.
nlohmann::json joiningBlock(int heroId, int star) {
  nlohmann::json grids = nlohmann::json::array();
  for (int i = 0; i < kResonanceGrids; ++i) grids.push_back({{"UnlockFlag", 0}, {"Star", 0}, {"ArtLvl", 0}});
  return {{"ID", heroId},        {"Lvl", 1},        {"Star", star},     {"Color", 10},    {"SkillLvl", {1, 0, 0, 0}},
          {"Exp", 0},            {"ArtifactLvl", 0}, {"ResHeroInfo", grids}, {"WForza", 0}, {"WAgility", 0},
          {"WWit", 0},           {"LWForza", 0},    {"LWAgility", 0},   {"LWWit", 0},     {"Power", 0},
          {"EquipNum", 0}};
}

}  // namespace

void MarkerMenuHeroIcon::setByIdx(int idx, bool flag) {
  if (idx == kRecruit || idx == kImprove) flags_[static_cast<size_t>(idx - 1)] = flag;
}

bool MarkerMenuHeroIcon::getByIdx(int idx) const {
  return (idx == kRecruit || idx == kImprove) && flags_[static_cast<size_t>(idx - 1)];
}

HeroRoster::~HeroRoster() { clear(); }

std::optional<int> HeroRoster::knownHeroId(const nlohmann::json& block, const char* who) {
  if (!block.is_object()) {
    logError("%s: a HeroIf entry is not a hero block; it is skipped", who);
    return std::nullopt;
  }
  auto id = platform::readInt(block, "ID", HERO_MIN_ID, HERO_MAX_ID, who);
  if (!id.present()) {
    if (id.absent()) logError("%s: a hero block has no ID; it is skipped", who);
    return std::nullopt;
  }
  const int heroId = static_cast<int>(*id.value);
  if (!props::heroprop().getProp(heroId)) {
    logError("%s: hero %d is not in the hero table; its block is skipped", who, heroId);
    return std::nullopt;
  }
  return heroId;
}

bool HeroRoster::replaceRecord(std::unique_ptr<Hero>& slot, const nlohmann::json& block) {
  // The old record lets go of its listeners and relations first: the bus
  // keeps the first subscription of a hero id, and the new record must hold them.
  if (slot) slot->clear();
  std::unique_ptr<Hero> hero = Hero::create(block);
  if (!hero) {
    if (slot) slot->listen();
    return false;
  }
  slot = std::move(hero);
  return true;
}

void HeroRoster::init(const nlohmann::json& heroIf) {
  if (!heroIf.is_array()) {
    logError("HeroM.init: HeroIf is not a list; the roster keeps what it had");
    return;
  }
  for (const auto& block : heroIf) addHero(block);
}

void HeroRoster::addHero(const nlohmann::json& block) {
  std::optional<int> id = knownHeroId(block, "HeroM.addHero");
  if (!id) return;
  auto it = heroLst_.find(*id);
  if (it != heroLst_.end()) {
    logError("HeroM.addHero: hero %d is in the roster already; its record is replaced and the count kept", *id);
    replaceRecord(it->second, block);
    return;
  }
  std::unique_ptr<Hero> slot;
  if (!replaceRecord(slot, block)) return;
  heroLst_.emplace(*id, std::move(slot));
  ++heroNum_;
  if (std::find(IDs_.begin(), IDs_.end(), *id) == IDs_.end()) IDs_.push_back(*id);
}

void HeroRoster::_addHeroFromChipById(int heroId, int star) {
  // A second recruit or whole-hero reward of an owned hero must not wipe its
  // growth and worn items with a level-1 record; the server's own blocks
  // (enter game, rebirth) are what replace a record.
  if (isOwnHeroByID(heroId)) {
    logError("HeroM._addHeroFromChipById: hero %d is owned already; its record is kept", heroId);
    return;
  }
  addHero(joiningBlock(heroId, star));
  Hero* hero = getHeroById(heroId);
  if (!hero) return;
  if (Artifact* art = hero->getArtifactObj()) art->setResArtfactAttrInfo(false);
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(HERO_GET_NEWHERO, EventData{{"ID", heroId}});
}

void HeroRoster::rebornHero(const nlohmann::json& block) {
  std::optional<int> id = knownHeroId(block, "HeroM.rebornHero");
  if (!id) return;
  auto it = heroLst_.find(*id);
  if (it == heroLst_.end()) {
    logError("HeroM.rebornHero: hero %d is not in the roster; nothing changes", *id);
    return;
  }
  // The heroes whose artifacts resonate with this one, and which of them are awake now.
  std::vector<std::pair<int, bool>> partners;
  if (Artifact* art = it->second->getArtifactObj()) {
    for (int partnerId : art->getResArtLst()) {
      Hero* partner = getHeroById(partnerId);
      if (!partner) continue;
      Artifact* pa = partner->getArtifactObj();
      partners.emplace_back(partnerId, pa && pa->getAwakeFlag());
    }
  }
  if (!replaceRecord(it->second, block)) return;
  for (const auto& [partnerId, wasAwake] : partners) {
    Hero* partner = getHeroById(partnerId);
    Artifact* pa = partner ? partner->getArtifactObj() : nullptr;
    if (!pa) continue;
    // Exactly what the awakening added goes (the final attribute and every
    // skill's share), then the resonance follows the reborn hero as it now is.
    if (wasAwake) pa->removeAwakening();
    pa->setResGridAddValue(false);
  }
}

void HeroRoster::clear() {
  for (auto& [id, hero] : heroLst_)
    if (hero) hero->clear();
  awakenHeroLst_.clear();
  unawakenedHeroLst_.clear();
  heroLst_.clear();
  IDs_.clear();
  heroNum_ = 0;
}

// ---- lookups and counts --------------------------------------------------------

Hero* HeroRoster::getHeroById(int heroId) const {
  auto it = heroLst_.find(heroId);
  return it == heroLst_.end() ? nullptr : it->second.get();
}

const std::map<int, Hero*>& HeroRoster::getAwakenHeroLst() {
  awakenHeroLst_.clear();
  for (const auto& [id, hero] : heroLst_)
    if (hero->isAwaken()) awakenHeroLst_[id] = hero.get();
  return awakenHeroLst_;
}

const std::map<int, Hero*>& HeroRoster::getUnawakenedHeroLst() {
  unawakenedHeroLst_.clear();
  for (const auto& [id, hero] : heroLst_)
    if (!hero->isAwaken()) unawakenedHeroLst_[id] = hero.get();
  return unawakenedHeroLst_;
}

std::vector<int> HeroRoster::getPurpleHeroId() const {
  int from = props::commonprop().getProp().HeroMidOPenColor;
  if (from <= 0) from = kDefaultMidOpenColour;
  std::vector<int> ids;
  for (const auto& [id, hero] : heroLst_)
    if (hero->getData().color >= from) ids.push_back(id);
  return ids;
}

int HeroRoster::getOwnerHeroGetColor(int colour) const {
  return static_cast<int>(std::count_if(heroLst_.begin(), heroLst_.end(),
                                        [colour](const auto& e) { return e.second->getData().color >= colour; }));
}

int HeroRoster::getOwnerHeroGetStar(int star) const {
  return static_cast<int>(std::count_if(heroLst_.begin(), heroLst_.end(),
                                        [star](const auto& e) { return e.second->getData().star >= star; }));
}

int64_t HeroRoster::getOwnerHeroAllPower() const {
  int64_t sum = 0;
  for (const auto& [id, hero] : heroLst_) sum += hero->getPower();
  return sum;
}

std::optional<int> HeroRoster::getHeroPMTypeByHeroID(int heroId) const { return normalAttackPMType(heroId); }

std::optional<CareerIcons> HeroRoster::getHeroTypeIconAndBgID(int heroId) const {
  std::optional<int> type = getHeroPMTypeByHeroID(heroId);
  const props::HeroRow* row = props::heroprop().getProp(heroId);
  if (!type || !row || *type < 1 || *type > 3 || row->CareerID < 1 || row->CareerID > 3) return std::nullopt;
  const CareerRow& r = kCareerIcons[static_cast<size_t>(*type - 1)];
  return CareerIcons{r.icon[static_cast<size_t>(row->CareerID - 1)], r.background};
}

// ---- the hero menu's marker ------------------------------------------------------

bool HeroRoster::checkCanCallNewHero() const { return !heroData().getCan().empty(); }

bool HeroRoster::useNewGoods() {
  bool improve = false;
  for (const auto& [id, hero] : heroLst_) {
    if (hero->isCanUpgrade() || hero->isCanUpstar()) {
      improve = true;
      break;
    }
    // A slot that can take an item, a better one or a composed one.
    EquipSelectorVO slots;
    slots.reset(id, hero.get());
    for (const EquipSlotState& s : slots.getState())
      if (s.state >= 3 && s.state <= 5) improve = true;
    if (improve) break;
  }
  const bool recruit = checkCanCallNewHero();
  marker_.setByIdx(MarkerMenuHeroIcon::kRecruit, recruit);
  marker_.setByIdx(MarkerMenuHeroIcon::kImprove, improve);
  return recruit || improve;
}

}  // namespace orv::app
