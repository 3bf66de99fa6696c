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
      {"sky", "the arena hub keeps the sky arena closed (\"still being built\")"},
      {"unionInsBattleReady", "the union's screens are not part of this client"},
  };
  auto it = known.find(entry);
  if (it == known.end()) return std::nullopt;
  return it->second;
}

}  // namespace orv::crawl
