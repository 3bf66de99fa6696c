/*
 * Gathers what a run recorded and renders it twice, as JSON and as Markdown. Faults enter through
 * add(), which folds repeats into the entry already kept, so count(), failures() and both
 * renderers work on distinct faults. The renderers only read the report and walk its lists in
 * stored order, which makes the order of insertion the order of the output. write() calls both and
 * hands the texts on with the captioned pictures.
 */
#include "journey/JourneyReport.h"

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

namespace orv::journey {
namespace {

using nlohmann::json;

// Keeps a value inside its table cell or list item: a pipe would end the cell and a newline the
// row. "a|b", newline, "c" comes out as "a\|b c". Other Markdown characters pass through as they
// are.
std::string md(std::string s) {
  std::string out;
  for (char c : s) {
    if (c == '|' || c == '`') out += '\\';
    out += c == '\n' ? ' ' : c;
  }
  return out;
}

std::string standingText(const Standing& s) { return std::to_string(s.level) + " (" + std::to_string(s.exp) + ")"; }

}  // namespace

// A linear search by kind and masked detail. On a match the new fault is dropped whole, so the
// kept entry still shows the moment, numbers and picture of its first sighting.
bool JourneyReport::add(Fault f) {
  for (auto& k : faults)
    if (k.kind == f.kind && sameFault(k.detail, f.detail)) {
      // Counts repeats only: a fault seen three times is one entry with again at 2.
      ++k.again;
      return false;
    }
  faults.push_back(std::move(f));
  return true;
}

// Counts kept entries and ignores their repeats.
size_t JourneyReport::count(FaultKind kind) const {
  return static_cast<size_t>(
      std::count_if(faults.begin(), faults.end(), [kind](const Fault& f) { return f.kind == kind; }));
}

// The journey's own faults all count, whatever their kind, while a crawl kind counts only when it
// is in `gated`. An empty set leaves just the journey's faults.
size_t JourneyReport::failures(const std::set<crawl::ViolationKind>& gated) const {
  size_t n = faults.size();
  for (crawl::ViolationKind k : gated) n += crawl.failing(k);
  return n;
}

std::string JourneyReport::toJson() const {
  json j;
  j["language"] = language;
  j["finished"] = finished;
  // The key is absent when there is no reason, so a reader has to test for it; arenaFight, by
  // contrast, is written even when empty.
  if (!stopReason.empty()) j["stopReason"] = stopReason;
  j["arenaOpened"] = arenaOpened;
  j["arenaFight"] = arenaFight;
  // Starts as an array because a default json is null: a run without stages then writes [] and not
  // null. The lists below do the same.
  json stageList = json::array();
  for (const auto& s : stages) {
    json r = {{"stage", s.stage}, {"name", s.name}, {"won", s.won},
              {"client", {{"level", s.client.level}, {"exp", s.client.exp}}}};
    // A stage whose world standing was not read has no "world" key at all, which keeps it apart
    // from a standing of zero.
    if (s.world) r["world"] = {{"level", s.world->level}, {"exp", s.world->exp}};
    stageList.push_back(std::move(r));
  }
  j["stages"] = stageList;
  json featureList = json::array();
  for (const auto& f : features)
    featureList.push_back({{"buildId", f.buildId}, {"name", f.name}, {"openLevel", f.openLevel},
                           {"openedAfter", f.openedAfter}, {"levelThen", f.levelThen}});
  j["features"] = featureList;
  json restartList = json::array();
  for (const auto& r : restarts)
    restartList.push_back({{"after", r.after}, {"zoneBefore", r.zoneBefore}, {"zoneShown", r.zoneShown},
                           {"playerBefore", r.playerBefore}, {"playerAfter", r.playerAfter}, {"kept", r.kept}});
  j["restarts"] = restartList;
  j["guidesDone"] = guidesDone;
  json counts = json::object();
  // Kinds with no finding are written too, as 0. Both loops fill one object, so a fault name equal
  // to a crawl kind's name would be overwritten by the second loop.
  for (FaultKind k : kAllFaultKinds) counts[faultName(k)] = count(k);
  for (crawl::ViolationKind k : crawl::kAllViolationKinds) counts[crawl::kindName(k)] = crawl.count(k);
  j["counts"] = counts;
  json faultList = json::array();
  for (const auto& f : faults)
    faultList.push_back({{"kind", faultName(f.kind)},
                         {"when", f.when},
                         {"detail", f.detail},
                         {"again", f.again},
                         {"picture", f.screenshot}});
  j["faults"] = faultList;
  json violations = json::array();
  for (const auto& v : crawl.violations)
    // The log around it stays in the client's log: its lines carry the
    // times a busy machine moves.
    violations.push_back(
        {{"kind", crawl::kindName(v.kind)}, {"screen", v.screen}, {"detail", v.detail}, {"picture", v.screenshot}});
  j["violations"] = violations;
  json states = json::array();
  for (const auto& s : crawl.states) states.push_back({{"state", s.key}, {"screen", s.top}, {"picture", s.screenshot}});
  j["states"] = states;
  json momentList = json::array();
  for (const auto& m : moments) momentList.push_back({{"caption", m.caption}, {"picture", m.picture}});
  j["moments"] = momentList;
  // Indents by one space. The library sorts object keys, so the order of the assignments above
  // does not show in the file, and it throws on a string that is not valid UTF-8.
  return j.dump(1);
}

std::string JourneyReport::toMarkdown() const {
  std::ostringstream out;
  out << "# The first hour (" << language << ")\n\n";
  out << (finished ? "The journey reached its end" : "The journey stopped early: " + stopReason) << ": "
      << stages.size() << " stages fought, " << restarts.size() << " restarts, "
      << (arenaFight.empty() ? std::string("no arena fight") : "the arena fight " + arenaFight) << ".\n\n";
  out << "## Faults\n\n| kind | count |\n|---|---|\n";
  for (FaultKind k : kAllFaultKinds) out << "| " << faultName(k) << " | " << count(k) << " |\n";
  for (crawl::ViolationKind k : crawl::kAllViolationKinds)
    out << "| " << crawl::kindName(k) << " | " << crawl.count(k) << " |\n";
  out << "\n";
  for (const auto& f : faults) {
    out << "- **" << faultName(f.kind) << "** " << md(f.when) << ": " << md(f.detail);
    // An `again` of 2 means three sightings in all, hence "more".
    if (f.again > 0) out << " (found " << f.again << " times more)";
    // Two spaces before the newline force a line break in Markdown, and the indent after it keeps
    // the picture within the same list item.
    if (!f.screenshot.empty()) out << "  \n  picture: " << f.screenshot;
    out << "\n";
  }
  for (const auto& v : crawl.violations) {
    out << "- **" << crawl::kindName(v.kind) << "** on `" << md(v.screen) << "`: " << md(v.detail);
    if (!v.screenshot.empty()) out << "  \n  picture: " << v.screenshot;
    out << "\n";
  }
  out << "\n## The level after each stage\n\n| # | stage | result | client level (exp) | world level (exp) |\n"
         "|---|---|---|---|---|\n";
  for (size_t i = 0; i < stages.size(); ++i) {
    const auto& s = stages[i];
    // Rows are numbered from 1. The world's standing is optional, so it is tested before it is
    // dereferenced and shows as "-" when absent.
    out << "| " << i + 1 << " | " << md(s.stage + " " + s.name) << " | " << (s.won ? "won" : "lost") << " | "
        << standingText(s.client) << " | " << (s.world ? standingText(*s.world) : std::string("-")) << " |\n";
  }
  out << "\n## Features opened\n\n| feature | opens at | opened after | level then |\n|---|---|---|---|\n";
  for (const auto& f : features)
    out << "| " << md(f.name) << " | " << f.openLevel << " | " << md(f.openedAfter) << " | " << f.levelThen << " |\n";
  out << "\n## Restarts\n\n";
  for (const auto& r : restarts)
    out << "- after " << md(r.after) << ": played in " << md(r.zoneBefore) << ", the zone list offered "
        << md(r.zoneShown) << "; " << md(r.playerBefore) << " before, " << md(r.playerAfter) << " after: "
        << (r.kept ? "kept" : "lost") << "\n";
  out << "\n## Guides finished\n\n";
  for (const auto& g : guidesDone) out << "- " << md(g) << "\n";
  out << "\n## What it saw\n\n`contact.png` holds these moments in order:\n\n";
  // These numbers match the contact sheet only while write() passes the moments in this same
  // order.
  for (size_t i = 0; i < moments.size(); ++i) out << i + 1 << ". " << md(moments[i].caption) << "\n";
  out << "\n## Screens\n\n";
  for (const auto& s : crawl.states) out << "- `" << md(s.key) << "`\n";
  return out.str();
}

// Both texts are built in memory before writeReportFiles is called. Its result is returned
// unchanged, and `error` is left to it.
bool JourneyReport::write(const std::string& folder, engine::TextService* text, std::string& error) const {
  std::vector<std::pair<std::string, std::string>> pictures;
  for (const auto& m : moments) pictures.emplace_back(m.caption, m.picture);
  return crawl::writeReportFiles(folder, toJson(), toMarkdown(), pictures, "contact.png", text, error);
}

}  // namespace orv::journey
