#include "app/models/union/UnionGoodModel.h"

#include "app/models/ServerFields.h"
#include "base/Log.h"

namespace orv::app {

void UnionGoodModel::merge(const nlohmann::json& list) {
  if (!list.is_array()) {
    logError("UnionGoodM: a goods list that is no list is ignored");
    return;
  }
  ServerFieldReader r("union warehouse");
  for (const nlohmann::json& entry : list) {
    const nlohmann::json* goods = entry.is_object() ? r.object(entry, "GoodsIf") : nullptr;
    if (!goods) continue;
    auto id = r.whole(*goods, "ID", 1, int64_t{1} << 40);
    if (!id.present()) continue;
    if (!goods_.count(*id.value) && goods_.size() >= kMaxGoods) continue;
    goods_[*id.value] = entry;
  }
  r.logFaults();
}

void UnionGoodModel::setGoodLst(const nlohmann::json& list) {
  goods_.clear();
  setUp_ = true;
  merge(list);
}

void UnionGoodModel::updateGoodLst(const nlohmann::json& list) {
  if (!isSetUp()) return;
  ++updates_;
  merge(list);
}

}  // namespace orv::app
