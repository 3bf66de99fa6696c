/*
 * Breaks a string into lines, measures them and draws them from textures made by the text service.
 * Changes to text, font, size or room go through relayout, which settles the drawn size, the lines
 * and their widths and then the widget's own size. Colour and effect changes only mark the
 * pictures as stale. The pictures are built at the next draw, one entry for each line, so lines_,
 * lineWidths_ and images_ share their indices.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/probe/DrawProbe.h"
#include "engine/text/OutlineRing.h"
#include "engine/ui/TextWrap.h"

namespace orv::engine::ui {
namespace {

// Where the text body sits inside an image from TextService::renderLine: the
// image is padded by the outline on every side and grows by the shadow's
// offset on the shadow's side.
Vec2 bodyOffset(const TextStyle& st) {
  // Only padding to the left of and above the body counts. With an outline of 2, a shadow at (3,
  // -3) gives (2, 2), while one at (-3, 3) gives (5, 5).
  float pad = std::round(st.outlineSize);
  float sx = st.shadow ? std::round(std::fabs(st.shadowOffset.x)) : 0;
  float sy = st.shadow ? std::round(std::fabs(st.shadowOffset.y)) : 0;
  return {pad + (st.shadow && st.shadowOffset.x < 0 ? sx : 0), pad + (st.shadow && st.shadowOffset.y > 0 ? sy : 0)};
}

}  // namespace

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, float size) {
  auto t = make<Text>();
  // Font and size are set directly, before the text, so that the text is laid out once with both
  // in place.
  t->font_ = font;
  t->size_ = size;
  t->setString(text);
  return t;
}

void Text::setString(const std::string& text) {
  // Screens refresh their countdowns and counters every frame with mostly
  // the same text: the same text keeps its lines and pictures, which would
  // otherwise be drawn by the font again and uploaded as new textures.
  if (laidOut_ && text == text_) return;
  text_ = text;
  relayout();
}

size_t Text::getStringLength() const { return countCodePoints(text_); }

void Text::setFontName(const std::string& font) {
  font_ = font;
  relayout();
}

void Text::setFontSize(float size) {
  // As with the text: fitting code sets the size it already has.
  const float wanted = size > 0 ? size : 1;
  // Compared with the requested size, not with drawnSize_, which fitting may have made smaller.
  if (laidOut_ && wanted == size_) return;
  size_ = wanted;
  relayout();
}

void Text::setTextColor(Color4B c) {
  color_ = c;
  // Colour changes no width, so the lines stay and only the pictures are made again.
  imagesValid_ = false;
}

void Text::enableOutline(Color4B color, float size) {
  outlineColor_ = color;
  outlineSize_ = size > 0 ? size : 0;
  imagesValid_ = false;
}

void Text::enableShadow(Color4B color, Vec2 offset) {
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  imagesValid_ = false;
}

void Text::disableEffect() {
  outlineSize_ = 0;
  shadow_ = false;
  imagesValid_ = false;
}

void Text::setAdditionalKerning(float k) {
  kerning_ = k;
  relayout();
}

void Text::setMaxLineWidth(float w) {
  maxLineWidth_ = w > 0 ? w : 0;
  relayout();
}

void Text::setTextAreaSize(Size s) {
  area_ = s;
  relayout();
}

void Text::setFitWidth(float w) {
  fitWidth_ = w > 0 ? w : 0;
  relayout();
}

// Spaced letters leave room for the outline on both sides of each gap: kerning 1 with outline 2
// gives 1 + 2 * 2 = 5. Without kerning a line is rendered whole and needs no extra.
float Text::glyphSpacing() const {
  if (kerning_ == 0) return 0;
  return kerning_ + 2 * std::round(outlineSize_);
}

float Text::measure(std::string_view s) const {
  float w = textService().measureWidth(s, font_, drawnSize_);
  // Four letters have three gaps. The check for empty text keeps the unsigned count from wrapping
  // round below zero.
  if (kerning_ != 0 && !s.empty()) w += glyphSpacing() * static_cast<float>(countCodePoints(s) - 1);
  return w;
}

Size Text::getVirtualRendererSize() const {
  return Size(textWidth_, lineHeight_ * static_cast<float>(lines_.size()));
}

void Text::onSizeChanged() {
  // relayout sets the content size itself, and the flag keeps that from starting another layout. A
  // widget that takes its size from its text has nothing to adapt to here.
  if (!inRelayout_ && !isIgnoreContentAdaptWithSize()) relayout();
}

float Text::oneLineRoom() const {
  if (fitWidth_ > 0) return area_.width > 0 ? std::min(fitWidth_, area_.width) : fitWidth_;
  const float twoLines = 2 * textService().lineHeight(font_, size_);
  if (area_.width > 0) return area_.height > 0 && area_.height < twoLines ? area_.width : 0;
  if (isIgnoreContentAdaptWithSize()) return 0;
  const Size box = getContentSize();
  return box.width > 0 && box.height > 0 && box.height < twoLines ? box.width : 0;
}

void Text::shrinkToFit(float room) {
  // measure reads drawnSize_, so the same lines get new widths at each size tried below.
  auto measureLine = [this](std::string_view s) { return measure(s); };
  lines_ = wrapText(text_, 0, measureLine);
  auto widest = [&] {
    float w = 0;
    for (const auto& l : lines_) w = std::max(w, measure(l));
    return w;
  };
  const float full = widest();
  if (full <= room) return;
  // The lowest size allowed, at least 1. For size 20, a widest line of 300 and a room of 200, the
  // first guess is 13.33, rounded down to 13.
  const float smallest = std::max(1.0f, size_ * kShrinkFloor);
  // Widths follow the size nearly in proportion: start there, then step
  // down in half points, as hinting and spacing do not scale exactly.
  drawnSize_ = std::max(smallest, std::floor(size_ * room / full * 2) / 2);
  while (drawnSize_ > smallest && widest() > room) drawnSize_ = std::max(smallest, drawnSize_ - 0.5f);
  // Still too wide at the smallest size: the lines that do not fit are cut, the others stay whole.
  if (widest() <= room) return;
  static constexpr std::string_view kEllipsis = "...";
  for (auto& l : lines_) {
    if (measure(l) <= room) continue;
    // Counts code points, so a cut never splits a multi-byte character. Spaces before the dots are
    // dropped: "Hello world" cut to six becomes "Hello...". The loop ends at zero at the latest,
    // leaving just the dots even if they are too wide.
    size_t keep = countCodePoints(l);
    std::string cut;
    do {
      --keep;
      cut = std::string(firstCodePoints(l, keep));
      while (!cut.empty() && cut.back() == ' ') cut.pop_back();
      cut += kEllipsis;
    } while (keep > 0 && measure(cut) > room);
    l = cut;
    cut_ = true;
  }
}

void Text::relayout() {
  inRelayout_ = true;
  laidOut_ = true;
  // Each layout starts from the requested size, so text that was shrunk before can grow back when
  // it has more room.
  drawnSize_ = size_;
  cut_ = false;
  if (const float room = oneLineRoom(); room > 0) {
    shrinkToFit(room);
  } else {
    float wrap = maxLineWidth_;
    // The area's width comes first, then the widget's own width if its size is fixed, and the line
    // limit only if neither applies.
    if (area_.width > 0) wrap = area_.width;
    else if (!isIgnoreContentAdaptWithSize()) wrap = getContentSize().width;
    lines_ = wrapText(text_, wrap, [this](std::string_view s) { return measure(s); });
  }
  // Asked for only now, as shrinkToFit may have lowered drawnSize_.
  lineHeight_ = textService().lineHeight(font_, drawnSize_);
  lineWidths_.clear();
  textWidth_ = 0;
  for (auto& l : lines_) {
    lineWidths_.push_back(measure(l));
    textWidth_ = std::max(textWidth_, lineWidths_.back());
  }
  float blockH = lineHeight_ * static_cast<float>(lines_.size());
  // An area without a height takes that of the text: three lines of 20 make it 60 high.
  if (area_.width > 0) adaptContentSize(Size(area_.width, area_.height > 0 ? area_.height : blockH));
  else adaptContentSize(Size(textWidth_, blockH));
  imagesValid_ = false;
  inRelayout_ = false;
}

TextStyle Text::style() const {
  TextStyle st;
  st.font = font_;
  st.size = drawnSize_;
  st.color = color_;
  st.outlineSize = outlineSize_;
  st.outlineColor = outlineColor_;
  st.shadow = shadow_;
  st.shadowOffset = shadowOffset_;
  st.shadowColor = shadowColor_;
  return st;
}

Image Text::spacedOutlinedLine(TextService& ts, const std::string& line, const TextStyle& st) const {
  // The letters without their outline, set at their spaced places in one
  // image; then one ring around that image, under it.
  TextStyle plain = st;
  plain.outlineSize = 0;
  // Letters are drawn opaque and the text's alpha is applied to the finished image, so that the
  // ring does not shine through them.
  plain.color.a = 255;
  const float spacing = glyphSpacing();
  std::vector<std::pair<Image, int>> glyphs;
  float x = 0;
  int width = 0, height = 0;
  for (size_t i = 0; i < line.size();) {
    size_t start = i;
    nextCodePoint(line, i);
    std::string_view ch = std::string_view(line).substr(start, i - start);
    Image img = ts.renderLine(ch, plain);
    // Strong negative kerning can pull a letter left of the start; it is held at the image's edge.
    const int at = std::max(0, static_cast<int>(std::lround(x)));
    if (!img.empty()) {
      // The width follows the letter images rather than their advances, so a letter that reaches
      // past its advance is not cut off.
      width = std::max(width, at + img.width);
      height = std::max(height, img.height);
      glyphs.emplace_back(std::move(img), at);
    }
    x += ts.measureWidth(ch, font_, drawnSize_) + spacing;
  }
  if (width <= 0 || height <= 0) return {};
  Image bodies(width, height);
  for (const auto& [img, at] : glyphs) blendOver(bodies, img, at, 0);
  const int ring = static_cast<int>(std::lround(st.outlineSize));
  // The ring adds its width on every side: 40 by 20 with a ring of 2 becomes 44 by 24. The body
  // then sits at (2, 2), the place bodyOffset gives for an outline without shadow.
  Image out(width + 2 * ring, height + 2 * ring);
  blendOver(out, outlineRing(bodies, ring, st.outlineColor), 0, 0);
  blendOver(out, bodies, ring, ring);
  // Scales every fourth byte, the alpha, for letters and ring alike: 200 at a text alpha of 128
  // becomes 100.
  if (st.color.a != 255)
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = static_cast<uint8_t>(out.rgba[i] * st.color.a / 255);
  return out;
}

void Text::buildImages() {
  images_.clear();
  TextService& ts = textService();
  TextStyle st = style();
  for (auto& line : lines_) {
    LineImage li;
    // Without kerning a line is one picture. With kerning and an outline but no shadow, the
    // letters share one ring, so no letter's outline covers its neighbour. In the remaining case
    // each letter is its own piece at its own x.
    if (kerning_ == 0) {
      Image img = ts.renderLine(line, st);
      if (!img.empty()) li.pieces.push_back({std::make_shared<Texture>("text", std::move(img)), 0});
    } else if (st.outlineSize >= 1 && !st.shadow) {
      Image img = spacedOutlinedLine(ts, line, st);
      if (!img.empty()) li.pieces.push_back({std::make_shared<Texture>("text", std::move(img)), 0});
    } else {
      const float spacing = glyphSpacing();
      float x = 0;
      for (size_t i = 0; i < line.size();) {
        size_t start = i;
        nextCodePoint(line, i);
        std::string_view ch = std::string_view(line).substr(start, i - start);
        Image img = ts.renderLine(ch, st);
        if (!img.empty()) li.pieces.push_back({std::make_shared<Texture>("text", std::move(img)), x});
        x += ts.measureWidth(ch, font_, drawnSize_) + spacing;
      }
    }
    // Added even when nothing was rendered, since draw looks up line i of the text under the same
    // index.
    images_.push_back(std::move(li));
  }
  imagesValid_ = true;
}

std::optional<Rect> Text::inkOf(const LineImage& line) {
  // Alpha up to 32 of 255 is the haze of an outline's or shadow's soft
  // edge, which a reader does not see as part of a letter.
  constexpr uint8_t kSeen = 32;
  std::optional<Rect> out;
  for (const auto& p : line.pieces) {
    const Image& img = p.texture->image();
    // The bounds start inside out; an image without a visible pixel leaves bottom at -1 and is
    // passed over.
    int top = img.height, bottom = -1, left = img.width, right = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4 + 3] > kSeen) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    if (bottom < 0) continue;
    // Both end pixels belong to the ink, hence the + 1: columns 3 to 5 are 3 wide. The y here
    // still counts down from the image's top.
    const Rect piece(p.x + static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
                     static_cast<float>(bottom - top + 1));
    out = out ? out->unionWith(piece) : piece;
  }
  return out;
}

void Text::draw(Renderer& r, const DrawState& s) {
  if (lines_.empty() || s.opacity == 0) return;
  if (!imagesValid_) buildImages();
  Size sz = getContentSize();
  float blockH = lineHeight_ * static_cast<float>(lines_.size());
  float top = sz.height;
  // A block of 40 in a box of 100 starts at 100 - 30 = 70 when centred and at 40 when set at the
  // bottom.
  if (vAlign_ == TextVAlignment::Center) top = sz.height - (sz.height - blockH) / 2;
  else if (vAlign_ == TextVAlignment::Bottom) top = blockH;
  Vec2 body = bodyOffset(style());
  for (size_t i = 0; i < images_.size(); ++i) {
    float x = 0;
    if (hAlign_ == TextHAlignment::Center) x = (sz.width - lineWidths_[i]) / 2;
    else if (hAlign_ == TextHAlignment::Right) x = sz.width - lineWidths_[i];
    float lineTop = top - lineHeight_ * static_cast<float>(i);
    // The pixel scan runs only while a probe is present, and once per line; buildImages makes new
    // entries, which clears the remembered ink.
    if (i < lines_.size() && drawProbe()) {
      LineImage& li = images_[i];
      if (!li.inkKnown) {
        li.ink = inkOf(li);
        li.inkKnown = true;
      }
      std::optional<Rect> ink;
      // Pieces hang from the line's top shifted by the body's offset, as
      // they are drawn below.
      if (li.ink)
        ink = s.world.applyRect(Rect(x + li.ink->origin.x - body.x, lineTop + body.y - li.ink->maxY(),
                                     li.ink->size.width, li.ink->size.height));
      reportTextLine(r, *this, lines_[i], s.world.applyRect(Rect(x, lineTop - lineHeight_, lineWidths_[i], lineHeight_)),
                     ink);
    }
    for (auto& p : images_[i].pieces) {
      float w = static_cast<float>(p.texture->width()), h = static_cast<float>(p.texture->height());
      // Shifted by the body's offset, so the letters and not their padding meet the line's left
      // and top; outline and shadow may reach outside.
      Rect dest(x + p.x - body.x, lineTop + body.y - h, w, h);
      drawTexture(r, *p.texture, Rect(0, 0, w, h), quadFor(s.world, dest), s.color, s.opacity, getShaderState());
    }
  }
}

// The finished layout is copied along with laidOut_, so setting the same text on the clone does no
// work. The pictures are not shared.
void Text::copyPropertiesTo(Node& copy) const {
  Widget::copyPropertiesTo(copy);
  auto& t = static_cast<Text&>(copy);
  t.text_ = text_;
  t.font_ = font_;
  t.size_ = size_;
  t.drawnSize_ = drawnSize_;
  t.fitWidth_ = fitWidth_;
  t.color_ = color_;
  t.outlineSize_ = outlineSize_;
  t.outlineColor_ = outlineColor_;
  t.shadow_ = shadow_;
  t.shadowColor_ = shadowColor_;
  t.shadowOffset_ = shadowOffset_;
  t.kerning_ = kerning_;
  t.maxLineWidth_ = maxLineWidth_;
  t.area_ = area_;
  t.hAlign_ = hAlign_;
  t.vAlign_ = vAlign_;
  t.lines_ = lines_;
  t.lineWidths_ = lineWidths_;
  t.lineHeight_ = lineHeight_;
  t.textWidth_ = textWidth_;
  t.laidOut_ = laidOut_;
}

}  // namespace orv::engine::ui
