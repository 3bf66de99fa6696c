// The chapters' star records, their boxes and what a chapter needs to open.
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/instance/InsM.h"
#include "app/props/instancechapterprop.h"

namespace orv::app {
namespace {

constexpr const char* kHeroMode = "hero";
constexpr const char* kNorMode = "nor";

bool isHeroMode(const std::string& ctype) { return ctype == kHeroMode; }

}  // namespace

// The offset keeps the two modes of one chapter apart in chapterBoxGetLst_, which is searched by
// this id for both.
int ChapterStarRecord::boxId() const { return ctype == kHeroMode ? chapterID + ELITE_BASE_ID : chapterID; }

nlohmann::json ChapterStarRecord::toJson() const {
  return {{"ctype", ctype},   {"chapterID", chapterID}, {"instNum", instNum},  {"totalScore", totalScore},
          {"score", score},   {"fullmark", fullmark},   {"boxIsGot", boxIsGot}};
}

OpenNeed InsOpenPorp::getChapNeed(int chapterId) const {
  const auto& table = props::instancechapterprop();
  const props::InstanceChapterRow* row = table.getProp(chapterId);
  // The first chapter and a chapter without a row get the defaults: level 1 and stage 1.
  if (chapterId <= 1 || !row) return OpenNeed{};
  // The stage needed is the last one of the chapter before.
  return OpenNeed{row->OpenLvl, table.endID(chapterId - 1), table.endSID(chapterId - 1), std::nullopt};
}

OpenNeed InsOpenPorp::getOpenNeed(int id, int sid) const {
  OpenNeed need = getChapNeed(props::instancechapterprop().getChapters(id, sid));
  // Comes on top of the chapter's own level and stage need.
  if (id > ELITE_BASE_ID) need.openNeedChapID = needchapID;
  return need;
}

const InsOpenPorp& insOpenPorp() {
  static const InsOpenPorp porp;
  return porp;
}

int CampaignModel::getChapterInstNum(int chapterId) { return props::instancechapterprop().instNum(chapterId); }

int CampaignModel::getChapterScore(int chapterId, const std::string& ctype) const {
  const auto& table = props::instancechapterprop();
  if (!table.getProp(chapterId)) return 0;
  const int offset = isHeroMode(ctype) ? ELITE_BASE_ID : 0;
  int sum = 0;
  // A chapter's stages run from one past the previous chapter's end to its own end: with ends 10
  // and 18, chapter 2 has stages 11 to 18. Elite stages use the same numbers plus the offset.
  for (int k = table.endID(chapterId - 1) + 1; k <= table.endID(chapterId); ++k) sum += getInsById(k + offset, 0).getData().score;
  return sum;
}

// Counts stages at full stars instead of adding stars up: scores 3, 3, 2 give 2 here and 8 in
// getChapterScore.
int CampaignModel::getChapterFullMark(int chapterId, const std::string& ctype) const {
  const auto& table = props::instancechapterprop();
  if (!table.getProp(chapterId)) return 0;
  const int offset = isHeroMode(ctype) ? ELITE_BASE_ID : 0;
  int full = 0;
  for (int k = table.endID(chapterId - 1) + 1; k <= table.endID(chapterId); ++k)
    if (getInsById(k + offset, 0).getData().score >= INS_MAX_SCORE) ++full;
  return full;
}

// Makes the record on first use and returns the stored one afterwards. The score is reckoned only
// when the record is made, so later changes need updateChapterFullMark; the two flags are looked
// at on every call and only ever raised.
ChapterStarRecord& CampaignModel::chapterRecord(int chapterId, bool elite) {
  auto& chapters = elite ? elite_.chapters : normal_.chapters;
  auto it = chapters.find(chapterId);
  if (it == chapters.end()) {
    ChapterStarRecord rec;
    rec.ctype = elite ? kHeroMode : kNorMode;
    rec.chapterID = chapterId;
    rec.instNum = getChapterInstNum(chapterId);
    rec.totalScore = rec.instNum * INS_MAX_SCORE;
    rec.score = getChapterScore(chapterId, rec.ctype);
    it = chapters.emplace(chapterId, std::move(rec)).first;
  }
  ChapterStarRecord& rec = it->second;
  if (chapterBoxGetLst_.count(rec.boxId())) rec.boxIsGot = true;
  // The test for a total above 0 keeps a chapter without stages from counting as complete, since 0
  // >= 0 would hold.
  if (rec.totalScore > 0 && rec.score >= rec.totalScore) rec.fullmark = true;
  return rec;
}

const ChapterStarRecord& CampaignModel::getChapter(int stageId) {
  const bool elite = stageId >= ELITE_BASE_ID;
  return chapterRecord(props::instancechapterprop().getChapters(stageId, 0), elite);
}

const ChapterStarRecord& CampaignModel::getChapterByChapterID(int chapterId, const std::string& ctype) {
  return chapterRecord(chapterId, isHeroMode(ctype));
}

// To be called after a stage's score has changed; otherwise the record keeps its old sum.
const ChapterStarRecord& CampaignModel::updateChapterFullMark(int stageId) {
  const bool elite = stageId >= ELITE_BASE_ID;
  ChapterStarRecord& rec = chapterRecord(props::instancechapterprop().getChapters(stageId, 0), elite);
  rec.score = getChapterScore(rec.chapterID, rec.ctype);
  // chapterRecord tested the mark against the old score. With a total of 24, a rise from 23 to 24
  // is noticed only here.
  if (rec.totalScore > 0 && rec.score >= rec.totalScore) rec.fullmark = true;
  checkIfBoxCanGet();
  return rec;
}

// Makes the records of both modes up front, because checkIfBoxCanGetByType looks only at records
// that exist: a full chapter without one would not show its box.
void CampaignModel::initChapterBoxInfo() {
  for (int c : props::instancechapterprop().firstKeys()) {
    chapterRecord(c, false);
    chapterRecord(c, true);
  }
  checkIfBoxCanGet();
}

// The claimed list is asked besides boxIsGot, which chapterRecord brings up to date only when that
// chapter is fetched.
bool CampaignModel::checkIfBoxCanGetByType(const std::string& ctype) const {
  const auto& chapters = isHeroMode(ctype) ? elite_.chapters : normal_.chapters;
  for (const auto& [id, rec] : chapters)
    if (rec.fullmark && !rec.boxIsGot && !chapterBoxGetLst_.count(rec.boxId())) return true;
  return false;
}

void CampaignModel::checkIfBoxCanGet() {
  boxCanGet_ = checkIfBoxCanGetByType(kNorMode) || checkIfBoxCanGetByType(kHeroMode);
  // Posted on every call, whether or not the value changed. Without a notifier boxCanGet_ is still
  // updated.
  if (ObjNotificationM) ObjNotificationM->postEvent(INSTANCE_RED_SHOW, EventData{{"isShow", boxCanGet_}});
}

}  // namespace orv::app
