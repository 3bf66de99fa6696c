/*
 * Finds a slot's entry and reads whole-number fields, answering null or nullopt when the record,
 * list or field is missing.
 */
#include "app/uitab/mine/minePlayerInfo/slotEntry.h"

#include "platform/JsonFields.h"

namespace orv::app::mineUi {

const nlohmann::json* slotEntryAt(const nlohmann::json& mineInfo, int pos) {
  if (!mineInfo.is_object()) return nullptr;
  auto lst = mineInfo.find("MinePLst");
  if (lst == mineInfo.end() || !lst->is_array()) return nullptr;
  // The result points into `mineInfo` and lives no longer than it.
  for (const nlohmann::json& e : *lst)
    if (slotWhole(&e, "Pos") == pos) return &e;
  return nullptr;
}

std::optional<int64_t> slotWhole(const nlohmann::json* rec, const char* key) {
  if (!rec || !rec->is_object()) return std::nullopt;
  auto it = rec->find(key);
  if (it == rec->end()) return std::nullopt;
  return platform::intValue(*it);
}

}  // namespace orv::app::mineUi
