/*
 * Gathers what a crawl found and turns it into files. Violations, states and tabs are added
 * through find-or-append methods, so meeting the same one again does not double it, and the counts
 * are worked out from those lists whenever they are asked for. Writing a report builds the JSON
 * and the Markdown from the same records, then captions the states' screenshots with their tabs
 * and lays them out as one contact sheet. The two texts reach the folder before the pictures are
 * read, so a picture that cannot be used does not cost the report.
 */
#include "crawl/Report.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "crawl/Coverage.h"
#include "engine/text/TextService.h"
#include "platform/FileSystem.h"

namespace orv::crawl {
namespace {

using nlohmann::json;

json pathJson(const std::vector<TapStep>& path) {
  // Starts as an array, so an empty path is written as [] and not as null.
  json out = json::array();
  for (const auto& s : path) out.push_back({{"control", s.control}, {"label", s.label}});
  return out;
}

// An empty path means the state is the one the crawl starts from. A step with a label reads "Shop"
// (shop_btn), one without reads shop_btn alone. Nothing is escaped here, so callers that write
// Markdown pass the result through mdEscape.
std::string pathText(const std::vector<TapStep>& path) {
  if (path.empty()) return "(the main city as it opens)";
  std::string out;
  for (const auto& s : path) {
    if (!out.empty()) out += " → ";
    out += s.label.empty() ? s.control : "\"" + s.label + "\" (" + s.control + ")";
  }
  return out;
}

// A screen's tabs and pages as a person reads them: row by row (a row
// where its first tab stands on the screen), each along itself.
std::vector<const TabRecord*> tabsInOrder(const StateRecord& s) {
  // The smallest order seen in each row, which stands for the row's place on the screen.
  std::map<std::string, int> rowAt;
  // emplace leaves a row that is already there alone, so only then is the smaller order taken.
  for (const auto& t : s.tabs)
    if (auto [it, fresh] = rowAt.emplace(t.row, t.order); !fresh) it->second = std::min(it->second, t.order);
  std::vector<const TabRecord*> out;
  // These pointers lead into the state's own records: they must not outlive it.
  for (const auto& t : s.tabs) out.push_back(&t);
  // With row A at orders 3 and 5 and row B at order 1, B's tab comes first, then A's two. Each row
  // was entered in the map above, so the lookups here add nothing.
  std::stable_sort(out.begin(), out.end(), [&](const TabRecord* a, const TabRecord* b) {
    const int ra = rowAt[a->row], rb = rowAt[b->row];
    // Two rows whose first tabs share an order are told apart by the row itself. Without that
    // their tabs would mix, and tabLabels would put a semicolon at each change between them.
    if (ra != rb || a->row != b->row) return ra != rb ? ra < rb : a->row < b->row;
    return a->order < b->order;
  });
  return out;
}

// Their labels, a row's after a row's ("Arena, Heroes; Week, Season").
std::string tabLabels(const std::vector<const TabRecord*>& tabs) {
  // Compares each tab with the one before it only, so the tabs must come with their rows unbroken,
  // as tabsInOrder gives them. A tab without a label is named by its control.
  std::string out;
  const TabRecord* last = nullptr;
  for (const TabRecord* t : tabs) {
    if (last) out += last->row == t->row ? ", " : "; ";
    out += t->label.empty() ? t->control : t->label;
    last = t;
  }
  return out;
}

std::string mdEscape(std::string s) {
  std::string out;
  for (char c : s) {
    if (c == '|' || c == '`') out += '\\';
    // A line break would end the table row or list item that the text stands in, so it becomes a
    // space.
    if (c == '\n') {
      out += ' ';
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace

// Two violations are the same when kind, screen and detail agree; path, log, screenshot and tab
// are not compared. The first one found is kept with its own path, and false tells the caller that
// nothing was added.
bool CrawlReport::add(Violation v) {
  for (const auto& k : violations)
    if (k.kind == v.kind && k.screen == v.screen && k.detail == v.detail) return false;
  violations.push_back(std::move(v));
  return true;
}

size_t CrawlReport::count(ViolationKind kind) const {
  return static_cast<size_t>(std::count_if(violations.begin(), violations.end(),
                                           [kind](const Violation& v) { return v.kind == kind; }));
}

// Leaves out the listed violations, which count() includes, so this is never larger than count()
// for the same kind.
size_t CrawlReport::failing(ViolationKind kind) const {
  return static_cast<size_t>(std::count_if(violations.begin(), violations.end(),
                                           [kind](const Violation& v) { return v.kind == kind && !v.listed; }));
}

size_t CrawlReport::routerEntriesReached() const {
  // The set drops repeated entries, as routerEntryCount does, so the two numbers can be set
  // against each other. With entries a, a, b and a, c reached, the answer is 1 of 2: c is not a
  // router entry and is not counted.
  const std::set<std::string> listed(routerEntries.begin(), routerEntries.end());
  return static_cast<size_t>(
      std::count_if(listed.begin(), listed.end(), [this](const std::string& e) { return entriesReached.count(e) > 0; }));
}

size_t CrawlReport::routerEntryCount() const {
  return std::set<std::string>(routerEntries.begin(), routerEntries.end()).size();
}

// Finds the state or appends an empty one, so asking for a key is enough to put it in the report.
// Use knows() to ask without adding. The reference is to the record itself, and what the caller
// fills in lands in the report.
StateRecord& CrawlReport::state(const std::string& key) {
  for (auto& s : states)
    if (s.key == key) return s;
  states.push_back(StateRecord{key, {}, {}, {}, 0, {}, {}});
  return states.back();
}

TabRecord& StateRecord::tab(const TabRecord& seen) {
  // A tab is its control; a page is its number in its view, whichever
  // control turned to it.
  for (auto& t : tabs)
    if (t.page == seen.page && (seen.page ? t.row == seen.row && t.label == seen.label : t.control == seen.control))
      return t;
  // Only a new tab takes over what was seen. A known one is returned as it stands, and any update
  // is up to the caller.
  tabs.push_back(seen);
  return tabs.back();
}

size_t CrawlReport::tabCount() const {
  size_t n = 0;
  for (const auto& s : states) n += s.tabs.size();
  return n;
}

bool CrawlReport::knows(const std::string& key) const {
  return std::any_of(states.begin(), states.end(), [&](const StateRecord& s) { return s.key == key; });
}

std::string CrawlReport::toJson() const {
  json j;
  j["account"] = account;
  j["language"] = language;
  // Keys such as this one, stopReason and sessionDrop are left out when there is nothing to tell,
  // so a reader of the JSON must allow for their absence.
  if (!worldTime.empty()) j["worldTime"] = worldTime;
  j["finished"] = finished;
  if (!stopReason.empty()) j["stopReason"] = stopReason;
  j["taps"] = taps;
  j["guideTaps"] = guideTaps;
  j["battles"] = battles;
  j["clientSeconds"] = clientSeconds;
  j["machineSeconds"] = machineSeconds;
  json counts = json::object();
  // Goes over the kinds and not over the violations, so a kind that never occurred is still
  // written, with 0.
  for (ViolationKind k : kAllViolationKinds) counts[kindName(k)] = count(k);
  j["counts"] = counts;
  json failingCounts = json::object();
  for (ViolationKind k : kAllViolationKinds) failingCounts[kindName(k)] = failing(k);
  j["failing"] = failingCounts;
  if (sessionDrop)
    j["sessionDrop"] = {{"state", sessionDrop->state},
                        {"path", pathJson(sessionDrop->path)},
                        {"cameBack", sessionDrop->cameBack},
                        {"outcome", sessionDrop->outcome}};
  json states = json::array();
  for (const auto& s : this->states) {
    json tabs = json::array();
    for (const TabRecord* t : tabsInOrder(s))
      tabs.push_back({{"label", t->label},
                      {"kind", t->page ? "page" : "tab"},
                      {"control", t->control},
                      {"row", t->row},
                      {"path", pathJson(t->path)},
                      {"controlsTried", t->tried}});
    states.push_back({{"state", s.key}, {"screen", s.top}, {"screenshot", s.screenshot}, {"taps", s.taps},
                      {"path", pathJson(s.path)}, {"controls", s.controls}, {"tabs", tabs}});
  }
  j["states"] = states;
  j["tabCount"] = tabCount();
  json vs = json::array();
  for (const auto& v : violations) {
    json entry = {{"kind", kindName(v.kind)},
                  {"screen", v.screen},
                  {"detail", v.detail},
                  {"path", pathJson(v.path)},
                  {"log", v.log},
                  {"screenshot", v.screenshot},
                  {"listed", v.listed}};
    if (!v.tab.empty()) entry["tab"] = {{"label", v.tab}, {"of", v.tabOf}};
    vs.push_back(std::move(entry));
  }
  j["violations"] = vs;
  json miss = json::array();
  // The map goes from a file's name to a pair: its kind first, then the state it is reported with.
  for (const auto& [name, what] : missing) miss.push_back({{"file", name}, {"kind", what.first}, {"state", what.second}});
  j["missing"] = miss;
  json cov;
  cov["routerEntries"] = routerEntries;
  cov["reached"] = entriesReached;
  cov["withoutScreen"] = entriesWithoutScreen;
  cov["lockedFeatures"] = lockedFeatures;
  json never = json::array();
  for (const auto& e : routerEntries)
    if (!entriesReached.count(e)) never.push_back(e);
  cov["neverReached"] = never;
  j["coverage"] = cov;
  // Texts and log lines come from the client as it drew them; a broken byte
  // among them is written as U+FFFD rather than lose the whole report.
  return j.dump(1, ' ', false, json::error_handler_t::replace);
}

std::string CrawlReport::toMarkdown() const {
  std::ostringstream md;
  md << "# Crawl of " << account << " (" << language << (worldTime.empty() ? "" : ", " + worldTime) << ")\n\n";
  md << (finished ? "The crawl ran to its end" : "The crawl stopped early: " + stopReason) << ": " << states.size()
     << " states (with " << tabCount() << " tabs or pages in them), " << taps << " taps (" << guideTaps << " of them following the tutorial), " << battles
     << " battles, " << static_cast<int>(clientSeconds)
     << " s of client time in " << static_cast<int>(machineSeconds) << " s.\n\n";
  md << "## Violations by kind\n\n| kind | count | of them failing the run |\n|---|---|---|\n";
  for (ViolationKind k : kAllViolationKinds)
    md << "| " << kindName(k) << " | " << count(k) << " | " << failing(k) << " |\n";
  // Sorted maps, so the table runs by screen name and then by kind name, whatever order the
  // violations were found in.
  std::map<std::string, std::map<std::string, int>> byScreen;
  for (const auto& v : violations) ++byScreen[v.screen][kindName(v.kind)];
  md << "\n## Violations by screen\n\n| screen | kinds |\n|---|---|\n";
  for (const auto& [screen, kinds] : byScreen) {
    md << "| " << mdEscape(screen) << " | ";
    bool first = true;
    for (const auto& [k, n] : kinds) {
      md << (first ? "" : ", ") << k << " " << n;
      first = false;
    }
    md << " |\n";
  }
  md << "\n## The dropped session\n\n";
  if (!sessionDrop) {
    md << "The world dropped no session in this run.\n";
  } else {
    // The two spaces before the line break in this text are Markdown's hard break: the taps get a
    // line of their own inside the same paragraph.
    md << (sessionDrop->cameBack ? "The client came back" : "The client did not come back") << " on `"
       << mdEscape(sessionDrop->state) << "`: " << mdEscape(sessionDrop->outcome) << "  \n  taps: "
       << mdEscape(pathText(sessionDrop->path)) << "\n";
  }
  md << "\n## Each violation\n\n";
  for (const auto& v : violations) {
    md << "- **" << kindName(v.kind) << "**" << (v.listed ? " (fails no run)" : "") << " on `" << mdEscape(v.screen)
       << "`";
    if (!v.tab.empty()) md << ", its tab \"" << mdEscape(v.tab) << "\" of " << mdEscape(v.tabOf);
    md << ": " << mdEscape(v.detail) << "  \n  taps: "
       << mdEscape(pathText(v.path));
    if (!v.screenshot.empty()) md << "  \n  picture: " << v.screenshot;
    md << "\n";
  }
  md << "\n## Coverage\n\n" << routerEntriesReached() << " of " << routerEntryCount()
     << " router entries reached by taps from the main city.\n\nNever reached:\n";
  for (const auto& e : routerEntries)
    if (!entriesReached.count(e)) {
      md << "- " << e;
      // The reason is added only when one is known for the entry; otherwise the bare name is
      // listed.
      if (auto why = whyUnreachable(e)) md << ": " << *why;
      md << "\n";
    }
  if (!entriesWithoutScreen.empty()) {
    md << "\nAsked for, without a screen in this build:\n";
    for (const auto& e : entriesWithoutScreen) md << "- " << e << "\n";
  }
  if (!lockedFeatures.empty()) {
    md << "\nRefused by their unlock level:\n";
    for (const auto& e : lockedFeatures) md << "- " << mdEscape(e) << "\n";
  }
  md << "\n## Files stood in for (" << missing.size() << ")\n\n";
  for (const auto& [name, what] : missing) md << "- " << what.first << " `" << name << "`\n";
  md << "\n## States\n\n";
  for (const auto& s : states) {
    md << "- `" << mdEscape(s.key) << "`: " << mdEscape(pathText(s.path)) << "\n";
    const auto tabs = tabsInOrder(s);
    if (tabs.empty()) continue;
    md << "  - " << mdEscape(s.top) << " — tabs: " << mdEscape(tabLabels(tabs)) << "\n";
    for (const TabRecord* t : tabs)
      md << "    - " << (t->page ? "page" : "tab") << " \"" << mdEscape(t->label.empty() ? t->control : t->label)
         << "\" (" << t->tried << " controls tried): " << mdEscape(pathText(t->path)) << "\n";
  }
  return md.str();
}

// Shrinks by averaging the block of source pixels that falls on each output pixel. From 1136 by
// 640 to a width of 284 the height becomes 640 * 284 / 1136 = 160, and each output pixel is the
// mean of a 4 by 4 block. An empty picture or a width of zero or less gives an empty image.
engine::Image scaledTo(const engine::Image& img, int width) {
  if (img.empty() || width <= 0) return {};
  // At least one row, since a very wide, flat picture would otherwise round down to a height of 0.
  const int height = std::max(1, img.height * width / img.width);
  engine::Image out(width, height);
  for (int y = 0; y < height; ++y) {
    // The block is at least one pixel each way. When enlarging from 2 rows to 4, row 0 would run
    // from 0 to 0 and leave n at 0 for the division below; the max makes it 0 to 1.
    const int y0 = y * img.height / height, y1 = std::max(y0 + 1, (y + 1) * img.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * img.width / width, x1 = std::max(x0 + 1, (x + 1) * img.width / width);
      uint32_t sum[4] = {0, 0, 0, 0}, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const uint8_t* p = &img.rgba[(static_cast<size_t>(sy) * img.width + sx) * 4];
          for (int k = 0; k < 4; ++k) sum[k] += p[k];
          ++n;
        }
      out.setPixel(x, y,
                   {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n), static_cast<uint8_t>(sum[2] / n),
                    static_cast<uint8_t>(sum[3] / n)});
    }
  }
  return out;
}

// Lays the pictures out row by row, each with its caption below. Without a text service the
// captions are left out but their space stays. `columns` must be above zero, because it divides.
engine::Image contactSheet(const std::vector<std::pair<std::string, engine::Image>>& shots, engine::TextService* text,
                           int columns, int thumbWidth) {
  if (shots.empty()) return {};
  // The cell is shaped for pictures of 1136 by 640: a thumb 284 wide is given 160 of height.
  const int thumbHeight = thumbWidth * 640 / 1136, caption = 22, gap = 6;
  const int cellW = thumbWidth + gap, cellH = thumbHeight + caption + gap;
  // Rounds up, so a last row that is not full still counts: 7 pictures in 3 columns make (7 + 2) /
  // 3 = 3 rows.
  const int rows = static_cast<int>((shots.size() + columns - 1) / columns);
  // Each cell carries its gap on the right and below; the one extra gap makes the left and top
  // margins.
  engine::Image sheet(columns * cellW + gap, rows * cellH + gap, {24, 24, 28, 255});
  engine::TextStyle style;
  style.size = 14;
  style.color = {230, 230, 230, 255};
  for (size_t i = 0; i < shots.size(); ++i) {
    const int x = gap + static_cast<int>(i % columns) * cellW, y = gap + static_cast<int>(i / columns) * cellH;
    engine::Image thumb = scaledTo(shots[i].second, thumbWidth);
    blendOver(sheet, thumb, x, y);
    if (text) {
      engine::Image label = text->renderLine(shots[i].first, style);
      if (!label.empty()) {
        // Cut to the cell: a long name must not run into the next.
        engine::Image cut(std::min(label.width, thumbWidth), label.height);
        // The cut is no larger than the label either way, so each pixel read here exists and can
        // be dereferenced.
        for (int ly = 0; ly < cut.height; ++ly)
          for (int lx = 0; lx < cut.width; ++lx) cut.setPixel(lx, ly, *label.pixel(lx, ly));
        blendOver(sheet, cut, x, y + thumbHeight + 2);
      }
    }
  }
  return sheet;
}

// `pictures` pairs a caption with a file name relative to the folder. On false, `error` names the
// step that failed, and what was written before it stays in the folder.
bool writeReportFiles(const std::string& folder, const std::string& json, const std::string& markdown,
                      const std::vector<std::pair<std::string, std::string>>& pictures, const std::string& sheetFile,
                      engine::TextService* text, std::string& error) {
  if (!fs::makeDirectories(folder)) {
    error = "cannot make " + folder;
    return false;
  }
  if (!fs::writeFileAtomic(folder + "/report.json", json) || !fs::writeFileAtomic(folder + "/report.md", markdown)) {
    error = "cannot write the report under " + folder;
    return false;
  }
  std::vector<std::pair<std::string, engine::Image>> shots;
  for (const auto& [caption, file] : pictures) {
    auto bytes = fs::readFile(folder + "/" + file);
    // A picture that does not read or decode is passed over, and the sheet closes up without it.
    if (!bytes) continue;
    if (auto img = engine::decodeImage(*bytes)) shots.emplace_back(caption, std::move(*img));
  }
  engine::Image sheet = contactSheet(shots, text);
  // With no usable picture the sheet is empty: no file is written for it, and that is still a
  // success.
  if (!sheet.empty() && !engine::writePng(sheet, folder + "/" + sheetFile)) {
    error = "cannot write " + sheetFile + " under " + folder;
    return false;
  }
  return true;
}

bool CrawlReport::write(const std::string& folder, engine::TextService* text, std::string& error) const {
  // One picture a screen; its caption names the tabs reached on it, in
  // whichever of its states.
  std::map<std::string, std::vector<const TabRecord*>> tabsOf;
  for (const auto& s : states)
    for (const TabRecord* t : tabsInOrder(s)) {
      auto& seen = tabsOf[s.top];
      // The same tab met in several states of a screen is named once in the caption. The row is
      // not compared, so equal tabs in different rows also count as one.
      const bool again = std::any_of(seen.begin(), seen.end(), [t](const TabRecord* k) {
        return k->page == t->page && k->label == t->label && k->control == t->control;
      });
      if (!again) seen.push_back(t);
    }
  std::vector<std::pair<std::string, std::string>> pictures;
  // A second pass, because a later state can still add tabs to the caption of a screen met
  // earlier.
  for (const auto& s : states) {
    if (s.screenshot.empty()) continue;
    auto it = tabsOf.find(s.top);
    // A screen with tabs is captioned like "hall: Arena, Heroes; Week", one without by its name
    // alone.
    pictures.emplace_back(it == tabsOf.end() ? s.top : s.top + ": " + tabLabels(it->second), s.screenshot);
  }
  return writeReportFiles(folder, toJson(), toMarkdown(), pictures, "atlas.png", text, error);
}

}  // namespace orv::crawl
