/*
 * Keeps the peerless arena's own part of the series state: coins, score, the next purchase price
 * and whether the last battle was won. The shared series logic sits in the base class; the
 * overrides here supply what differs for this arena. Other services are tested before use, so each
 * step is skipped when its service is not there.
 */
#include "app/models/wushuang/wushuangM.h"

#include "app/ObjNotificationM.h"
#include "app/battle/BDefine.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/PeerlessEvents.h"
#include "app/models/ChatScheduler.h"
#include "app/models/FmtM.h"
#include "app/models/ServerFields.h"
#include "app/models/wushuang/RankReward.h"

namespace orv::app {

PeerlessArenaModel::PeerlessArenaModel()
    : SeriesArenaModel("wushuangM", SeriesArenaKind{EPVP_AreanOnly, WUSHUANG_SERIES_INS_ID, WS_BATTLE_END,
                                                    WS_BECHL_START, WS_BECHL_END}),
      network_(*this) {
  // Called in the body because network_ must be fully built before listen() can use its ids(). If
  // no session is installed yet, the next request registers instead.
  network_.listen();
}

PeerlessArenaModel::~PeerlessArenaModel() = default;

void PeerlessArenaModel::setAlCoinScore(std::optional<int64_t> coin, std::optional<int64_t> score) {
  // An empty argument keeps the old value; it does not clear it.
  if (coin) data_.AlCoin = coin;
  if (score) data_.AlScore = score;
}

void PeerlessArenaModel::setIsWin(std::optional<int> code) { isWin_ = code && battle::isWin(*code); }

double PeerlessArenaModel::getRankEnc(int64_t rank) const { return peerlessRankCoinsPerHour(rank); }

std::string PeerlessArenaModel::getRankEncRange(int64_t rank) const {
  return peerlessRankBandText(rank, rankRewardTextEnglish());
}

std::string PeerlessArenaModel::getRankEncRange(int64_t rank, bool english) const {
  return peerlessRankBandText(rank, english);
}

void PeerlessArenaModel::onClear() {
  SeriesArenaModel::onClear();
  isWin_ = false;
}

int64_t PeerlessArenaModel::attackPower() const {
  if (!FmtM) return 0;
  int64_t sum = 0;
  // Adds the powers of attack line-ups 1 to 3; the numbering starts at 1, not 0.
  for (int i = 1; i <= 3; ++i) sum += FmtM->getFmtPower(FmtM->getWushuangAtt(i));
  return sum;
}

void PeerlessArenaModel::onUnseenSeriesEnd(const std::string& enemyName) {
  if (ChatScheduler) ChatScheduler->onWushuangEnd(enemyName);
}

void PeerlessArenaModel::applyOutcome(const nlohmann::json& notice) {
  ServerFieldReader r("wushuangM battle-over outcome");
  auto code = r.whole(notice, "BTRlt", INT32_MIN, INT32_MAX);
  r.logFaults();
  // An absent or unreadable result sets isWin_ to false, so an earlier win is not carried over to
  // this battle. applyPrice, in contrast, keeps the old price.
  setIsWin(code.present() ? std::optional<int>(static_cast<int>(*code.value)) : std::nullopt);
}

void PeerlessArenaModel::applyPrice(const nlohmann::json& notice) {
  ServerFieldReader r("wushuangM battle-over price");
  auto price = r.whole(notice, "NxBuyGold", 0, INT32_MAX);
  r.logFaults();
  if (price.present()) data_.NxBuyGold = price.value;
}

void PeerlessArenaModel::postBattleEnd(bool won) {
  if (ObjNotificationM) ObjNotificationM->postEvent(WS_BATTLE_END, EventData{{"result", won}});
}

}  // namespace orv::app
