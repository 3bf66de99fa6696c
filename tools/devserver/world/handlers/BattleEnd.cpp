// The ends of battles: the result reports of the PvE modes (campaign,
// world boss; the climb tower and the mystery shop's monster guard answer
// in their own families), the half-PvP result
// (answered by the battle-over notice of its kind), the series results of
// the peerless and sky arenas and the post-battle messages (the arena's
// result is the arena's own, ArenaState). A campaign report is held to the
// fight its start noted (BattleChecks.h); what a win pays is the stage's
// drops and the battle-end fixture's (battleend.json) instance section.
#include <algorithm>
#include <climits>
#include <vector>

#include "app/common/GameplayConstants.h"
#include "app/props/instanceprop.h"
#include "app/props/sysnotemsg.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ArenaState.h"
#include "world/handlers/BattleChecks.h"
#include "world/handlers/CampaignRewards.h"
#include "world/handlers/CampaignState.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/EscortState.h"
#include "world/handlers/EvilState.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/LadderDesk.h"
#include "world/handlers/MineState.h"
#include "world/handlers/MysteryShopState.h"
#include "world/handlers/Reward.h"
#include "world/handlers/Stamina.h"
#include "world/handlers/TaskLines.h"
#include "world/handlers/WorldBossState.h"

namespace orv::devserver::world {
namespace {
namespace battle_end {

using nlohmann::json;

// Result values shared with the client.
constexpr int kWin = 1, kLose = 2, kWinEscape = 3;
constexpr int kMaxResult = 10;
constexpr std::size_t kMaxBMData = 1 << 20;
constexpr std::size_t kMaxUnits = 100;
// The half-PvP kinds this server answers.
constexpr int kArena = 2, kMshop = 3, kEscort = 4, kEvil = 5, kUnion = 6, kMineRob = 8;
// The longest post-battle message: 24 characters of up to 4 bytes.
constexpr std::size_t kMaxNoteBytes = 96;

bool won(int64_t ret) { return ret == kWin || ret == kWinEscape; }

const json& section(Exchange& ex, const char* name) {
  static const json none = json::object();
  const json* f = ex.world().fixture("battleEnd");
  if (!f || !f->contains(name)) return none;
  return (*f)[name];
}

std::string textAt(const json& rec, const char* key) {
  auto it = rec.find(key);
  return it != rec.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A fresh replay index for a fight the server logged.
int64_t nextBLogIdx(PlayerRecord& p) {
  json& meta = p.editMeta();
  const int64_t idx = wholeAt(meta, "BLogNext") + 1;
  meta["BLogNext"] = idx;
  return p.id() * 1000 + idx;
}

json encOf(json records) {
  const std::size_t n = records.size();
  return {{"EncNum", n}, {"EncInfo", std::move(records)}};
}

// {ItemID, BRet, Star, BoxNum, BossD, BMData}: the end of the fight the
// start answer noted (Fight {ID, SID, Drops}); a report without a fight
// started is refused. A win takes the stage's stamina.
void instanceOver(Exchange& ex) {
  auto ret = ex.whole("BRet", 0, kMaxResult);
  auto star = ex.whole("Star", 0, app::INS_MAX_SCORE);
  auto boxes = ex.optionalWhole("BoxNum", 0, 100);
  auto bossD = ex.optionalWhole("BossD", 0, 1);
  auto bm = ex.text("BMData", kMaxBMData);
  if (!ret || !star || !bm || ex.isMalformed()) return;
  (void)boxes;
  (void)bossD;
  PlayerRecord& p = ex.player();
  const json fight = p.meta().value("Fight", json());
  if (!fight.is_object() || wholeAt(fight, "ID") <= 0) {
    say("player " + std::to_string(p.id()) + ": a campaign result without a fight started is refused");
    ex.refuse(kInvalidParam);
    return;
  }
  p.editMeta().erase("Fight");
  const int64_t id = wholeAt(fight, "ID"), sid = wholeAt(fight, "SID");
  const int64_t now = ex.clock().nowSecs();
  if (auto why = battle_check::verdict(p, battle_check::kCampaign, *bm)) {
    say("player " + std::to_string(p.id()) + ": the report of stage " + std::to_string(id) + "-" +
        std::to_string(sid) + " is refused: " + *why);
    ex.refuse(kInvalidParam);
    return;
  }
  const int insType = campaign::insTypeOf(id).value_or(app::INS_TYPE_NOR);
  if (!won(*ret)) {
    ex.reply({{"BRet", *ret}, {"InsType", insType}, {"VitIf", stamina::vitIf(p, now)}, {"PassFlag", 0}});
    return;
  }
  const auto* row = app::props::instanceprop().getProp(static_cast<int>(id), static_cast<int>(sid));
  if (!stamina::spend(p, row ? row->CostVit : 0, now)) {
    say("player " + std::to_string(p.id()) + ": the stamina of stage " + std::to_string(id) + "-" +
        std::to_string(sid) + " is no longer there; the win is refused");
    ex.refuse(kCountNotEnough);
    return;
  }
  // The campaign's record of the stage: the best stars and one more play.
  const json insIf = campaign::writeWin(p, id, sid, std::max<int64_t>(*star, 1), now, ex.world().config().zoneHours);
  tasks::stageCleared(p, id, sid, std::max<int64_t>(*star, 1), 1);
  const json drops = fight.contains("Drops") && fight["Drops"].is_array() ? fight["Drops"] : json::array();
  ex.reply({{"BRet", *ret},
            {"InsType", insType},
            {"VitIf", stamina::vitIf(p, now)},
            {"PassFlag", 1},
            {"InsIf", insIf},
            {"PassLvlIf", json::array({campaign::payWin(ex, drops, *star)})}});
}

// The unit lists of an HpMpIf, bounded.
json unitsOf(const json& hpmp, const char* key) {
  if (!hpmp.is_object() || !hpmp.contains(key) || !hpmp[key].is_array() || hpmp[key].size() > kMaxUnits)
    return json::array();
  return hpmp[key];
}

// {BRet, HpMpIf, BMData, HeroInfo}: a world-boss fight against the one boss
// of the world; the damage is what the fight took of its hit points.
void worldBossOver(Exchange& ex) {
  auto ret = ex.whole("BRet", 0, kMaxResult);
  auto bm = ex.text("BMData", kMaxBMData);
  auto team = ex.text("HeroInfo", 1 << 16);
  if (!ret || !bm || !team) return;
  const json hpmp = ex.body().value("HpMpIf", json::object());
  const double seconds = hpmp.is_object() ? platform::numberValue(hpmp.value("BtTime", json())).value_or(0) : 0;
  // The clock is rounded up to whole seconds: the fight lasted at most a second more.
  const WorldBossBlow blow =
      worldBossHit(ex, unitsOf(hpmp, "MonsterIf"), *team, *bm, seconds > 0 ? seconds + 1 : 0);
  if (blow.refusal != 0) return ex.refuse(blow.refusal);
  json info = worldBossRecord(ex);
  info["WBPerData"]["Dmg"] = blow.total;
  ex.reply({{"Dmg", blow.dealt}, {"BarValue", 0}, {"Info", std::move(info)}});
}

// {PvpType, BRet, Star, P, BMData}: a half-PvP fight's result, answered by
// its kind's battle-over notice.
void pvpResult(Exchange& ex) {
  auto kind = ex.whole("PvpType", 0, 100);
  auto ret = ex.whole("BRet", 0, kMaxResult);
  auto bm = ex.text("BMData", kMaxBMData);
  auto star = ex.optionalWhole("Star", 0, INT32_MAX);
  if (!kind || !ret || !bm || ex.isMalformed()) return;
  PlayerRecord& p = ex.player();
  const json block = ex.body().contains("P") && ex.body()["P"].is_object() ? ex.body()["P"] : json::object();
  switch (*kind) {
    case kArena: arenaChallengeOver(ex, *ret, *bm); return;
    case kMineRob:
      mineRobOver(ex, *ret, block, nextBLogIdx(p), *bm);
      return;
    case kEscort:
      escortRobOver(ex, *ret, won(*ret), nextBLogIdx(p), *bm);
      return;
    case kEvil: evilFightOver(ex, *ret, won(*ret), star.value_or(won(*ret) ? 3 : 0), block); return;
    case kUnion:
      ex.pushTo(p.id(), "msgid_P_UINS_CHLG_END_NTF",
                {{"ErrCode", 0}, {"BRet", *ret}, {"BExt", 0}, {"RecordLst", json::array()}});
      return;
    case kMshop: shopGuardFightOver(ex, *ret, *bm); return;
    case static_cast<int>(kLadderPvpType):
      // A free duel's result is the duel server's; a report is the player leaving.
      ex.world().shared<LadderDesk>(kLadderDeskName)->leave(p.id());
      return;
    default:
      // The other kinds (the world boss's own) have no answer on this server.
      return;
  }
}

// {Ext}: the result of the player's last peerless- or sky-arena series.
void seriesResult(Exchange& ex) {
  if (!ex.whole("Ext", 0, 1)) return;
  const json& s = section(ex, "series");
  const std::string outcome = textAt(s, "ChlgRlt").empty() ? "0000" : textAt(s, "ChlgRlt");
  ex.reply({{"BTRlt", outcome[0] == '1' ? kWin : kLose},
            {"BSID", 0},
            {"Rank", wholeAt(s, "Rank")},
            {"HTRank", wholeAt(s, "HTRank")},
            {"ChlgRlt", outcome},
            {"Enc", encOf(json::array())}});
}

// A post-battle message: a preset's id (NoteType) or a text of one's own.
bool keepNote(Exchange& ex, int64_t noteType) {
  auto msg = ex.text("ChlgMsg", kMaxNoteBytes);
  if (!msg) return false;
  if (noteType != 0 && !app::props::sysnotemsg().noteText(noteType)) {
    ex.malformed("no note type " + std::to_string(noteType));
    return false;
  }
  ex.player().editMeta()["LastNote"] = {{"NoteType", noteType}, {"ChlgMsg", *msg}};
  return true;
}

void leaveMsg(Exchange& ex) {
  auto kind = ex.whole("PvpType", 0, 100);
  auto type = ex.whole("NoteType", 0, INT32_MAX);
  if (!kind || !type || !keepNote(ex, *type)) return;
  // The arena's note goes with the fight in the challenge log.
  if (*kind == kArena) {
    const json& note = ex.player().meta()["LastNote"];
    arenaNoteLeft(ex.player(), *type, note["ChlgMsg"].get<std::string>());
  }
  ex.reply(json::object());
}

void leaveChlgMsg(Exchange& ex) {
  if (!keepNote(ex, 0)) return;
  ex.reply(json::object());
}

}  // namespace battle_end
}  // namespace

void addBattleEndHandlers(World& world) {
  world.on("msgid_P_INSTBO_REQ", battle_end::instanceOver);
  world.on("msgid_P_WORLDBOSSBO_REQ", battle_end::worldBossOver);
  world.on("msgid_P_PVPB_RET_REQ", battle_end::pvpResult);
  world.on("msgid_P_ARENABTOVER_AL_REQ", battle_end::seriesResult);
  world.on("msgid_P_ARENABTOVER_SKY_REQ", battle_end::seriesResult);
  world.on("msgid_P_LVMSG_REQ", battle_end::leaveMsg);
  world.on("msgid_P_LVCHLGMSG_REQ", battle_end::leaveChlgMsg);
}

}  // namespace orv::devserver::world
