#pragma once
// What one crawl found: the states reached with their pictures, the
// violations by kind and by screen with the taps that reproduce them, the
// files stood in for, and the router's coverage. Written as report.json,
// report.md and an atlas of every screen reached (atlas.png).
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "crawl/Violation.h"
#include "engine/render/Image.h"

namespace orv::engine {
class TextService;
}

namespace orv::crawl {

// A tab or page of a screen reached by a tap without leaving its state: a
// state of its own for a person, who reads it as another view of the
// screen (TabChoice.h).
struct TabRecord {
  std::string control;  // the tab's control (for a page: the control that turned to it)
  std::string label;    // as drawn ("Daily"), or "page N of M"
  std::string row;      // the row of tabs it stands in, or the paged view
  bool page = false;
  std::vector<TapStep> path;  // the taps to it, the tab's own last
  int tried = 0;              // the controls tried while it was shown
  // Where it stands among the screen's tabs: reading order of its control,
  // a page by its number after the tabs.
  int order = 0;
};

struct StateRecord {
  std::string key;
  std::string top;         // the screen a person looks at
  std::string screenshot;  // relative to the report's folder
  std::vector<TapStep> path;
  int taps = 0;
  // The controls a finger could reach there when it was first settled.
  std::vector<std::string> controls;
  // Its tabs and pages reached, in the order they were first shown.
  std::vector<TabRecord> tabs;

  // The record of the tab `seen` (one a tab's control, one a page its row
  // and label), made from it on first use.
  TabRecord& tab(const TabRecord& seen);
};

// The session the world dropped once in the run, and what the client did.
struct SessionDropRecord {
  std::string state;           // the state the drop came in
  std::vector<TapStep> path;   // the taps to it, then the prompt's "Reconnect"
  bool cameBack = false;       // the same view, the city under it, the session whole
  std::string outcome;         // what a person saw, in a line
};

struct CrawlReport {
  std::string account, language;
  std::string worldTime;  // when in the world's week the crawl begins ("Monday 21:06")
  std::vector<StateRecord> states;
  std::vector<Violation> violations;
  // Files stood in for: name -> its kind and the first state it showed in.
  std::map<std::string, std::pair<std::string, std::string>> missing;
  // Router entries: those a factory serves, those reached by taps from the
  // main city, those asked for that this build has no screen for, and the
  // features a tap was refused by their unlock level.
  std::vector<std::string> routerEntries;
  std::set<std::string> entriesReached;
  std::set<std::string> entriesWithoutScreen;
  std::set<std::string> lockedFeatures;
  int taps = 0;
  int guideTaps = 0;  // of them, taps that followed a tutorial step
  int battles = 0;
  double clientSeconds = 0;
  double machineSeconds = 0;
  // None when the run played no drop (`--kick off`, or no state for it).
  std::optional<SessionDropRecord> sessionDrop;
  bool finished = false;  // the crawl ran to its end (not cut by a fault)
  std::string stopReason;

  // Keeps a violation unless one of the same kind, screen and detail is kept.
  bool add(Violation v);
  size_t count(ViolationKind kind) const;
  // Of them, those that fail a run: all but the notices the README lists.
  size_t failing(ViolationKind kind) const;
  // The router's entries reached, each counted once: a pop-up the router
  // opens is reached too but is not of its list, so the count never passes
  // the list's length.
  size_t routerEntriesReached() const;
  // The router's entries, each counted once.
  size_t routerEntryCount() const;
  // The state record of a key, made on first use.
  StateRecord& state(const std::string& key);
  bool knows(const std::string& key) const;
  // The tabs and pages reached, over all states.
  size_t tabCount() const;

  std::string toJson() const;
  std::string toMarkdown() const;
  // report.json, report.md and atlas.png under `folder` (its screens/
  // already holds the pictures); false with the reason.
  // Captions are drawn with `text` (none: the atlas goes without them).
  bool write(const std::string& folder, engine::TextService* text, std::string& error) const;
};

// Writes `json` as report.json and `markdown` as report.md under `folder`
// (made as needed), then `sheetFile` there: a contact sheet of the pictures
// named by (caption, file under the folder) that read, captioned with
// `text` (none: without captions); false with the reason.
bool writeReportFiles(const std::string& folder, const std::string& json, const std::string& markdown,
                      const std::vector<std::pair<std::string, std::string>>& pictures, const std::string& sheetFile,
                      engine::TextService* text, std::string& error);

// A contact sheet of pictures with a caption under each, in a grid.
engine::Image contactSheet(const std::vector<std::pair<std::string, engine::Image>>& shots,
                           engine::TextService* text, int columns = 5, int thumbWidth = 284);

// A picture scaled to `width` pixels wide (its aspect kept), by averaging.
engine::Image scaledTo(const engine::Image& img, int width);

}  // namespace orv::crawl
