#pragma once
// What the hero models need of the player record and of the roster, reached
// through links until those models exist (the player's level, the coin
// setter, the roster's lookup of an owned hero, the hero-menu marker). Each
// link has a harmless default; the roster and the player record install
// theirs, and tests install their own for one case.
#include <cstdint>
#include <functional>
#include <map>

namespace orv::app {

class Hero;

struct HeroLinks {
  std::function<int()> playerLevel;                              // the player's level; default 1
  std::function<void(int64_t coin, bool notify)> setPlayerCoin;  // default: nothing
  // The roster's own record of an owned hero; null when the player does not
  // own it. The pointer is used at once and never kept.
  std::function<Hero*(int heroId)> ownHero;
  std::function<bool()> useNewGoods;   // the hero-menu marker; default false
  std::function<bool()> mainCityOpen;  // whether the main city's screen exists; default false
  // Strengthening stones spent on an item from level 0 to `level` (stone id
  // -> count), from the strengthening table; default none.
  std::function<std::map<int, int64_t>(int itemId, int level)> strenSubItems;
  // Coins that taking off an item strengthened to `level` gives back, from
  // the same table; default 0.
  std::function<int64_t(int itemId, int level)> strenBackCoin;
};

const HeroLinks& heroLinks();
void setHeroLinks(HeroLinks links);

int linkedPlayerLevel();
void linkedSetPlayerCoin(int64_t coin, bool notify);
Hero* linkedOwnHero(int heroId);
bool linkedUseNewGoods();
bool linkedMainCityOpen();
std::map<int, int64_t> linkedStrenSubItems(int itemId, int level);
int64_t linkedStrenBackCoin(int itemId, int level);

// Installs links for its lifetime and puts the previous ones back.
class ScopedHeroLinks {
 public:
  explicit ScopedHeroLinks(HeroLinks links);
  ~ScopedHeroLinks();
  ScopedHeroLinks(const ScopedHeroLinks&) = delete;
  ScopedHeroLinks& operator=(const ScopedHeroLinks&) = delete;

 private:
  HeroLinks previous_;
};

}  // namespace orv::app
