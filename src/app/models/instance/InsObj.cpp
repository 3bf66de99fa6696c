/*
 * Turns one stage record from the server into a checked value and answers questions about that
 * stage, such as its name, chapter, monsters and drops, from the prop tables. fromServer builds a
 * new record and zeroes counters of another day, while setData merges a later result into a held
 * one and keeps the better score. CampaignModel stores these values; insObjOf hands out copies, so
 * a change to one does not reach the model.
 */
#include "app/models/instance/InsObj.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/TimeEventM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/ServerFields.h"
#include "app/models/instance/InsM.h"
#include "app/props/instancebaseprop.h"
#include "app/props/instancechapterprop.h"
#include "app/props/monsterprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr int64_t kRecordMaxId = 999999;
constexpr int64_t kRecordMaxSid = 99;
constexpr int64_t kRecordMaxTime = int64_t{1} << 40;
constexpr int64_t kRecordMaxCount = INT32_MAX;

// A counter as sent; a negative one reads 0 (noted as a fault).
int readCounter(ServerFieldReader& r, const nlohmann::json& rec, const char* key, int fallback) {
  // The range admits negatives so that they can be told apart from a missing field: -5 gives 0 and
  // a fault, a missing key gives the fallback.
  auto f = r.whole(rec, key, -kRecordMaxCount, kRecordMaxCount);
  if (!f.value) return fallback;
  if (*f.value < 0) {
    r.fault(key, "negative, read as 0");
    return 0;
  }
  return static_cast<int>(*f.value);
}

int64_t readTime(ServerFieldReader& r, const nlohmann::json& rec, const char* key, int64_t fallback) {
  return r.whole(rec, key, 0, kRecordMaxTime).valueOr(fallback);
}

// Clamps before narrowing to int, as a huge value could otherwise wrap into the valid range.
int clampScore(int64_t s) { return static_cast<int>(std::clamp<int64_t>(s, 0, INS_MAX_SCORE)); }

// A score as sent, clamped to the stars a stage has.
std::optional<int> readScore(ServerFieldReader& r, const nlohmann::json& rec) {
  // Wide bounds let a score such as 5 through to the clamp, which makes it INS_MAX_SCORE. A
  // missing score gives nothing, so setData can keep the held one.
  auto f = r.whole(rec, "Score", INT64_MIN / 2, INT64_MAX / 2);
  if (!f.value) return std::nullopt;
  if (*f.value < 0 || *f.value > INS_MAX_SCORE) r.fault("Score", "outside 0 to 3, clamped");
  return clampScore(*f.value);
}

// Without TimeEventM no time counts as today, and fromServer then zeroes lpNum.
bool isTodayTime(int64_t t) { return TimeEventM && TimeEventM->isToday(t); }

}  // namespace

const ShowMonster* ShowMonsterTable::find(int key) const {
  for (const auto& [k, m] : entries)
    if (k == key) return &m;
  return nullptr;
}

InsObj::InsObj(int id, int sid) {
  data_.id = id;
  data_.sid = sid;
}

std::optional<InsObj> InsObj::fromServer(const nlohmann::json& record) {
  if (!record.is_object()) {
    logError("InsM: a stage record that is no record is left out");
    return std::nullopt;
  }
  ServerFieldReader r("stage record");
  InsObj o;
  auto insId = r.whole(record, "InsID", 0, kRecordMaxId);
  auto id = r.whole(record, "ID", 0, kRecordMaxId);
  o.data_.insID = static_cast<int>(insId.valueOr(0));
  // ID wins over InsID: InsID 7 alone gives id 7, InsID 7 with ID 9 gives id 9. An ID sent as 0
  // also wins, and the record is then refused below.
  o.data_.id = static_cast<int>(id.value ? *id.value : o.data_.insID);
  // The enter-game block names the sub-stage NSID, a battle result SID.
  auto nsid = r.whole(record, "NSID", 0, kRecordMaxSid);
  // SID is read only when NSID is missing; an NSID of 0 counts as present.
  o.data_.sid = static_cast<int>(nsid.value ? *nsid.value : r.whole(record, "SID", 0, kRecordMaxSid).valueOr(0));
  o.data_.score = readScore(r, record).value_or(0);
  o.data_.lpNum = readCounter(r, record, "LPNum", 0);
  o.data_.lpTime = readTime(r, record, "LPTime", 0);
  o.data_.reNum = readCounter(r, record, "ReNum", 0);
  o.data_.reTime = readTime(r, record, "ReTime", 0);
  r.logFaults();
  if (o.data_.id == 0) {
    logError("InsM: a stage record without a readable ID is left out");
    return std::nullopt;
  }
  // Counters of another day are spent.
  if (!isTodayTime(o.data_.lpTime)) o.data_.lpNum = 0;
  // Normal stages keep reNum whatever its date; the condition also takes in the special-line ids
  // above the elite ones.
  if (o.data_.id > ELITE_BASE_ID && !isTodayTime(o.data_.reTime)) o.data_.reNum = 0;
  return o;
}

bool InsObj::isElite() const { return data_.id > ELITE_BASE_ID && data_.id < TRIAL_START_INS_ID; }

const props::InstanceRow* InsObj::getProp() const { return props::instanceprop().getProp(data_.id, data_.sid); }

std::string InsObj::name() const {
  const props::InstanceRow* row = getProp();
  return row ? row->Name.pick() : std::string();
}

std::string InsObj::description() const {
  const props::InstanceRow* row = getProp();
  return row ? row->Dsc.pick() : std::string();
}

std::string InsObj::getName() const {
  if (const props::InstanceRow* row = getProp(); row && !row->Name.pick().empty()) return row->Name.pick();
  // Elite ids count from ELITE_BASE_ID, so both modes share one numbering. If chapter 2 ends at
  // stage 20, stage 23 in chapter 3 reads 3-3, and its elite counterpart reads the same behind the
  // prefix.
  const int local = isElite() ? data_.id - ELITE_BASE_ID : data_.id;
  const auto& chapters = props::instancechapterprop();
  const int c = getChipterID();
  const int place = local - chapters.endID(c - 1);
  std::string text = std::to_string(c) + "-" + std::to_string(std::max(place, 0));
  return isElite() ? getLangTxt("精英") + " " + text : text;
}

ShowMonsterTable InsObj::getShowMonster() const {
  ShowMonsterTable table;
  const props::InstanceRow* row = getProp();
  if (!row || !row->MonsterCfg) return table;
  const props::MonsterLvlColorStar lcs = props::getMonsterLvlColorStar(*row);
  for (const auto* list : {&row->MonsterCfg->fmt, &row->MonsterCfg->timing}) {
    for (const props::MonsterWaveEntry& e : *list) {
      const auto* monster = props::monsterprop().getProp(e.ID);
      if (!monster) {
        logInfo("stage %d (%d): monster %d is not in the monster table; not shown", data_.id, data_.sid, e.ID);
        continue;
      }
      // Tested before the duplicate check, so a monster first listed without the flag can still
      // become the boss. With several flagged entries the last one stays in BossID.
      if (e.Boss) table.BossID = e.ID;
      if (table.find(e.ID)) continue;
      ShowMonster m;
      m.ModelID = monster->ModelID;
      m.ID = e.ID;
      m.Star = lcs.star;
      m.Color = lcs.color;
      m.Lvl = lcs.lvl;
      table.entries.emplace_back(e.ID, m);
    }
  }
  return table;
}

std::vector<int> InsObj::getInsItem() const {
  const props::InstanceRow* row = getProp();
  return row ? props::shownDrops(*row) : std::vector<int>{};
}

const props::InstanceBaseRow& InsObj::getRestHeroInsCost() { return props::instancebaseprop().getProp(); }

// Count and time are set as a pair, since the count is only good for the day of its time. Without
// t the current time is used, or the held one while TimeEventM is not set.
void InsObj::setLpNum(int num, std::optional<int64_t> t) {
  data_.lpNum = std::max(num, 0);
  data_.lpTime = t ? *t : (TimeEventM ? TimeEventM->getTimes() : data_.lpTime);
}

void InsObj::setReNum(int num, std::optional<int64_t> t) {
  data_.reNum = std::max(num, 0);
  data_.reTime = t ? *t : (TimeEventM ? TimeEventM->getTimes() : data_.reTime);
}

void InsObj::setScore(int s) { data_.score = clampScore(s); }

// A missing field keeps its held value, and id and sid are never touched. Unlike fromServer, this
// does not zero counters by date.
void InsObj::setData(const nlohmann::json& insIf) {
  if (!insIf.is_object()) return;
  ServerFieldReader r("battle result record");
  data_.reNum = readCounter(r, insIf, "ReNum", data_.reNum);
  data_.reTime = readTime(r, insIf, "ReTime", data_.reTime);
  data_.lpNum = readCounter(r, insIf, "LPNum", data_.lpNum);
  data_.lpTime = readTime(r, insIf, "LPTime", data_.lpTime);
  // Held 3 and sent 1 stays 3, so a weaker replay costs no stars.
  if (auto s = readScore(r, insIf)) data_.score = std::max(data_.score, *s);
  r.logFaults();
  firstChlg_ = false;
}

// Asks with sid 0, so a sub-stage gets the chapter of its main stage.
int InsObj::getChipterID() const { return props::instancechapterprop().getChapters(data_.id, 0); }

std::string InsObj::getChipterIDCN() const { return chapterOrdinalText(getChipterID()); }

InsObj insObjOf(int id, int sid) { return InsM ? InsM->getInsById(id, sid) : InsObj(id, sid); }

namespace {

std::optional<std::string> chapterNumeral(int n) {
  static const char* kNumerals[] = {"一",   "二",   "三",   "四",   "五",   "六",   "七",
                                    "八",   "九",   "十",   "十一", "十二", "十三", "十四",
                                    "十五", "十六", "十七", "十八", "十九", "二十"};
  if (n < 1 || n > 20) return std::nullopt;
  return kNumerals[n - 1];
}

std::optional<std::string> chapterOrdinal(int n) {
  static const char* kOrdinals[] = {"First",       "Second",     "Third",      "Fourth",     "Fifth",
                                    "Sixth",       "Seventh",    "Eighth",     "Ninth",      "Tenth",
                                    "Eleventh",    "Twelfth",    "Thirteenth", "Fourteenth", "Fifteenth",
                                    "Sixteenth",   "Seventeenth", "Eighteenth", "Nineteenth", "Twentieth"};
  if (n < 1 || n > 20) return std::nullopt;
  return kOrdinals[n - 1];
}

}  // namespace

// Chapter 3 gives "Third chapter" or "第三章"; 0 and 21 lie outside the tables and put the getLangTxt
// word in the same frame.
std::string chapterOrdinalText(int chapter) {
  if (config().isEnglish()) return chapterOrdinal(chapter).value_or(getLangTxt("零")) + " chapter";
  return "第" + chapterNumeral(chapter).value_or(getLangTxt("零")) + "章";
}

}  // namespace orv::app
