/*
 * Turns a string into positioned glyph rectangles from a bitmap font, or hands it to an inner Text
 * when no font is loaded. Setters store their value and call relayout(), which rebuilds placed_
 * and textSize_; draw() only reads that result. font_ being null selects the fallback path in both
 * relayout() and draw(), so the two must agree on it.
 */
#include "engine/ui/TextBMFont.h"

#include <algorithm>

#include "engine/nodes/Layer.h"
#include "engine/probe/DrawProbe.h"
#include "engine/text/TextService.h"

namespace orv::engine::ui {

std::shared_ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fntFile) {
  auto t = make<TextBMFont>();
  // Stored directly, so the text is laid out once, by setFntFile().
  t->text_ = text;
  t->setFntFile(fntFile);
  return t;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
  fntFile_ = fntFile;
  font_ = fntFile.empty() ? nullptr : loadBMFont(fntFile);
  relayout();
}

void TextBMFont::setString(const std::string& text) {
  // Counters and timers in number fonts are set every frame with mostly the
  // same text; laying it out again would also draw the TrueType fallback's
  // picture anew.
  if (laidOut_ && text == text_) return;
  text_ = text;
  relayout();
}

void TextBMFont::setFallbackFontSize(float size) {
  // Zero and negative sizes become 1. With a bitmap font loaded the size is only kept for later
  // use.
  fallbackSize_ = size > 0 ? size : 1;
  relayout();
}

void TextBMFont::relayout() {
  laidOut_ = true;
  placed_.clear();
  if (!font_) {
    if (!fallback_) fallback_ = Text::create();
    fallback_->setFontSize(fallbackSize_);
    fallback_->setString(text_);
    textSize_ = fallback_->getContentSize();
    adaptContentSize(textSize_);
    return;
  }
  fallback_.reset();
  // The Raw entries point into this font's glyph table, which font_ keeps alive while they are
  // used.
  const BMFontData& d = font_->data;
  // Lay the glyphs out top-down from y = 0, then flip into node space.
  struct Raw {
    const BMGlyph* g;
    float x, top;
  };
  std::vector<Raw> raw;
  float pen = 0, width = 0;
  int line = 0;
  char32_t prev = 0;
  for (size_t i = 0; i < text_.size();) {
    char32_t cp = nextCodePoint(text_, i);
    if (cp == '\n') {
      width = std::max(width, pen);
      pen = 0;
      ++line;
      // No kerning pair may reach across a line feed.
      prev = 0;
      continue;
    }
    auto it = d.glyphs.find(cp);
    // prev is left alone here, so the characters on either side of a missing one are kerned as
    // neighbours.
    if (it == d.glyphs.end()) continue;  // the font has no such character
    if (auto k = d.kerning.find({prev, cp}); prev && k != d.kerning.end()) pen += k->second;
    const BMGlyph& g = it->second;
    raw.push_back({&g, pen + g.offset.x, line * d.lineHeight + g.offset.y});
    // A glyph may reach past its advance: at pen 0 with offset 2, width 12 and advance 10, the
    // line is 14 wide, not 10.
    width = std::max(width, pen + g.offset.x + g.source.size.width);
    pen += g.advance;
    prev = cp;
  }
  width = std::max(width, pen);
  // A trailing line feed counts as a line, so "A\n" is two line heights high.
  float height = text_.empty() ? 0 : (line + 1) * d.lineHeight;
  // The flip needs the total height, hence the second pass. With two lines of 30, a 20 high glyph
  // at offset 4 on the second line has top 34 and lands at y = 60 - 34 - 20 = 6.
  for (auto& r : raw)
    placed_.push_back({r.g->page, r.g->source,
                       Rect(r.x, height - r.top - r.g->source.size.height, r.g->source.size.width,
                            r.g->source.size.height)});
  textSize_ = Size(width, height);
  adaptContentSize(textSize_);
}

void TextBMFont::draw(Renderer& r, const DrawState& s) {
  if (s.opacity == 0) return;
  if (!font_) {
    if (!fallback_) return;
    DrawState ts = s;
    Size sz = getContentSize(), fs = fallback_->getContentSize();
    // Centred in a size the caller may have fixed.
    AffineTransform shift{1, 0, 0, 1, (sz.width - fs.width) / 2, (sz.height - fs.height) / 2};
    ts.world = s.world.concat(shift);
    fallback_->setShaderState(getShaderState());
    DrawnTextOwner owner(*this);
    fallback_->draw(r, ts);
    return;
  }
  if (drawProbe() && !placed_.empty()) {
    Rect box = placed_.front().dest;
    for (auto& g : placed_) box = box.unionWith(g.dest);
    reportTextLine(r, *this, text_, s.world.applyRect(box));
  }
  for (auto& g : placed_) {
    const TexturePtr& page = font_->pages[g.page];
    Quad q = quadFor(s.world, g.dest);
    if (page->isPlaceholder()) {
      r.drawPlaceholder(q, page->path(), s.opacity);
      continue;
    }
    drawTexture(r, *page, g.source, q, s.color, s.opacity, getShaderState());
  }
}

void TextBMFont::copyPropertiesTo(Node& copy) const {
  Widget::copyPropertiesTo(copy);
  auto& t = static_cast<TextBMFont&>(copy);
  t.fntFile_ = fntFile_;
  t.text_ = text_;
  t.font_ = font_;
  t.placed_ = placed_;
  t.textSize_ = textSize_;
  t.laidOut_ = laidOut_;
  t.fallbackSize_ = fallbackSize_;
  // Cloned rather than shared, because relayout() and draw() change the fallback in place.
  if (fallback_) t.fallback_ = std::static_pointer_cast<Text>(fallback_->clone());
}

}  // namespace orv::engine::ui
