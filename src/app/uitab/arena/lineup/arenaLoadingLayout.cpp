/*
 * Turns the stored challenge into a versus layer and a start request. loadingData refreshes the
 * player's side and copies both sides out of warPvpData; create builds the layer from that copy,
 * plays the sound and sends the request for the opponent's id.
 */
#include "app/uitab/arena/lineup/arenaLoadingLayout.h"

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "app/uitab/arena/lineup/warPvpData.h"
#include "base/Log.h"

namespace orv::app::arenaLineup {

PvpLoadingData myLoadingLayout::loadingData() {
  // Has to run before the getters below, or the layer would show the player's side of an earlier
  // challenge. The opponent's side is read as saveTagerData left it.
  warPvpData::saveMyData();
  PvpLoadingData d;
  d.myData = warPvpData::getMyData();
  d.myHeroLst = warPvpData::getMyFmt();
  d.tagerData = warPvpData::getTagerData();
  d.tagerHeroLst = warPvpData::getTagerFmt();
  d.loadingID = d.tagerData.id;
  return d;
}

battle::MsgData myLoadingLayout::startBody(int64_t enemyId) {
  return battle::MsgData{{"EnemyID", enemyId}, {"PvpType", EPVP_Arean}};
}

myLoadingLayout::myLoadingLayout(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data)
    : basePvpLoading(uiC, std::move(data)) {}

std::shared_ptr<myLoadingLayout> myLoadingLayout::create(const std::shared_ptr<UIControl>& uiC) {
  auto layer = engine::make<myLoadingLayout>(uiC, loadingData());
  if (Audio) Audio->playEffByKey(kSound, uiC.get());
  layer->sendStartReq(startBody(layer->data().tagerData.id));
  return layer;
}

std::shared_ptr<myLoadingLayout> myLoadingLayout::open(const std::shared_ptr<UIControl>& uiC) {
  auto parent = uiC ? uiC->getLayer() : nullptr;
  // Checked before create, because create already sends the start request; testing afterwards
  // could ask for a fight with no layer on screen.
  if (!parent) {
    logError("arenaLoadingLayout: no screen layer to load the challenge on; nothing is asked");
    return nullptr;
  }
  auto layer = create(uiC);
  parent->addChild(layer, kZ);
  return layer;
}

}  // namespace orv::app::arenaLineup
