#pragma once
// Text measuring and drawing. The SDL backend measures and renders with the
// TrueType font; headless runs use fixed metrics that tests can replace.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace orv::engine {

struct TextStyle {
  std::string font;  // resource path of a .ttf; falls back to the CJK system font
  float size = 25;
  Color4B color{255, 255, 255, 255};
  float outlineSize = 0;
  Color4B outlineColor{0, 0, 0, 255};
  bool shadow = false;
  Vec2 shadowOffset{2, -2};
  Color4B shadowColor{0, 0, 0, 128};
};

class TextService {
 public:
  virtual ~TextService() = default;
  // Width of one line of UTF-8 text.
  virtual float measureWidth(std::string_view text, const std::string& font, float size) = 0;
  // Height of one line.
  virtual float lineHeight(const std::string& font, float size) = 0;
  // Pixels of one line drawn in the style; an empty image when the service
  // draws nothing (headless metrics).
  virtual Image renderLine(std::string_view text, const TextStyle& style) = 0;
};

// Headless metrics: an ASCII character is half the font size wide, any other
// character the full size; a line is the font size high. With size 20: "a" is
// 10 wide and "你" is 20.
class FixedMetricsTextService : public TextService {
 public:
  float measureWidth(std::string_view text, const std::string& font, float size) override;
  float lineHeight(const std::string& font, float size) override { (void)font; return size; }
  Image renderLine(std::string_view, const TextStyle&) override { return {}; }
};

// Decodes one UTF-8 code point at `i` and advances `i`; invalid bytes give U+FFFD.
char32_t nextCodePoint(std::string_view s, size_t& i);

}  // namespace orv::engine
