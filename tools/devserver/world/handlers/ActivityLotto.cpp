// The lotto: the rows are its draws in order, each drawn once for its
// diamonds (Target_P1) and winning at least its guarantee (Target_P2), up
// to twice it, on the world's seeded sequence. The win goes to every player
// in game as a new lotto record; the drawer keeps its last ten.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ActivityPanels.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr std::size_t kLottoKept = 10;
constexpr int64_t kLottoMaxAmount = 100'000'000;

// An absent, negative or too large amount gives nullopt, and drawLotto then refuses the draw. The
// cap also bounds a win at 200 million, twice the largest guarantee.
std::optional<int64_t> lottoAmount(const json& row, const char* key) {
  auto it = row.find(key);
  return it == row.end() ? std::nullopt : platform::intValue(*it, 0, kLottoMaxAmount);
}

// The activity's rows by index.
std::vector<const json*> drawsOf(const ActivityTable& table, const json& row) {
  // These point at the table's own rows, not at copies, because drawLotto finds its row among them
  // by address.
  std::vector<const json*> rows;
  for (const json& r : table.rows)
    if (wholeAt(r, "ActID") == wholeAt(row, "ActID")) rows.push_back(&r);
  std::sort(rows.begin(), rows.end(),
            [](const json* a, const json* b) { return wholeAt(*a, "Idx") < wholeAt(*b, "Idx"); });
  return rows;
}

// The draws made in this run: the rows with a claimed entry.
std::size_t drawsMade(const PlayerRecord& p, const json& first, const std::vector<const json*>& rows) {
  const json* prog = progressOf(p, wholeAt(first, "ActType"));
  if (!prog || wholeAt(*prog, "ActStartT") != wholeAt(first, "StartTime")) return 0;
  const json* made = claimedEntries(p, wholeAt(first, "ActType"));
  // Rows are counted, not entries, so an entry whose Idx matches no row of this activity adds
  // nothing.
  std::size_t n = 0;
  for (const json* r : rows)
    if (made &&
        std::any_of(made->begin(), made->end(), [&](const json& e) { return wholeAt(e, "Idx") == wholeAt(*r, "Idx"); }))
      ++n;
  return n;
}

json lottoRecordOf(const PlayerRecord& p, int64_t win, int64_t now) {
  const json* info = p.section("PlayerIf");
  // A player without a nickname is shown with an empty one, so the record has the same fields for
  // everyone.
  const json name = info && info->is_object() && info->contains("Nickname") ? info->at("Nickname") : json("");
  return {{"PlayerIf", {{"PlayerID", p.id()}, {"Nickname", name}}}, {"GetGold", win}, {"GetTime", now}};
}

}  // namespace

// `row` must be a reference into table.rows; a copy would not be found by address and would be
// refused. All refusals come before the first change to the player, so a refused draw costs
// nothing.
void drawLotto(Exchange& ex, const ActivityTable& table, const json& row, const ActivityWorld& shared) {
  const json* first = table.firstOfType(wholeAt(row, "ActType"));
  const auto cost = lottoAmount(row, "Target_P1"), guarantee = lottoAmount(row, "Target_P2");
  if (!first || !cost || !guarantee || !rowRewardsPayable(row)) {
    say("activity " + std::to_string(wholeAt(row, "ActID")) + " row " + std::to_string(wholeAt(row, "Idx")) +
        ": no lotto terms this world reads; refused with ErrCode " + std::to_string(kErrActNotHere));
    ex.refuse(kErrActNotHere);
    return;
  }
  PlayerRecord& p = ex.player();
  const std::vector<const json*> rows = drawsOf(table, row);
  const std::size_t made = drawsMade(p, *first, rows);
  const auto at = std::find(rows.begin(), rows.end(), &row);
  const std::size_t position = static_cast<std::size_t>(at - rows.begin());
  // The draws must be made in order. With one made, only the second row (position 1) may be drawn:
  // the first is refused as claimed and the third as not reached.
  if (position != made) {
    ex.refuse(position < made ? kErrActClaimed : kErrActNotReached);
    return;
  }
  const int64_t gold = playerWhole(p, "Gold");
  if (gold < *cost) {
    ex.refuse(kErrActGoldShort);
    return;
  }
  // Both ends are included, so a guarantee of 500 wins 500 to 1000, and a guarantee of 0 wins 0.
  std::uniform_int_distribution<int64_t> extra(0, *guarantee);
  const int64_t win = *guarantee + extra(ex.random());
  const int64_t now = ex.clock().nowSecs();
  // True when a progress row exists but holds no draw of this run. For a row of the current run
  // that is still without draws, emptying the list changes nothing that counts.
  const bool earlierRun = progressOf(p, wholeAt(*first, "ActType")) && made == 0;
  // The cost comes off before anything is paid. This writes a balance read earlier, so done after
  // the payments it would wipe out any diamonds they added.
  p.edit("PlayerIf")["Gold"] = gold - *cost;
  json granted = payRowRewards(p, row);
  if (auto won = payReward(p, app::ERK_Gold, win, 0))
    granted.push_back({{"GoodType", kGrantedOther}, {"GoodsIf", {{"GoodsIf", std::move(*won)}}}});
  json& prog = progressFor(p, *first);
  if (earlierRun) prog["IdxLst"] = json::array();  // the draws of an earlier run go
  // The Idx in this entry is what drawsMade matches next time, which moves the player on to the
  // following row.
  prog["IdxLst"].push_back({{"Idx", wholeAt(row, "Idx")}, {"Num", 1}});
  const json record = lottoRecordOf(p, win, now);
  json& kept = p.edit("ActIf")["LottoLst"];
  if (!kept.is_array()) kept = json::array();
  kept.push_back(record);
  // With eleven records the first is erased, so the oldest goes and the newest stays at the end.
  if (kept.size() > kLottoKept) kept.erase(kept.begin(), kept.end() - kLottoKept);
  ex.reply({{"ActLst", json::array({prog})},
            {"EncLst", {{"EncNum", granted.size()}, {"EncInfo", granted}}},
            {"CurGold", playerWhole(p, "Gold")}});
  shared.pushToAll(ex, "msgid_P_LOTTO_RECORD_NTF", {{"NewLotto", record}});
}

}  // namespace orv::devserver::world
