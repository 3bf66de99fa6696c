#include "app/uitab/common/PanelShowPlayerInfo.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

std::optional<PlayerInfoParams>& PanelShowPlayerInfo::lastOpened() {
  static std::optional<PlayerInfoParams> last;
  return last;
}

bool PanelShowPlayerInfo::open(const PlayerInfoParams& params) {
  if (params.PlayerID == 0) return false;
  lastOpened() = params;
  if (!NetworkM) {
    logError("PanelShowPlayerInfo: no session to ask for player %lld", static_cast<long long>(params.PlayerID));
    return false;
  }
  NetworkM->sendMsg(MsgID::msgid_P_GET_PLAYER_REQ, nlohmann::json{{"PlayerID", params.PlayerID}});
  return true;
}

}  // namespace orv::app
