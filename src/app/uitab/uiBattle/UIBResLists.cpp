/*
 * Gathers the paths of the textures, animations and sounds of a battle, so that they can be loaded
 * ahead. The constructor notes the units of both sides and the monsters of the instance's timed
 * waves. animations() walks over them and fills two sets on the way, one of animations and one of
 * sounds, while sounds() merely reads the second. So animations() has to run first, or the units'
 * sounds are missing. The sets drop duplicates when several units share a file.
 */
#include "app/uitab/uiBattle/UIBResLists.h"

#include "app/battle/wave/MonsterBattleData.h"
#include "app/props/instanceprop.h"
#include "app/props/monsterprop.h"
#include "app/props/skilldataprop.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr const char* kTextureDir = "res/uitab/uiBattle/textures/";
constexpr const char* kHeroAnimDir = "res/common/animations/hero/";
constexpr const char* kHeroSoundDir = "res/common/sounds/effect/hero/";

// The last digit of the id names the folder: id 123 with "_die.mp3" gives 3/123_die.mp3 below the
// hero sound folder.
std::string heroSound(int id, const std::string& suffix) {
  return std::string(kHeroSoundDir) + std::to_string(id % 10) + "/" + std::to_string(id) + suffix;
}

bool checkedUnitId(int id) {
  if (id >= 1 && id <= UIBResLists::kMaxUnitId) return true;
  logError("UIBResLists: unit id %d is outside 1 to %d; nothing of it is preloaded", id, UIBResLists::kMaxUnitId);
  return false;
}

}  // namespace

UIBResLists::UIBResLists(const battle::SideBattleData& side1, const battle::SideBattleData& side2,
                         const props::InstanceRow* instance, SkillRowLookup skillRow)
    : skillRow_(std::move(skillRow)) {
  for (const auto* side : {&side1, &side2})
    for (const auto& u : side->HeroIf) units_.push_back(u);
  // Without an instance or its monster table, only the units of the two sides are covered.
  if (!instance || !instance->MonsterCfg) return;
  const props::MonsterLvlColorStar lcs = props::getMonsterLvlColorStar(*instance);
  for (const props::MonsterWaveEntry& entry : instance->MonsterCfg->timing) {
    // The two lists are filled independently, since a monster's model id may differ from its unit
    // id: ModelID picks the animation file, the unit data picks the sounds and skills.
    if (const props::MonsterRow* row = props::monsterprop().getProp(entry.ID)) laterModels_.push_back(row->ModelID);
    if (auto unit = battle::instance::getMonsterData(entry, 1, lcs.lvl, lcs.color, lcs.star))
      laterUnits_.push_back(*unit);
  }
}

std::vector<std::string> UIBResLists::textures() {
  std::vector<std::string> out;
  for (const char* name : {"bloodbgbut.png", "Box.png", "BoxBG.png", "BulletTime_Open.png", "Exit.png", "hpbut.png",
                           "HPFS.png", "hpmpbgbut.png", "hp_black.png", "hp_black_long.png", "hp_green.png",
                           "hp_green_long.png", "hp_red.png", "hp_red_long.png", "hp_yellow.png",
                           "hp_yellow_long.png", "JiHuo.png", "Monster.png", "mpbut.png", "Puase.png", "Resume.png",
                           "Time.png", "XingDong.png"})
    out.push_back(std::string(kTextureDir) + name);
  return out;
}

void UIBResLists::addSkill(int id, int skillIdx) {
  const props::SkillDataRow* row = skillRow_ ? skillRow_(id, skillIdx) : nullptr;
  if (!row) {
    logInfo("UIBResLists: unit %d has no mechanics row for skill %d; it preloads nothing", id, skillIdx);
    return;
  }
  // Skill 0, the normal attack, adds no sound of its own here.
  if (skillIdx > 0) soundSet_.insert(heroSound(id, "_skill" + std::to_string(skillIdx) + "_1.mp3"));
  if (row->FlyType > 0) {
    // A kind outside the range is logged and left out, yet the buffs below are still collected.
    if (bdef::flyKind(row->FlyType))
      animSet_.insert(std::string(bdef::kFlyFolder) + bdef::flyArmName(row->FlyType) + ".xml");
    else
      logError("UIBResLists: skill (%d, %d) has projectile kind %d, outside %d to %d", id, skillIdx, row->FlyType,
               bdef::kMinFlyType, bdef::kMaxFlyType);
  }
  for (const props::BuffParamRecord* r :
       {&row->BuffParam1, &row->BuffParam2, &row->BuffParam3, &row->MyBuffParam1, &row->MyBuffParam2,
        &row->AppearBuffParam}) {
    const int buff = r->buffID.value_or(0);
    if (bdef::needsBuffArm(buff))
      animSet_.insert(std::string(bdef::kBuffFolder) + "buff_" + std::to_string(buff) + ".xml");
  }
}

void UIBResLists::addUnit(int id, const std::array<double, 4>& skillLv) {
  soundSet_.insert(heroSound(id, "_die.mp3"));
  // The normal attack is always there (a ranged one fires a projectile).
  addSkill(id, 0);
  // Levels are indexed from 0 but skills from 1, as 0 is the normal attack: levels {3, 0, 1, 0}
  // give skills 0, 1 and 3.
  for (std::size_t i = 0; i < skillLv.size(); ++i)
    if (skillLv[i] > 0) addSkill(id, static_cast<int>(i) + 1);
}

std::vector<std::string> UIBResLists::animations() {
  for (const auto& u : units_) {
    if (!checkedUnitId(u.ID)) continue;
    animSet_.insert(std::string(kHeroAnimDir) + "act_" + std::to_string(u.ID) + ".xml");
    addUnit(u.ID, u.SkillLv);
  }
  for (int model : laterModels_)
    if (checkedUnitId(model)) animSet_.insert(std::string(kHeroAnimDir) + "act_" + std::to_string(model) + ".xml");
  for (const auto& u : laterUnits_)
    if (checkedUnitId(u.ID)) addUnit(u.ID, u.SkillLv);

  // The sets are members and outlive the call, yet a second call inserts the same paths again and
  // so returns no longer a list.
  std::vector<std::string> out(animSet_.begin(), animSet_.end());
  // Appended, not added to a temporary: GCC 12 at -O2 takes the inlined copy
  // of such a temporary here for a write past its buffer (-Wstringop-overflow).
  for (int n : bdef::preloadBuiNumbers()) {
    std::string file(bdef::kBuiFolder);
    file += "bui_";
    file += std::to_string(n);
    file += ".xml";
    out.push_back(std::move(file));
  }
  for (int n = 1; n <= 15; ++n) out.push_back("res/uitab/uiBattle/animations/hit/hit_" + std::to_string(n) + ".xml");
  out.push_back("res/common/animations/effect/color_star_up/jxxing.xml");
  return out;
}

std::vector<std::string> UIBResLists::sounds() const {
  // Before animations() has run, the result is just the 16 fixed entries: the error prompt and the
  // 15 hits.
  std::vector<std::string> out(soundSet_.begin(), soundSet_.end());
  out.push_back("res/uitab/uiBattle/sounds/effect/prompt/error.mp3");
  for (int n = 1; n <= 15; ++n) out.push_back("res/uitab/uiBattle/sounds/effect/hit/hit_" + std::to_string(n) + ".mp3");
  return out;
}

}  // namespace orv::app
