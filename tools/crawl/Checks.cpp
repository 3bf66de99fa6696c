#include "crawl/Checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "app/network/CliPrompt.h"
#include "base/Log.h"
#include "crawl/Controls.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/text/TextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "platform/FileSystem.h"

namespace orv::crawl {
namespace {

using engine::Node;
using engine::Rect;

// How far a drawn line may pass its box before a person sees it cut or
// spilling: the glyphs' own side bearings and an outline reach that far.
constexpr float kSlack = 3;


// What a person sees of a line: its box cut to the clip in force.
Rect seenBox(const DrawnText& t) { return t.clip ? t.box.intersection(*t.clip) : t.box; }

// What shows of a line's glyphs: its ink inside the clip, or the line's box
// where no pixels were drawn.
Rect inkBox(const DrawnText& t) {
  if (!t.ink) return seenBox(t);
  return t.clip ? t.ink->intersection(*t.clip) : *t.ink;
}

// Glyphs that share more than this both ways stand on each other; a touch
// of two letters' rims is no fault a reader sees.
constexpr float kInkOverlap = 2;

std::string describe(const DrawnText& t) {
  auto n = t.label.lock();
  std::string where = n ? nodePath(*n) : std::string("?");
  return "\"" + t.text + "\" (" + where + ")";
}

bool wrapsTightly(engine::Size wrapper, engine::Size label) {
  return std::abs(wrapper.width - label.width) <= 1 && std::abs(wrapper.height - label.height) <= 1;
}

// The box a label's text must stay in: a button's own for its title, else
// the nearest widget above it with a size, when the label stands inside it.
std::optional<Rect> containerBox(const Node& label) {
  if (dynamic_cast<const engine::ui::Button*>(&label)) return worldBox(label);
  const Node* child = &label;
  for (const Node* p = label.getParent(); p && p->getParent(); child = p, p = p->getParent()) {
    if (!dynamic_cast<const engine::ui::Widget*>(p)) continue;
    const engine::Size s = p->getContentSize();
    if (s.width <= 0 || s.height <= 0) continue;
    // A wrapper that fits tightly around the label (a label drawn with its
    // own outline copies) only repeats the label's size: the box is above it.
    if (child == &label && wrapsTightly(s, label.getContentSize())) continue;
    // Full-screen roots hold everything: the screen check covers them.
    if (s.width >= kScreenW && s.height >= kScreenH) return std::nullopt;
    // A caption placed beside its widget on purpose is not inside it.
    // Where the label is placed: its anchor, for a child or a grandchild alike.
    const engine::Size ls = label.getContentSize();
    const engine::Vec2 anchor{label.getAnchorPoint().x * ls.width, label.getAnchorPoint().y * ls.height};
    const engine::Vec2 at = child == &label ? label.getPosition() : p->convertToNodeSpace(label.convertToWorldSpace(anchor));
    if (!Rect(0, 0, s.width, s.height).contains(at)) return std::nullopt;
    return worldBox(*p);
  }
  return std::nullopt;
}

bool ancestorOf(const Node& a, const Node& b) { return a.isAncestorOf(&b); }

// Whether a panel that clips cuts a line short: a tag hanging over a rounded
// tile's edge, a title taller than its strip. A list cuts the rows scrolled
// past its edge on purpose, so a line inside a scrolled view is not cut.
bool cutShort(const DrawnText& t, const Node& label) {
  if (!t.clip) return false;
  // A text field longer than its box shows the end of what it holds, where
  // the typing goes, its start scrolled past the left edge as a list's rows
  // are past its frame: every text field does so, and a person reads it as
  // his typing. Cut anywhere else (its end, its top or foot), it is cut.
  if (const auto* field = dynamic_cast<const engine::ui::TextField*>(&label); field && !field->getText().empty()) {
    const Rect& c = *t.clip;
    const Rect& b = t.box;
    const bool onlyItsStart = b.minX() < c.minX() - kSlack && b.maxX() <= c.maxX() + kSlack &&
                              b.minY() >= c.minY() - kSlack && b.maxY() <= c.maxY() + kSlack;
    if (onlyItsStart) return false;
  }
  std::optional<Rect> panel;
  for (const Node* p = label.getParent(); p; p = p->getParent()) {
    if (dynamic_cast<const engine::ui::ScrollView*>(p)) return false;
    if (auto* l = dynamic_cast<const engine::ui::Layout*>(p); !panel && l && l->isClippingEnabled()) panel = worldBox(*l);
  }
  // A panel with rounded corners is drawn band by band: its whole box is
  // what cuts, not the band a line was reported in.
  const Rect& c = panel ? *panel : *t.clip;
  const Rect& b = t.box;
  // A line the panel hides all but a sliver of is hidden, not cut.
  const Rect seen = b.intersection(c);
  if (seen.size.width <= kSlack || seen.size.height <= kSlack) return false;
  return b.minX() < c.minX() - kSlack || b.maxX() > c.maxX() + kSlack || b.minY() < c.minY() - kSlack ||
         b.maxY() > c.maxY() + kSlack;
}

// A label on a surface larger than the screen that the player drags (the
// city's panorama, the tower's floors) is cut by the screen as a scrolled
// list's line is cut by its frame: the screen is that surface's window.
const Node* pannedSurfaceOf(const Node& label) {
  for (const Node* p = label.getParent(); p && p->getParent(); p = p->getParent()) {
    if (!dynamic_cast<const engine::ui::Widget*>(p)) continue;
    const engine::Size s = p->getContentSize();
    if (s.width <= 0 || s.height <= 0) continue;
    const Rect box = worldBox(*p);
    const bool wider = box.size.width > kScreenW + 2 * kSlack && (box.minX() < -kSlack || box.maxX() > kScreenW + kSlack);
    const bool taller =
        box.size.height > kScreenH + 2 * kSlack && (box.minY() < -kSlack || box.maxY() > kScreenH + kSlack);
    if (wider || taller) return p;
  }
  return nullptr;
}

bool onPannedSurface(const Node& label) { return pannedSurfaceOf(label) != nullptr; }

// Two texts that the player's drag moves apart: one on a dragged surface and
// the other on another (a parallax layer of its own) or on none (a bar over
// the panorama). Where they meet is one place of the scroll, not the layout;
// that every caption reads somewhere is the surface's own test.
bool draggedApart(const Node& a, const Node& b) {
  const Node* sa = pannedSurfaceOf(a);
  const Node* sb = pannedSurfaceOf(b);
  return (sa || sb) && sa != sb;
}

}  // namespace

std::optional<std::string> blankFrame(const engine::Image& frame, double share) {
  if (frame.empty()) return std::nullopt;
  std::unordered_map<uint32_t, size_t> counts;
  const size_t pixels = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
  counts.reserve(64);
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* p = &frame.rgba[i * 4];
    ++counts[(uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2])];
  }
  auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
  const double got = static_cast<double>(most->second) / static_cast<double>(pixels);
  if (got < share) return std::nullopt;
  char line[96];
  std::snprintf(line, sizeof line, "%.1f%% of the frame is #%06X", got * 100, most->first);
  return std::string(line);
}

std::unordered_map<const Node*, size_t> drawRanks(const Node& scene) {
  std::unordered_map<const Node*, size_t> rank;
  size_t next = 0;
  auto visit = [&](auto&& self, const Node& n) -> void {
    const auto& kids = n.getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) self(self, *kids[i]);
    rank[&n] = next++;
    for (; i < kids.size(); ++i) self(self, *kids[i]);
  };
  visit(visit, scene);
  return rank;
}

bool shownInTree(const Node& n) {
  for (const Node* p = &n; p; p = p->getParent())
    if (!p->isVisible()) return false;
  return true;
}

size_t firstRankOnTop(Node& scene, const std::unordered_map<const Node*, size_t>& rank) {
  Node* blocker = topBlocker(scene);
  if (!blocker) return 0;
  // The first node drawn of the blocker's part is its lowest descendant.
  auto at = [&](const Node& n) {
    auto it = rank.find(&n);
    return it == rank.end() ? size_t{0} : it->second;
  };
  size_t from = at(*blocker);
  auto lowest = [&](auto&& self, const Node& n) -> void {
    from = std::min(from, at(n));
    for (const auto& c : n.getChildren()) self(self, *c);
  };
  lowest(lowest, *blocker);
  return from;
}

std::vector<DrawnText> textsOnTop(const std::vector<DrawnText>& frame, Node& scene) {
  if (!topBlocker(scene)) return frame;
  // The blocker's part and whatever is drawn after it lie over it.
  const auto rank = drawRanks(scene);
  const size_t from = firstRankOnTop(scene, rank);
  std::vector<DrawnText> out;
  for (const auto& t : frame) {
    auto n = t.label.lock();
    if (!n) continue;
    auto it = rank.find(n.get());
    if (it != rank.end() && it->second >= from) out.push_back(t);
  }
  return out;
}

namespace {

// A picture is solid where its pixels are: its middle and the four points
// halfway to its corners all without transparency.
bool solidPicture(const engine::ui::TextureRef& t) {
  if (t.empty() || t.isPlaceholder()) return false;
  const engine::Image& img = t.texture->image();
  const Rect& r = t.source;
  for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}) {
    const auto p = img.pixel(static_cast<int>(r.minX() + r.size.width * fx), static_cast<int>(r.minY() + r.size.height * fy));
    if (!p || p->a < 250) return false;
  }
  return true;
}

}  // namespace

bool paintsSolid(const Node& n) {
  if (n.getDisplayedOpacity() < 250) return false;
  if (auto* iv = dynamic_cast<const engine::ui::ImageView*>(&n)) return solidPicture(iv->getTexture());
  if (auto* l = dynamic_cast<const engine::ui::Layout*>(&n)) {
    if (l->getBackGroundColorType() == engine::ui::Layout::BackGroundColorType::Solid &&
        l->getBackGroundColorOpacity() >= 250)
      return true;
    return solidPicture(l->getBackGroundImage());
  }
  return false;
}

bool coveredAfter(const Node& n, const Rect& seen, size_t drawnAt, const std::vector<std::pair<size_t, const Node*>>& solids) {
  for (const auto& [r, node] : solids) {
    if (r <= drawnAt || node->isAncestorOf(&n)) continue;
    const Rect box = worldBox(*node);
    if (box.minX() <= seen.minX() + 1 && box.maxX() >= seen.maxX() - 1 && box.minY() <= seen.minY() + 1 &&
        box.maxY() >= seen.maxY() - 1)
      return true;
  }
  return false;
}

std::vector<std::pair<size_t, const Node*>> solidsInDrawOrder(const std::unordered_map<const Node*, size_t>& rank) {
  std::vector<std::pair<size_t, const Node*>> solids;
  for (const auto& [node, r] : rank)
    if (node->getParent() && shownInTree(*node) && paintsSolid(*node)) solids.emplace_back(r, node);
  return solids;
}

std::vector<DrawnText> textsNotCovered(const std::vector<DrawnText>& frame, Node& scene) {
  // Draw order as textsOnTop counts it, and the solid boxes shown in it.
  const auto rank = drawRanks(scene);
  const auto solids = solidsInDrawOrder(rank);
  std::vector<DrawnText> out;
  for (const auto& t : frame) {
    auto label = t.label.lock();
    if (!label) continue;
    auto it = rank.find(label.get());
    const Rect seen = seenBox(t);
    const bool covered = it != rank.end() && areaOf(seen) > 0 && coveredAfter(*label, seen, it->second, solids);
    if (!covered) out.push_back(t);
  }
  return out;
}

namespace {

bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x2FA1F);
}

}  // namespace

bool hasCjk(std::string_view text) {
  for (size_t i = 0; i < text.size();)
    if (isCjk(engine::nextCodePoint(text, i))) return true;
  return false;
}

namespace {

// Whether `piece` stands in one of `typed`.
bool typedPiece(std::string_view piece, const std::set<std::string>& typed) {
  return std::any_of(typed.begin(), typed.end(), [&](const std::string& t) { return t.find(piece) != std::string::npos; });
}

}  // namespace

bool chineseIsTyped(std::string_view text, const std::set<std::string>& typed) {
  size_t runStart = std::string_view::npos;
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const bool cjk = isCjk(engine::nextCodePoint(text, i));
    if (cjk && runStart == std::string_view::npos) runStart = at;
    if (!cjk && runStart != std::string_view::npos) {
      if (!typedPiece(text.substr(runStart, at - runStart), typed)) return false;
      runStart = std::string_view::npos;
    }
  }
  return runStart == std::string_view::npos || typedPiece(text.substr(runStart), typed);
}

bool LanguageIndex::load(const std::string& langDir) {
  std::error_code ec;
  bool any = false;
  for (const auto& e : std::filesystem::directory_iterator(langDir, ec)) {
    if (e.path().extension() != ".json") continue;
    auto text = fs::readFile(e.path().string());
    if (!text) continue;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) continue;
    any = true;
    for (const auto& [key, entry] : j.items()) {
      if (!entry.is_object() || !entry.contains("en") || !entry["en"].is_string()) continue;
      const std::string en = entry["en"].get<std::string>();
      const std::string cn = entry.contains("cn") && entry["cn"].is_string() ? entry["cn"].get<std::string>() : key;
      // Blanks, digits and marks are in no language: an English entry made
      // only of them (a spacer, a number) is no English text.
      const bool words = std::any_of(en.begin(), en.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
      if (words && !cn.empty() && cn != en && hasCjk(cn)) englishWithChinese.insert(en);
    }
  }
  return any;
}

bool holdsEnglishWord(std::string_view text) {
  // Written in Latin letters in the Chinese build as in the genre's other
  // games: the rank, the enemy of a raid, the damage per second, a
  // quantity's bounds and the version line.
  static const std::set<std::string, std::less<>> kLatinTerms{"VIP", "BOSS", "Boss", "DPS", "MAX", "MIN", "VER"};
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const auto last = text.find_last_not_of(' ');
  const std::string_view core = text.substr(first, last - first + 1);
  const bool oneToken = core.find(' ') == std::string_view::npos && !hasCjk(core);
  if (oneToken) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  for (size_t i = 0; i < core.size();) {
    if (!letter(core[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < core.size() && letter(core[end])) ++end;
    const std::string_view word = core.substr(i, end - i);
    // Letters run together with digits or an underscore spell a name, an
    // account or a model ("orvane_tester01", "iphone5"), not a word.
    auto joins = [](char c) { return (c >= '0' && c <= '9') || c == '_'; };
    const bool identifier = (i > 0 && joins(core[i - 1])) || (end < core.size() && joins(core[end]));
    if (word.size() >= 3 && !identifier && !kLatinTerms.count(word)) return true;
    i = end;
  }
  return false;
}

std::vector<std::string> wrongLanguage(const std::vector<DrawnText>& texts, const std::string& language,
                                       const LanguageIndex& index, const std::set<std::string>& typed) {
  std::vector<std::string> out;
  std::set<std::string> said;
  for (const auto& t : texts) {
    const bool wrong = language == "en" ? hasCjk(t.text) && !chineseIsTyped(t.text, typed)
                                        : index.englishWithChinese.count(t.text) > 0 ||
                                              (holdsEnglishWord(t.text) && !typedPiece(t.text, typed));
    if (wrong && said.insert(t.text).second) out.push_back(describe(t));
  }
  return out;
}

std::vector<std::string> textOverflows(const std::vector<DrawnText>& texts,
                                       const std::set<const engine::Node*>& moving, OverflowReading reading) {
  std::vector<std::string> out;
  const Rect screen(-kSlack, -kSlack, kScreenW + 2 * kSlack, kScreenH + 2 * kSlack);
  std::vector<std::pair<const DrawnText*, Rect>> seen;
  for (const auto& t : texts) {
    const Rect box = seenBox(t);
    if (areaOf(box) <= 0) continue;
    auto n = t.label.lock();
    if (!n) continue;
    seen.emplace_back(&t, box);
    if (box.minX() < screen.minX() || box.maxX() > screen.maxX() || box.minY() < screen.minY() ||
        box.maxY() > screen.maxY()) {
      if (!onPannedSurface(*n)) out.push_back(describe(t) + " runs off the screen");
      continue;
    }
    if (auto c = containerBox(*n)) {
      const Rect inside(c->minX() - kSlack, c->minY() - kSlack, c->size.width + 2 * kSlack,
                        c->size.height + 2 * kSlack);
      if (box.minX() < inside.minX() || box.maxX() > inside.maxX()) out.push_back(describe(t) + " leaves its box");
      else if (reading.byInk) {
        const Rect ink = inkBox(t);
        if (areaOf(ink) > 0 && (ink.minY() < inside.minY() || ink.maxY() > inside.maxY()))
          out.push_back(describe(t) + " leaves its box above or below");
      }
    }
    // A line travelling through its window (a ticker) is cut on purpose.
    if (!moving.count(n.get()) && cutShort(t, *n)) out.push_back(describe(t) + " is cut short by the panel that holds it");
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    for (size_t j = i + 1; j < seen.size(); ++j) {
      auto a = seen[i].first->label.lock(), b = seen[j].first->label.lock();
      if (!a || !b || a == b || ancestorOf(*a, *b) || ancestorOf(*b, *a)) continue;
      if (moving.count(a.get()) || moving.count(b.get()) || draggedApart(*a, *b)) continue;
      const Rect& ra = seen[i].second;
      const Rect& rb = seen[j].second;
      if (reading.byInk) {
        const Rect x = inkBox(*seen[i].first).intersection(inkBox(*seen[j].first));
        if (x.size.width <= kInkOverlap || x.size.height <= kInkOverlap) continue;
      } else {
        const Rect x = ra.intersection(rb);
        const float minH = std::min(ra.size.height, rb.size.height);
        if (x.size.width < kSlack || x.size.height < 0.4f * minH) continue;
      }
      // A shadow made of a second label: the same text a few points off.
      if (seen[i].first->text == seen[j].first->text && std::abs(ra.minX() - rb.minX()) <= 4 &&
          std::abs(ra.minY() - rb.minY()) <= 4)
        continue;
      out.push_back(describe(*seen[i].first) + " is drawn over " + describe(*seen[j].first));
    }
  }
  return out;
}

namespace {

// The text widget that laid out a drawn line: the label itself, or the
// title of the button that reports its title's lines as its own.
const engine::ui::Text* layoutOf(const Node& label) {
  if (const auto* t = dynamic_cast<const engine::ui::Text*>(&label)) return t;
  if (const auto* b = dynamic_cast<const engine::ui::Button*>(&label)) return b->getTitleRenderer();
  return nullptr;
}

}  // namespace

std::vector<std::string> cutTexts(const std::vector<DrawnText>& texts) {
  std::vector<std::string> out;
  std::set<std::pair<const Node*, std::string>> said;
  for (const auto& t : texts) {
    if (areaOf(seenBox(t)) <= 0) continue;
    auto n = t.label.lock();
    if (!n) continue;
    const auto* layout = layoutOf(*n);
    if (!layout || !layout->isCut()) continue;
    // A cut text's other lines, and dots the text carries itself
    // ("Loading..."), stand in the whole text as drawn.
    const std::string& whole = layout->getString();
    if (whole.find(t.text) != std::string::npos) continue;
    if (!said.emplace(n.get(), t.text).second) continue;
    out.push_back("\"" + whole + "\" (" + nodePath(*n) + ") is cut to \"" + t.text + "\"");
  }
  return out;
}

std::vector<std::string> unlabelledControls(const std::vector<Control>& controls, bool everyControl) {
  std::vector<std::string> out;
  for (const auto& c : controls) {
    auto n = c.node.lock();
    if (!n) continue;
    if (everyControl ? isUnlabelledControl(c) : c.button && isUnlabelledButton(*n)) out.push_back(c.id);
  }
  return out;
}

bool isCurrencyShortfall(int64_t code) {
  const auto name = app::CliPrompt().nameOf(code);
  return name && (*name == "coin_not_enough" || *name == "gold_not_enough");
}

std::set<std::string> errorTexts() {
  std::set<std::string> out;
  const auto& table = app::CliPrompt();
  for (int64_t code = 1; code <= 4000; ++code) {
    if (!table.nameOf(code) || isCurrencyShortfall(code)) continue;
    for (const char* column : {"CN", "EN"})
      if (auto t = table.ownText(code, column); t && !t->empty()) out.insert(*t);
  }
  return out;
}

std::vector<std::string> errorTextsShown(const std::set<std::string>& shown, const std::set<std::string>& errors) {
  std::vector<std::string> out;
  for (const auto& t : shown)
    if (errors.count(t)) out.push_back(t);
  return out;
}

}  // namespace orv::crawl
