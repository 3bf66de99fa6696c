/*
 * Runs the card-flip game through five requests: open a game, turn a card, pray, collect the
 * stones and buy a further game. Each handler finds the activity row with gameOf, takes a working
 * copy of the player's game record with condOf, tests and changes that copy, and stores it with
 * commit before it replies. A game is open while IniHCNum is set and nine end cards are stored,
 * and over once three opened slots show the activity's hero. Praying and collecting need a game
 * that is over, and a new game can be opened only after collecting.
 */
#include "world/handlers/ActivityHeroCard.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/common/LuaDefine.h"
#include "app/props/actherocardprayprop.h"
#include "app/props/activitybaseprop.h"
#include "app/props/heroprop.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/handlers/Reward.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace ld = orv::app::luaDefine;

constexpr int kCards = 9;
constexpr std::size_t kCardCount = kCards;
constexpr int kHeroCopies = 3;  // the activity's hero among the nine, and the finds that end a game
constexpr int kShardBase = 30000;
constexpr int kPercent = 100;

// The pointers lead into the activity table's rows, so a Game must not outlive the table. `first`
// is the first row of the type, whose StartTime and ActKind tie the progress record to a run,
// while `row` is the one the request named.
struct Game {
  const json* row = nullptr;
  const json* first = nullptr;
  int64_t hero = 0;
};

// The running card-flip activity the request names, or a refusal.
std::optional<Game> gameOf(Exchange& ex, const ActivityTable& table) {
  const auto actId = ex.whole("ActID", 1, INT32_MAX);
  const auto idx = ex.whole("Idx", 1, 999);
  if (!actId || !idx) return std::nullopt;
  for (const json& r : table.rows)
    if (wholeAt(r, "ActID") == *actId && wholeAt(r, "Idx") == *idx && wholeAt(r, "ActType") == ld::ACT_Extract_Hero) {
      if (!activityRunsAt(r, ex.clock().nowSecs())) {
        ex.refuse(kErrActNotRunning);
        return std::nullopt;
      }
      const int64_t hero = wholeAt(r, "Target_P1");
      if (!app::props::heroprop().getProp(static_cast<int>(hero))) {
        say("card-flip activity " + std::to_string(*actId) + " names hero " + std::to_string(hero) +
            ", which the hero table lacks; refused with ErrCode " + std::to_string(kErrActNotHere));
        ex.refuse(kErrActNotHere);
        return std::nullopt;
      }
      return Game{&r, table.firstOfType(ld::ACT_Extract_Hero), hero};
    }
  ex.refuse(kErrActNotHere);
  return std::nullopt;
}

// A copy of the player's game record of this run, with the day's counts of
// an earlier day at 0; written back by `commit` once a request is granted,
// so that a refusal leaves the record as it was.
json condOf(Exchange& ex, const Game& g) {
  const json* prog = progressOf(ex.player(), ld::ACT_Extract_Hero);
  json c = json::object();
  // A record whose ActStartT differs from the current StartTime belongs to another run and is
  // dropped whole, bought games included.
  if (prog && wholeAt(*prog, "ActStartT") == wholeAt(*g.first, "StartTime") && prog->contains("ActCond") &&
      prog->at("ActCond").is_object())
    c = prog->at("ActCond");
  const int zone = ex.world().config().zoneHours;
  const int64_t today = dayStart(ex.clock().nowSecs(), zone);
  // Only the two daily counts go back to 0. ExOHCNum is left alone, so bought games that were not
  // used carry over to the next day of the run.
  if (dayStart(wholeAt(c, "LstOpenT"), zone) != today) c["CurOpenNum"] = 0;
  if (dayStart(wholeAt(c, "LstBuyOHCT"), zone) != today) c["CurBuyOHCNum"] = 0;
  // The helpers below read these lists with at(), which throws on a missing key, so they are put
  // in place here even for a player with no game yet.
  for (const char* key : {"IniHCLst", "EndHCLst", "EIdxLst"})
    if (!c.contains(key) || !c[key].is_array()) c[key] = json::array();
  return c;
}

// The progress row with the granted game record.
const json& commit(Exchange& ex, const Game& g, json c) {
  json& prog = progressFor(ex.player(), *g.first);
  c["ActKind"] = (*g.first)["ActKind"];
  prog["ActCond"] = std::move(c);
  return prog;
}

// The hero on end slot j (1 to 9) of a running game.
int64_t heroAt(const json& c, int64_t j) {
  // Slots count from 1 and the list from 0, so slot 1 reads element 0. Call it only with a slot of
  // 1 to 9 while gameRuns holds, since at() throws past the end.
  return platform::intValue(c.at("EndHCLst").at(static_cast<std::size_t>(j - 1))).value_or(0);
}

// This stays true for a game that is over but not yet collected; the difference is made by
// gameOver.
bool gameRuns(const json& c) { return wholeAt(c, "IniHCNum") != 0 && c.at("EndHCLst").size() == kCardCount; }

// Opened slots that hold the activity's hero.
int heroesFound(const json& c, int64_t hero) {
  int n = 0;
  for (const json& slot : c.at("EIdxLst")) {
    const int64_t j = slot.is_number_integer() ? slot.get<int64_t>() : 0;
    if (j >= 1 && j <= kCards && heroAt(c, j) == hero) ++n;
  }
  return n;
}

bool gameOver(const json& c, int64_t hero) { return gameRuns(c) && heroesFound(c, hero) >= kHeroCopies; }

// A hero row without a ClipItemID, or a hero with no row, falls back to the base plus its id: hero
// 12 gives 30012.
int64_t shardOf(int64_t hero) {
  const app::props::HeroRow* row = app::props::heroprop().getProp(static_cast<int>(hero));
  return row && row->ClipItemID > 0 ? row->ClipItemID : kShardBase + hero;
}

int realStarOf(int64_t hero) {
  const app::props::HeroRow* row = app::props::heroprop().getProp(static_cast<int>(hero));
  return row ? row->RealStar : 0;
}

// It refuses the request itself when the gold is short, so the caller only has to return. Call it
// after all other refusals, because the gold is taken at once and nothing gives it back.
bool takeGold(Exchange& ex, int64_t price) {
  const int64_t gold = playerWhole(ex.player(), "Gold");
  if (gold < price) {
    ex.refuse(kErrActGoldShort);
    return false;
  }
  if (price > 0) ex.player().edit("PlayerIf")["Gold"] = gold - price;
  return true;
}

json encList(const json& records) { return {{"EncNum", records.size()}, {"EncInfo", records}}; }

// Nine heroes: the activity's three times and six others of the released
// heroes (distinct while there are enough), in a seeded order; the end order
// is a seeded permutation of them.
void deal(json& c, int64_t hero, std::mt19937_64& rng) {
  std::vector<int64_t> pool;
  for (const app::props::HeroRow& r : app::props::heroprop().rows())
    if (r.OpenFlag == 1 && r.ID != hero) pool.push_back(r.ID);
  std::shuffle(pool.begin(), pool.end(), rng);
  std::vector<int64_t> cards(kHeroCopies, hero);
  // A short pool is gone through again: with four other heroes the six free places take pool
  // entries 0, 1, 2, 3, 0, 1. With an empty pool the activity's hero fills all nine, and the
  // modulo by zero is not reached.
  for (std::size_t i = 0; cards.size() < kCardCount; ++i) cards.push_back(pool.empty() ? hero : pool[i % pool.size()]);
  std::shuffle(cards.begin(), cards.end(), rng);
  std::vector<int64_t> ends = cards;
  std::shuffle(ends.begin(), ends.end(), rng);
  // heroAt reads EndHCLst alone, so the end order decides what a turned slot holds; IniHCLst is
  // not read again here.
  c["IniHCLst"] = cards;
  c["EndHCLst"] = ends;
  c["EIdxLst"] = json::array();
  c["IniHCNum"] = kCards;
  c["PrayNum"] = 0;
}

void openGame(Exchange& ex, const ActivityTable& table) {
  const auto g = gameOf(ex, table);
  if (!g) return;
  json c = condOf(ex, *g);
  // A finished game also lands here until its stones are collected, so an unclaimed win cannot be
  // dealt over.
  if (gameRuns(c)) {
    ex.refuse(kErrActClaimed);
    return;
  }
  const app::props::ActivityBaseRow* base = app::props::activitybaseprop().getProp();
  const int64_t maxFree = base ? base->MaxFreeOpenNum : 0;
  const int64_t played = wholeAt(c, "CurOpenNum"), bought = wholeAt(c, "ExOHCNum");
  // Free games go first. With 3 free, 1 played and 2 bought, 4 are left and the bought ones stay
  // at 2; with 3 played, 2 are left and opening one lowers ExOHCNum to 1.
  const int64_t left = played >= maxFree ? bought : maxFree - played + bought;
  if (left <= 0) {
    ex.refuse(kErrActUsedUp);
    return;
  }
  if (played >= maxFree) c["ExOHCNum"] = bought - 1;
  c["CurOpenNum"] = played + 1;
  // condOf compares this stamp with today to decide whether CurOpenNum still counts.
  c["LstOpenT"] = ex.clock().nowSecs();
  deal(c, g->hero, ex.random());
  ex.reply({{"ActInfo", commit(ex, *g, std::move(c))}});
}

void turnCard(Exchange& ex, const ActivityTable& table) {
  const auto g = gameOf(ex, table);
  if (!g) return;
  const auto slot = ex.whole("ExtractIdx", 1, kCards);
  if (!slot) return;
  json c = condOf(ex, *g);
  if (!gameRuns(c)) {
    ex.refuse(kErrActNotReached);
    return;
  }
  if (gameOver(c, g->hero)) {
    ex.refuse(kErrActUsedUp);
    return;
  }
  json& opened = c["EIdxLst"];
  if (std::any_of(opened.begin(), opened.end(), [&](const json& s) { return s == *slot; })) {
    ex.refuse(kErrActClaimed);
    return;
  }
  // The price follows the number of the turn within this game: with two slots open, the third
  // turn's price is asked.
  const int64_t price = app::props::activitybaseprop().extractHCCostGold(static_cast<int>(opened.size()) + 1);
  if (!takeGold(ex, price)) return;
  opened.push_back(*slot);
  // Another hero's card may give one of its soul stones, at the table's rate.
  json records = json::array();
  const int64_t cardHero = heroAt(c, *slot);
  const app::props::ActivityBaseRow* base = app::props::activitybaseprop().getProp();
  std::uniform_int_distribution<int> roll(0, kPercent - 1);
  // The roll is 0 to 99, so a rate of 30 wins on 0 to 29. The activity's own hero ends the test
  // early and uses up no random number.
  if (cardHero != g->hero && base && roll(ex.random()) < base->ExtractHCGetGoodsRate)
    if (auto rec = payReward(ex.player(), app::ERK_Item, 1, shardOf(cardHero))) {
      (*rec)["Param1"] = 1;
      records.push_back(std::move(*rec));
    }
  // Built before commit, because `opened` refers into c and commit moves c away.
  const json body{{"CurGold", playerWhole(ex.player(), "Gold")},
                  {"EncLst", encList(records)},
                  {"EIdxLst", opened},
                  {"EIdxNum", opened.size()}};
  commit(ex, *g, std::move(c));
  ex.reply(body);
}

void pray(Exchange& ex, const ActivityTable& table) {
  const auto g = gameOf(ex, table);
  if (!g) return;
  json c = condOf(ex, *g);
  if (!gameOver(c, g->hero)) {
    ex.refuse(kErrActNotReached);
    return;
  }
  const int64_t prayed = wholeAt(c, "PrayNum");
  const auto& prays = app::props::actherocardprayprop();
  // PrayNum counts the prayers that succeeded, so after two of them row 3 gives the next price and
  // chance. When the table has no such row, or no price for the hero's star, praying is at its
  // end.
  const app::props::ActHeroCardPrayRow* next = prays.getProp(static_cast<int>(prayed) + 1);
  const int star = realStarOf(g->hero);
  const auto price = prays.needGold(static_cast<int>(prayed) + 1, star);
  if (!next || !price) {
    ex.refuse(kErrActUsedUp);
    return;
  }
  if (!takeGold(ex, *price)) return;
  const double chance = next->ServerRate.at(star).value_or(0);
  std::uniform_int_distribution<int> roll(0, kPercent - 1);
  // The gold is spent either way. A failed prayer leaves PrayNum as it was, so the next try asks
  // the same price and chance again.
  if (roll(ex.random()) < chance) c["PrayNum"] = prayed + 1;
  const int64_t now = wholeAt(c, "PrayNum");
  commit(ex, *g, std::move(c));
  ex.reply({{"CurGold", playerWhole(ex.player(), "Gold")}, {"PrayNum", now}});
}

void collect(Exchange& ex, const ActivityTable& table) {
  const auto g = gameOf(ex, table);
  if (!g) return;
  json c = condOf(ex, *g);
  if (!gameOver(c, g->hero)) {
    ex.refuse(kErrActNotReached);
    return;
  }
  // The stones come from the row of the prayers that succeeded, with row 0 standing for none; they
  // are read from the table, not worked out here.
  const app::props::ActHeroCardPrayRow* row =
      app::props::actherocardprayprop().getProp(static_cast<int>(wholeAt(c, "PrayNum")));
  const int64_t stones = row ? row->GetItemNum : 0;
  json records = json::array();
  if (auto rec = payReward(ex.player(), app::ERK_Item, stones, shardOf(g->hero))) {
    (*rec)["Param1"] = stones;
    records.push_back(std::move(*rec));
  }
  // Clearing IniHCNum ends the game, so a second claim is refused with kErrActNotReached and
  // openGame may deal again. The day's counts and the bought games stay.
  c["IniHCNum"] = 0;
  c["PrayNum"] = 0;
  c["IniHCLst"] = c["EndHCLst"] = c["EIdxLst"] = json::array();
  ex.reply({{"ActInfo", commit(ex, *g, std::move(c))}, {"EncLst", encList(records)}});
}

// Buying is allowed while a game runs, since it only adds to the store that openGame draws on.
void buyGame(Exchange& ex, const ActivityTable& table) {
  const auto g = gameOf(ex, table);
  if (!g) return;
  json c = condOf(ex, *g);
  const app::props::ActivityBaseRow* base = app::props::activitybaseprop().getProp();
  const int64_t bought = wholeAt(c, "CurBuyOHCNum");
  if (!base || bought >= base->MaxBuyOpenNum) {
    ex.refuse(kErrActUsedUp);
    return;
  }
  if (!takeGold(ex, app::props::activitybaseprop().buyOHCNumCostGold(static_cast<int>(bought) + 1))) return;
  // Two counts go up: CurBuyOHCNum sets the day's limit and the next price, and condOf resets it
  // on a new day, while ExOHCNum holds the games still to be played.
  c["CurBuyOHCNum"] = bought + 1;
  c["LstBuyOHCT"] = ex.clock().nowSecs();
  c["ExOHCNum"] = wholeAt(c, "ExOHCNum") + 1;
  json body{{"CurGold", playerWhole(ex.player(), "Gold")},
            {"CurBuyOHCNum", c["CurBuyOHCNum"]},
            {"LstBuyOHCT", c["LstBuyOHCT"]},
            {"ExOHCNum", c["ExOHCNum"]}};
  commit(ex, *g, std::move(c));
  ex.reply(std::move(body));
}

}  // namespace

// Each handler holds its own share of the table, which keeps the rows alive for the pointers in
// Game.
void addHeroCardHandlers(World& world, std::shared_ptr<const ActivityTable> table) {
  world.on("msgid_P_OPEN_HEROCARD_REQ", [table](Exchange& ex) { openGame(ex, *table); });
  world.on("msgid_P_EXTRACT_HEROCARD_REQ", [table](Exchange& ex) { turnCard(ex, *table); });
  world.on("msgid_P_HEROCARD_PRAY_REQ", [table](Exchange& ex) { pray(ex, *table); });
  world.on("msgid_P_RCV_HEROCARD_ENC_REQ", [table](Exchange& ex) { collect(ex, *table); });
  world.on("msgid_P_BUY_OPEN_HC_NUM_REQ", [table](Exchange& ex) { buyGame(ex, *table); });
}

}  // namespace orv::devserver::world
