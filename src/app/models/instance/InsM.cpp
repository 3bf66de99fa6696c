/*
 * Loads the campaign section sent at login into the three stage families and answers from them
 * which stage comes next and which may be fought. onInit clears the old state, then passes records
 * through file(), which sorts them by id band and raises a family's instNum for a new stage. The
 * next-stage and open-state methods work from those counters, so a record must enter through
 * file() and a family's counter and map must be reset together.
 */
#include "app/models/instance/InsM.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/models/ModelViews.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/props/buildopenprop.h"
#include "app/props/instancechapterprop.h"
#include "app/props/instanceprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// Bounds on what one enter-game block may hold.
constexpr std::size_t kInitMaxRecords = 20000;
constexpr int64_t kInitMaxInstNum = ELITE_BASE_ID;

// base is the id just below the first level: with 3 levels on base B, lineOf accepts B+1 to B+3
// but not B.
struct SpeLineBand {
  int base;
  int levels;
};

// In the order of the Line enum, since lineOf casts the index it finds straight to a Line.
constexpr SpeLineBand kSpeLineBands[CampaignModel::kLineCount] = {
    {TRIAL_START_INS_ID, MAX_SPE_INS_DIFFICULTY},     {BONE_START_INS_ID, MAX_SPE_INS_DIFFICULTY},
    {MAN_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY},   {KNIFE_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY},
    {WOMAN_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY}, {MAGIC_START_INS_ID, MAX_MID_SPE_INS_DIFFICULTY}};

// The family band of an id (lines by their whole band, not only their levels).
std::optional<CampaignModel::Line> speBandOf(int id) {
  // The comparisons rely on the band bases rising in the order tested here. Ids below the first
  // band get nothing, which callers that dereference the result must rule out first; the last band
  // has no upper limit.
  if (id < TRIAL_START_INS_ID) return std::nullopt;
  if (id < BONE_START_INS_ID) return CampaignModel::kTrial;
  if (id < MAN_START_INS_ID) return CampaignModel::kBone;
  if (id < KNIFE_START_INS_ID) return CampaignModel::kMan;
  if (id < WOMAN_START_INS_ID) return CampaignModel::kKnife;
  if (id < MAGIC_START_INS_ID) return CampaignModel::kWoman;
  return CampaignModel::kMagic;
}

// The step after (id, sid) in play order.
CampaignModel::NextIns campaignStepAfter(int id, int sid) {
  if (id < ELITE_BASE_ID && id == 0 && sid == 0) return {1, 0, false};
  if (id == ELITE_BASE_ID) return {ELITE_BASE_ID + 1, 0, false};
  if (const props::InstanceRow* row = props::instanceprop().getNextProp(id, sid)) return {row->ID, row->SID, false};
  return {std::nullopt, 0, true};
}

}  // namespace

// A null section keeps the records held and only marks the model as loaded; a section of the wrong
// type still empties the campaign.
void CampaignModel::onInit(const nlohmann::json* section) {
  loaded_ = true;
  if (!section) {
    if (ModelViewsM) ModelViewsM->checkBattleSpeedOpen();
    return;
  }
  // Counters and maps go together: file() counts a stage only when its map lacks it, so a leftover
  // record would leave instNum short.
  normal_ = NormalFamily{};
  elite_ = EliteFamily{};
  lines_ = {};
  chapterBoxGetLst_.clear();
  lastWon_.reset();
  if (!section->is_object()) {
    logError("InsM: InstIf is no record; the campaign starts empty");
  } else {
    ServerFieldReader r("InstIf");
    if (auto it = section->find("ChapterLst"); it != section->end()) setChapterBoxGetLst(*it);
    const nlohmann::json* normal = r.object(*section, "Normal");
    const nlohmann::json* elite = r.object(*section, "Elite");
    const int instNum = normal ? static_cast<int>(r.whole(*normal, "InstNum", 0, kInitMaxInstNum).valueOr(0)) : 0;
    const int nsid = static_cast<int>(r.whole(*section, "NSID", 0, 99).valueOr(0));
    // The last sub-stage cleared gets a 3-star record of its own; without a
    // main stage it names none.
    if (nsid != 0 && instNum == 0) {
      logError("InsM: InstIf names sub-stage %d without a main stage; ignored", nsid);
    } else if (nsid != 0) {
      normal_.sid = nsid;
      // Filed before the lists, so a list record with the same id and sid replaces this one. With
      // InstNum 12 and NSID 2 it becomes record 12/2; as its sid is not 0, it does not raise
      // instNum.
      InsObj last(instNum, nsid);
      last.setScore(INS_MAX_SCORE);
      file(std::move(last));
    }
    for (const nlohmann::json* family : {normal, elite}) {
      if (!family) continue;
      if (const nlohmann::json* list = r.list(*family, "InstIf", kInitMaxRecords))
        for (const auto& rec : *list) file(rec);
    }
    r.logFaults();
  }
  initChapterBoxInfo();
  if (section->is_object()) {
    static constexpr std::pair<Line, const char*> kOrder[] = {{kTrial, "Trial"}, {kBone, "Bone"}, {kKnife, "Knife"},
                                                              {kMan, "Man"},     {kMagic, "Magic"}, {kWoman, "Woman"}};
    for (const auto& [l, name] : kOrder)
      if (auto it = section->find(name); it != section->end()) readLine(l, *it, name);
  }
  if (ModelViewsM) ModelViewsM->checkBattleSpeedOpen();
}

void CampaignModel::readLine(Line l, const nlohmann::json& block, const char* name) {
  if (!block.is_object()) {
    logError("InsM: InstIf.%s is no record; left out", name);
    return;
  }
  ServerFieldReader r(std::string("InstIf.") + name);
  // The id of a record, not the name of this block, decides which line it joins in file(); Num and
  // LstChlgT below do go to line l.
  if (const nlohmann::json* list = r.list(block, "InsIf", kInitMaxRecords))
    for (const auto& rec : *list) file(rec);
  auto num = r.whole(block, "Num", INT32_MIN, INT32_MAX);
  auto t = r.whole(block, "LstChlgT", 0, int64_t{1} << 40);
  r.logFaults();
  if (num.value) lines_[l].Num = static_cast<int>(std::max<int64_t>(*num.value, 0));
  if (t.value) lines_[l].LstChlgT = *t.value;
}

void CampaignModel::onClear() {
  loaded_ = false;
  normal_.instNum = normal_.sid = 0;
  normal_.records.clear();
  elite_.instNum = 0;
  elite_.records.clear();
  for (SpeLine& l : lines_) {
    l.instNum = 0;
    l.records.clear();
  }
  lastWon_.reset();
}

void CampaignModel::onPassToday() {
  // The old time is handed back explicitly, because setLpNum without a time would stamp the
  // current one.
  for (auto& [id, rec] : elite_.records) rec.setLpNum(0, rec.getData().lpTime);
  lines_ = {};
}

const InsObj* CampaignModel::file(const nlohmann::json& record) {
  auto rec = InsObj::fromServer(record);
  return rec ? file(std::move(*rec)) : nullptr;
}

// Replaces a held record whole, its score included. The pointer returned leads into the map and
// stays valid while that entry exists.
const InsObj* CampaignModel::file(InsObj rec) {
  const int id = rec.id(), sid = rec.sid();
  if (id <= 0) return nullptr;
  if (id < ELITE_BASE_ID) {
    auto& subs = normal_.records[id];
    // Only sid 0 counts: filing 1/0, 2/0, 2/1 and then 2/0 again gives instNum 2. The count equals
    // the newest stage id as long as the stages are held without gaps from 1.
    if (sid == 0 && !subs.count(0)) ++normal_.instNum;
    return &(subs[sid] = std::move(rec));
  }
  if (id < TRIAL_START_INS_ID) {
    if (id == ELITE_BASE_ID) return nullptr;
    if (!elite_.records.count(id)) ++elite_.instNum;
    return &(elite_.records[id] = std::move(rec));
  }
  SpeLine& l = lines_[*speBandOf(id)];
  if (!l.records.count(id)) ++l.instNum;
  return &(l.records[id] = std::move(rec));
}

InsObj CampaignModel::getInsById(int id, int sid) const {
  if (id < ELITE_BASE_ID) {
    if (normal_.instNum != 0)
      if (auto it = normal_.records.find(id); it != normal_.records.end())
        if (auto s = it->second.find(sid); s != it->second.end()) return s->second;
  } else if (id < TRIAL_START_INS_ID) {
    if (elite_.instNum != 0)
      if (auto it = elite_.records.find(id); it != elite_.records.end()) return it->second;
  } else if (const SpeLine& l = lines_[*speBandOf(id)]; l.instNum != 0) {
    if (auto it = l.records.find(id); it != l.records.end()) return it->second;
  }
  return InsObj(id, sid);
}

int CampaignModel::getChapID(int id, int sid) const { return props::instancechapterprop().getChapters(id, sid); }

std::optional<CampaignModel::NextIns> CampaignModel::getNextNormalIns() const {
  if (!loaded_) return std::nullopt;
  return campaignStepAfter(normal_.instNum, normal_.sid);
}

std::optional<CampaignModel::NextIns> CampaignModel::getNextEliteIns() const {
  if (!loaded_) return std::nullopt;
  if (elite_.instNum == 0) return NextIns{ELITE_BASE_ID + 1, 0, false};
  // The elite counter is a count, not an id: with 5 stages held, the successor of ELITE_BASE_ID +
  // 5 is looked up.
  NextIns next = campaignStepAfter(elite_.instNum + ELITE_BASE_ID, 0);
  // Past the last elite stage the table goes on with other bands.
  if (next.id && *next.id >= TRIAL_START_INS_ID) return NextIns{std::nullopt, 0, true};
  return next;
}

// setDataByBattle takes the stage of a special-line result from here, so it must be set before
// that result is handled.
void CampaignModel::setInstp(int id, int sid) {
  logInfo("InsM: stage %d/%d is the next to fight", id, sid);
  instp_ = std::make_pair(id, sid);
}

bool CampaignModel::chapterGate(int id) const {
  const OpenNeed need = insOpenPorp().getOpenNeed(id, 0);
  const int level = Player ? Player->getLvl() : 1;
  if (level < need.openNeedLvl) return false;
  if (need.openNeedChapID) {
    if (*need.openNeedChapID == 1) return true;
    const OpenNeed c = insOpenPorp().getChapNeed(*need.openNeedChapID);
    if (c.openNeedInsID < ELITE_BASE_ID) {
      if (normal_.instNum < c.openNeedInsID) return false;
      // If the chapter asks for 10/2, then 10/1 is too early, 10/2 passes, and so does main stage
      // 11 with sub-stage 0.
      if (normal_.instNum == c.openNeedInsID && normal_.sid < c.openNeddInsSID) return false;
    } else if (elite_.instNum < c.openNeedInsID) {
      return false;
    }
    if (level < c.openNeedLvl) return false;
  }
  return true;
}

// Normal stages already passed stay open without another look at chapterGate, whereas an elite
// stage must pass the gate on each call, held or not. Special-line ids give false.
bool CampaignModel::isOpen(int id, int sid) const {
  if (id <= 0) return false;
  if (id < ELITE_BASE_ID) {
    const auto next = getNextNormalIns();
    const bool isNext = next && next->id == id && next->subStage == sid;
    auto held = normal_.records.find(id);
    if (held == normal_.records.end() || held->second.empty()) return isNext && chapterGate(id);
    // Every sub-stage of an older main stage was passed on the way.
    if (id < normal_.instNum || sid <= normal_.sid) return true;
    return isNext && chapterGate(id);
  }
  const auto next = getNextEliteIns();
  const bool reached = elite_.records.count(id) || (next && next->id == id);
  return id < TRIAL_START_INS_ID && reached && chapterGate(id);
}

int CampaignModel::heroInstOpenIID() {
  const props::BuildOpenRow* row = props::buildopenprop().getProp(HEROINST_OPEN);
  return row ? row->IID : 0;
}

std::optional<CampaignModel::Line> CampaignModel::lineOf(int id) {
  for (int l = 0; l < kLineCount; ++l)
    if (id >= kSpeLineBands[l].base + 1 && id <= kSpeLineBands[l].base + kSpeLineBands[l].levels) return static_cast<Line>(l);
  return std::nullopt;
}

}  // namespace orv::app
