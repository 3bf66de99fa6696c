#pragma once
// Text drawn with a bitmap font (.fnt in the BMFont text format), such as the
// game's number fonts. When the font file is missing or malformed the text is
// drawn with the TrueType fallback font instead (logged once per file).
#include "engine/ui/BMFont.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {

class TextBMFont : public Widget {
 public:
  TextBMFont() = default;
  static std::shared_ptr<TextBMFont> create() { return make<TextBMFont>(); }
  static std::shared_ptr<TextBMFont> create(const std::string& text, const std::string& fntFile);
  const char* typeName() const override { return "TextBMFont"; }

  void setFntFile(const std::string& fntFile);
  const std::string& getFntFile() const { return fntFile_; }
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // The TrueType size used when the bitmap font is unavailable.
  void setFallbackFontSize(float size);
  bool usesFallback() const { return !font_; }

  struct PlacedGlyph {
    int page = 0;
    Rect source;  // page pixels
    Rect dest;    // node space
  };
  const std::vector<PlacedGlyph>& glyphs() const { return placed_; }

  Size getVirtualRendererSize() const override { return textSize_; }
  void draw(Renderer& r, const DrawState& s) override;

 protected:
  NodePtr makeEmptyCopy() const override { return make<TextBMFont>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  void relayout();
  std::string fntFile_;
  std::string text_;
  std::shared_ptr<const BMFont> font_;
  std::vector<PlacedGlyph> placed_;
  Size textSize_;
  bool laidOut_ = false;
  float fallbackSize_ = 20;
  TextPtr fallback_;
};

using TextBMFontPtr = std::shared_ptr<TextBMFont>;

}  // namespace orv::engine::ui
