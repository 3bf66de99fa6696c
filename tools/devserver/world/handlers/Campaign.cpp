// The campaign: a stage's fight (1101 -> 1102) with its drops (a special
// line's level within its line's rules, SpeInsLines.h), the chapter
// star boxes (1109 -> 1110), and what a won fight writes into the player's
// campaign (the result itself is the battle ends' 1103). The campaign state
// is the record's InstIf (see CampaignState.h).
#include <nlohmann/json.hpp>

#include "app/common/GameplayConstants.h"
#include "app/props/inschapterstarboxprop.h"
#include "app/props/instanceprop.h"
#include "platform/JsonFields.h"
#include "world/Exchange.h"
#include "world/World.h"
#include "world/handlers/BattleChecks.h"
#include "world/handlers/CampaignRewards.h"
#include "world/handlers/CampaignState.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/SpeInsLines.h"
#include "world/handlers/Stamina.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int64_t kCampaignMaxStage = 999999;
// The server's table gives no code of its own for too little stamina.
constexpr int kVitRefusal = kCountNotEnough;

int64_t wholeOf(const json* rec, const char* key) {
  if (!rec || !rec->is_object() || !rec->contains(key)) return 0;
  return platform::intValue((*rec)[key], INT64_MIN / 2, INT64_MAX / 2).value_or(0);
}

// {ID, SID, Num, McryIf {HirePID, HeroID}}: a stage of the stage table that
// is open to the player and whose stamina the player has; the answer
// carries its drops, which the fight's report pays. The fight is noted: a
// report without it is refused.
void startInstance(Exchange& ex) {
  auto id = ex.whole("ID", 1, kCampaignMaxStage);
  auto sid = ex.whole("SID", 0, 99);
  ex.optionalWhole("Num", 0, 99);  // absent or in range
  if (!id || !sid || ex.isMalformed()) return;
  const auto* row = app::props::instanceprop().getProp(static_cast<int>(*id), static_cast<int>(*sid));
  PlayerRecord& p = ex.player();
  if (!row || !campaign::stageOpen(p, *id, *sid)) {
    ex.refuse(kUnmatchParam);
    return;
  }
  // A special line's level: open only after the level before, and only
  // while the line has plays left today.
  if (campaign::insTypeOf(*id).value_or(app::INS_TYPE_NOR) != app::INS_TYPE_NOR) {
    if (auto why = speins::fightRefusal(p, *id, ex.clock().nowSecs(), ex.world().config().zoneHours)) {
      ex.refuse(*why);
      return;
    }
  }
  // The stamina is taken when the fight is won (a lost fight costs none);
  // the fight starts only when it would reach.
  if (row->CostVit > stamina::current(p)) {
    ex.refuse(kVitRefusal);
    return;
  }
  const json drops = campaign::rollDrops(ex, *id, *sid, campaign::clearsOf(p, *id, *sid));
  p.editMeta()["Fight"] = {{"ID", *id}, {"SID", *sid}, {"Drops", drops}};
  battle_check::expectStage(p, *id, *sid);
  ex.reply({{"CurCoin", wholeOf(p.section("PlayerIf"), "Coin")}, {"HirePLst", json::array()}, {"EIData", drops}});
}

// {ChapterID}: the box of a chapter (its id, + 10000 for the elite mode)
// whose main stages all have their stars, paid from its row of the client's
// star box table; each box once.
void openChapterBox(Exchange& ex) {
  auto boxId = ex.whole("ChapterID", 1, app::TRIAL_START_INS_ID - 1);
  if (!boxId) return;
  const bool elite = *boxId > app::ELITE_BASE_ID;
  const int chapter = static_cast<int>(elite ? *boxId - app::ELITE_BASE_ID : *boxId);
  PlayerRecord& p = ex.player();
  const int64_t need = campaign::chapterStarsMax(chapter);
  const auto* row = app::props::inschapterstarboxprop().getProp(static_cast<int>(*boxId));
  if (need == 0 || !row || campaign::chapterStars(p, chapter, elite) < need) {
    ex.refuse(kUnmatchParam);
    return;
  }
  for (const json& got : campaign::claimedBoxes(p))
    if (got == *boxId) {
      ex.refuse(kCountNotEnough);
      return;
    }
  campaign::addClaimedBox(p, *boxId);
  json records = json::array();
  for (const auto& e : row->EncInfo)
    if (auto r = payReward(p, e.ID, e.Param1, e.ID == app::ERK_Item ? e.Param2 : 0)) records.push_back(std::move(*r));
  ex.reply({{"ChapterLst", campaign::claimedBoxes(p)},
            {"EncIf", {{"EncNum", records.size()}, {"EncInfo", std::move(records)}}}});
}

}  // namespace

void addCampaignHandlers(World& world) {
  world.on("msgid_P_INSTP_REQ", startInstance);
  world.on("msgid_P_OPEN_CHAPTER_STAR_BOX_REQ", openChapterBox);
  world.onSeed([&world](PlayerRecord& p) { campaign::seedEliteTimes(p, world.clock().nowSecs()); });
}

}  // namespace orv::devserver::world
