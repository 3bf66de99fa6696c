/*
 * Fights a whole battle in one call and shapes what it told into JSON answers. runServerBattle
 * records each notice through a sink as text with a time, and the answer builders only read that
 * finished record, so the same battle can be cut into batches again and again. Entries stay in the
 * order they were told, with times in whole ticks of 1/10000 s, and the batch cutting relies on
 * both.
 */
#include "world/BattleStream.h"

#include <cmath>

#include "app/battle/BattleFiles.h"
#include "app/battle/BattleRunner.h"
#include "app/battle/log/BLogReader.h"
#include "app/battle/log/BattleLog.h"
#include "app/battle/log/NoticeJsonText.h"
#include "base/Log.h"
#include "platform/CJson.h"

namespace orv::devserver::world {
namespace {

namespace b = orv::app::battle;
using nlohmann::json;

// Keeps every notification as it is told, with the battle time it came at.
class EntrySink final : public b::BattleSink {
 public:
  EntrySink(const b::BSBattle& battle, std::vector<BattleEntryLine>& out) : battle_(battle), out_(out) {}
  void deliver(const b::BNotice& notice) override {
    BattleEntryLine e;
    e.msgId = b::msgIdOf(notice);
    // A notice that cannot be written adds no entry, so the numbering of later entries closes up
    // over it.
    if (!b::appendNoticeJson(notice, e.msg)) {
      logError("server battle: notification %d cannot be written as JSON; left out", e.msgId);
      return;
    }
    // The entry's time as its line writes it (thousandths), in 1/10000 s.
    e.ticks = std::llround(battle_.getBTime() * 1000.0) * 10;
    out_.push_back(std::move(e));
  }

 private:
  const b::BSBattle& battle_;
  std::vector<BattleEntryLine>& out_;
};

void appendEntryLine(std::string& out, std::size_t n, const BattleEntryLine& e) {
  out += '[';
  out += std::to_string(n);
  out += "]={Time=";
  b::appendBLogTime(out, static_cast<double>(e.ticks) / 10000.0);
  out += ",MsgID=";
  out += std::to_string(e.msgId);
  out += ", Msg=";
  b::appendQuoted(out, e.msg);
  out += "},\n";
}

}  // namespace

// The sink holds references to the battle and to out.entries, so it is taken off once the run is
// over and before either goes away.
ServerBattle runServerBattle(const b::BattleSetup& setup, double maxSeconds) {
  ServerBattle out;
  out.side1 = setup.side1;
  out.side2 = setup.side2;
  out.pvpType = setup.params.PvpType;
  b::BSBattle battle;
  EntrySink sink(battle, out.entries);
  battle.setSink(&sink);
  b::BattleFixture fixture;
  fixture.setup = setup;
  fixture.limit.seconds = maxSeconds;
  b::FixedStepSource steps(b::BattleLogicFrameInteval);
  b::BattleRunner runner(battle);
  const b::BattleRunResult r = runner.run(fixture, steps);
  battle.setSink(nullptr);
  out.entered = r.entered;
  out.exit = r.exit;
  out.frames = r.frames;
  out.btime = r.btime;
  out.hash = r.hash;
  return out;
}

json sideDisplayRecord(const b::SideBattleData& side) {
  json heroes = json::array();
  for (const b::UnitBattleData& u : side.HeroIf) {
    json skills = json::array();
    // Skill levels are doubles in the battle's record; the display gets whole numbers, 3.7 shown
    // as 3.
    for (double lv : u.SkillLv) skills.push_back(static_cast<int64_t>(std::floor(lv)));
    heroes.push_back({{"ID", u.ID}, {"Lvl", u.Lvl}, {"Star", u.Star}, {"Color", u.Color}, {"Exp", 0},
                      {"SkillLvl", skills}, {"FmtIdx", u.FmtIdx}});
  }
  json out = {{"PlayerID", side.PlayerID}, {"Nickname", side.Nickname}, {"HeroIf", heroes}};
  if (!side.TltSklBag.empty()) {
    json bag = json::array();
    for (const auto& t : side.TltSklBag) bag.push_back({{"ID", t.ID}, {"Lvl", t.Lvl}});
    out["TltSklBag"] = bag;
  }
  return out;
}

json liveStartAnswer(const ServerBattle& battle, int64_t bsid, int64_t battleIdx, int64_t bsidReq) {
  return {{"ErrCode", 0},
          {"HavePvp", battle.entered ? 1 : 0},
          {"BSID", bsid},
          {"BattleIdx", battleIdx},
          {"PvpType", battle.pvpType},
          {"BSIDReq", bsidReq},
          {"PvpData", json::array({{{"MInfo", sideDisplayRecord(battle.side1)},
                                    {"EInfo", sideDisplayRecord(battle.side2)}}})}};
}

// The window is half open: from 50000 with a span of 5 s it ends at 100000, and an entry at
// exactly 100000 waits for the next batch. The span is at least one tick, so a client that asks
// again with the returned CurBTime moves forward.
json liveBatchAnswer(const ServerBattle& battle, int64_t curBTime, double spanSecs, int64_t maxBattleNum) {
  const int64_t from = std::max<int64_t>(curBTime, 0);
  const int64_t to = from + std::max<int64_t>(std::llround(spanSecs * 10000.0), 1);
  std::string lines;
  std::size_t n = 0;
  bool last = true;
  for (std::size_t i = 0; i < battle.entries.size(); ++i) {
    const BattleEntryLine& e = battle.entries[i];
    if (e.ticks < from) continue;
    // One entry at or past the end proves that more is to come; without one AllFlag is 1, even
    // when this batch is empty.
    if (e.ticks >= to) {
      last = false;
      break;
    }
    // Entries keep their number across batches: the n-th of the battle.
    appendEntryLine(lines, i + 1, e);
    ++n;
  }
  json out = {{"ErrCode", 0}, {"CurBTime", to}, {"MaxBattleNum", maxBattleNum}, {"AllFlag", last ? 1 : 0}};
  if (n > 0) out["BLogIf"] = std::move(lines);
  return out;
}

// The result can be shorter than the entries: other message ids and texts that do not decode are
// passed over.
std::vector<json> duelEnvelopes(const ServerBattle& battle) {
  std::vector<json> out;
  out.reserve(battle.entries.size());
  for (const BattleEntryLine& e : battle.entries) {
    if (!b::isBattleNotificationId(e.msgId)) continue;
    auto msg = CJson::decode(e.msg);
    if (!msg) continue;
    out.push_back({{"ErrCode", 0}, {"MsgID", e.msgId}, {"Msg", std::move(*msg)}});
  }
  return out;
}

}  // namespace orv::devserver::world
