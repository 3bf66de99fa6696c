/*
 * Turns the text of a .fnt file into glyph, page and kerning tables and shares the resulting fonts
 * by path. A request looks for a font still in use, then for an already parsed description, and
 * only then reads the file. Descriptions, weak font references and failed paths sit in one static
 * store, so a bad file is not read or logged again until forgetBMFonts empties it. Nothing here
 * locks the store, so calls must not overlap between threads.
 */
#include "engine/ui/BMFont.h"

#include <charconv>
#include <set>
#include <unordered_map>

#include "base/Log.h"
#include "engine/core/Director.h"
#include "engine/probe/MissingResources.h"
#include "engine/resources/TextureCache.h"
#include "platform/FileSystem.h"

namespace orv::engine::ui {
namespace {

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string, std::less<>> pairsOf(std::string_view line) {
  std::map<std::string, std::string, std::less<>> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t keyStart = i;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    std::string key(line.substr(keyStart, i - keyStart));
    // A word without '=' is dropped; the index now stands on a blank or the end, so the outer loop
    // moves on.
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    std::string value;
    if (i < line.size() && line[i] == '"') {
      size_t close = line.find('"', i + 1);
      // An unclosed quote takes the rest of the line. The index then lands one past the end, which
      // the loop conditions accept as finished.
      if (close == std::string_view::npos) close = line.size();
      value = std::string(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      size_t vs = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      value = std::string(line.substr(vs, i - vs));
    }
    if (!key.empty()) out[key] = value;
  }
  return out;
}

// The number must fill the entire value: "12" and "-3" are read, while "12px", "1.5", an empty
// value or one too big for long count as absent.
std::optional<long> wholeField(const std::map<std::string, std::string, std::less<>>& kv, std::string_view key) {
  auto it = kv.find(key);
  if (it == kv.end()) return std::nullopt;
  long v = 0;
  const std::string& s = it->second;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// Keeps the trailing slash so a file name can be appended directly: "fonts/a.fnt" gives "fonts/",
// and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::optional<BMFontData> parseBMFont(std::string_view text, const std::string& fntPath, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<BMFontData> {
    if (error) *error = why;
    return std::nullopt;
  };
  BMFontData d;
  bool haveCommon = false;
  size_t pos = 0;
  int lineNo = 0;
  // With <=, empty text still passes through once as an empty line and then fails for lack of a
  // common line. After the last line pos is size + 1, which ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t sp = line.find_first_of(" \t");
    std::string_view tag = line.substr(0, sp);
    auto kv = pairsOf(sp == std::string_view::npos ? std::string_view() : line.substr(sp));
    std::string where = "line " + std::to_string(lineNo);
    if (tag == "info") {
      d.size = static_cast<float>(wholeField(kv, "size").value_or(0));
    } else if (tag == "common") {
      auto lh = wholeField(kv, "lineHeight");
      if (!lh || *lh <= 0) return fail(where + ": common without a lineHeight");
      d.lineHeight = static_cast<float>(*lh);
      d.base = static_cast<float>(wholeField(kv, "base").value_or(*lh));
      haveCommon = true;
    } else if (tag == "page") {
      auto id = wholeField(kv, "id");
      auto file = kv.find("file");
      // The id becomes a vector index, so its upper bound limits pageFiles to 65 entries.
      if (!id || *id < 0 || *id > 64 || file == kv.end()) return fail(where + ": page without id or file");
      std::string rel = folderOf(fntPath) + file->second;
      if (!fs::isSafeRelativePath(file->second))
        return fail(where + ": page file is not a plain relative path");
      // Pages may be listed in any order. Ids skipped so far stay as empty names, which the check
      // after the loop refuses for any glyph that uses them.
      if (d.pageFiles.size() <= static_cast<size_t>(*id)) d.pageFiles.resize(*id + 1);
      d.pageFiles[*id] = rel;
    } else if (tag == "char") {
      auto id = wholeField(kv, "id"), x = wholeField(kv, "x"), y = wholeField(kv, "y"), w = wholeField(kv, "width"),
           h = wholeField(kv, "height");
      if (!id || !x || !y || !w || !h || *id < 0 || *id > 0x10FFFF || *w < 0 || *h < 0)
        return fail(where + ": char without id, x, y, width or height");
      BMGlyph g;
      g.page = static_cast<int>(wholeField(kv, "page").value_or(0));
      g.source = Rect(static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*w), static_cast<float>(*h));
      g.offset = Vec2(static_cast<float>(wholeField(kv, "xoffset").value_or(0)),
                      static_cast<float>(wholeField(kv, "yoffset").value_or(0)));
      g.advance = static_cast<float>(wholeField(kv, "xadvance").value_or(*w));
      // A repeated id replaces the earlier glyph.
      d.glyphs[static_cast<char32_t>(*id)] = g;
    } else if (tag == "kerning") {
      auto a = wholeField(kv, "first"), b = wholeField(kv, "second"), amount = wholeField(kv, "amount");
      // An incomplete kerning line is skipped rather than failing the font, unlike an incomplete
      // char line.
      if (a && b && amount && *a >= 0 && *b >= 0)
        d.kerning[{static_cast<char32_t>(*a), static_cast<char32_t>(*b)}] = static_cast<float>(*amount);
    }
  }
  if (!haveCommon) return fail("no common line");
  if (d.pageFiles.empty()) return fail("no page line");
  // This waits until all lines are read because a char line may come before its page line. Drawing
  // code can then index pageFiles with a glyph's page.
  for (auto& [id, g] : d.glyphs)
    if (g.page < 0 || static_cast<size_t>(g.page) >= d.pageFiles.size() || d.pageFiles[g.page].empty())
      return fail("char " + std::to_string(static_cast<uint32_t>(id)) + " on a page that is not listed");
  return d;
}

namespace {
// A font's description is read once; its page pictures are held only by the
// fonts that labels hold, so once no label uses a font its pages are like any
// other unused texture and go with the next purge.
struct FontStore {
  // parsedFont returns pointers into this map. Later insertions leave them valid, but
  // forgetBMFonts does not, so they must not be kept.
  std::unordered_map<std::string, BMFontData> parsed;
  // An expired entry stays until the next load of the same path overwrites it.
  std::unordered_map<std::string, std::weak_ptr<const BMFont>> live;
  std::set<std::string> failed;
};
FontStore& store() {
  static FontStore s;
  return s;
}

// The parsed description of a font file, reading it the first time.
const BMFontData* parsedFont(const std::string& fntPath) {
  auto& st = store();
  if (auto it = st.parsed.find(fntPath); it != st.parsed.end()) return &it->second;
  if (st.failed.count(fntPath)) return nullptr;
  auto bytes = fs::readResource(fntPath);
  if (!bytes) {
    st.failed.insert(fntPath);
    logError("bitmap font missing, drawing its texts with the TrueType font: %s", fntPath.c_str());
    reportMissingResource(ResourceKind::Font, fntPath);
    return nullptr;
  }
  std::string why;
  auto data = parseBMFont(*bytes, fntPath, &why);
  if (!data) {
    st.failed.insert(fntPath);
    logError("bitmap font %s is malformed (%s), drawing its texts with the TrueType font", fntPath.c_str(),
             why.c_str());
    return nullptr;
  }
  return &st.parsed.emplace(fntPath, std::move(*data)).first->second;
}
}  // namespace

// Fonts that labels still hold survive this, since each owns a copy of its data; later requests
// build new ones.
void forgetBMFonts() { store() = FontStore{}; }

std::shared_ptr<const BMFont> loadBMFont(const std::string& fntPath) {
  auto& live = store().live;
  if (auto it = live.find(fntPath); it != live.end())
    if (auto font = it->second.lock()) return font;
  const BMFontData* data = parsedFont(fntPath);
  if (!data) return nullptr;
  auto font = std::make_shared<BMFont>();
  font->data = *data;
  // One texture entry is pushed per page file, in order, so a glyph's page number indexes both
  // vectors.
  for (auto& page : font->data.pageFiles) font->pages.push_back(textureCache().addImage(page));
  live[fntPath] = font;
  return font;
}

}  // namespace orv::engine::ui
