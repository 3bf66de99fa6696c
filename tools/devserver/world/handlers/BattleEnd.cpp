// The ends of battles: the result reports of the PvE modes (campaign,
// world boss; the climb tower and the mystery shop's monster guard answer
// in their own families), the half-PvP result
// (answered by the battle-over notice of its kind), the series results of
// the peerless and sky arenas and the post-battle messages (the arena's
// result is the arena's own, ArenaState). Fights are not
// re-run here: a reported result is taken as it comes and pays what the
// battle-end fixture (battleend.json) names.
#include <algorithm>
#include <climits>
#include <vector>

#include "app/common/GameplayConstants.h"
#include "app/props/sysnotemsg.h"
#include "platform/JsonFields.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ArenaState.h"
#include "world/handlers/CampaignState.h"
#include "world/handlers/EscortState.h"
#include "world/handlers/EvilState.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/LadderDesk.h"
#include "world/handlers/MineState.h"
#include "world/handlers/MysteryShopState.h"
#include "world/handlers/Reward.h"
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

// The instance the player's last fight started on: the one the start
// answer noted (Fight {ID, SID}), else the next normal one of the campaign.
std::pair<int64_t, int64_t> fightInstance(const PlayerRecord& p) {
  if (const json& f = p.meta().value("Fight", json()); f.is_object() && wholeAt(f, "ID") > 0)
    return {wholeAt(f, "ID"), wholeAt(f, "SID")};
  return campaign::nextNormal(p).value_or(std::make_pair(int64_t{1}, int64_t{0}));
}

json vitIf(const PlayerRecord& p) {
  const json* player = p.section("PlayerIf");
  const json vit = player ? player->value("VitIf", json::object()) : json::object();
  return {{"CurVit", wholeAt(vit, "CurVit")}, {"RefrCD", wholeAt(vit, "RefrCD")}};
}

// Pays one reward into the record; the client's reward record with the gain.
void pay(PlayerRecord& p, json& records, int kind, int64_t amount, int64_t param2 = 0) {
  if (amount <= 0) return;
  if (auto r = payReward(p, kind, amount, param2)) {
    (*r)["Param1"] = amount;
    if (kind == kRewardExp) (*r)["Param3"] = wholeAt(*p.section("PlayerIf"), "Lvl");
    records.push_back(std::move(*r));
  }
}

// The campaign's formation type (FMT_NORMAL_INS of the shared constants).
constexpr int64_t kCampaignFmtType = 3;

// Experience for every own hero of the campaign line-up.
void payHeroExp(PlayerRecord& p, json& records, int64_t amount) {
  if (amount <= 0 || !p.section("FmtIf") || !p.section("HeroLst")) return;
  std::vector<int64_t> ids;
  const json& fmt = *p.section("FmtIf");
  if (fmt.contains("FmtIf") && fmt["FmtIf"].is_array())
    for (const json& l : fmt["FmtIf"])
      if (wholeAt(l, "FmtType") == kCampaignFmtType && l.contains("HeroIf") && l["HeroIf"].is_array())
        for (const json& s : l["HeroIf"])
          if (wholeAt(s, "HeroID") > 0 && wholeAt(s, "HirePID") == 0) ids.push_back(wholeAt(s, "HeroID"));
  json& heroes = p.edit("HeroLst");
  if (!heroes.contains("HeroIf") || !heroes["HeroIf"].is_array()) return;
  for (json& h : heroes["HeroIf"])
    if (std::find(ids.begin(), ids.end(), wholeAt(h, "ID")) != ids.end()) {
      h["Exp"] = wholeAt(h, "Exp") + amount;
      records.push_back({{"ID", kRewardExp},
                         {"CurValue", h["Exp"]},
                         {"Param1", amount},
                         {"Param2", wholeAt(h, "ID")},
                         {"Param3", wholeAt(h, "Lvl")}});
    }
}

json encOf(json records) {
  const std::size_t n = records.size();
  return {{"EncNum", n}, {"EncInfo", std::move(records)}};
}

// {ItemID, BRet, Star, BoxNum, BossD, BMData}: a campaign or special fight.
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
  const auto [id, sid] = fightInstance(p);
  const json fight = p.meta().value("Fight", json::object());
  p.editMeta().erase("Fight");
  const int insType = campaign::insTypeOf(id).value_or(app::INS_TYPE_NOR);
  json answer{{"BRet", *ret}, {"InsType", insType}, {"VitIf", vitIf(p)}};
  if (!won(*ret)) {
    answer["PassFlag"] = 0;
    ex.reply(std::move(answer));
    return;
  }
  // The campaign's record of the stage: the best stars and one more play.
  const json insIf =
      campaign::writeWin(p, id, sid, std::max<int64_t>(*star, 1), ex.clock().nowSecs(), ex.world().config().zoneHours);

  const json& pays = section(ex, "instance");
  json records = json::array();
  pay(p, records, kRewardCoin, wholeAt(pays, "Coin"));
  pay(p, records, kRewardExp, wholeAt(pays, "PlayerExp"));
  payHeroExp(p, records, wholeAt(pays, "HeroExp"));
  // The drops the start rolled, else the fixture's.
  const json& items = fight.contains("Drops") && fight["Drops"].is_array() ? fight["Drops"] : pays.value("Items", json::array());
  for (const json& item : items) pay(p, records, kRewardItem, wholeAt(item, "Num"), wholeAt(item, "ID"));
  answer["PassFlag"] = 1;
  answer["InsIf"] = insIf;
  answer["PassLvlIf"] = json::array({{{"Enc", encOf(std::move(records))}, {"ExtEnc", {{"ID", 0}}}, {"Score", *star}}});
  ex.reply(std::move(answer));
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
  const WorldBossBlow blow = worldBossHit(ex, unitsOf(ex.body().value("HpMpIf", json::object()), "MonsterIf"), *team);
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
      mineRobOver(ex, *ret, block, nextBLogIdx(p));
      return;
    case kEscort:
      escortRobOver(ex, *ret, won(*ret), nextBLogIdx(p));
      return;
    case kEvil: evilFightOver(ex, *ret, won(*ret), star.value_or(won(*ret) ? 3 : 0), block); return;
    case kUnion:
      ex.pushTo(p.id(), "msgid_P_UINS_CHLG_END_NTF",
                {{"ErrCode", 0}, {"BRet", *ret}, {"BExt", 0}, {"RecordLst", json::array()}});
      return;
    case kMshop: shopGuardFightOver(ex, *ret); return;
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
