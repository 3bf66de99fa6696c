/*
 * Follows one watched series from start to outcome. watchBattle starts the list and stores the ids
 * before it hands the replay to BattleM, addDpsData fills that list, and battleResultReq keeps the
 * reply that getResult turns into digits.
 */
#include "app/models/ResultStandIns.h"

#include "app/BattleM.h"
#include "app/NetworkM.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/battle/BDefine.h"
#include "platform/JsonFields.h"

namespace orv::app {

// A record is dropped when no list was started or when kMaxSeriesFights are already held, so the
// earliest ones stay.
void SeriesArenaModel::addDpsData(std::any record) {
  if (dps_ && dps_->size() < kMaxSeriesFights) dps_->push_back(std::move(record));
}

const std::vector<std::any>& SeriesArenaModel::getDpsData() const {
  static const std::vector<std::any> none;
  return dps_ ? *dps_ : none;
}

void SeriesArenaModel::battleResultReq() {
  ++resultRequests_;
  if (!NetworkM || resultReqId() == 0) return;
  // The handler is in place under the request id plus one before the request leaves, so a quick
  // reply finds it.
  NetworkM->registerMsg(resultReqId() + 1,
                        guarded(ownerToken(),
                                [this](int32_t, uint32_t, int32_t, MsgData& notice) {
                                  if (!notice.is_object()) return;
                                  nlohmann::json kept = notice;
                                  // The reply is stamped with the series id held when it arrives,
                                  // not the one held at sending.
                                  kept["BSID"] = seriesId_;
                                  result_ = std::move(kept);
                                }),
                        this);
  NetworkM->sendMsg(resultReqId(), MsgData{{"Ext", 0}});
}

std::vector<int> SeriesArenaModel::getResult() const {
  std::vector<int> out;
  if (!result_ || !result_->is_object()) return out;
  auto it = result_->find("ChlgRlt");
  if (it == result_->end() || !it->is_string()) return out;
  const std::string& text = it->get_ref<const std::string&>();
  // Takes leading digits, at most four: "10-1" gives 1 and 0, "10211" gives 1, 0, 2, 1.
  for (size_t i = 0; i < text.size() && out.size() < 4; ++i) {
    if (text[i] < '0' || text[i] > '9') break;
    out.push_back(text[i] - '0');
  }
  return out;
}

void SeriesArenaModel::watchBattle(int64_t bsid, int64_t enemyId) {
  const bool peerless = name() == "wushuangM";
  setIsWatchBattle(true);
  startDpsList();
  setSeriesId(bsid);
  setBeChlgerID(enemyId);
  battle::BattleParams p;
  p.PvpType = peerless ? EPVP_AreanOnly : EPVP_Sky;
  p.insID = battle::InsKey{peerless ? WUSHUANG_SERIES_INS_ID : SKY_SERIES_INS_ID, 0};
  if (BattleM) BattleM->VieBLog(bsid, 1, enemyId, p);
}

void SeriesArenaModel::onClear() {
  dps_.reset();
  result_.reset();
  watch_ = living_ = false;
  seriesId_ = beChlgerID_ = preRank_ = rank_ = htRank_ = 0;
}

}  // namespace orv::app
