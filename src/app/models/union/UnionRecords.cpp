/*
 * Replaces the stored union-instance records only when a list within the size limit arrives, and
 * posts the update event after the new list is in place.
 */
#include "app/ObjNotificationM.h"
#include "app/common/events/UnionEvents.h"
#include "app/models/union/UnionM.h"
#include "base/Log.h"

namespace orv::app {

void UnionModel::setUnionRecord(const nlohmann::json& records) {
  if (!records.is_array() || records.size() > kMaxUnionRecords) {
    logError("UnionM: the union-instance records are not a list of at most %zu; kept the old ones", kMaxUnionRecords);
    return;
  }
  unionRecord_ = records;
  if (ObjNotificationM) ObjNotificationM->postEvent(UNION_INS_RECLST_UPDATE);
}

}  // namespace orv::app
