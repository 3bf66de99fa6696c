// An invasion stage battle: its start (the stage taken, the help battles
// left) and its end (sealed with the stars of its kills or freed, the help
// battle and the kills counted, a sealed invasion ended, the result and the
// changed invasion pushed; an invasion sealed whole pays by mail).
#include <algorithm>
#include <cmath>
#include <string>

#include "app/props/evilbaseprop.h"
#include "platform/JsonFields.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/EvilParts.h"
#include "world/handlers/EvilState.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;
namespace props = orv::app::props;

namespace {

constexpr int64_t kMaxKills = 1'000'000;

// The stars of a won stage: the table's by kills (at least one, a won stage
// is sealed), else the report's own.
int64_t evilStars(std::optional<int64_t> kills, int64_t reportStars) {
  if (!kills) return std::clamp<int64_t>(reportStars, 1, 3);
  const auto score = props::evilbaseprop().chlgScore(static_cast<double>(*kills));
  return std::clamp<int64_t>(score && std::isfinite(*score) ? static_cast<int64_t>(*score) : 0, 1, 3);
}

}  // namespace

int evilFightBegins(Exchange& ex, const json& block) {
  auto field = [&](const char* key) {
    return block.is_object() && block.contains(key) ? platform::intValue(block[key], 0, evil::kEvilMaxId)
                                                    : std::nullopt;
  };
  const auto tri = field("P1"), insId = field("P2"), insSid = field("P3");
  PlayerRecord& p = ex.player();
  p.editMeta().erase("evilFight");
  json* found = tri ? evil::evilOf(evil::evilsOf(p, ex.clock().nowSecs()), *tri) : nullptr;
  json* stage = found && insId && insSid ? evil::evilStageOf(*found, *insId, *insSid) : nullptr;
  // A stage the world does not hold (an invasion handed to the client by a
  // test) may be fought; its result counts nothing.
  if (!stage) return 0;
  if (wholeAt(stage, "SealF") != 0) return evil::kErrEvilNoInvasion;
  if (wholeAt(stage, "SealPID") != 0 && wholeAt(stage, "SealPID") != p.id()) return evil::kErrEvilNoInvasion;
  if (*tri != p.id() && evil::helpsToday(ex, p.section("EvilIf")) >= evil::helpLimit(ex, p, p.section("EvilIf")))
    return evil::kErrEvilRefused;
  (*stage)["SealPID"] = p.id();
  (*stage)["PlayerIf"] = evil::evilPlayerIf(p);
  p.editMeta()["evilFight"] = {{"TriPID", *tri}, {"InsID", *insId}, {"InsSID", *insSid}};
  return 0;
}

void evilFightOver(Exchange& ex, int64_t ret, bool won, int64_t stars, const json& block) {
  PlayerRecord& p = ex.player();
  json& meta = p.editMeta();
  const json fight = meta.contains("evilFight") ? meta["evilFight"] : json();
  meta.erase("evilFight");
  json& s = evil::evilCounts(p);
  const int64_t now = ex.clock().nowSecs();
  json& evils = evil::evilsOf(p, now);
  json* found = fight.is_object() ? evil::evilOf(evils, wholeAt(&fight, "TriPID")) : nullptr;
  json* stage = found ? evil::evilStageOf(*found, wholeAt(&fight, "InsID"), wholeAt(&fight, "InsSID")) : nullptr;
  json notice{{"ErrCode", 0}, {"BRet", ret}};
  if (!stage) {
    // The invasion ended (or left) while the battle ran.
    notice["ExRet"] = 1;
    notice["EvilInIf"] = json::object();
    notice["HBNum"] = evil::helpsToday(ex, &s);
    notice["LstHBT"] = wholeAt(&s, "LstHBT");
    ex.pushTo(p.id(), "msgid_P_EVIL_BATTLE_END_NTF", std::move(notice));
    return;
  }
  const std::optional<int64_t> kills =
      block.is_object() && block.contains("P1") ? platform::intValue(block["P1"], 0, kMaxKills) : std::nullopt;
  if (won) {
    (*stage)["SealF"] = 1;
    (*stage)["Score"] = evilStars(kills, stars);
    (*stage)["KillNum"] = kills.value_or(0);
  } else {
    // A lost stage is free for the next taker.
    (*stage)["SealPID"] = 0;
    stage->erase("PlayerIf");
  }
  if (kills && *kills > 0) {
    s["KillNum"] = (evil::evilToday(ex, wholeAt(&s, "LstKNCT")) ? wholeAt(&s, "KillNum") : 0) + *kills;
    s["LstKNCT"] = now;
  }
  if (wholeAt(found, "TriPID") != p.id()) {
    s["HBNum"] = evil::helpsToday(ex, &s) + 1;
    s["LstHBT"] = now;
  }
  const json after = *found;
  notice["ExRet"] = 0;
  notice["EvilInIf"] = after;
  notice["HBNum"] = evil::helpsToday(ex, &s);
  notice["LstHBT"] = wholeAt(&s, "LstHBT");
  bool sealed = true;
  for (const json& st : after["InsLst"]) sealed = sealed && wholeAt(&st, "SealF") != 0;
  json mail;
  if (sealed) {
    const int64_t tri = wholeAt(after, "TriPID");
    json kept = json::array();
    for (const json& e : evils)
      if (wholeAt(&e, "TriPID") != tri) kept.push_back(e);
    evils = std::move(kept);
    // The ended invasion pays its sealers by mail.
    mail = evil::sealMail(ex.world(), p, after, now);
  }
  ex.pushTo(p.id(), "msgid_P_EVIL_BATTLE_END_NTF", std::move(notice));
  ex.pushTo(p.id(), "msgid_P_EVIL_INSTANCE_NTF", {{"EvilInIf", after}});
  if (mail.is_object()) ex.pushTo(p.id(), "msgid_P_MAIL_NOTIFY", {{"MailIf", mail}});
}

}  // namespace orv::devserver::world
