// What the server sends after the login: battle results, elite plays and
// resets, special-line states and the claimed chapter boxes.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/ServerFields.h"
#include "app/models/instance/InsM.h"
#include "app/props/instancebaseprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr std::size_t kResultMaxLineRecords = 1000;
constexpr std::size_t kResultMaxBoxIds = 1000;
constexpr int64_t kResultMaxStageId = 999999;

// The event is dropped silently while no ObjNotificationM is set.
void postCampaign(std::string_view name, EventData payload) {
  if (ObjNotificationM) ObjNotificationM->postEvent(name, std::move(payload));
}

bool isNormalStageId(int id) { return id > 0 && id < ELITE_BASE_ID; }

}  // namespace

void CampaignModel::setDataByBattle(const nlohmann::json& insIf, int insType) {
  if (insType == INS_TYPE_NOR) {
    setNormalResult(insIf);
  } else if (insType == INS_TYPE_SPE || insType == INS_TYPE_MID_SPE) {
    // The stage set by setInstp decides which record is filed; without one, id 0 fits no line, no
    // record changes and just the event goes out.
    setSpeInsData(instp_ ? instp_->first : 0, insIf);
  } else {
    logInfo("InsM: a result of instance type %d changes no campaign record", insType);
  }
}

// Takes normal and elite wins alike. A stage already held is updated in place and leaves the
// progress counters alone; a new one is filed and may move them.
void CampaignModel::setNormalResult(const nlohmann::json& insIf) {
  if (!insIf.is_object()) {
    logError("InsM: a battle result record that is no record is left out");
    return;
  }
  ServerFieldReader r("battle result record");
  auto idField = r.whole(insIf, "ID", 1, TRIAL_START_INS_ID - 1);
  const int sid = static_cast<int>(r.whole(insIf, "SID", 0, 99).valueOr(0));
  r.logFaults();
  if (!idField.value || *idField.value == ELITE_BASE_ID) {
    logError("InsM: a battle result without a campaign stage ID is left out");
    return;
  }
  const int id = static_cast<int>(*idField.value);
  const bool normal = isNormalStageId(id);
  InsObj* held = nullptr;
  if (normal) {
    if (auto it = normal_.records.find(id); it != normal_.records.end())
      if (auto s = it->second.find(sid); s != it->second.end()) held = &s->second;
  } else if (auto it = elite_.records.find(id); it != elite_.records.end()) {
    held = &it->second;
  }
  // Set before any event goes out, so a handler that reads lastWon() finds this stage.
  lastWon_ = std::make_pair(id, normal ? sid : 0);
  if (held) {
    held->setData(insIf);
    // The stars are recounted after the score has changed, or the event would carry the old total.
    postCampaign(INSTANCE_CHAP_FULLMARK, updateChapterFullMark(id).toJson());
  } else {
    nlohmann::json rec = insIf;
    // fromServer prefers NSID to SID; writing it here keys the record by the sid read above, and
    // by 0 for an elite stage.
    rec["NSID"] = normal ? sid : 0;
    const int before = normal_.instNum;
    if (!file(rec)) return;
    postCampaign(INSTANCE_CHAP_FULLMARK, updateChapterFullMark(id).toJson());
    if (sid == 0 || !normal) postCampaign(INSTANCE_NEW, EventData{{"id", id}});
    // Progress only moves on: a new main stage starts its sub-stages at 0, a
    // sub-stage of the newest main stage moves them on; older ones do neither.
    if (normal) {
      // From 4/3, a first win of 5/0 raises instNum from 4 to 5 and resets sid to 0. A first win
      // of 5/2 then makes it 2, and a later first win of 5/1 leaves it there.
      if (sid == 0 && normal_.instNum > before && id == normal_.instNum) normal_.sid = 0;
      else if (sid != 0 && id == normal_.instNum && sid > normal_.sid) normal_.sid = sid;
    }
  }
  // Comes last because postUpdate derives the next stage from the counters just moved.
  postUpdate(id, normal ? sid : 0);
}

// nextID stays null when the campaign is not loaded or the last stage is passed.
void CampaignModel::postUpdate(int id, int sid) {
  const auto next = id > ELITE_BASE_ID ? getNextEliteIns() : getNextNormalIns();
  EventData payload{{"id", id}, {"sid", sid}, {"nextID", nullptr}, {"nextSID", 0}};
  if (next && next->id) {
    payload["nextID"] = *next->id;
    payload["nextSID"] = id > ELITE_BASE_ID ? 0 : next->subStage;
  }
  postCampaign(INSTANCE_UPDATA, std::move(payload));
}

void CampaignModel::setEliteData(const nlohmann::json& insIf, int part) {
  if (!insIf.is_object()) {
    logError("InsM: an elite record that is no record is left out");
    return;
  }
  ServerFieldReader r("elite record");
  auto idField = r.whole(insIf, "ID", ELITE_BASE_ID + 1, TRIAL_START_INS_ID - 1);
  r.logFaults();
  auto it = idField.value ? elite_.records.find(static_cast<int>(*idField.value)) : elite_.records.end();
  if (it == elite_.records.end()) {
    logError("InsM: elite plays for a stage the player does not hold are left out");
    return;
  }
  // The counters as sent; a missing one keeps its value, a negative one reads 0.
  ServerFieldReader f("elite record");
  auto count = [&](const char* key) -> std::optional<int> {
    auto v = f.whole(insIf, key, INT32_MIN, INT32_MAX);
    if (!v.value) return std::nullopt;
    return static_cast<int>(std::max<int64_t>(*v.value, 0));
  };
  const auto lp = count("LPNum"), re = count("ReNum");
  const auto lpTime = f.whole(insIf, "LPTime", 0, int64_t{1} << 40).value;
  const auto reTime = f.whole(insIf, "ReTime", 0, int64_t{1} << 40).value;
  f.logFaults();
  InsObj& rec = it->second;
  // The held time is passed on when none was sent, since an empty time would make setLpNum stamp
  // the current one. The score is left alone.
  if (part == 0 || part == 1) rec.setLpNum(lp.value_or(rec.getLpNum()), lpTime.value_or(rec.getData().lpTime));
  if (part == 0 || part == 2) rec.setReNum(re.value_or(rec.getData().reNum), reTime.value_or(rec.getData().reTime));
  postUpdate(rec.id(), 0);
}

void CampaignModel::setSpeInsData(int id, const nlohmann::json& block) {
  const auto l = lineOf(id);
  if (!block.is_object()) {
    logError("InsM: a special line block that is no record is left out");
  } else {
    ServerFieldReader r("special line block");
    if (const nlohmann::json* list = r.list(block, "InsIf", kResultMaxLineRecords)) {
      for (const auto& rec : *list) {
        if (!rec.is_object()) continue;
        auto insId = r.whole(rec, "InsID", 0, kResultMaxStageId);
        // Of the whole list, the first record whose InsID equals id is filed; the other stages of
        // the line keep what they had.
        if (insId.value == id && id != 0 && l) {
          file(rec);
          break;
        }
      }
    }
    auto num = r.whole(block, "Num", INT32_MIN, INT32_MAX);
    auto t = r.whole(block, "LstChlgT", 0, int64_t{1} << 40);
    r.logFaults();
    if (l) {
      if (num.value) lines_[*l].Num = static_cast<int>(std::max<int64_t>(*num.value, 0));
      if (t.value) lines_[*l].LstChlgT = *t.value;
    }
  }
  // The event goes out even for an unreadable block, and without an id when the stage belongs to
  // no line.
  EventData payload = EventData::object();
  // Names the group of lines, not the stage: a kKnife stage yields MAN_START_INS_ID.
  if (l) payload["id"] = (*l == kTrial || *l == kBone) ? TRIAL_START_INS_ID : MAN_START_INS_ID;
  postCampaign(INSTANCE_UPDATA, std::move(payload));
}

void CampaignModel::setChapterBoxGetLst(const nlohmann::json& list) {
  if (!list.is_array() || list.size() > kResultMaxBoxIds) {
    logError("InsM: a claimed chapter box list that is no list of ids is left out");
    return;
  }
  // Collected aside so that the claimed set is replaced in one go. Unreadable ids are skipped one
  // by one and duplicates merge: [3, 3, 0] yields {3}, and an empty list clears the set.
  std::set<int> ids;
  ServerFieldReader r("claimed chapter boxes");
  for (const auto& v : list)
    if (auto id = r.wholeValue(v, "box id", 1, TRIAL_START_INS_ID - 1); id.value) ids.insert(static_cast<int>(*id.value));
  r.logFaults();
  chapterBoxGetLst_ = std::move(ids);
  checkIfBoxCanGet();
}

// A stored count from another day stays in the line but reads 0, as does any count while
// TimeEventM is not set.
int CampaignModel::lineNum(Line l) const {
  const SpeLine& line = lines_[l];
  if (!line.Num || !line.LstChlgT || !TimeEventM || !TimeEventM->isToday(*line.LstChlgT)) return 0;
  return *line.Num;
}

// Both fields are written together, because lineNum gives 0 unless both are present.
void CampaignModel::setLineNum(Line l, int num, int64_t lstChlgT) {
  lines_[l].Num = std::max(num, 0);
  lines_[l].LstChlgT = lstChlgT;
}

std::pair<int, int> CampaignModel::getSpeInsUseTimes(int id) const {
  const auto l = lineOf(id);
  if (!l) return {0, 0};
  const auto& base = props::instancebaseprop().getProp();
  const bool proper = *l == kTrial || *l == kBone;
  return {lineNum(*l), proper ? base.SpeInsMaxCount : base.MidSpeInsMaxCount};
}

}  // namespace orv::app
