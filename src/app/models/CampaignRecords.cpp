// The campaign model's instance records (see StandInModels.h).
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/EventNames.h"
#include "app/common/GameplayConstants.h"
#include "app/models/ServerFields.h"
#include "app/models/StandInModels.h"
#include "base/Log.h"

namespace orv::app {

// Every access to the written records goes through here, because this is where stale ones are
// dropped. The init and clear counts are compared with those of the last access; if either moved,
// the records belong to an earlier load and are emptied before use.
CampaignModel::WrittenRecords& CampaignModel::written() const {
  if (written_.init != counts().init || written_.clear != counts().clear) {
    written_.records.clear();
    written_.init = counts().init;
    written_.clear = counts().clear;
  }
  return written_;
}

// Looks in the written records first, then in the server section's normal and elite lists, and
// otherwise returns a fresh record for the pair. The result is a copy, so a change must be stored
// back, as setEliteData does.
InstanceRecord CampaignModel::getInsById(int instanceId, int subStage) const {
  auto& w = written();
  if (auto it = w.records.find({instanceId, subStage}); it != w.records.end()) return it->second;
  if (section() && section()->is_object()) {
    for (const char* list : {"NormalLst", "EliteLst"}) {
      auto l = section()->find(list);
      if (l == section()->end() || !l->is_array()) continue;
      for (const auto& entry : *l) {
        if (!entry.is_object()) continue;
        auto id = entry.find("ID");
        if (id == entry.end() || !id->is_number_integer() || id->get<int64_t>() != instanceId) continue;
        auto sid = entry.find("SID");
        // An entry without a whole-number SID counts as sub-stage 0, so {"ID": 5} answers (5, 0)
        // but not (5, 1).
        const int64_t s = sid != entry.end() && sid->is_number_integer() ? sid->get<int64_t>() : 0;
        if (s != subStage) continue;
        if (auto rec = InstanceRecord::fromServer(entry)) return *rec;
      }
    }
  }
  return InstanceRecord(instanceId, subStage);
}

void CampaignModel::setInsData(const nlohmann::json& entry) {
  auto rec = InstanceRecord::fromServer(entry);
  if (!rec) {
    logError("InsM: an instance record without a readable ID is left out");
    return;
  }
  written().records[{rec->id(), rec->sid()}] = *rec;
  // The next stage: the following instance (its first sub-stage).
  if (ObjNotificationM)
    ObjNotificationM->postEvent(
        INSTANCE_UPDATA, EventData{{"id", rec->id()}, {"sid", rec->sid()}, {"nextID", rec->id() + 1}, {"nextSID", 0}});
}

void CampaignModel::setEliteData(const nlohmann::json& insIf, int part) {
  ServerFieldReader r("elite instance record");
  auto id = r.whole(insIf, "ID", ELITE_BASE_ID + 1, ELITE_BASE_ID + 99999);
  auto lp = r.whole(insIf, "LPNum", 0, 999);
  auto lpTime = r.whole(insIf, "LPTime", 0, int64_t{1} << 40);
  auto re = r.whole(insIf, "ReNum", 0, 999);
  auto reTime = r.whole(insIf, "ReTime", 0, int64_t{1} << 40);
  r.logFaults();
  if (!id.value) {
    logError("InsM: an elite record without a readable ID is left out");
    return;
  }
  const int insId = static_cast<int>(*id.value);
  // The update starts from the newest known record, so values the server left out keep their old
  // state.
  InstanceRecord rec = getInsById(insId, 0);
  // Part 0 updates both halves, 1 only the LP values and 2 only the resets; with part 1, a ReNum
  // in the message is read but not applied.
  if (part == 0 || part == 1) {
    if (lp.value) rec.setLpNum(static_cast<int>(*lp.value));
    if (lpTime.value) rec.setLpTime(*lpTime.value);
  }
  if (part == 0 || part == 2) rec.setResets(static_cast<int>(re.valueOr(rec.getData().reNum)), reTime.valueOr(rec.getData().reTime));
  written().records[{insId, 0}] = rec;
  if (ObjNotificationM)
    ObjNotificationM->postEvent(INSTANCE_UPDATA,
                                EventData{{"id", insId}, {"sid", 0}, {"nextID", insId + 1}, {"nextSID", 0}});
}

}  // namespace orv::app
