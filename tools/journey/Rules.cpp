/*
 * Decides what counts as a fault and words it, keeping no state between calls. The level rules
 * take their limits from the property tables, and the others work on their arguments alone. World
 * and client go through the same held-back helpers, told apart by the `who` that opens the line.
 * The wording matters beyond reading, since sameFault() compares these texts to recognise a
 * repeat.
 */
#include "journey/Rules.h"

#include <algorithm>
#include <cctype>

#include "app/props/commonprop.h"
#include "app/props/heroupgradeprop.h"

namespace orv::journey {
namespace {

using nlohmann::json;

// Strict about type: a missing key, a string "3" or a floating 3.0 all give none, so callers can
// tell an absent value from 0.
std::optional<int64_t> whole(const json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

std::string standing(Standing s) {
  return "level " + std::to_string(s.level) + " with " + std::to_string(s.exp) + " experience";
}

// The highest level a hero may reach while the team stands at `teamLevel`:
// the team's level, but never below the restricted level and never above
// the highest level there is.
int heroCap(int teamLevel) {
  const auto& common = app::props::commonprop().getProp();
  // The highest level is applied last and so wins. With a restricted level of 10 and a highest of
  // 100, a team at 7 gives 10, at 30 gives 30 and at 120 gives 100.
  return std::min(common.MaxPlayerLvl, std::max(common.HeroRestrictedLvl, teamLevel));
}

// Reaching the need exactly is already a fault: with a need of 50, 49 experience is fine and 50 is
// not. At the highest level any amount is fine.
std::optional<std::string> teamHeldBack(const std::string& who, Standing s) {
  const int top = app::props::commonprop().getProp().MaxPlayerLvl;
  const int need = app::props::heroupgradeprop().getToNextLvlNeedPlayerExp(s.level);
  if (s.level >= top || s.exp < need) return std::nullopt;
  return who + " holds team " + standing(s) + ", past the " + std::to_string(need) + " that level " +
         std::to_string(s.level) + " needs";
}

// The same test against a cap that moves with the team. A hero resting at his cap with experience
// to spare is fine, but the same standing becomes a fault once the team's level lifts the cap.
std::optional<std::string> heroHeldBack(const std::string& who, int64_t hero, Standing s, int teamLevel) {
  const int cap = heroCap(teamLevel);
  const int need = app::props::heroupgradeprop().getToNextLvlNeedHeroExp(s.level);
  if (s.level >= cap || s.exp < need) return std::nullopt;
  return who + " holds hero " + std::to_string(hero) + " at " + standing(s) + ", past the " + std::to_string(need) +
         " that level " + std::to_string(s.level) + " needs (his cap is " + std::to_string(cap) + ")";
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes beyond ASCII can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Each run of digits becomes a single '#', so "level 9 with 40" and "level 10 with 1200" both read
// "level # with #". Ids are masked as well: the same complaint about hero 3 and hero 12 counts as
// one fault.
bool sameFault(const std::string& a, const std::string& b) {
  auto mask = [](const std::string& s) {
    std::string out;
    for (char c : s) {
      const bool digit = std::isdigit(static_cast<unsigned char>(c));
      if (!digit) out += c;
      else if (out.empty() || out.back() != '#') out += '#';
    }
    return out;
  };
  return mask(a) == mask(b);
}

const char* faultName(FaultKind kind) {
  switch (kind) {
    case FaultKind::Level: return "level-stuck";
    case FaultKind::Guide: return "guide-unfinished";
    case FaultKind::Restart: return "restart-lost";
    case FaultKind::EmptyQuests: return "empty-quests";
    case FaultKind::OutOfRange: return "out-of-range";
    case FaultKind::NoWayOn: return "no-way-on";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

std::optional<Levels> levelsOfRecord(const json& record) {
  // The key is checked first because operator[] on a const json requires it to exist. A null
  // `info` stands for a missing PlayerIf.
  const json* info = record.is_object() && record.contains("PlayerIf") ? &record["PlayerIf"] : nullptr;
  auto lvl = info ? whole(*info, "Lvl") : std::nullopt;
  if (!lvl) return std::nullopt;
  Levels out;
  // Only the level is required; a missing Exp reads as 0.
  out.team = {static_cast<int>(*lvl), whole(*info, "Exp").value_or(0)};
  // Each level of nesting is checked before it is indexed. A record without a hero list still
  // yields the team's standing, with no heroes.
  if (record.contains("HeroLst") && record["HeroLst"].is_object() && record["HeroLst"].contains("HeroIf") &&
      record["HeroLst"]["HeroIf"].is_array())
    for (const json& h : record["HeroLst"]["HeroIf"]) {
      auto id = whole(h, "ID");
      auto hl = whole(h, "Lvl");
      // An entry lacking its id or level is skipped, and a repeated id keeps the last entry.
      if (id && hl) out.heroes[*id] = {static_cast<int>(*hl), whole(h, "Exp").value_or(0)};
    }
  return out;
}

// Heroes are measured against the team level of their own side, so a client whose team level lags
// is judged by what it shows itself.
std::vector<std::string> levelFaults(const Levels& world, const Levels& client) {
  std::vector<std::string> out;
  if (auto f = teamHeldBack("the world", world.team)) out.push_back(*f);
  if (auto f = teamHeldBack("the client", client.team)) out.push_back(*f);
  // Only levels are compared between the sides; a difference in experience alone is no fault.
  if (client.team.level != world.team.level)
    out.push_back("the client shows team level " + std::to_string(client.team.level) + " where the world holds " +
                  standing(world.team));
  for (const auto& [id, s] : world.heroes)
    if (auto f = heroHeldBack("the world", id, s, world.team.level)) out.push_back(*f);
  for (const auto& [id, s] : client.heroes) {
    if (auto f = heroHeldBack("the client", id, s, client.team.level)) out.push_back(*f);
    auto w = world.heroes.find(id);
    // A hero that just one side lists is not reported as a mismatch.
    if (w != world.heroes.end() && w->second.level != s.level)
      out.push_back("the client shows hero " + std::to_string(id) + " at level " + std::to_string(s.level) +
                    " where the world holds " + standing(w->second));
  }
  return out;
}

// The zone list and the name prompt are judged first, since they need no `after` and still count
// when the client never came back.
std::vector<std::string> restartFaults(const Whereabouts& before, const std::string& zoneShown,
                                       const std::optional<Whereabouts>& after, bool namedAgain) {
  std::vector<std::string> out;
  if (zoneShown != before.zoneName)
    out.push_back("the zone list offers \"" + zoneShown + "\" where the player last played in \"" + before.zoneName +
                  "\"");
  if (namedAgain) out.push_back("the client asks " + before.nickname + ", who has a name, for one again");
  // Every check below dereferences `after`, so its absence has to return here.
  if (!after) {
    out.push_back("the client did not come back to the main city as " + before.nickname);
    return out;
  }
  if (after->playerId != before.playerId || after->nickname != before.nickname)
    out.push_back("the client came back as player " + std::to_string(after->playerId) + " \"" + after->nickname +
                  "\", not " + std::to_string(before.playerId) + " \"" + before.nickname + "\"");
  if (after->zoneId != before.zoneId)
    out.push_back("the client came back in zone " + std::to_string(after->zoneId) + ", not " +
                  std::to_string(before.zoneId));
  if (after->level != before.level)
    out.push_back("the client came back at team level " + std::to_string(after->level) + ", not " +
                  std::to_string(before.level));
  if (after->lineUp != before.lineUp)
    out.push_back("the campaign line-up is \"" + after->lineUp + "\" after the restart, \"" + before.lineUp +
                  "\" before it");
  if (after->nextStage != before.nextStage)
    out.push_back("the campaign's next stage is " + after->nextStage + " after the restart, " + before.nextStage +
                  " before it");
  return out;
}

// Adds up the rows of all tabs, so one filled tab is enough: rows of 0 and 3 pass. An empty map is
// a fault too, worded with 0 tabs.
std::optional<std::string> emptyQuestFault(const std::map<int, int>& rowsByTab) {
  int rows = 0;
  for (const auto& [tab, n] : rowsByTab) rows += n;
  if (rows > 0) return std::nullopt;
  return "the task screen lists no task on any of its " + std::to_string(rowsByTab.size()) + " tabs";
}

bool refusesOutOfRange(std::string_view line) { return lower(line).find("out of range") != std::string::npos; }

bool guideGaveUp(std::string_view line) {
  // Both fragments must occur, in either order, and unlike the out-of-range test this one is
  // case-sensitive.
  const bool unregistered = line.find("CBNodeID") != std::string_view::npos && line.find("not reg") != std::string_view::npos;
  return unregistered || line.find("the guide ends") != std::string_view::npos;
}

// Gives ascending ids and ignores those done but never started: started {1, 2, 5} with done {2, 9}
// leaves 1 and 5.
std::vector<int> guidesLeftUndone(const std::set<int>& started, const std::set<int>& done) {
  std::vector<int> out;
  for (int id : started)
    if (!done.count(id)) out.push_back(id);
  return out;
}

}  // namespace orv::journey
