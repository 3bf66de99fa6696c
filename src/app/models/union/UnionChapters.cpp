// The union instance's chapters: their instance data, made from the tables
// on first use, and the player's own and the union-wide record of each.
#include <algorithm>
#include <array>
#include <string_view>

#include "app/common/events/UnionEvents.h"
#include "app/models/instance/InsObj.h"
#include "app/models/ServerFields.h"
#include "app/models/union/UnionM.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// The fields each record keeps; anything else the server sends is the
// union screens' business and not kept here.
constexpr std::array<std::string_view, 6> kOwnFields = {"ChapterID", "OpenTime", "InsID", "Dmg", "LstChlgT", "ChlgNum"};
// OpenTime must stay in this list: getCurChapterOpenTime reads it from the kept record and would
// give 0 without it.
constexpr std::array<std::string_view, 9> kUnionFields = {"ChapterID", "OpenTime", "AttackNum", "InsID",  "LPInsID",
                                                          "EnemyIf",   "ChlgPIf",  "LstChlgPIf", "PassFlag"};
// A chapter longer than this is a broken table row, not a run of instances.
constexpr int64_t kMaxChapterInstances = 1000;
// A list of 1000 entries is taken; one of 1001 is refused whole.
constexpr int kMaxChapterRecords = 1000;

// The new record replaces the old one whole, so a field it lacks is gone afterwards; a value that
// is no object leaves the old record in place.
template <size_t N>
void keepChapter(std::map<int64_t, nlohmann::json>& into, int64_t chapterId, const nlohmann::json& record,
                 const std::array<std::string_view, N>& fields) {
  if (!record.is_object()) {
    logError("UnionM: a record of chapter %lld that is no record is ignored", static_cast<long long>(chapterId));
    return;
  }
  nlohmann::json kept = nlohmann::json::object();
  for (std::string_view f : fields)
    if (auto it = record.find(f); it != record.end()) kept[std::string(f)] = *it;
  into[chapterId] = std::move(kept);
}

// The pointer leads into the map and holds while the entry exists; a later record for the same
// chapter is written over the same place.
const nlohmann::json* chapterOf(const std::map<int64_t, nlohmann::json>& from, int64_t chapterId) {
  auto it = from.find(chapterId);
  return it == from.end() ? nullptr : &it->second;
}

}  // namespace

// Builds a chapter's instances once and answers from the cache afterwards. Map entries do not move
// when others are added, so a returned pointer survives later calls for other chapters. A chapter
// without a range is not cached and is looked up again on the next call.
const UnionInsChapterData* UnionModel::getChapterInsData(int64_t chapterId) const {
  if (auto it = chapterInsData_.find(chapterId); it != chapterInsData_.end()) return &it->second;
  const auto range = getChapterInsRange(chapterId);
  if (!range) return nullptr;
  UnionInsChapterData d;
  d.startInsID = range->first;
  d.endInsID = range->second;
  // Both ends count, so the difference is one less than the number of instances: 5001 to 6000
  // differs by 999 and passes, 5001 to 6001 differs by 1000 and is cut to end at 6000.
  if (d.endInsID - d.startInsID >= kMaxChapterInstances) {
    logError("UnionM: chapter %lld runs from %lld to %lld; only its first %lld instances are made",
             static_cast<long long>(chapterId), static_cast<long long>(d.startInsID),
             static_cast<long long>(d.endInsID), static_cast<long long>(kMaxChapterInstances));
    d.endInsID = d.startInsID + kMaxChapterInstances - 1;
  }
  // Ids go in ascending, and getInsIdxByInsID takes its positions from that order. An end before
  // the start leaves the chapter empty.
  for (int64_t id = d.startInsID; id <= d.endInsID; ++id) {
    d.InsIDKey.push_back(id);
    d.ins.emplace(id, InsObj(static_cast<int>(id), 0));
  }
  return &chapterInsData_.emplace(chapterId, std::move(d)).first->second;
}

// Looks only at chapters already built: until getChapterInsData has run for the chapter, the
// result is null.
const InsObj* UnionModel::getChapterOneInsData(int64_t chapterId, int64_t insId) const {
  auto it = chapterInsData_.find(chapterId);
  if (it == chapterInsData_.end()) return nullptr;
  auto ins = it->second.ins.find(insId);
  return ins == it->second.ins.end() ? nullptr : &ins->second;
}

const props::UnionInsChapterRow* UnionModel::getChapterProp(int64_t chapterId) const {
  // The range test comes before the cast, which would turn 4294967297 into 1 and find another
  // chapter's row.
  if (chapterId < 1 || chapterId > INT32_MAX) return nullptr;
  return props::unioninschapterprop().getProp(static_cast<int>(chapterId));
}

std::string UnionModel::getChapterTitle(int64_t chapterId) const {
  const auto* row = getChapterProp(chapterId);
  return row ? row->Name.pick() + ": " + row->Desc.pick() : std::string();
}

std::string UnionModel::getChapterTitleWithoutIdx(int64_t chapterId) const {
  const auto* row = getChapterProp(chapterId);
  return row ? row->Desc.pick() : std::string();
}

int64_t UnionModel::getChapterLimitTime(int64_t chapterId) const {
  const auto* row = getChapterProp(chapterId);
  return row ? row->LimitTime : 0;
}

int UnionModel::getChapterNums() const { return static_cast<int>(props::unioninschapterprop().rows().size()); }

// Positions count from 1: in a chapter from 5001 to 5003, 5003 gives 3. An unknown chapter or
// instance also gives 1, so the result does not show whether the instance was found.
int UnionModel::getInsIdxByInsID(int64_t chapterId, int64_t insId) const {
  const UnionInsChapterData* d = getChapterInsData(chapterId);
  if (!d) return 1;
  const auto it = std::find(d->InsIDKey.begin(), d->InsIDKey.end(), insId);
  return it == d->InsIDKey.end() ? 1 : static_cast<int>(it - d->InsIDKey.begin()) + 1;
}

void UnionModel::setPriChapterInfo(int64_t chapterId, const nlohmann::json& record) {
  if (!getChapterProp(chapterId)) {
    logError("UnionM: the own record of chapter %lld, which the chapter table lacks, is ignored",
             static_cast<long long>(chapterId));
    return;
  }
  keepChapter(priChapters_, chapterId, record, kOwnFields);
  // Posted after the store, so a listener that runs at once reads the new record.
  post(UNION_CHECK_MARKER);
}

void UnionModel::setPubChapterInfo(int64_t chapterId, const nlohmann::json& record) {
  if (!getChapterProp(chapterId)) {
    logError("UnionM: the union's record of chapter %lld, which the chapter table lacks, is ignored",
             static_cast<long long>(chapterId));
    return;
  }
  keepChapter(pubChapters_, chapterId, record, kUnionFields);
  post(UNION_CHECK_MARKER);
}

// A faulty list changes nothing, while a faulty entry is skipped and the rest go on. Chapters the
// list does not name keep their records, and of two valid entries for one chapter the later one
// stays.
void UnionModel::takeChapterRecords(const nlohmann::json& list, bool unionWide) {
  const char* what = unionWide ? "union record's InsIf.InsLst" : "membership record's InsLst";
  if (!list.is_array() || list.size() > static_cast<size_t>(kMaxChapterRecords)) {
    logError("UnionM: the %s is no list of at most %d records; no chapter record changes", what, kMaxChapterRecords);
    return;
  }
  for (const nlohmann::json& entry : list) {
    ServerFieldReader r(what);
    const auto chapter = entry.is_object() ? r.whole(entry, "ChapterID", 1, INT32_MAX) : Field<int64_t>{};
    r.logFaults();
    if (!chapter.present()) {
      logError("UnionM: an entry of the %s names no chapter; it is skipped", what);
      continue;
    }
    if (unionWide) setPubChapterInfo(*chapter.value, entry);
    else setPriChapterInfo(*chapter.value, entry);
  }
}

const nlohmann::json* UnionModel::getPriChapterInfo(int64_t chapterId) const { return chapterOf(priChapters_, chapterId); }
const nlohmann::json* UnionModel::getPubChapterInfo(int64_t chapterId) const { return chapterOf(pubChapters_, chapterId); }

// Reads the union-wide record, not the player's own, though both keep the field. The result is 0
// for no record, no such field or a value outside 0 to 2^50.
int64_t UnionModel::getCurChapterOpenTime(int64_t chapterId) const {
  const nlohmann::json* pub = getPubChapterInfo(chapterId);
  if (!pub) return 0;
  ServerFieldReader r("union chapter record");
  const int64_t t = r.whole(*pub, "OpenTime", 0, int64_t{1} << 50).valueOr(0);
  r.logFaults();
  return t;
}

}  // namespace orv::app
