#include "app/models/evil/EvilInvasions.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/EventNames.h"
#include "app/models/ServerFields.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr int64_t kEvilMaxId = int64_t{1} << 53;

void evilPost(std::string_view event, int64_t triPID) {
  if (ObjNotificationM) ObjNotificationM->postEvent(event, EventData{{"TriPID", triPID}});
}

std::optional<EvilStagePlayer> evilStagePlayer(ServerFieldReader& r, const nlohmann::json& stage) {
  const nlohmann::json* p = r.object(stage, "PlayerIf");
  if (!p) return std::nullopt;
  auto id = r.whole(*p, "PlayerID", 1, kEvilMaxId);
  if (!id.present()) return std::nullopt;
  EvilStagePlayer out;
  out.PlayerID = *id.value;
  if (auto it = p->find("Nickname"); it != p->end() && it->is_string()) out.Nickname = it->get<std::string>();
  out.MID = r.whole(*p, "MID", 0, kEvilMaxId).valueOr(0);
  out.Lvl = r.whole(*p, "Lvl", 0, 100000).valueOr(0);
  return out;
}

}  // namespace

bool EvilInvasions::setInvasion(const nlohmann::json& record) {
  ServerFieldReader r("demon invasion");
  if (!record.is_object()) {
    r.fault("record", "not an object");
    r.logFaults();
    return false;
  }
  auto tri = r.whole(record, "TriPID", 1, kEvilMaxId);
  if (!tri.present()) {
    r.fault("TriPID", "missing");
    r.logFaults();
    return false;
  }
  if (!invasions_.count(*tri.value) && invasions_.size() >= kMaxInvasions) {
    r.fault("record", "too many invasions");
    r.logFaults();
    return false;
  }
  EvilInvasion inv;
  inv.TriPID = *tri.value;
  inv.EndT = r.whole(record, "EndT", 0, kEvilMaxId).valueOr(0);
  if (const nlohmann::json* stages = r.list(record, "InsLst", kMaxStages)) {
    for (const auto& s : *stages) {
      auto id = r.whole(s, "ID", 1, 999999);
      if (!id.present()) continue;
      EvilStage st;
      st.ID = static_cast<int>(*id.value);
      st.SID = static_cast<int>(r.whole(s, "SID", 0, 99).valueOr(0));
      st.SealF = r.whole(s, "SealF", 0, 1).valueOr(0);
      st.PlayerIf = evilStagePlayer(r, s);
      inv.InsLst.push_back(std::move(st));
    }
  }
  r.logFaults();
  invasions_[inv.TriPID] = std::move(inv);
  evilPost(EVIL_INSTANCE_UPDATA, *tri.value);
  return true;
}

void EvilInvasions::removeInvasion(int64_t triPID) {
  if (invasions_.erase(triPID) == 0) return;
  evilPost(EVIL_REMOVE, triPID);
}

const EvilInvasion* EvilInvasions::getInvasion(int64_t triPID) const {
  auto it = invasions_.find(triPID);
  return it == invasions_.end() ? nullptr : &it->second;
}

void EvilInvasions::countLastStayTimes() {
  if (!TimeEventM) return;
  const int64_t now = TimeEventM->getTimes();
  std::vector<int64_t> ended;
  for (auto& [tri, inv] : invasions_) {
    inv.lastTimes = std::max<int64_t>(0, inv.EndT - now);
    if (*inv.lastTimes == 0 && !inv.timedOut) {
      inv.timedOut = true;
      ended.push_back(tri);
    }
  }
  // Posted after the count, so a listener that removes an invasion cannot
  // disturb it.
  for (int64_t tri : ended) evilPost(EVIL_TIME_OUT, tri);
}

std::optional<int64_t> EvilInvasions::getLastTimes(int64_t triPID) const {
  const EvilInvasion* inv = getInvasion(triPID);
  return inv ? inv->lastTimes : std::nullopt;
}

std::optional<EvilStageFight> EvilInvasions::getSelInsFightPlayInfo(int64_t triPID, int id, int sid) const {
  const EvilInvasion* inv = getInvasion(triPID);
  if (!inv) return std::nullopt;
  for (const EvilStage& s : inv->InsLst)
    if (s.ID == id && s.SID == sid) {
      if (!s.PlayerIf && s.SealF == 0) return std::nullopt;
      return EvilStageFight{s.PlayerIf, s.SealF};
    }
  return std::nullopt;
}

}  // namespace orv::app
