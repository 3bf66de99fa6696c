#include "app/models/BagM.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/EventNames.h"
#include "app/common/IdRanges.h"
#include "app/models/HeroLinks.h"
#include "app/models/ServerFields.h"
#include "app/models/goods/Goods.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"

namespace orv::app {

void Bag::init(const nlohmann::json& bagIf) {
  ServerFieldReader r("bag section BagIf");
  const nlohmann::json* list = r.list(bagIf, "GoodsLst", kMaxSectionEntries);
  auto num = r.whole(bagIf, "Num", 0, static_cast<int64_t>(kMaxSectionEntries));
  if (list) {
    // Num counts the entries that belong to the list; without a usable Num
    // the whole (bounded) list is read.
    size_t n = num.present() ? std::min(list->size(), static_cast<size_t>(*num.value)) : list->size();
    for (size_t i = 0; i < n; ++i) {
      const nlohmann::json& e = (*list)[i];
      auto id = r.whole(e, "ID", 0, INT32_MAX);
      auto count = r.whole(e, "Num", INT64_MIN, INT64_MAX);
      if (!id.present() || !count.present()) {
        if (e.is_object() && !r.has(e, "ID")) r.fault("GoodsLst", "entry without ID");
        else if (!e.is_object()) r.fault("GoodsLst", "entry not a record");
        continue;
      }
      if (*id.value == 0 || *count.value <= 0) continue;
      setGoodsNumByID(static_cast<int>(*id.value), satAdd(getNumById(static_cast<int>(*id.value)), *count.value));
    }
  }
  r.logFaults();
}

int64_t Bag::getNumById(int goodsId) const {
  auto it = counts_.find(goodsId);
  return it == counts_.end() ? 0 : it->second;
}

std::shared_ptr<Goods> Bag::getObjById(int64_t goodsId) const {
  if (goodsId < INT32_MIN || goodsId > INT32_MAX) return nullptr;
  const int id = static_cast<int>(goodsId);
  if (getNumById(id) <= 0) return nullptr;
  auto& obj = objects_[id];
  if (!obj) obj = newObj(id);
  return obj;
}

std::shared_ptr<Goods> Bag::newObj(int64_t goodsId) {
  if (idInRange(goodsId, EQUIP_CHIP_MIN_ID, CHIP_MAX_ID)) return std::make_shared<Chip>(goodsId);
  return std::make_shared<Goods>(goodsId);
}

void Bag::removeGoods(int goodsId, int64_t count) {
  auto it = counts_.find(goodsId);
  if (it == counts_.end() || count < 0 || it->second < count) return;
  setGoodsNumByID(goodsId, it->second - count);
}

void Bag::setGoodsNumByID(int goodsId, int64_t count, bool showGain) {
  if (count < 0) {
    logError("BagM.setGoodsNumByID: goods %d count %lld refused", goodsId, static_cast<long long>(count));
    return;
  }
  int64_t before = getNumById(goodsId);
  if (count == 0) {
    counts_.erase(goodsId);
    objects_.erase(goodsId);
  }
  else counts_[goodsId] = count;

  ObjNotification* bus = ObjNotificationM.tryGet();
  if (!bus) return;
  if (showGain && count > before)
    bus->postEvent(SHOW_ADD_GOODS, EventData{{"goodID", goodsId}, {"addedNum", count - before}});
  bool heroChip = idInRange(goodsId, HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID);
  bool equipment = idInRange(goodsId, EQUIP_MIN_ID, EQUIP_MAX_ID) || idInRange(goodsId, EQUIP_CHIP_MIN_ID, EQUIP_CHIP_MAX_ID);
  if (heroChip) bus->postEvent(GOODS_ADD_HERO_CHIP, EventData{{"goodID", goodsId}});
  if (heroChip || equipment)
    bus->postEvent(NOTICE_VISIBLE, EventData{{"tag", linkedMainCityOpen() && linkedUseNewGoods() ? 1 : 0}});
  bus->postEvent(BOX_MARKER_SHOW, EventData::object());
}

}  // namespace orv::app
