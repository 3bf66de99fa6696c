#include "app/models/HeroScreenStandIns.h"

#include "app/models/HeroM.h"
#include "app/props/heroprop.h"
#include "app/props/skilldataprop.h"

namespace orv::app {
namespace {

std::vector<int>& recruitable() {
  static std::vector<int> ids;
  return ids;
}

std::map<int, std::array<int, 6>>& slotStates() {
  static std::map<int, std::array<int, 6>> states;
  return states;
}

}  // namespace

heroData::heroData() : can_(recruitable()) {}

void heroData::setRecruitable(std::vector<int> heroIds) { recruitable() = std::move(heroIds); }

void EquipSelectorVO::reset(int heroId) {
  state_.reset();
  if (!HeroM || !HeroM->getHeroById(heroId)) return;
  const Hero* hero = HeroM->getHeroById(heroId);
  std::array<EquipSlotState, 6> s{};
  auto set = slotStates().find(heroId);
  for (int i = 0; i < 6; ++i) {
    if (set != slotStates().end()) s[static_cast<size_t>(i)].state = set->second[static_cast<size_t>(i)];
    else s[static_cast<size_t>(i)].state = hero->getEquipByDressPos(i + 1) ? 2 : 1;
  }
  state_ = s;
}

void EquipSelectorVO::setStatesOf(int heroId, std::optional<std::array<int, 6>> states) {
  if (states) slotStates()[heroId] = *states;
  else slotStates().erase(heroId);
}

void EquipSelectorVO::clearStates() { slotStates().clear(); }

std::optional<int> normalAttackPMType(int unitId) {
  if (const props::SkillDataRow* attack = props::skilldataprop().getProp(unitId, 0)) return attack->PMType;
  const props::HeroRow* row = props::heroprop().getProp(unitId);
  if (!row) return std::nullopt;
  return row->MPType;
}

}  // namespace orv::app
