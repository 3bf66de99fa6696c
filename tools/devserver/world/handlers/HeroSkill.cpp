// The skill tab's answers: choosing a hero's battle skill among its open
// active skills, and raising a skill by one level for its coin price and a
// skill point. The price, the opening colour and the kind come from the
// client's own tables (skillupprop, skillprop); a hero the player lacks, a
// locked or passive slot, a skill at the hero's level, too few coins or no
// point left is refused with the shared table's code and changes nothing.
#include <algorithm>

#include "app/common/LuaDefine.h"
#include "app/props/skillprop.h"
#include "app/props/skillupprop.h"
#include "platform/JsonFields.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/SkillPoints.h"
#include "world/handlers/TaskLines.h"

namespace orv::devserver::world {
namespace {
namespace hero_skill_family {

using nlohmann::json;

constexpr int kSlots = 4;

json* skillHero(PlayerRecord& p, int64_t heroId) {
  const json* lst = p.section("HeroLst");
  if (!lst || !lst->is_object() || !lst->contains("HeroIf") || !lst->at("HeroIf").is_array()) return nullptr;
  for (json& h : p.edit("HeroLst")["HeroIf"])
    if (wholeAt(h, "ID") == heroId) return &h;
  return nullptr;
}

bool slotOpen(const json& hero, int slot) {
  const auto* up = app::props::skillupprop().getProp(slot);
  return up && wholeAt(hero, "Color") >= up->OpenNeedHeroColor;
}

int64_t skillLevel(const json& hero, int slot) {
  const auto it = hero.find("SkillLvl");
  if (it == hero.end() || !it->is_array() || it->size() < static_cast<size_t>(slot)) return 0;
  const json& v = (*it)[static_cast<size_t>(slot - 1)];
  return v.is_number_integer() ? v.get<int64_t>() : 0;
}

// {HeroID, SelSIdx}: an open active skill becomes the hero's battle skill.
void selectSkill(Exchange& ex) {
  auto heroId = ex.whole("HeroID", 1, INT32_MAX);
  auto slot = ex.whole("SelSIdx", 1, kSlots);
  if (!heroId || !slot) return;
  PlayerRecord& p = ex.player();
  json* hero = skillHero(p, *heroId);
  if (!hero) {
    ex.refuse(kHeroNotExist);
    return;
  }
  const int s = static_cast<int>(*slot);
  const auto* row = app::props::skillprop().getProp(static_cast<int>(*heroId), s);
  if (!row || row->IsPassive != 0) {
    ex.refuse(kUnmatchParam);
    return;
  }
  if (!slotOpen(*hero, s)) {
    ex.refuse(kQualityLack);
    return;
  }
  (*hero)["SelSkill"] = s;
  ex.reply({{"HeroID", *heroId}, {"SIdx", s}});
}

// {HeroID, SIdx}: the skill one level up, below the hero's level, for its
// price and a point.
void raiseSkill(Exchange& ex) {
  auto heroId = ex.whole("HeroID", 1, INT32_MAX);
  auto slot = ex.whole("SIdx", 1, kSlots);
  if (!heroId || !slot) return;
  PlayerRecord& p = ex.player();
  json* hero = skillHero(p, *heroId);
  if (!hero) {
    ex.refuse(kHeroNotExist);
    return;
  }
  const int s = static_cast<int>(*slot);
  if (!slotOpen(*hero, s)) {
    ex.refuse(kQualityLack);
    return;
  }
  const int64_t lvl = std::max<int64_t>(skillLevel(*hero, s), 1);
  if (lvl >= wholeAt(*hero, "Lvl")) {
    ex.refuse(kLevelNotEnough);
    return;
  }
  const int64_t price = app::props::skillupprop().getUpCost(s, static_cast<int>(lvl));
  const json* info = p.section("PlayerIf");
  const int64_t coin = info ? wholeAt(*info, "Coin") : 0;
  if (coin < price) {
    ex.refuse(kCoinNotEnough);
    return;
  }
  const int64_t now = ex.clock().nowSecs();
  const SkillPointState points = refillSkillPoints(p, now);
  if (points.cur <= 0) {
    p.rollback();
    ex.refuse(kCountNotEnough);
    return;
  }
  const SkillPointState left = storeSkillPoints(p, points.cur - 1, now);
  p.edit("PlayerIf")["Coin"] = coin - price;
  json& levels = (*hero)["SkillLvl"];
  if (!levels.is_array()) levels = json::array();
  while (levels.size() < static_cast<size_t>(kSlots)) levels.push_back(0);
  levels[static_cast<size_t>(s - 1)] = lvl + 1;
  tasks::advance(p, app::luaDefine::ETT_SkillUp, 1);
  ex.reply({{"HeroID", *heroId}, {"SIdx", s}, {"Lvl", lvl + 1}, {"CurCoin", coin - price},
            {"SkillPIf", skillPointsIf(left)}});
}

}  // namespace hero_skill_family
}  // namespace

void addHeroSkillHandlers(World& world) {
  using namespace hero_skill_family;
  world.on("msgid_P_HERO_SEL_SKILL_REQ", selectSkill);
  world.on("msgid_P_HERO_UP_SKILL_REQ", raiseSkill);
}

}  // namespace orv::devserver::world
