#include "crawl/Coverage.h"

#include <cctype>
#include <map>

namespace orv::crawl {

std::string screenOfEntry(const std::string& entry) {
  if (entry.empty()) return {};
  std::string out = "ui" + entry;
  out[2] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[2])));
  return out;
}

bool entryShownIn(const std::string& entry, const ScreenState& s) {
  return !entry.empty() && s.hasScreen(screenOfEntry(entry));
}

std::optional<std::string> whyUnreachable(const std::string& entry) {
  // Kept by hand from what the crawls found: an entry that a later build
  // opens to players leaves this list.
  static const std::map<std::string, std::string> known = {
      {"heroEquip",
       "the roster's first hero, whom the crawl opens, wears nothing in these fixtures; a tap on a worn item's icon "
       "in the hero screen's equipment tab opens it"},
      {"sky", "the arena hub keeps the sky arena closed (\"still being built\")"},
      {"speInsBattleReady",
       "its stages are the trial ground's and the challenge realm's, whose router entry has no screen"},
      {"unionInsBattleReady", "the union's screens are not part of this client"},
      {"freePK",
       "no control of these fixtures opens it: the resource bar's duel button is not in its layout, and no "
       "task or unlock panel leads there"},
  };
  auto it = known.find(entry);
  if (it == known.end()) return std::nullopt;
  return it->second;
}

}  // namespace orv::crawl
