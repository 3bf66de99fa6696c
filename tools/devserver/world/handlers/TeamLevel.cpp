#include "world/handlers/TeamLevel.h"

#include <algorithm>

#include "app/props/commonprop.h"
#include "app/props/heroupgradeprop.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

// Far above any real total; keeps a hostile fixture's figure from wrapping.
constexpr int64_t kMaxExpHeld = 1'000'000'000'000'000;

int64_t topLevel() {
  const int top = app::props::commonprop().getProp().MaxPlayerLvl;
  return top > 0 ? top : app::props::HeroUpgradeProp::kHighestLevel;
}

// Rises while `exp` reaches the need; writes Lvl and Exp back.
int64_t rise(PlayerRecord& p, int64_t exp) {
  const auto& up = app::props::heroupgradeprop();
  const int64_t before = teamLevel(p);
  int64_t lvl = before;
  const int64_t top = topLevel();
  while (lvl < top) {
    const int64_t need = up.getToNextLvlNeedPlayerExp(static_cast<int>(lvl));
    if (need <= 0 || exp < need) break;
    exp -= need;
    ++lvl;
  }
  nlohmann::json& info = p.edit("PlayerIf");
  info["Exp"] = exp;
  if (lvl != before || !info.contains("Lvl")) info["Lvl"] = lvl;
  return lvl - before;
}

}  // namespace

int64_t teamLevel(const PlayerRecord& p) {
  return std::clamp<int64_t>(wholeAt(p.section("PlayerIf"), "Lvl", 1), 1, topLevel());
}

int64_t addTeamExp(PlayerRecord& p, int64_t gain) {
  const int64_t held = std::clamp<int64_t>(wholeAt(p.section("PlayerIf"), "Exp"), 0, kMaxExpHeld);
  gain = std::clamp<int64_t>(gain, 0, kMaxExpHeld - held);
  return rise(p, held + gain);
}

int64_t settleTeamLevel(PlayerRecord& p) {
  const nlohmann::json* info = p.section("PlayerIf");
  if (!info) return 0;
  const int64_t exp = std::clamp<int64_t>(wholeAt(info, "Exp"), 0, kMaxExpHeld);
  const int64_t lvl = teamLevel(p);
  if (lvl >= topLevel() || exp < app::props::heroupgradeprop().getToNextLvlNeedPlayerExp(static_cast<int>(lvl)))
    return 0;
  return rise(p, exp);
}

void addLevelHandlers(World& world) {
  // A record kept from before the world raised levels holds team
  // experience past its needs; the player finds his level at his next entry.
  world.onEntering([](PlayerRecord& p, bool) { settleTeamLevel(p); });
}

}  // namespace orv::devserver::world
