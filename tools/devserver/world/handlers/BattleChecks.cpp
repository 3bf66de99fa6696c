#include "world/handlers/BattleChecks.h"

#include <cmath>
#include <vector>

#include "app/battle/BSBattle.h"
#include "app/battle/BattleRecords.h"
#include "app/battle/FieldReader.h"
#include "app/battle/SidePlaces.h"
#include "app/battle/StepSource.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/models/FmtM.h"
#include "platform/CJson.h"
#include "platform/JsonParser.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::battle_check {
namespace {

namespace b = orv::app::battle;
using nlohmann::json;

constexpr const char* kNote = "BattleCheck";
// Hit points are compared as the two battles wrote them; the slack only
// covers a number's trip through JSON text.
constexpr double kHpSlack = 1e-9;

// The units of one side as the evidence lists them: [[FIdx, HP], ...].
json unitsOf(const std::vector<b::EvidenceUnit>& list) {
  json out = json::array();
  for (const b::EvidenceUnit& u : list) out.push_back(json::array({u.FIdx, u.HP}));
  return out;
}

// The evidence the battle library writes as it makes both sides' units:
// the battle is entered, not fought.
std::optional<b::BKEYDAF> enteredEvidence(b::SideBattleData side1, b::SideBattleData side2, int kind, b::InsKey ins) {
  b::BattleSetup setup;
  setup.side1 = std::move(side1);
  setup.side2 = std::move(side2);
  setup.params.PvpType = kind;
  setup.params.insID = ins;
  if (kind <= 0) setup.side2.PlayerID = 0;
  // As every battle's other side enters: a repeated place moves beyond the line-up.
  b::renumberRepeatedPlaces(setup.side2);
  b::BSBattle battle;
  b::FixedStepSource steps(b::BattleLogicFrameInteval);
  if (!battle.enterBattle(setup, steps)) return std::nullopt;
  b::BKEYDAF out = battle.evidence();
  battle.unscheduleCliRun();
  return out;
}

// The campaign stage's monsters as the battle makes them.
std::optional<b::BKEYDAF> stageEvidence(int64_t id, int64_t sid) {
  auto monsters = b::instance::getBattleData(static_cast<int>(id), static_cast<int>(sid));
  if (!monsters) return std::nullopt;
  return enteredEvidence(b::SideBattleData{}, std::move(*monsters), kCampaign,
                         {static_cast<int>(id), static_cast<int>(sid)});
}

std::optional<b::SideBattleData> sideOf(const json& record) {
  if (!record.is_object()) return std::nullopt;
  return app::Formations().getPlayerBData(&record);
}

// Two side records (the client's form) as the battle makes their units.
std::optional<b::BKEYDAF> sidesEvidence(int kind, const json& mine, const json& theirs) {
  auto one = sideOf(mine), two = sideOf(theirs);
  if (!one || !two) return std::nullopt;
  return enteredEvidence(std::move(*one), std::move(*two), kind, {});
}

bool sameUnits(const json& expected, const std::vector<b::EvidenceUnit>& got, const char* which, std::string& why) {
  if (!expected.is_array()) return true;  // a side the server did not hand out
  if (expected.size() != got.size()) {
    why = std::string(which) + " names " + std::to_string(got.size()) + " units, the battle made " +
          std::to_string(expected.size());
    return false;
  }
  for (std::size_t i = 0; i < got.size(); ++i) {
    const int64_t fidx = expected[i][0].get<int64_t>();
    const double hp = expected[i][1].get<double>();
    if (got[i].FIdx != fidx) {
      why = std::string(which) + " unit " + std::to_string(i + 1) + " stands at place " + std::to_string(got[i].FIdx) +
            ", the battle made it at " + std::to_string(fidx);
      return false;
    }
    if (!(std::fabs(got[i].HP - hp) <= kHpSlack * std::max(1.0, std::fabs(hp)))) {
      why = std::string(which) + " unit at place " + std::to_string(fidx) + " starts with " + std::to_string(got[i].HP) +
            " hit points, the battle made it with " + std::to_string(hp);
      return false;
    }
  }
  return true;
}

bool possibleHits(const std::vector<b::EvidenceUnit>& list, const char* which, std::string& why) {
  for (const b::EvidenceUnit& u : list)
    for (const b::EvidenceHit& h : u.ALst)
      if (!std::isfinite(h.A) || h.A < 0) {
        why = std::string(which) + " unit at place " + std::to_string(u.FIdx) + " names a hit of " +
              std::to_string(h.A) + " damage";
        return false;
      }
  return true;
}

void note(PlayerRecord& p, int kind, json mine, json theirs) {
  p.editMeta()[kNote] = {{"Kind", kind}, {"MyIf", std::move(mine)}, {"EnemyIf", std::move(theirs)}};
}

}  // namespace

std::optional<json> startingEvidence(int kind, const json& mine, const json& theirs) {
  auto e = sidesEvidence(kind, mine, theirs);
  if (!e) return std::nullopt;
  return b::toJson(*e);
}

std::optional<json> stageStartingEvidence(int64_t id, int64_t sid) {
  auto e = stageEvidence(id, sid);
  if (!e) return std::nullopt;
  return b::toJson(*e);
}

bool expectSides(PlayerRecord& p, int kind, const json& mine, const json& theirs) {
  const std::optional<b::BKEYDAF> e = sidesEvidence(kind, mine, theirs);
  if (!e) {
    forget(p);
    return false;
  }
  note(p, kind, unitsOf(e->MyIf), unitsOf(e->EnemyIf));
  return true;
}

bool expectStage(PlayerRecord& p, int64_t id, int64_t sid) {
  const std::optional<b::BKEYDAF> e = stageEvidence(id, sid);
  // The player's own side is built by the client from its roster; a stage
  // without monsters of its own is noted with neither side.
  note(p, kCampaign, nullptr, e ? unitsOf(e->EnemyIf) : json());
  return e.has_value();
}

void forget(PlayerRecord& p) {
  if (p.meta().contains(kNote)) p.editMeta().erase(kNote);
}

std::optional<std::string> verdict(PlayerRecord& p, int kind, const std::string& bmData) {
  const json noted = p.meta().value(kNote, json());
  forget(p);
  if (!noted.is_object() || wholeAt(noted, "Kind") != kind) return "no battle of this kind was started";
  auto parsed = parseJsonText(bmData, CJson::kMaxDepth);
  if (!parsed.value) return "the evidence is no JSON text";
  b::FieldReader r("the evidence");
  auto e = b::readBKEYDAF(*parsed.value, r);
  if (!e) return r.fault();
  std::string why;
  if (!sameUnits(noted["MyIf"], e->MyIf, "the challenger's side", why) ||
      !sameUnits(noted["EnemyIf"], e->EnemyIf, "the other side", why) ||
      !possibleHits(e->MyIf, "the challenger's side", why) || !possibleHits(e->EnemyIf, "the other side", why))
    return why;
  return std::nullopt;
}

}  // namespace orv::devserver::world::battle_check
