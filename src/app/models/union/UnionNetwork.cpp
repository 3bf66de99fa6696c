#include "app/models/union/UnionNetwork.h"

#include "app/models/union/UnionM.h"
#include "base/Log.h"

namespace orv::app {

void UnionNetwork::onFirstReq() {
  ++firstRequests_;
  // No union request exists on the wire: the player's union data are what
  // the setters hold (none after a login), and they are in.
  model_.setIsInited(UnionModel::kInitedYes);
}

void UnionNetwork::refuse(const char* what, const BackFun& backFun) const {
  logError("UnionNetwork: the %s request is not served; answered with ErrCode 1", what);
  if (backFun) backFun(nlohmann::json{{"ErrCode", 1}});
}

void UnionNetwork::onGetMercenaryLstReq(bool /*flower*/, BackFun backFun) { refuse("mercenary list", backFun); }

void UnionNetwork::onGetMercenaryInfoReq(int64_t playerId, int heroId, BackFun backFun) {
  if (!mercenaryInfo_) {
    refuse("mercenary information", backFun);
    return;
  }
  const nlohmann::json reply = mercenaryInfo_(playerId, heroId);
  if (backFun) backFun(reply);
}

void UnionNetwork::onUnisOnhookReq(int chapterId, int insId, double barValue, BackFun backFun) {
  lastOnhook_ = nlohmann::json{{"ChapterID", chapterId}, {"InsID", insId}, {"BarValue", barValue}};
  refuse("union-instance automatic fight", backFun);
}

}  // namespace orv::app
