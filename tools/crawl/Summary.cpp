/*
 * Turns a set of crawl report files into one printable text: a row per run with a column for each
 * violation kind, then the screen coverage merged over the runs. The reports are read in a single
 * pass that writes the rows while four sets gather the coverage names, so the closing part can
 * only be written after the loop. The first report that lacks a needed part ends the work, and the
 * caller's text then holds the reason instead of a table.
 */
#include "crawl/Summary.h"

#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "crawl/Coverage.h"
#include "crawl/Violation.h"
#include "platform/FileSystem.h"

namespace orv::crawl {

bool summarize(const std::vector<std::string>& reportFiles, std::string& text) {
  std::ostringstream out;
  // Sets drop the names that several runs repeat and keep the rest sorted, so the closing lists
  // don't depend on the order of the files.
  std::set<std::string> entries, reached, withoutScreen, locked;
  out << "crawl summary\n";
  char line[256];
  std::snprintf(line, sizeof line, "  %-14s", "run");
  out << line;
  for (ViolationKind k : kAllViolationKinds) {
    // The precision cuts a long name to the eight characters of its column: missing-resource is
    // headed missing- and the counts below, padded to the same width, stay aligned.
    std::snprintf(line, sizeof line, " %8.8s", kindName(k));
    out << line;
  }
  // The states as before, and beside them the tabs and pages reached in them.
  out << "  states tabs taps\n";
  for (const auto& file : reportFiles) {
    auto body = fs::readFile(file);
    // With exceptions off, broken JSON parses to a discarded value, and an unreadable file gives
    // null; neither is an object, so the check below turns both away.
    auto j = body ? nlohmann::json::parse(*body, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("counts") || !j.contains("coverage")) {
      text = "no crawl report at " + file;
      return false;
    }
    std::snprintf(line, sizeof line, "  %-14s", (j.value("account", "?") + "-" + j.value("language", "?")).c_str());
    out << line;
    for (ViolationKind k : kAllViolationKinds) {
      std::snprintf(line, sizeof line, " %8lld", static_cast<long long>(j["counts"].value(kindName(k), 0)));
      out << line;
    }
    // The notices each run met, listed in the README or not, after its counts.
    std::string notices;
    if (j.contains("violations") && j["violations"].is_array())
      for (const auto& v : j["violations"])
        if (v.is_object() && v.contains("kind") && v["kind"] == kindName(ViolationKind::Notice)) {
          const bool listed = v.contains("listed") && v["listed"] == true;
          const std::string detail = v.contains("detail") && v["detail"].is_string() ? v["detail"].get<std::string>() : "?";
          notices += std::string("      ") + (listed ? "listed: " : "NOT LISTED: ") + detail + "\n";
        }
    // The session the world dropped, and whether the client came back.
    if (j.contains("sessionDrop") && j["sessionDrop"].is_object()) {
      const auto& d = j["sessionDrop"];
      const bool back = d.contains("cameBack") && d["cameBack"] == true;
      const std::string outcome = d.contains("outcome") && d["outcome"].is_string() ? d["outcome"].get<std::string>() : "?";
      notices += std::string("      dropped session: ") + (back ? "" : "NOT BACK: ") + outcome + "\n";
    }
    // A tab count that is missing or not an unsigned number becomes 0, since the get below would
    // throw on a string.
    const auto& tabs = j.contains("tabCount") && j["tabCount"].is_number_unsigned() ? j["tabCount"] : nlohmann::json(0);
    std::snprintf(line, sizeof line, "  %6zu %4llu %4d\n", j.value("states", nlohmann::json::array()).size(),
                  static_cast<unsigned long long>(tabs.get<uint64_t>()), j.value("taps", 0));
    out << line << notices;
    const auto& cov = j["coverage"];
    for (const char* key : {"routerEntries", "reached", "withoutScreen", "lockedFeatures"})
      if (!cov.contains(key) || !cov[key].is_array()) {
        text = "the crawl report " + file + " has no coverage." + key;
        return false;
      }
    for (const auto& e : cov["routerEntries"]) entries.insert(e.get<std::string>());
    for (const auto& e : cov["reached"]) reached.insert(e.get<std::string>());
    for (const auto& e : cov["withoutScreen"]) withoutScreen.insert(e.get<std::string>());
    for (const auto& e : cov["lockedFeatures"]) locked.insert(e.get<std::string>());
  }
  size_t hit = 0;
  // Only names the router lists are counted: with entries a, b, c and reached b, x this gives 1 of
  // 3, and x adds nothing.
  for (const auto& e : entries) hit += reached.count(e);
  out << "coverage: " << hit << " of " << entries.size()
      << " screens the router can open were reached by taps from the main city\n";
  for (const auto& e : entries)
    if (!reached.count(e)) {
      out << "  never reached: " << e;
      if (auto why = whyUnreachable(e)) out << " (" << *why << ")";
      out << "\n";
    }
  for (const auto& e : withoutScreen) out << "  asked for, but this build has no screen for it: " << e << "\n";
  for (const auto& e : locked) out << "  refused by its unlock level: " << e << "\n";
  text = out.str();
  return true;
}

}  // namespace orv::crawl
