/*
 * Keeps one shared HeroLinks record and wraps its functions in calls that fall back to a default
 * when a link is empty. setHeroLinks replaces the whole record, so changing a single link means
 * copying heroLinks(), altering the copy and setting that.
 */
#include "app/models/HeroLinks.h"

namespace orv::app {
namespace {

HeroLinks& links() {
  // Built on first use, so links can be set or called while other static objects are still being
  // constructed.
  static HeroLinks l;
  return l;
}

}  // namespace

const HeroLinks& heroLinks() { return links(); }
void setHeroLinks(HeroLinks l) { links() = std::move(l); }

int linkedPlayerLevel() { return links().playerLevel ? links().playerLevel() : 1; }

void linkedSetPlayerCoin(int64_t coin, bool notify) {
  if (links().setPlayerCoin) links().setPlayerCoin(coin, notify);
}

Hero* linkedOwnHero(int heroId) { return links().ownHero ? links().ownHero(heroId) : nullptr; }
bool linkedUseNewGoods() { return links().useNewGoods && links().useNewGoods(); }
bool linkedMainCityOpen() { return links().mainCityOpen && links().mainCityOpen(); }

std::map<int, int64_t> linkedStrenSubItems(int itemId, int level) {
  if (!links().strenSubItems) return {};
  return links().strenSubItems(itemId, level);
}

int64_t linkedStrenBackCoin(int itemId, int level) {
  return links().strenBackCoin ? links().strenBackCoin(itemId, level) : 0;
}

// The old record is copied before the new one goes in. Nested scopes must end in reverse order, or
// an outer record would be put back too early.
ScopedHeroLinks::ScopedHeroLinks(HeroLinks l) : previous_(heroLinks()) { setHeroLinks(std::move(l)); }
ScopedHeroLinks::~ScopedHeroLinks() { setHeroLinks(std::move(previous_)); }

}  // namespace orv::app
