/*
 * Keeps one list of achievement records per category and marks records won from server data.
 * initPorp must fill the lists first, because marking looks up existing records and adds none.
 * Both the full list (init) and the single notice (NTFData) pass through readEntry, which checks
 * the JSON, and markWon, which stores the holder. The callers then restore the sort order that
 * getData shows.
 */
#include "app/models/achieve/achieveM.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/events/TaskEvents.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// getData returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<AchieveRecord> kNoAchievements;

// Up to this value a double holds every whole number exactly; it bounds player ids as well as
// times.
constexpr int64_t kMaxServerSecs = (int64_t{1} << 53) - 1;

}  // namespace

void AchieveModel::initPorp() {
  for (auto& list : typeData_) list.clear();
  for (const auto& row : props::achievementprop().rows()) {
    // The table's rule keeps every category within 1 to 6.
    if (row.Type < 1 || row.Type > ACHIEVE_TYP_NUM) continue;
    typeData_[row.Type - 1].push_back(AchieveRecord{row, 0, std::nullopt});
  }
}

// Faults are gathered in the reader, so each way out after a fault has to call logFaults. An entry
// without a usable id is given up, while unreadable holder fields fall back to 0 or an empty name
// and the entry still counts as won.
std::optional<AchieveModel::Entry> AchieveModel::readEntry(const nlohmann::json& entry, const char* where) {
  ServerFieldReader r(where);
  if (!entry.is_object()) {
    r.fault("entry", "not a record");
    r.logFaults();
    return std::nullopt;
  }
  const nlohmann::json* achieve = r.object(entry, "Achieve");
  if (!achieve) {
    r.fault("Achieve", "missing; the entry is skipped");
    r.logFaults();
    return std::nullopt;
  }
  Entry e;
  const auto id = r.whole(*achieve, "AchieveID", 1, INT_MAX);
  if (!id.present()) {
    r.fault("AchieveID", "missing or unreadable; the entry is skipped");
    r.logFaults();
    return std::nullopt;
  }
  e.achieveId = static_cast<int>(*id.value);
  e.holder.Time = r.whole(*achieve, "AchieveT", 0, kMaxServerSecs).valueOr(0);
  if (const nlohmann::json* base = r.object(entry, "BaseIf")) {
    e.holder.PlayerID = r.whole(*base, "PlayerID", 0, kMaxServerSecs).valueOr(0);
    e.holder.MID = static_cast<int>(r.whole(*base, "MID", 0, INT_MAX).valueOr(0));
    e.holder.MStar = static_cast<int>(r.whole(*base, "MStar", 0, 100).valueOr(0));
    if (auto name = platform::readString(*base, "Nickname", where); name.present()) {
      // The limit is in bytes, not characters. A longer name is left empty rather than cut.
      if (name.value->size() <= kMaxNicknameBytes) e.holder.Nickname = *name.value;
      else r.fault("Nickname", "too long");
    }
  } else {
    r.fault("BaseIf", "missing; the holder is unknown");
  }
  r.logFaults();
  return e;
}

// Leaves the list unsorted, so the caller must call sortCategory afterwards. A record that is
// already won gets the new holder. The returned category counts from 1, as in the table.
std::optional<int> AchieveModel::markWon(const Entry& entry) {
  for (int c = 1; c <= ACHIEVE_TYP_NUM; ++c)
    for (auto& record : typeData_[c - 1])
      if (record.id() == entry.achieveId) {
        record.lockState = 1;
        record.playerData = entry.holder;
        return c;
      }
  logInfo("AchieveM: achievement %d is not in the table; nothing is marked", entry.achieveId);
  return std::nullopt;
}

void AchieveModel::sortCategory(int category) {
  auto& list = typeData_[category - 1];
  std::stable_sort(list.begin(), list.end(), [](const AchieveRecord& a, const AchieveRecord& b) {
    // The higher lockState comes first: 3 free, 1 free and 2 won become 2, 1, 3.
    if (a.lockState != b.lockState) return a.lockState > b.lockState;
    return a.id() < b.id();
  });
}

// Marks records but frees none, so winners from an earlier list stay until initPorp rebuilds the
// records.
void AchieveModel::init(const nlohmann::json& reply) {
  const auto it = reply.is_object() ? reply.find("AchieveLst") : reply.end();
  if (reply.is_object() && it != reply.end() && it->is_array()) {
    size_t n = 0;
    for (const auto& raw : *it) {
      if (n++ == kMaxListEntries) {
        logError("AchieveM: the list reply holds %zu entries; those beyond %zu are dropped", it->size(),
                 kMaxListEntries);
        break;
      }
      if (auto entry = readEntry(raw, "AchieveM list entry")) markWon(*entry);
    }
  } else {
    logError("AchieveM: the list reply carries no AchieveLst list; no achievement is marked");
  }
  // Done without a usable list too: isInit tells that a reply was handled, not that it marked
  // anything.
  for (int c = 1; c <= ACHIEVE_TYP_NUM; ++c) sortCategory(c);
  bIsInit_ = true;
  if (ObjNotificationM) ObjNotificationM->postEvent(ACHIEVE_UPDATA_SUCCESS);
}

const std::vector<AchieveRecord>& AchieveModel::getData(int category) const {
  if (category < 1 || category > ACHIEVE_TYP_NUM) return kNoAchievements;
  return typeData_[category - 1];
}

// The pointer leads into a category list. initPorp rebuilds these lists and sortCategory moves
// records within them, so use it at once and do not keep it.
const AchieveRecord* AchieveModel::find(int achieveId) const {
  for (const auto& list : typeData_)
    for (const auto& record : list)
      if (record.id() == achieveId) return &record;
  return nullptr;
}

void AchieveModel::NTFData(const nlohmann::json& body) {
  // The notice nests the name twice: the outer Achieve holds the entry, whose own Achieve carries
  // the id and time beside BaseIf.
  const nlohmann::json* inner = body.is_object() && body.contains("Achieve") ? &body["Achieve"] : nullptr;
  if (!inner) {
    logError("AchieveM: a new-achievement notice without Achieve is dropped");
    return;
  }
  const auto entry = readEntry(*inner, "AchieveM new-achievement notice");
  if (!entry) return;
  const auto category = markWon(*entry);
  if (ChatScheduler) ChatScheduler->onAchieveMsg(entry->holder.Nickname, entry->holder.PlayerID, entry->achieveId);
  if (category) sortCategory(*category);
}

void AchieveModel::refreshItemData() {
  if (!bIsInit_ || !Player) return;
  const int64_t own = Player->getID();
  const PlayerData* data = Player->getData();
  // A holder whose id could not be read has PlayerID 0, so an own id of 0 would match strangers'
  // records.
  if (own == 0 || !data) return;
  // Clamped before the cast so that an out-of-range id cannot wrap to another hero's.
  const int mid = static_cast<int>(std::clamp<int64_t>(data->mid.value_or(0), 0, INT_MAX));
  for (auto& list : typeData_)
    for (auto& record : list) {
      if (!record.playerData || record.playerData->PlayerID != own) continue;
      record.playerData->MID = mid;
      const Hero* hero = HeroM ? HeroM->getHeroById(mid) : nullptr;
      record.playerData->MStar = hero ? hero->getData().star : 0;
    }
}

}  // namespace orv::app
