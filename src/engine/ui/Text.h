#pragma once
#include <optional>
// A TrueType text widget: font, size, colour, outline, shadow, letter
// spacing, wrapping at a maximum line width or in a text area, and alignment
// inside the area. Sizes come from engine::textService(), so headless runs
// get the fixed (or a test's own) metrics. Lines are drawn from textures the
// text service renders, made once per change; a service that renders nothing
// (headless) leaves the widget measured but undrawn.
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/TextService.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {

class Text : public Widget {
 public:
  Text() = default;
  static std::shared_ptr<Text> create() { return make<Text>(); }
  static std::shared_ptr<Text> create(const std::string& text, const std::string& font, float size);
  const char* typeName() const override { return "Text"; }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  size_t getStringLength() const;
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return font_; }
  void setFontSize(float size);
  float getFontSize() const { return size_; }
  void setTextColor(Color4B c);
  Color4B getTextColor() const { return color_; }

  void enableOutline(Color4B color, float size = 1);
  void enableShadow(Color4B color = {0, 0, 0, 128}, Vec2 offset = {2, -2});
  void disableEffect();
  bool hasOutline() const { return outlineSize_ > 0; }
  bool hasShadow() const { return shadow_; }
  // Extra space between characters (negative draws them closer). With an
  // outline, each character first advances by twice the outline further, as
  // an outlined platform font does, so the kerning a label is given for an
  // outlined title keeps its letters apart; the outline is then drawn around
  // the whole line, never over a neighbouring letter.
  void setAdditionalKerning(float k);
  float getAdditionalKerning() const { return kerning_; }
  // The space added after each character when kerning is set (0 otherwise).
  float glyphSpacing() const;

  // Wraps lines at this width (0: only at line feeds); the size follows the text.
  void setMaxLineWidth(float w);
  float getMaxLineWidth() const { return maxLineWidth_; }
  // A fixed area: lines wrap at its width and align inside it. A height of 0
  // grows with the text.
  void setTextAreaSize(Size s);
  Size getTextAreaSize() const { return area_; }
  // A width the text must stay within without wrapping (0: none), as a
  // button's title or a caption in a narrow cell: a line wider than it is
  // drawn smaller, down to kShrinkFloor of the font size, and what is still
  // too wide at that size ends in an ellipsis. A box of fixed size (content
  // adaptation off, or an area) less than two lines high fits its width the
  // same way instead of wrapping below itself.
  void setFitWidth(float w);
  float getFitWidth() const { return fitWidth_; }
  static constexpr float kShrinkFloor = 0.6f;
  // The size the lines are drawn at: the font size, or less to fit.
  float getDrawnFontSize() const { return drawnSize_; }
  // Whether a line drawn was still too wide at the floor and ends in the
  // ellipsis in place of its end: the reader never sees the whole text.
  bool isCut() const { return cut_; }
  void setTextHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
  TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
  void setTextVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
  TextVAlignment getTextVerticalAlignment() const { return vAlign_; }

  const std::vector<std::string>& getLines() const { return lines_; }
  float getLineHeight() const { return lineHeight_; }
  // Width of the text laid out (widest line).
  float getTextWidth() const { return textWidth_; }
  // Width of one line of text in this label's font, size and spacing.
  float measure(std::string_view s) const;

  Size getVirtualRendererSize() const override;
  void draw(Renderer& r, const DrawState& s) override;

 protected:
  void onSizeChanged() override;
  NodePtr makeEmptyCopy() const override { return make<Text>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  struct Piece {
    TexturePtr texture;
    float x = 0;  // left of the character's (or line's) body, from the line's left
  };
  struct LineImage {
    std::vector<Piece> pieces;
    // The visible pixels' box, from the line's left and top (y down), once
    // a probe has asked for it; absent when no piece has any.
    std::optional<Rect> ink;
    bool inkKnown = false;
  };
  // The box of what shows of `line`'s pieces (alpha above the haze of soft
  // edges), from the line's left and the pieces' top.
  static std::optional<Rect> inkOf(const LineImage& line);
  void relayout();
  // The width one line must keep within, or 0 when lines may run on.
  float oneLineRoom() const;
  void shrinkToFit(float room);
  TextStyle style() const;
  void buildImages();
  Image spacedOutlinedLine(TextService& ts, const std::string& line, const TextStyle& st) const;

  std::string text_;
  std::string font_;
  float size_ = 20;
  float drawnSize_ = 20;
  bool cut_ = false;
  float fitWidth_ = 0;
  Color4B color_{255, 255, 255, 255};
  float outlineSize_ = 0;
  Color4B outlineColor_{0, 0, 0, 255};
  bool shadow_ = false;
  Color4B shadowColor_{0, 0, 0, 128};
  Vec2 shadowOffset_{2, -2};
  float kerning_ = 0;  // the spacing path is taken only when this is set
  float maxLineWidth_ = 0;
  Size area_;
  TextHAlignment hAlign_ = TextHAlignment::Left;
  TextVAlignment vAlign_ = TextVAlignment::Top;

  std::vector<std::string> lines_;
  std::vector<float> lineWidths_;
  float lineHeight_ = 0;
  float textWidth_ = 0;
  bool inRelayout_ = false;
  bool imagesValid_ = false;
  bool laidOut_ = false;  // relayout() has run: lines_ and the sizes stand for text_
  std::vector<LineImage> images_;
};

using TextPtr = std::shared_ptr<Text>;

}  // namespace orv::engine::ui
