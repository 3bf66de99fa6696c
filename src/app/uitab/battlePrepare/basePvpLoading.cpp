#include "app/uitab/battlePrepare/basePvpLoading.h"

#include <algorithm>

#include "app/BattleM.h"
#include "app/network/MsgID.h"
#include "platform/JsonFields.h"

namespace orv::app {

BasePvpLoading::BasePvpLoading(battle::SideBattleData myData, battle::SideBattleData enemyData)
    : myData_(std::move(myData)), enemyData_(std::move(enemyData)) {
  auto relay = guarded(token_, [this](int32_t sid, uint32_t serial, int id, MsgData& r) { onPercent(sid, serial, id, r); });
  if (NetworkM) NetworkM->registerMsg(MsgID::msgid_P_PVPB_PERC_NTF, relay, this);
  if (BattleM) BattleM->regPercFunc(relay);
}

BasePvpLoading::~BasePvpLoading() {
  if (NetworkM && registered_) NetworkM->unregisterMsg(registered_, this);
}

void BasePvpLoading::onPercent(int32_t, uint32_t, int, MsgData& record) {
  if (!record.is_object()) return;
  // Percentages from the server are clamped to what a bar can show.
  auto percentOf = [&](const char* pidKey, const char* key) -> std::optional<std::pair<int64_t, int>> {
    const auto pid = platform::intValue(record.value(pidKey, MsgData()));
    const auto pc = platform::intValue(record.value(key, MsgData()));
    if (!pid || !pc) return std::nullopt;
    return std::make_pair(*pid, static_cast<int>(std::clamp<int64_t>(*pc, 0, 100)));
  };
  for (auto [pidKey, key] : {std::pair{"PlayerID1", "PerCent1"}, std::pair{"PlayerID2", "PerCent2"}}) {
    auto v = percentOf(pidKey, key);
    if (!v) continue;
    if (v->first == myData_.PlayerID) myPercent_ = v->second;
    else if (v->first == enemyData_.PlayerID) enemyPercent_ = v->second;
  }
}

}  // namespace orv::app
