/*
 * Rolls the drops of a campaign stage and pays a won fight into the player's record. rollDrops
 * only makes the list and writes nothing to the record; startInstance notes it with the fight, and
 * payWin takes such a list as its argument. payWin gathers the reward records in one array, in the
 * order coins, player experience, heroes, drops, and returns it with its count.
 */
#include "world/handlers/CampaignRewards.h"

#include <algorithm>
#include <vector>

#include "app/props/instanceitemprop.h"
#include "base/Random.h"
#include "world/World.h"
#include "world/handlers/HeroLevel.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::campaign {
namespace {

using nlohmann::json;

// The campaign's formation type (FMT_NORMAL_INS of the shared constants).
constexpr int64_t kCampaignFmtType = 3;

const json& paysOf(Exchange& ex) {
  // Static, since the function returns a reference that must outlive the call.
  static const json none = json::object();
  const json* f = ex.world().fixture("battleEnd");
  if (!f || !f->contains("instance")) return none;
  return (*f)["instance"];
}

// Pays one reward into the record; the client's reward record with the gain.
void pay(PlayerRecord& p, json& records, int kind, int64_t amount, int64_t param2 = 0) {
  // An amount of 0 or less pays nothing and leaves no record, so EncNum counts only what was paid.
  if (amount <= 0) return;
  if (auto r = payReward(p, kind, amount, param2)) {
    (*r)["Param1"] = amount;
    records.push_back(std::move(*r));
  }
}

// Experience for every own hero of the campaign line-up, which raises him
// as far as the reward cap lets (HeroLevel.h).
void payHeroExp(PlayerRecord& p, json& records, int64_t amount) {
  if (amount <= 0 || !p.section("FmtIf") || !p.section("HeroLst")) return;
  std::vector<int64_t> ids;
  const json& fmt = *p.section("FmtIf");
  // Hired heroes (HirePID not 0) get nothing. An id gathered twice does no harm: the loop below
  // walks the hero list, so each entry is paid once.
  if (fmt.contains("FmtIf") && fmt["FmtIf"].is_array())
    for (const json& l : fmt["FmtIf"])
      if (wholeAt(l, "FmtType") == kCampaignFmtType && l.contains("HeroIf") && l["HeroIf"].is_array())
        for (const json& s : l["HeroIf"])
          if (wholeAt(s, "HeroID") > 0 && wholeAt(s, "HirePID") == 0) ids.push_back(wholeAt(s, "HeroID"));
  const int64_t cap = heroRewardCap(p);
  json& heroes = p.edit("HeroLst");
  if (!heroes.contains("HeroIf") || !heroes["HeroIf"].is_array()) return;
  for (json& h : heroes["HeroIf"])
    if (std::find(ids.begin(), ids.end(), wholeAt(h, "ID")) != ids.end()) {
      addHeroExp(h, amount, cap);
      // Exp and Lvl are read after addHeroExp and so are the new totals; Param1 is the amount
      // offered, not a measured gain.
      records.push_back({{"ID", app::ERK_Exp},
                         {"CurValue", h["Exp"]},
                         {"Param1", amount},
                         {"Param2", wholeAt(h, "ID")},
                         {"Param3", wholeAt(h, "Lvl")}});
    }
}

}  // namespace

json rollDrops(Exchange& ex, int64_t id, int64_t sid, int clears) {
  // One draw from the world's sequence seeds a generator of its own, so the sequence moves by one
  // step however many numbers the roll takes.
  Random random(static_cast<uint32_t>(ex.random()()));
  const std::string text =
      app::props::instanceitemprop().getItemsJsonForServ(static_cast<int>(id), static_cast<int>(sid), clears, 0, random);
  // Parsing without exceptions: bad text gives a discarded value, which is no array and ends as an
  // empty list.
  json drops = json::parse(text.empty() ? "[]" : text, nullptr, false);
  json out = json::array();
  if (!drops.is_array()) return out;
  // The share marks ({ID 0, Num 0}) are the roll's own and stay out.
  for (const json& d : drops)
    if (wholeAt(d, "ID") > 0 && wholeAt(d, "Num") > 0) out.push_back({{"ID", d["ID"]}, {"Num", d["Num"]}});
  return out;
}

json payWin(Exchange& ex, const json& drops, int64_t score) {
  PlayerRecord& p = ex.player();
  const json& pays = paysOf(ex);
  json records = json::array();
  pay(p, records, app::ERK_Coin, wholeAt(pays, "Coin"));
  pay(p, records, app::ERK_Exp, wholeAt(pays, "PlayerExp"));
  payHeroExp(p, records, wholeAt(pays, "HeroExp"));
  if (drops.is_array())
    for (const json& item : drops) pay(p, records, app::ERK_Item, wholeAt(item, "Num"), wholeAt(item, "ID"));
  // Counted before the array is moved into the answer.
  const std::size_t n = records.size();
  return {{"Enc", {{"EncNum", n}, {"EncInfo", std::move(records)}}}, {"ExtEnc", {{"ID", 0}}}, {"Score", score}};
}

}  // namespace orv::devserver::world::campaign
