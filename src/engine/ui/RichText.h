#pragma once
// A paragraph built from runs: texts (each with its colour, size, font,
// optional underline, outline and shadow), pictures, custom nodes and line
// breaks. Runs flow left to right and wrap at the wrap width (Latin text
// between words, CJK anywhere, see TextWrap.h); on a line, items stand on a
// common bottom. The paragraph is laid out again after every change, and
// each placed piece remembers its run, so a point can be traced back to the
// run under it (links in chat lines).
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/TextureRef.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {

struct RichElement {
  enum class Kind { Text, Image, CustomNode, NewLine };
  Kind kind = Kind::Text;
  int tag = 0;
  Color3B color = Color3B::white();
  uint8_t opacity = 255;
  // Text runs.
  std::string text;
  std::string font;
  float fontSize = 20;
  bool underline = false;
  std::optional<Color4B> outlineColor;  // set: outlined, 1 point
  std::optional<Color4B> shadowColor;   // set: shadow 2 points below
  // Pictures: drawn at their size times `imageScale`.
  std::string image;
  TextureResType imageType = TextureResType::Local;
  float imageScale = 1;
  // Custom nodes take the room of their bounding box.
  NodePtr node;

  static RichElement makeText(int tag, Color3B color, uint8_t opacity, std::string text, std::string font,
                              float size);
  static RichElement makeImage(int tag, Color3B color, uint8_t opacity, std::string path,
                               TextureResType type = TextureResType::Local);
  static RichElement makeCustomNode(int tag, Color3B color, uint8_t opacity, NodePtr node);
  static RichElement makeNewLine(int tag = 0);
};

class RichText : public Widget {
 public:
  RichText() = default;
  static std::shared_ptr<RichText> create() { return make<RichText>(); }
  const char* typeName() const override { return "RichText"; }

  void pushBackElement(RichElement e);
  void insertElement(RichElement e, size_t index);
  void removeElement(size_t index);
  void removeAllElements();
  size_t getElementCount() const { return elements().size(); }
  const RichElement& getElement(size_t index) const { return elements().at(index); }
  // Replaces the text of a text run.
  void setElementText(size_t index, const std::string& text);

  // 0: lines break only at line breaks. The width is then the widest line.
  void setWrapWidth(float w);
  float getWrapWidth() const { return wrapWidth_; }
  // Extra space between lines.
  void setVerticalSpace(float v);
  // Lays the runs out now (every change does it already).
  void formatText();

  struct Piece {
    size_t element = 0;
    size_t line = 0;
    Rect rect;         // node space
    std::string text;  // text pieces
    TextPtr label;     // text pieces
    TextureRef picture;
  };
  const std::vector<Piece>& pieces() const;
  size_t getLineCount() const;
  // The run under a point of the node's space, if any.
  std::optional<size_t> elementAt(Vec2 local) const;
  std::optional<int> tagAt(Vec2 local) const;
  // Where the pieces of a run were placed (several when it wraps).
  std::vector<Rect> elementRects(size_t index) const;

  void draw(Renderer& r, const DrawState& s) override;
  void visit(Renderer& r, const DrawState& parent) override;

 protected:
  NodePtr makeEmptyCopy() const override { return make<RichText>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  const std::vector<RichElement>& elements() const;
  void relinkClone() const;
  void ensureFormatted() const;
  void layout();
  mutable std::vector<RichElement> elements_;
  // A clone finds its cloned custom nodes by their places among its children.
  mutable std::vector<std::pair<size_t, size_t>> clonedNodePlaces_;  // (element, child place)
  mutable bool needsFormat_ = false;
  float wrapWidth_ = 0;
  float verticalSpace_ = 0;
  std::vector<Piece> pieces_;
  std::vector<float> lineHeights_;
};

using RichTextPtr = std::shared_ptr<RichText>;

}  // namespace orv::engine::ui
