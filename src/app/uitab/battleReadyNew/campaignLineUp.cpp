/*
 * Builds a copy of the stored line-up without heroes of other players, and brings FmtM into step
 * with it either directly or through the server's reply. The caller gets the cleaned copy at once,
 * so until that reply comes FmtM may still hold the old line-up.
 */
#include "app/uitab/battleReadyNew/campaignLineUp.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/common/GameplayConstants.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

LineUp withoutHiredHeroes(const LineUp& lineUp, int64_t playerId, int& emptied) {
  emptied = 0;
  LineUp out = lineUp;
  if (playerId == 0) return out;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const SlotRecord* r = out.slot(k).record();
    if (r && r->PlayerID != playerId) {
      out.set(k, FmtSlot());
      ++emptied;
    }
  }
  return out;
}

LineUp cleanCampaignLineUp(MsgOwner* owner) {
  if (!FmtM) return LineUp();
  const LineUp saved = FmtM->getNormal();
  int emptied = 0;
  const LineUp cleaned = withoutHiredHeroes(saved, Player ? Player->getID() : 0, emptied);
  if (emptied == 0) return cleaned;
  // Without NetworkM no reply can ever come, so this case also writes the model directly.
  if (cleaned.allEmpty() || !NetworkM) {
    FmtM->setNormal(cleaned);
    return cleaned;
  }
  // The handler is registered before the request goes out and keeps its own copy of the line-up,
  // because it runs after this function has returned.
  NetworkM->registerMsg(
      MsgID::msgid_P_FMT_ACK,
      [cleaned](int32_t, uint32_t, int32_t, MsgData&) {
        if (FmtM) FmtM->setNormal(cleaned);
      },
      owner);
  MsgData req{{"FmtType", FMT_NORMAL_INS},
              {"HeroIf", Formations::toJson(FmtM->changeFmtForSaveReq(cleaned, LINEUP_TYPE_INS, BTN_TYP_BACK))},
              {"Power", FmtM->getFmtPower(cleaned)}};
  logInfo("UIBattleReadyControllerNew: %d hired heroes leave the campaign line-up", emptied);
  NetworkM->sendMsg(MsgID::msgid_P_FMT_REQ, req);
  return cleaned;
}

}  // namespace orv::app
