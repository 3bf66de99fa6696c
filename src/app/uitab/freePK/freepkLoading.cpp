/*
 * Prepares the data for the free duel's versus layer and opens it. The opener describes the
 * opponent as a FreePkTarget, which against can fill from a duel record; loadingData joins it with
 * the player's own side, and the base layout receives the result.
 */
#include "app/uitab/freePK/freepkLoading.h"

#include <algorithm>

#include "app/ScreenGlobals.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ladder/ladderPlayer.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// A hero figure of the loading's cards (the record's readers bound them).
int cardField(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

}  // namespace

// Copies what it needs, so the target does not depend on the record afterwards. Hero figures are
// clamped to what an int holds: -1 becomes 0.
FreePkTarget FreePkTarget::against(const ladderPlayer& enemy, int64_t loadingID) {
  FreePkTarget t;
  const LadderPlayerData& d = enemy.getData();
  t.tagerData.id = d.id;
  t.tagerData.mid = d.mid;
  // A player never sees a blank plate: a name that did not read shows the id.
  t.tagerData.nickname = d.nickname.empty() ? std::to_string(d.id) : d.nickname;
  for (const LadderHero& h : enemy.fmt())
    t.tagerHeroLst.push_back({cardField(h.id), cardField(h.lvl), cardField(h.color), cardField(h.star)});
  t.loadingID = loadingID;
  return t;
}

// Without a Player or FmtM the matching fields keep their defaults, and a missing mid becomes 0.
PvpLoadingData freepkLoading::loadingData(FreePkTarget target) {
  PvpLoadingData d;
  if (Player) {
    d.myData.id = Player->getID();
    d.myData.nickname = Player->getNickname();
    if (const PlayerData* p = Player->getData()) d.myData.mid = p->mid.value_or(0);
  }
  if (FmtM) d.myHeroLst = lineUpLoadingHeroes(FmtM->getLadder(), "freepkLoading");
  d.tagerData = std::move(target.tagerData);
  d.tagerHeroLst = std::move(target.tagerHeroLst);
  d.loadingID = target.loadingID;
  return d;
}

// loadingData is static because it runs before the base class is constructed.
freepkLoading::freepkLoading(const std::shared_ptr<UIControl>& uiC, FreePkTarget target)
    : ladderLoading::myLoadingLayout(uiC, loadingData(std::move(target))) {
  setName("freepkLoading");
}

std::shared_ptr<freepkLoading> freepkLoading::create(std::shared_ptr<UIControl> uiC, FreePkTarget target) {
  // The fallback wrapper is looked up on each call, since the global holds it weakly.
  if (!uiC) uiC = screenGlobals().MaincityUIC.lock();
  return engine::make<freepkLoading>(uiC, std::move(target));
}

std::shared_ptr<freepkLoading> freepkLoading::open(engine::Node& parent, std::shared_ptr<UIControl> uiC,
                                                   FreePkTarget target) {
  auto layer = create(std::move(uiC), std::move(target));
  parent.addChild(layer, kZ);
  return layer;
}

}  // namespace orv::app
