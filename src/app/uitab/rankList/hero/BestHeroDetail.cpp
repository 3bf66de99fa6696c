/*
 * Asks the server for one hero of another player and opens the hero detail screen on a list of
 * just that hero. The request step registers its handler before sending, so the handler is in
 * place when the answer comes. The handler hands the reply to the opening step, which returns null
 * at the first check that fails.
 */
#include "app/uitab/rankList/hero/BestHeroDetail.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/models/Hero.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "base/Log.h"

namespace orv::app {

void requestBestHeroDetail(const std::shared_ptr<UIControl>& uiC, int64_t playerId, int64_t heroId) {
  if (!NetworkM || !uiC) return;
  // The handler needs nothing of the row: the row may be gone by the reply.
  NetworkM->registerMsg(
      MsgID::msgid_P_GET_BESTHERO_INFO_ACK,
      [](int32_t, uint32_t, int32_t, MsgData& reply) { openBestHeroDetail(reply); }, uiC.get(), false);
  NetworkM->sendMsg(MsgID::msgid_P_GET_BESTHERO_INFO_REQ, MsgData{{"PlayerID", playerId}, {"HeroID", heroId}});
}

UIControlPtr openBestHeroDetail(const nlohmann::json& reply) {
  ServerFieldReader r("best hero detail reply");
  // An ErrCode that does not read falls back to 0 and lets the reply through; the hero record then
  // decides.
  if (!reply.is_object() || r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX).valueOr(0) != 0) {
    r.logFaults();
    logInfo("best hero detail reply: refused; nothing opened");
    return nullptr;
  }
  const nlohmann::json* heroIf = r.object(reply, "HeroIf");
  r.logFaults();
  if (!heroIf) {
    logError("best hero detail reply: no hero record; nothing opened");
    return nullptr;
  }
  HeroOptions options;
  options.readOnly = true;
  options.listens = false;
  std::shared_ptr<Hero> hero = Hero::create(*heroIf, options);
  if (!hero) {
    logError("best hero detail reply: the hero record does not read; nothing opened");
    return nullptr;
  }
  std::vector<HeroListEntry> list{HeroListEntry::of(std::move(hero))};
  return UIHeroAttrController::open(std::move(list), 1, true, false);
}

}  // namespace orv::app
