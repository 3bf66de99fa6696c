#include "app/models/HeroScreenStandIns.h"

#include <string>

#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/goods/HeroOneKeyDress.h"
#include "app/props/skilldataprop.h"

namespace orv::app {
namespace {

std::map<int, std::array<int, 6>>& slotStates() {
  static std::map<int, std::array<int, 6>> states;
  return states;
}

}  // namespace

void EquipSelectorVO::reset(int heroId) {
  state_.reset();
  if (!HeroM || !HeroM->getHeroById(heroId)) return;
  const Hero* hero = HeroM->getHeroById(heroId);
  std::array<EquipSlotState, 6> s{};
  auto set = slotStates().find(heroId);
  if (set != slotStates().end()) {
    for (size_t i = 0; i < 6; ++i) s[i].state = set->second[i];
    state_ = s;
    return;
  }
  for (int i = 0; i < 6; ++i) s[static_cast<size_t>(i)].state = hero->getEquipByDressPos(i + 1) ? 2 : 1;
  // What the bag offers each position, as the one-key planner sees it with
  // the coin at hand: an item for an empty slot (3), a better one for a worn
  // slot (4), or one to compose first (5).
  if (const Bag* bag = BagM.tryGet()) {
    const PlayerRecord* player = Player.tryGet();
    for (const HeroOneKeyDress::PositionPlan& plan : HeroOneKeyDress().doCount(*hero, *bag, player ? player->getCoin() : 0)) {
      if (plan.pos < 1 || plan.pos > 6 || !plan.newPosEqData) continue;
      int& state = s[static_cast<size_t>(plan.pos - 1)].state;
      if (plan.state.find(",com,") != std::string::npos) state = 5;
      else if (plan.state.find("new,") != std::string::npos) state = 3;
      else if (plan.state.find("replace,") != std::string::npos) state = 4;
    }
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
  return std::nullopt;
}

}  // namespace orv::app
