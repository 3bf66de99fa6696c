// The union instance's chapter records and the HP of a chapter's monsters.
#include <algorithm>
#include <cmath>

#include "app/common/EventNames.h"
#include "app/models/ServerFields.h"
#include "app/models/union/UnionM.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr double kChapterMaxHp = 1e15;
constexpr size_t kChapterMaxMonsters = 100;

void keepChapter(std::map<int64_t, nlohmann::json>& into, int64_t chapterId, const nlohmann::json& record,
                 size_t most) {
  if (!record.is_object()) {
    logError("UnionM: a chapter record that is no record is ignored");
    return;
  }
  if (!into.count(chapterId) && into.size() >= most) {
    logError("UnionM: more than %zu chapter records; chapter %lld is not kept", most,
             static_cast<long long>(chapterId));
    return;
  }
  into[chapterId] = record;
}

const nlohmann::json* chapterOf(const std::map<int64_t, nlohmann::json>& from, int64_t chapterId) {
  auto it = from.find(chapterId);
  return it == from.end() ? nullptr : &it->second;
}

}  // namespace

void UnionModel::setPriChapterInfo(int64_t chapterId, const nlohmann::json& record) {
  keepChapter(priChapters_, chapterId, record, kMaxChapters);
  post(UNION_CHECK_MARKER);
}

void UnionModel::setPubChapterInfo(int64_t chapterId, const nlohmann::json& record) {
  keepChapter(pubChapters_, chapterId, record, kMaxChapters);
  post(UNION_CHECK_MARKER);
}

const nlohmann::json* UnionModel::getPriChapterInfo(int64_t chapterId) const { return chapterOf(priChapters_, chapterId); }
const nlohmann::json* UnionModel::getPubChapterInfo(int64_t chapterId) const { return chapterOf(pubChapters_, chapterId); }

std::pair<double, double> UnionModel::getChapterMonsterHP(int64_t chapterId) const {
  const nlohmann::json* pub = getPubChapterInfo(chapterId);
  const nlohmann::json* enemy = pub && pub->contains("EnemyIf") ? &(*pub)["EnemyIf"] : nullptr;
  if (!enemy || !enemy->is_object()) return {0, 1};
  ServerFieldReader r("union chapter record");
  double cur = 0, max = 0;
  if (const nlohmann::json* list = r.list(*enemy, "EnemyHM", kChapterMaxMonsters)) {
    for (const nlohmann::json& m : *list) {
      cur += r.number(m, "CurHP", 0, kChapterMaxHp).valueOr(0);
      max += r.number(m, "MaxHP", 0, kChapterMaxHp).valueOr(0);
    }
  }
  r.logFaults();
  max = std::max(1.0, max);
  if (cur <= 0) cur = max;
  return {cur, max};
}

}  // namespace orv::app
