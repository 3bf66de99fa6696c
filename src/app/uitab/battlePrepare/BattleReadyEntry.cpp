/*
 * Keeps the last battle request in a single static slot, then builds a controller from a JSON
 * argument array and has the scene manager show it. A null result means nothing was opened.
 */
#include "app/uitab/battlePrepare/BattleReadyEntry.h"

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/models/instance/InsM.h"
#include "base/Log.h"

namespace orv::app {
namespace {

std::optional<BattleReadyRequest>& lastReady() {
  static std::optional<BattleReadyRequest> last;
  return last;
}

}  // namespace

UIControlPtr openBattleReady(const BattleReadyRequest& request, const ScreenLayerPtr& parentLayer) {
  // Recorded before the checks below can return, so lastBattleReadyRequest gives the request even
  // when no screen opens.
  lastReady() = request;
  if (InsM) InsM->setInstp(request.insId, request.sid);
  if (!MenuM || !MenuM->hasController(menu_entry::BattleReady)) {
    logInfo("UIBattleReadyControllerNew: the battle-preparation screen is not built; instance %d (%d) for goods %lld "
            "stays unopened",
            request.insId, request.sid, static_cast<long long>(request.needGoodsID));
    return nullptr;
  }
  auto args = nlohmann::json::array({request.insId, request.sid});
  // Instance 5, sid 1 and goods 0 pass [5, 1]; goods 300 passes [5, 1, 300].
  if (request.needGoodsID != 0) args.push_back(request.needGoodsID);
  auto controller = MenuM->makeController(menu_entry::BattleReady, args);
  if (!controller || !ScenesM) return nullptr;
  return ScenesM->addCCSUI(controller, kBattleReadyLayout, kBattleReadyName, parentLayer);
}

const std::optional<BattleReadyRequest>& lastBattleReadyRequest() { return lastReady(); }
void clearBattleReadyRequest() { lastReady().reset(); }

}  // namespace orv::app
