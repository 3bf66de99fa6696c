#include "app/uitab/battlePrepare/BattleReadyEntry.h"

#include "app/ScenesM.h"
#include "base/Log.h"

namespace orv::app {
namespace {

BattleReadyFactory& readyFactory() {
  static BattleReadyFactory factory;
  return factory;
}

std::optional<BattleReadyRequest>& lastReady() {
  static std::optional<BattleReadyRequest> last;
  return last;
}

}  // namespace

void setBattleReadyFactory(BattleReadyFactory factory) { readyFactory() = std::move(factory); }

UIControlPtr openBattleReady(const BattleReadyRequest& request, const ScreenLayerPtr& parentLayer) {
  lastReady() = request;
  if (!readyFactory()) {
    logInfo("UIBattleReadyControllerNew: the battle-preparation screen is not built; instance %d (%d) for goods %lld "
            "stays unopened",
            request.insId, request.sid, static_cast<long long>(request.needGoodsID));
    return nullptr;
  }
  auto controller = readyFactory()(request);
  if (!controller || !ScenesM) return nullptr;
  return ScenesM->addCCSUI(controller, kBattleReadyLayout, kBattleReadyName, parentLayer);
}

const std::optional<BattleReadyRequest>& lastBattleReadyRequest() { return lastReady(); }
void clearBattleReadyRequest() { lastReady().reset(); }

}  // namespace orv::app
