#pragma once
// Bitmap fonts in the AngelCode BMFont text format (.fnt): "info", "common",
// "page", "char" and "kerning" lines of key=value pairs. Page pictures are
// looked up beside the .fnt file; a page name that is not a plain relative
// path (absolute, or with "..") makes the font unusable.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace orv::engine::ui {

struct BMGlyph {
  int page = 0;
  Rect source;    // in the page picture, top-left origin
  Vec2 offset;    // from the pen position to the glyph's top left (y down)
  float advance = 0;
};

struct BMFontData {
  float lineHeight = 0;
  float base = 0;
  float size = 0;
  std::vector<std::string> pageFiles;  // resource paths
  std::map<char32_t, BMGlyph> glyphs;
  std::map<std::pair<char32_t, char32_t>, float> kerning;
};

// Parses the text of a .fnt file found at resource path `fntPath` (page files
// are resolved against its folder). Nothing, with `error` set, when malformed.
std::optional<BMFontData> parseBMFont(std::string_view text, const std::string& fntPath, std::string* error);

// A loaded font: its data and page textures.
struct BMFont {
  BMFontData data;
  std::vector<TexturePtr> pages;
};

// Fonts by resource path. The file is read once; nothing when it is missing
// or malformed, which is logged once per file. The store does not keep a
// font alive: its page textures stay in use only while something holds the
// font (a label), and afterwards a purge of unused textures takes them; the
// next request takes the pages from the texture cache again.
std::shared_ptr<const BMFont> loadBMFont(const std::string& fntPath);

// Forgets every loaded and every failed font, so that fonts are read again
// (after a resource update replaced files).
void forgetBMFonts();

}  // namespace orv::engine::ui
