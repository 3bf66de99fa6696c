/*
 * Maps a command-line text to a menu entry and opens it. parseDevOpen checks the text against the
 * table of devOpenEntries and builds a request, scheduleDevOpen delays it until the main city and,
 * for some entries, the activity table are there, and runDevOpen makes the matching menu call. A
 * new entry needs both a table row and a branch in runDevOpen, and one that depends on the
 * activity table must also join the list in scheduleDevOpen.
 */
#include "app/host/DevOpen.h"

#include <charconv>
#include <memory>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/LuaDefine.h"
#include "app/host/DevCityWait.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

// The table is built on the first call and lives as long as the program, so the pointers
// parseDevOpen takes into it stay valid. Each row gives name, help, lowest and highest argument,
// whether the argument is required, and tab names if it has them.
const std::vector<DevOpenEntry>& devOpenEntries() {
  static const std::vector<DevOpenEntry> entries = {
      {menu_entry::PvpHall, "the model: 1 ladder, 2 arena", 1, 2, true},
      {menu_entry::ClimbTower, "no argument", 0, 0, false},
      {menu_entry::Altar, "no argument", 0, 0, false},
      {menu_entry::PrivateShop, "the shop: 5 the merchant's, 6 its soul branch", 5, 6, false},
      {menu_entry::Mine, "no argument", 0, 0, false},
      {menu_entry::Escort, "no argument", 0, 0, false},
      {menu_entry::Evil, "no argument", 0, 0, false},
      {menu_entry::WorldBoss, "no argument", 0, 0, false},
      {menu_entry::Activity,
       "the activity type to select first, or the tab normal, reward or recharge",
       1,
       99,
       false,
       {"normal", "reward", "recharge"}},
      {menu_entry::MoneyTree, "no argument", 0, 0, false},
      {menu_entry::DiscountShop, "no argument", 0, 0, false},
      {menu_entry::HeroCard, "no argument", 0, 0, false},
  };
  return entries;
}

std::optional<DevOpenRequest> parseDevOpen(std::string_view text, std::string& error) {
  const size_t colon = text.find(':');
  // Without a colon the position is npos, and substr then yields the whole text as the name.
  const std::string_view name = text.substr(0, colon);
  const DevOpenEntry* entry = nullptr;
  for (const DevOpenEntry& e : devOpenEntries())
    if (name == e.name) entry = &e;
  if (!entry) {
    std::string known;
    for (const DevOpenEntry& e : devOpenEntries()) known += (known.empty() ? "" : ", ") + std::string(e.name);
    error = "--dev-open does not know the entry \"" + std::string(name) + "\" (known: " + known + ")";
    return std::nullopt;
  }
  DevOpenRequest request{std::string(name), std::nullopt};
  // No colon means no argument, which is an error only for an entry that requires one. A colon
  // with nothing after it is a different case and is refused further down.
  if (colon == std::string_view::npos) {
    if (entry->argRequired) {
      error = "--dev-open " + request.entry + " needs :ARG, " + entry->argHelp;
      return std::nullopt;
    }
    return request;
  }
  const std::string_view argText = text.substr(colon + 1);
  // Tab names are tried before the number, and a match leaves arg unset, so a request carries a
  // tab or a number but not both.
  for (std::string_view tab : entry->tabs)
    if (argText == tab) {
      request.tab = std::string(tab);
      return request;
    }
  int arg = 0;
  auto [p, ec] = std::from_chars(argText.data(), argText.data() + argText.size(), arg);
  // The end pointer must reach the end of the text, or "2x" would pass as 2. The range is
  // inclusive: with 1 to 2, a 3 is refused. Entries without an argument have the range 0 to 0, so
  // a written 0 passes and runDevOpen does not use it.
  if (argText.empty() || ec != std::errc() || p != argText.data() + argText.size() || arg < entry->minArg ||
      arg > entry->maxArg) {
    error = "--dev-open " + request.entry + " takes " + entry->argHelp + " (" + std::to_string(entry->minArg) + " to " +
            std::to_string(entry->maxArg) + "), not \"" + std::string(argText) + "\"";
    return std::nullopt;
  }
  request.arg = arg;
  return request;
}

bool runDevOpen(const DevOpenRequest& request) {
  if (!MenuM) return false;
  UIControlPtr opened;
  // The world boss opens on the reply to its record, not at once.
  if (request.entry == menu_entry::WorldBoss) {
    // There is no screen to test yet, so true here means only that the request was made.
    MenuM->clickWorldBoss();
    return true;
  }
  // parseDevOpen insists on an argument for this entry, so the default of 1 serves requests built
  // in other ways.
  if (request.entry == menu_entry::PvpHall) opened = MenuM->clickPvpHall(request.arg.value_or(1));
  else if (request.entry == menu_entry::ClimbTower) opened = MenuM->clickClimbTower();
  else if (request.entry == menu_entry::Altar) opened = MenuM->clickAltar();
  else if (request.entry == menu_entry::MoneyTree)
    opened = MenuM->clickMoneyTree({{"ActivityType", luaDefine::ACT_Money_Tree}});
  else if (request.entry == menu_entry::DiscountShop) opened = MenuM->clickDiscountShop();
  else if (request.entry == menu_entry::HeroCard)
    opened = MenuM->clickHeroCard({{"ActivityType", luaDefine::ACT_Extract_Hero}});
  else if (request.entry == menu_entry::Mine) opened = MenuM->clickMine();
  else if (request.entry == menu_entry::Escort) opened = MenuM->clickLadder();
  else if (request.entry == menu_entry::Evil) opened = MenuM->clickEvil();
  else if (request.entry == menu_entry::Activity)
    opened = MenuM->clickSignIn(request.arg ? nlohmann::json(*request.arg) : nlohmann::json(),
                                request.tab ? nlohmann::json(*request.tab) : nlohmann::json());
  else if (request.entry == menu_entry::PrivateShop)
    opened = MenuM->clickPrivateShop(request.arg ? nlohmann::json(*request.arg) : nlohmann::json());
  else logError("dev open: no way to open \"%s\"", request.entry.c_str());
  // Also reached when no branch matched, since opened is then still null.
  if (!opened) logError("dev open: \"%s\" did not open", request.entry.c_str());
  return opened != nullptr;
}

namespace {

// The activity screen, the money tree, the card-flip draw and the discount shop open only once
// the main city has fetched the activity table: the poll waits for it.
void whenActivityTableIn(std::function<void()> action) {
  auto* s = engine::Scheduler::current();
  if (!s) return;
  auto timer = std::make_shared<engine::TimerId>(0);
  *timer = s->schedule(
      [action = std::move(action), timer](float) {
        // Each tick without the table simply returns and leaves the timer running, so there is no
        // time limit on the wait.
        if (!ActivityM || !ActivityM->isInitedPropFromSer()) return;
        // The timer stops before the action runs, so the entry is opened once.
        if (auto* sched = engine::Scheduler::current()) sched->unschedule(*timer);
        action();
      },
      static_cast<float>(kDevOpenPoll));
}

}  // namespace

void scheduleDevOpen(DevOpenRequest request) {
  whenInMainCity(kDevOpenPoll, [request](const UIControlPtr&) {
    // The request is copied into this inner closure because it may run from the second poll, after
    // the main city's callback has returned.
    auto open = [request] {
      const std::string arg = request.arg ? ":" + std::to_string(*request.arg) : std::string();
      logInfo("dev open: %s%s", request.entry.c_str(), arg.c_str());
      runDevOpen(request);
    };
    // These entries start a second poll after the first has ended; the others open within the same
    // callback.
    if (request.entry == menu_entry::Activity || request.entry == menu_entry::MoneyTree ||
        request.entry == menu_entry::DiscountShop || request.entry == menu_entry::HeroCard)
      whenActivityTableIn(open);
    else open();
  });
}

}  // namespace orv::app
