/*
 * Routes a request for a player's card to the function held in opener() or, while that is empty,
 * to a server request through NetworkM. Both entry points turn away a zero id before any state
 * changes, and record the parameters before acting on them.
 */
#include "app/uitab/common/PanelShowPlayerInfo.h"

#include "app/NetworkM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// Built on first use, so setOpener works even during static initialisation.
PanelShowPlayerInfo::Opener& opener() {
  static PanelShowPlayerInfo::Opener fn;
  return fn;
}

}  // namespace

std::optional<PlayerInfoParams>& PanelShowPlayerInfo::lastOpened() {
  static std::optional<PlayerInfoParams> last;
  return last;
}

void PanelShowPlayerInfo::setOpener(Opener fn) { opener() = std::move(fn); }

bool PanelShowPlayerInfo::open(const PlayerInfoParams& params) {
  if (params.PlayerID == 0) return false;
  lastOpened() = params;
  if (opener()) return opener()(params) != nullptr;
  if (!NetworkM) {
    logError("PanelShowPlayerInfo: no session to ask for player %lld", static_cast<long long>(params.PlayerID));
    return false;
  }
  NetworkM->sendMsg(MsgID::msgid_P_GET_PLAYER_REQ, nlohmann::json{{"PlayerID", params.PlayerID}});
  return true;
}

std::shared_ptr<engine::Node> PanelShowPlayerInfo::openCard(const PlayerInfoParams& params) {
  if (params.PlayerID == 0 || !opener()) {
    open(params);
    return nullptr;
  }
  lastOpened() = params;
  return opener()(params);
}

}  // namespace orv::app
