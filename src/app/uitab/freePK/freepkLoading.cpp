#include "app/uitab/freePK/freepkLoading.h"

#include "app/ScreenGlobals.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// The heroes of the free-duel line-up in slot order, from the roster; a
// slot whose hero the roster lacks is left out.
std::vector<PvpLoadingHero> ownDuelHeroes() {
  std::vector<PvpLoadingHero> heroes;
  if (!FmtM) return heroes;
  const LineUp lineUp = FmtM->getLadder();
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& slot = lineUp.slot(k);
    std::optional<int> heroId;
    if (const SlotRecord* r = slot.record()) heroId = r->HeroID;
    else heroId = slot.bareId();
    if (!heroId) continue;
    const Hero* hero = HeroM ? HeroM->getHeroById(*heroId) : nullptr;
    if (!hero) {
      logError("freepkLoading: hero %d of duel slot %d is not in the roster; the versus layer leaves it out", *heroId,
               k);
      continue;
    }
    const HeroData& d = hero->getData();
    heroes.push_back({d.id, d.lvl, d.color, d.star});
  }
  return heroes;
}

}  // namespace

PvpLoadingData freepkLoading::loadingData(FreePkTarget target) {
  PvpLoadingData d;
  if (Player) {
    d.myData.id = Player->getID();
    d.myData.nickname = Player->getNickname();
    if (const PlayerData* p = Player->getData()) d.myData.mid = p->mid.value_or(0);
  }
  d.myHeroLst = ownDuelHeroes();
  d.tagerData = std::move(target.tagerData);
  d.tagerHeroLst = std::move(target.tagerHeroLst);
  d.loadingID = target.loadingID;
  return d;
}

freepkLoading::freepkLoading(const std::shared_ptr<UIControl>& uiC, FreePkTarget target)
    : ladderLoading::myLoadingLayout(uiC, loadingData(std::move(target))) {
  setName("freepkLoading");
}

std::shared_ptr<freepkLoading> freepkLoading::create(std::shared_ptr<UIControl> uiC, FreePkTarget target) {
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
