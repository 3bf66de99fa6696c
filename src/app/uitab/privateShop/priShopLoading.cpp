/*
 * Builds the versus layer for a guard fight and times its start request. The caller's data goes
 * through withOwnSide before the base constructor gets it, so the base class starts with both
 * sides filled in. create() is the way in: scheduleStart needs shared_from_this, which works only
 * once a shared pointer owns the layer, so it can't run from the constructor.
 */
#include "app/uitab/privateShop/priShopLoading.h"

#include "app/common/ClientConstants.h"
#include "app/models/FmtM.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/uitab/common/KitScene.h"
#include "base/Log.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Tweens.h"

namespace orv::app::priShop {

using namespace engine;

priShopLoading::priShopLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : basePvpLoading(uiC, withOwnSide(std::move(data))) {}

std::shared_ptr<priShopLoading> priShopLoading::create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data) {
  auto layer = make<priShopLoading>(uiC, std::move(data));
  layer->scheduleStart();
  return layer;
}

// Keeps the guard's side as given except for the guild name, which is emptied, and sets loadingID
// to 0. Without FmtM the hero list becomes empty, so heroes the caller put in myHeroLst never
// stay.
PvpLoadingData priShopLoading::withOwnSide(PvpLoadingData data) {
  data.myData = ownLoadingPlayer();
  data.myHeroLst = FmtM ? lineUpLoadingHeroes(FmtM->getPriShop(), "priShopLoading") : std::vector<PvpLoadingHero>{};
  data.tagerData.guildName.clear();
  data.loadingID = 0;
  return data;
}

void priShopLoading::scheduleStart() {
  Scene* scene = runningScene();
  if (!scene) {
    logError("priShopLoading: no running scene to time the start request; the guard fight does not start");
    return;
  }
  // On the scene, so the delay runs whatever happens to the screen's layer;
  // the layer is held weakly and a layer gone by then asks for nothing.
  auto timer = Node::create();
  timer->setName(kTimerName);
  std::weak_ptr<priShopLoading> weak = std::static_pointer_cast<priShopLoading>(shared_from_this());
  // Copied now, so the request names the guard the layer was made for and the callback needs the
  // layer only for sending.
  const int64_t guardId = data_.tagerData.id;
  // One shot: wait, send, then RemoveSelf takes the timer node off the scene, where it would
  // otherwise stay.
  timer->runAction(Sequence::create(DelayTime::create(kStartDelay), CallFunc::create([weak, guardId] {
                                      auto layer = weak.lock();
                                      if (!layer || layer->removed()) {
                                        logError(
                                            "priShopLoading: the layer left before the start request; nothing is sent");
                                        return;
                                      }
                                      layer->sendStartReq(shopRequests::guardFightStart(guardId).body);
                                    }),
                                    RemoveSelf::create()));
  scene->addChild(timer);
}

}  // namespace orv::app::priShop
