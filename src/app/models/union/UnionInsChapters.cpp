/*
 * Holds the union chapters as checked values, keyed by chapter id. setChapter reads one record
 * field by field, builds a whole chapter from it and stores it in place of the earlier one. The
 * getters all go through chapter or getChapterOneInsData and turn an unknown id into a null
 * pointer, an empty value or a neutral default, so callers can ask before any record has arrived.
 */
#include "app/models/union/UnionInsChapters.h"

#include <algorithm>

#include "app/models/ServerFields.h"

namespace orv::app {

namespace {

constexpr int64_t kUnionInsMaxId = int64_t{1} << 53;
constexpr double kUnionInsMaxHP = 1e15;

UnionInsMonster unionInsMonster(ServerFieldReader& r, const nlohmann::json& m) {
  UnionInsMonster out;
  out.HeroID = static_cast<int>(r.whole(m, "HeroID", 0, 999999).valueOr(0));
  out.monsterID = static_cast<int>(r.whole(m, "monsterID", 0, 999999).valueOr(0));
  out.Lvl = static_cast<int>(r.whole(m, "Lvl", 0, 1000).valueOr(0));
  out.Color = static_cast<int>(r.whole(m, "Color", 0, 1000).valueOr(0));
  out.Star = static_cast<int>(r.whole(m, "Star", 0, 100).valueOr(0));
  // MaxHP must be set before CurHP, which is capped by it: 1200 of 1000 becomes 1000 of 1000. A
  // missing CurHP counts as full, and a MaxHP below 1 is raised to 1 so that it can serve as a
  // divisor.
  out.MaxHP = std::max(1.0, r.number(m, "MaxHP", 0, kUnionInsMaxHP).valueOr(1));
  out.CurHP = std::min(out.MaxHP, r.number(m, "CurHP", 0, kUnionInsMaxHP).valueOr(out.MaxHP));
  out.MP = r.number(m, "MP", 0, kUnionInsMaxHP).valueOr(0);
  // Takes a boolean or a number, so true and 1 both mark a boss, while a string or a missing field
  // does not.
  if (auto it = m.find("isBoss"); it != m.end()) out.isBoss = it->is_boolean() ? it->get<bool>() : it->is_number() && *it != 0;
  return out;
}

}  // namespace

bool UnionInsChapters::setChapter(const nlohmann::json& record) {
  ServerFieldReader r("union chapter");
  if (!record.is_object()) {
    r.fault("record", "not an object");
    r.logFaults();
    return false;
  }
  auto id = r.whole(record, "ChapterID", 1, 9999);
  // The limit applies to new chapters only; one already stored can still be replaced when the map
  // is full.
  if (!id.present() || (!chapters_.count(static_cast<int>(*id.value)) && chapters_.size() >= kMaxChapters)) {
    r.fault("ChapterID", "missing or one chapter too many");
    r.logFaults();
    return false;
  }
  // Starts from defaults, not from the stored chapter, so a field missing in the new record does
  // not keep its old value.
  UnionInsChapter c;
  c.ChapterID = static_cast<int>(*id.value);
  c.curInsID = static_cast<int>(r.whole(record, "CurInsID", 0, 999999).valueOr(0));
  auto dmg = r.number(record, "Dmg", 0, kUnionInsMaxHP);
  // Left empty when the record has no usable Dmg, which keeps "not told" apart from a damage of 0.
  if (dmg.present()) c.dmg = *dmg.value;
  c.todayLastChlgNums = static_cast<int>(r.whole(record, "TodayLastChlgNums", 0, 1000).valueOr(0));
  if (const nlohmann::json* p = r.object(record, "ChlgPIf")) {
    auto pid = r.whole(*p, "PlayerID", 1, kUnionInsMaxId);
    // Without a readable PlayerID nobody counts as fighting the chapter, whatever the other fields
    // say.
    if (pid.present()) {
      UnionChlgPlayer who;
      who.PlayerID = *pid.value;
      if (auto it = p->find("Nickname"); it != p->end() && it->is_string()) who.Nickname = it->get<std::string>();
      who.MID = r.whole(*p, "MID", 0, kUnionInsMaxId).valueOr(0);
      who.Lvl = r.whole(*p, "Lvl", 0, 100000).valueOr(0);
      c.chlgPIf = std::move(who);
    }
  }
  if (const nlohmann::json* list = r.list(record, "InsLst", kMaxInstances)) {
    for (const auto& e : *list) {
      auto insId = r.whole(e, "ID", 1, 999999);
      if (!insId.present()) continue;
      UnionInsData d;
      d.id = static_cast<int>(*insId.value);
      d.sid = static_cast<int>(r.whole(e, "SID", 0, 99).valueOr(0));
      if (auto it = e.find("Status"); it != e.end() && it->is_string()) {
        const std::string s = it->get<std::string>();
        // Any other text is logged and the status stays at its default, "close".
        if (s == "open" || s == "com" || s == "close")
          d.status = s;
        else
          r.fault("Status", "not open, com or close");
      }
      d.hookNums = static_cast<int>(r.whole(e, "HookNums", 0, 1000).valueOr(0));
      if (const nlohmann::json* fmt = r.list(e, "Fmt", kMaxMonsters))
        for (const auto& m : *fmt) d.Fmt.push_back(unionInsMonster(r, m));
      // If an ID comes twice, the later entry replaces the earlier one.
      c.ins[d.id] = std::move(d);
    }
  }
  r.logFaults();
  // Replaces the chapter with all its instances, so pointers from getChapterOneInsData for this
  // chapter must not be used afterwards.
  chapters_[c.ChapterID] = std::move(c);
  return true;
}

const UnionInsChapter* UnionInsChapters::chapter(int id) const {
  auto it = chapters_.find(id);
  return it == chapters_.end() ? nullptr : &it->second;
}

const UnionInsData* UnionInsChapters::getChapterOneInsData(int chapterId, int instance) const {
  const UnionInsChapter* c = chapter(chapterId);
  if (!c) return nullptr;
  auto it = c->ins.find(instance);
  return it == c->ins.end() ? nullptr : &it->second;
}

std::vector<UnionInsMonster> UnionInsChapters::getCurInsMonsterInfo(int chapterId, int instance, bool withHP) const {
  const UnionInsData* d = getChapterOneInsData(chapterId, instance);
  if (!d) return {};
  // A copy, so that setting the HP to 1 of 1 below leaves the stored monsters as they are.
  std::vector<UnionInsMonster> out = d->Fmt;
  if (!withHP)
    for (auto& m : out) m.MaxHP = m.CurHP = 1;
  return out;
}

std::pair<double, double> UnionInsChapters::getChapterMonsterHP(int chapterId) const {
  const UnionInsChapter* c = chapter(chapterId);
  double cur = 0, max = 0;
  if (c)
    if (const UnionInsData* d = getChapterOneInsData(chapterId, c->curInsID)) {
      // Monsters with 300 of 1000 and 500 of 1000 give 800 and 2000.
      for (const auto& m : d->Fmt) {
        cur += m.CurHP;
        max += m.MaxHP;
      }
      // A passed instance is reported at full HP whatever its monsters have left, so the same two
      // monsters then give 2000 and 2000.
      if (d->status == "com") cur = max;
    }
  // An unknown chapter or current instance gives 0 and 1, so dividing by the maximum is possible.
  return {cur, std::max(1.0, max)};
}

std::optional<double> UnionInsChapters::getCurChapterDmg(int chapterId) const {
  const UnionInsChapter* c = chapter(chapterId);
  // An unknown chapter and one without a damage value both come back empty.
  return c ? c->dmg : std::nullopt;
}

std::optional<UnionChlgPlayer> UnionInsChapters::getCurChapterChlgPIf(int chapterId) const {
  const UnionInsChapter* c = chapter(chapterId);
  return c ? c->chlgPIf : std::nullopt;
}

std::string UnionInsChapters::getCurChapterCurInsStatus(int chapterId, int instance) const {
  const UnionInsData* d = getChapterOneInsData(chapterId, instance);
  return d ? d->status : std::string("close");
}

int UnionInsChapters::getCurChapterCurInsHookNums(int chapterId, int instance) const {
  const UnionInsData* d = getChapterOneInsData(chapterId, instance);
  return d ? d->hookNums : 0;
}

int UnionInsChapters::getCurChapterTodayLastChlgNums(int chapterId) const {
  const UnionInsChapter* c = chapter(chapterId);
  return c ? c->todayLastChlgNums : 0;
}

}  // namespace orv::app
