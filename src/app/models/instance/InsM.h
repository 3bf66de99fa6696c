#pragma once
// The campaign progress: the client's mirror of the stages the player has
// reached in three families (normal stages with their sub-stages, elite
// stages, six daily special lines), the star record of every chapter in both
// modes, the chapter boxes claimed and the stage chosen for the next fight.
// The server owns the progress; the model files what it sends and derives
// the next stage, the open state and the chapter stars, and posts
// INSTANCE_RED_SHOW, INSTANCE_CHAP_FULLMARK, INSTANCE_NEW and INSTANCE_UPDATA
// when they change.
#include <array>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/models/SectionModel.h"
#include "app/models/instance/ChapterStarRecord.h"
#include "app/models/instance/InsObj.h"
#include "base/ServiceRef.h"

namespace orv::app {

class CampaignModel : public SectionModel {
 public:
  CampaignModel() : SectionModel("InsM", RawSection::NotKept) {}

  struct NormalFamily {
    int instNum = 0;  // distinct main stages held: the newest one's id
    int sid = 0;      // the last sub-stage cleared after main stage instNum
    std::map<int, ChapterStarRecord> chapters;
    std::map<int, std::map<int, InsObj>> records;  // by id, then sid
  };
  struct EliteFamily {
    int instNum = 0;
    std::map<int, ChapterStarRecord> chapters;
    std::map<int, InsObj> records;
  };
  struct SpeLine {
    int instNum = 0;
    std::optional<int> Num;  // plays of the line on the day of LstChlgT
    std::optional<int64_t> LstChlgT;
    std::map<int, InsObj> records;
  };
  enum Line { kTrial, kBone, kMan, kKnife, kWoman, kMagic, kLineCount };

  // The next stage: none past the last (allPassed then true).
  struct NextIns {
    std::optional<int> id;
    int subStage = 0;
    bool allPassed = false;
  };

  // ---- progress ----
  int getNormalInsNum() const { return normal_.instNum; }
  int getNormalSid() const { return normal_.sid; }
  int getEliteInsNum() const { return elite_.instNum; }
  const NormalFamily& getNormalIns() const { return normal_; }
  const EliteFamily& getEliteIns() const { return elite_; }
  const SpeLine& line(Line l) const { return lines_[l]; }
  // The record of a stage; a fresh score-0 record, not kept, where the
  // player holds none.
  InsObj getInsById(int id, int sid = 0) const;
  int getChapID(int id, int sid = 0) const;
  // Nothing until the campaign is loaded.
  std::optional<NextIns> getNextNormalIns() const;
  std::optional<NextIns> getNextEliteIns() const;
  // The stage chosen for the next fight (kept over a logout).
  void setInstp(int id, int sid);
  std::optional<std::pair<int, int>> getInstp() const { return instp_; }
  // The stage of the last campaign result filed (none since login): the
  // unlock notices name that stage and no other.
  std::optional<std::pair<int, int>> lastWon() const { return lastWon_; }
  // Whether the stage may be fought now: the next one, or one held, behind
  // its chapter's level gate; elite stages also behind normal chapter 1.
  bool isOpen(int id, int sid = 0) const;
  // The normal stage the elite mode waits for (IID of HEROINST_OPEN).
  static int heroInstOpenIID();

  // ---- results from the server ----
  // A won battle: insType INS_TYPE_NOR with {ID, SID, Score, LPNum, LPTime,
  // ReNum, ReTime}, or a special line's {InsIf[], Num, LstChlgT} with
  // INS_TYPE_SPE or INS_TYPE_MID_SPE. Other types change nothing.
  void setDataByBattle(const nlohmann::json& insIf, int insType);
  // An elite stage's plays and resets {ID, LPNum, LPTime, ReNum, ReTime}:
  // part 0 both, 1 the plays, 2 the resets. A stage not held changes nothing.
  void setEliteData(const nlohmann::json& insIf, int part = 0);
  // The special stage `id` and its line's new state {InsIf[], Num, LstChlgT}.
  void setSpeInsData(int id, const nlohmann::json& block);
  // The claimed chapter boxes: a list of box ids replaces the set; anything
  // but a list changes nothing (logged).
  void setChapterBoxGetLst(const nlohmann::json& list);

  // ---- special lines: plays today and the daily limit ----
  int getSpeTriNum() const { return lineNum(kTrial); }
  int getSpeBoneNum() const { return lineNum(kBone); }
  int getMidSpeManNum() const { return lineNum(kMan); }
  int getMidSpeKnifeNum() const { return lineNum(kKnife); }
  int getMidSpeWomanNum() const { return lineNum(kWoman); }
  int getMidSpeMagicNum() const { return lineNum(kMagic); }
  void setSpeTriNum(int num, int64_t lstChlgT) { setLineNum(kTrial, num, lstChlgT); }
  void setSpeBoneNum(int num, int64_t lstChlgT) { setLineNum(kBone, num, lstChlgT); }
  void setMidSpeManNum(int num, int64_t lstChlgT) { setLineNum(kMan, num, lstChlgT); }
  void setMidSpeKnifeNum(int num, int64_t lstChlgT) { setLineNum(kKnife, num, lstChlgT); }
  void setMidSpeWomanNum(int num, int64_t lstChlgT) { setLineNum(kWoman, num, lstChlgT); }
  void setMidSpeMagicNum(int num, int64_t lstChlgT) { setLineNum(kMagic, num, lstChlgT); }
  // (plays today, daily limit) of the line holding the stage; (0, 0) for a
  // stage in no line's levels.
  std::pair<int, int> getSpeInsUseTimes(int id) const;
  // The line whose levels hold the stage.
  static std::optional<Line> lineOf(int id);

  // ---- chapters and their star boxes ----
  // The record of the stage's chapter: elite mode from ELITE_BASE_ID on.
  const ChapterStarRecord& getChapter(int stageId);
  // "hero" is elite mode, anything else normal.
  const ChapterStarRecord& getChapterByChapterID(int chapterId, const std::string& ctype);
  static int getChapterInstNum(int chapterId);
  int getChapterScore(int chapterId, const std::string& ctype) const;
  // Main stages of the chapter with all their stars.
  int getChapterFullMark(int chapterId, const std::string& ctype) const;
  // The stage's chapter record with its stars recounted; re-tests the boxes.
  const ChapterStarRecord& updateChapterFullMark(int stageId);
  void initChapterBoxInfo();
  // boxCanGet anew; posts INSTANCE_RED_SHOW {isShow}.
  void checkIfBoxCanGet();
  bool checkIfBoxCanGetByType(const std::string& ctype = "nor") const;
  const std::set<int>& chapterBoxGetLst() const { return chapterBoxGetLst_; }
  bool boxCanGet() const { return boxCanGet_; }

 protected:
  void onInit(const nlohmann::json* section) override;
  void onReEnter(const nlohmann::json* section) override {
    if (section) onInit(section);
  }
  void onClear() override;
  void onPassToday() override;

 private:
  // Files one server record by its id's band; the filed record, or none.
  const InsObj* file(const nlohmann::json& record);
  const InsObj* file(InsObj rec);
  void readLine(Line l, const nlohmann::json& block, const char* name);
  int lineNum(Line l) const;
  void setLineNum(Line l, int num, int64_t lstChlgT);
  void setNormalResult(const nlohmann::json& insIf);
  ChapterStarRecord& chapterRecord(int chapterId, bool elite);
  void postUpdate(int id, int sid);
  bool chapterGate(int id) const;

  bool loaded_ = false;
  NormalFamily normal_;
  EliteFamily elite_;
  std::array<SpeLine, kLineCount> lines_;
  std::set<int> chapterBoxGetLst_;
  bool boxCanGet_ = false;
  std::optional<std::pair<int, int>> instp_;
  std::optional<std::pair<int, int>> lastWon_;
};

inline ServiceRef<CampaignModel> InsM{"InsM"};  // model 4 of the creation order

}  // namespace orv::app
