/*
 * Breaks a sequence of text, image, custom node and new line elements into pieces that each lie on
 * one line, then places and draws them. Changes to the elements, wrap width or spacing run layout
 * at once; a copy waits until a query or visit calls ensureFormatted. layout first fills lines
 * from left to right to find their heights, then turns those into y positions and makes the
 * labels. Pieces name their element by index, so pieces_ must be rebuilt whenever elements_
 * changes. Custom nodes become children, and draw passes over them.
 */
#include "engine/ui/RichText.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/probe/DrawProbe.h"
#include "engine/ui/TextWrap.h"

namespace orv::engine::ui {

RichElement RichElement::makeText(int tag, Color3B color, uint8_t opacity, std::string text, std::string font,
                                  float size) {
  RichElement e;
  e.kind = Kind::Text;
  e.tag = tag;
  e.color = color;
  e.opacity = opacity;
  e.text = std::move(text);
  e.font = std::move(font);
  // A size that is zero, negative or NaN becomes 1.
  e.fontSize = size > 0 ? size : 1;
  return e;
}

RichElement RichElement::makeImage(int tag, Color3B color, uint8_t opacity, std::string path, TextureResType type) {
  RichElement e;
  e.kind = Kind::Image;
  e.tag = tag;
  e.color = color;
  e.opacity = opacity;
  e.image = std::move(path);
  e.imageType = type;
  return e;
}

RichElement RichElement::makeCustomNode(int tag, Color3B color, uint8_t opacity, NodePtr node) {
  RichElement e;
  e.kind = Kind::CustomNode;
  e.tag = tag;
  e.color = color;
  e.opacity = opacity;
  e.node = std::move(node);
  return e;
}

RichElement RichElement::makeNewLine(int tag) {
  RichElement e;
  e.kind = Kind::NewLine;
  e.tag = tag;
  return e;
}

// ---- elements ----

void RichText::relinkClone() const {
  // Does work just once on a copy: each recorded element gets the copy's own child as its node.
  // The places are cleared afterwards, and a layout is requested because the nodes have changed.
  if (clonedNodePlaces_.empty()) return;
  const auto& kids = getChildren();
  for (auto [element, place] : clonedNodePlaces_)
    if (element < elements_.size() && place < kids.size()) elements_[element].node = kids[place];
  clonedNodePlaces_.clear();
  needsFormat_ = true;
}

const std::vector<RichElement>& RichText::elements() const {
  relinkClone();
  return elements_;
}

void RichText::ensureFormatted() const {
  relinkClone();
  // Tested after relinkClone, which may set the flag.
  if (needsFormat_) const_cast<RichText*>(this)->layout();
}

void RichText::pushBackElement(RichElement e) { insertElement(std::move(e), elements().size()); }

void RichText::insertElement(RichElement e, size_t index) {
  elements();
  // A node that is already a child of this text is accepted, and layout then does not add it
  // again.
  if (e.kind == RichElement::Kind::CustomNode && (!e.node || (e.node->getParent() && e.node->getParent() != this))) {
    logError("rich text %s: a custom node that is missing or has another parent is left out", getName().c_str());
    return;
  }
  index = std::min(index, elements_.size());
  elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), std::move(e));
  layout();
}

void RichText::removeElement(size_t index) {
  elements();
  if (index >= elements_.size()) return;
  // Detached before the erase, after which this index names the following element.
  if (auto& n = elements_[index].node; n && n->getParent() == this) removeChild(n.get());
  elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
  layout();
}

void RichText::removeAllElements() {
  elements();
  for (auto& e : elements_)
    if (e.node && e.node->getParent() == this) removeChild(e.node.get());
  elements_.clear();
  layout();
}

void RichText::setElementText(size_t index, const std::string& text) {
  elements();
  if (index >= elements_.size() || elements_[index].kind != RichElement::Kind::Text) return;
  if (elements_[index].text == text) return;
  elements_[index].text = text;
  layout();
}

void RichText::setWrapWidth(float w) {
  wrapWidth_ = w > 0 ? w : 0;
  elements();
  layout();
}

void RichText::setVerticalSpace(float v) {
  verticalSpace_ = v;
  elements();
  layout();
}

void RichText::formatText() {
  elements();
  layout();
}

// ---- layout ----

void RichText::layout() {
  // Cleared first, so a query that reaches ensureFormatted during the pass does not start a second
  // one.
  needsFormat_ = false;
  pieces_.clear();
  lineHeights_.clear();
  TextService& ts = textService();
  // Without a wrap width, the line is made so wide that real content does not reach its end.
  float room = wrapWidth_ > 0 ? wrapWidth_ : 1e30f;
  float x = 0;
  size_t line = 0;
  float lastTextHeight = 0;
  std::vector<float> lineWidths{0};
  lineHeights_.push_back(0);
  auto newLine = [&] {
    lineWidths.push_back(0);
    lineHeights_.push_back(0);
    ++line;
    x = 0;
  };
  // Appends a piece at the current x. Its y stays 0 for now, because the bottom of a line is known
  // only when the heights of all lines are.
  auto place = [&](Piece p, float w, float h) {
    p.line = line;
    p.rect = Rect(x, 0, w, h);
    x += w;
    lineWidths[line] = x;
    lineHeights_[line] = std::max(lineHeights_[line], h);
    pieces_.push_back(std::move(p));
  };
  bool lineHasItems = false;
  for (size_t ei = 0; ei < elements_.size(); ++ei) {
    const RichElement& e = elements_[ei];
    switch (e.kind) {
      case RichElement::Kind::NewLine:
        // An empty line borrows the height of the last text: text 20 high followed by two new
        // lines and more text leaves a blank line of 20. Before the first text the height stays 0.
        if (lineHeights_[line] == 0) lineHeights_[line] = lastTextHeight;
        newLine();
        lineHasItems = false;
        break;
      case RichElement::Kind::Text: {
        float lh = ts.lineHeight(e.font, e.fontSize);
        lastTextHeight = lh;
        auto measure = [&](std::string_view s) { return ts.measureWidth(s, e.font, e.fontSize); };
        std::string_view rest = e.text;
        while (!rest.empty()) {
          // fitLine is told the width left and whether the line is still empty. take is the length
          // to show and consume the length to move past, so the two can differ.
          LineFit f = fitLine(rest, room - x, !lineHasItems, measure);
          if (f.consume == 0) {  // nothing fits behind what the line holds
            newLine();
            lineHasItems = false;
            // The retry offers a full, empty line. fitLine has to consume something there, or this
            // loop would not end.
            continue;
          }
          if (f.take > 0) {
            Piece p;
            p.element = ei;
            p.text = std::string(rest.substr(0, f.take));
            place(std::move(p), measure(rest.substr(0, f.take)), lh);
            lineHasItems = true;
          } else if (lineHeights_[line] == 0) {
            lineHeights_[line] = lh;
          }
          rest.remove_prefix(f.consume);
          // Text left over means that the line is full, so a new one starts even without a hard
          // break.
          if (f.hardBreak || !rest.empty()) {
            if (lineHeights_[line] == 0) lineHeights_[line] = lh;
            newLine();
            lineHasItems = false;
          }
        }
        break;
      }
      case RichElement::Kind::Image:
      case RichElement::Kind::CustomNode: {
        if (e.kind == RichElement::Kind::CustomNode && !e.node) break;
        Piece p;
        p.element = ei;
        Size sz;
        if (e.kind == RichElement::Kind::Image) {
          p.picture = loadTextureRef(e.image, e.imageType);
          sz = Size(p.picture.originalSize.width * e.imageScale, p.picture.originalSize.height * e.imageScale);
        } else {
          if (e.node->getParent() != this) addChild(e.node);
          sz = e.node->getBoundingBox().size;
        }
        // An item that does not fit moves down only when something stands before it. With room 100
        // and x 80, a width of 30 wraps; a width of 150 on an empty line stays and sticks out, as
        // moving it would only leave a blank line.
        if (lineHasItems && x + sz.width > room) {
          newLine();
          lineHasItems = false;
        }
        place(std::move(p), sz.width, sz.height);
        lineHasItems = true;
        break;
      }
    }
  }
  // Drop a last line that holds nothing and has no height.
  if (lineHeights_.size() > 1 && lineHeights_.back() == 0 && lineWidths.back() == 0) {
    // Text that ends in a hard break opens such a line, and keeping it would add one more
    // verticalSpace_ to the total.
    lineHeights_.pop_back();
    lineWidths.pop_back();
  }
  float total = 0;
  for (float h : lineHeights_) total += h;
  if (lineHeights_.size() > 1) total += verticalSpace_ * static_cast<float>(lineHeights_.size() - 1);
  float widest = 0;
  for (float w : lineWidths) widest = std::max(widest, w);
  // Without this, an empty text would report the one line that the pass starts with.
  if (pieces_.empty() && total == 0) lineHeights_.clear();
  // Lines from the top; items stand on the line's bottom.
  std::vector<float> bottoms(lineHeights_.size());
  // Heights 20 and 10 with spacing 4 give a total of 34: the first bottom is 14, the next top 10
  // and the second bottom 0.
  float top = total;
  for (size_t i = 0; i < lineHeights_.size(); ++i) {
    bottoms[i] = top - lineHeights_[i];
    top = bottoms[i] - verticalSpace_;
  }
  for (Piece& p : pieces_) {
    p.rect.origin.y = bottoms[p.line];
    const RichElement& e = elements_[p.element];
    if (e.kind == RichElement::Kind::Text) {
      p.label = Text::create();
      p.label->setFontName(e.font);
      p.label->setFontSize(e.fontSize);
      p.label->setTextColor({e.color.r, e.color.g, e.color.b, e.opacity});
      if (e.outlineColor) p.label->enableOutline(*e.outlineColor, 1);
      if (e.shadowColor) p.label->enableShadow(*e.shadowColor, {0, -2});
      p.label->setString(p.text);
      p.label->setPosition(p.rect.origin);
    } else if (e.kind == RichElement::Kind::CustomNode) {
      Rect bb = e.node->getBoundingBox();
      // Moves the node by the distance between its box corner and the piece's corner, so the box
      // lands right wherever the node's position point lies.
      e.node->setPosition(e.node->getPosition() + (p.rect.origin - bb.origin));
    }
  }
  // A set wrap width is used as the width even when the lines are shorter.
  adaptContentSize(Size(wrapWidth_ > 0 ? wrapWidth_ : widest, total));
}

// ---- queries ----

const std::vector<RichText::Piece>& RichText::pieces() const {
  ensureFormatted();
  return pieces_;
}

size_t RichText::getLineCount() const {
  ensureFormatted();
  return lineHeights_.size();
}

std::optional<size_t> RichText::elementAt(Vec2 local) const {
  for (const Piece& p : pieces())
    if (p.rect.contains(local)) return p.element;
  return std::nullopt;
}

std::optional<int> RichText::tagAt(Vec2 local) const {
  auto e = elementAt(local);
  if (!e) return std::nullopt;
  // elementAt has already relinked a copy, so elements_ can be read directly.
  return elements_[*e].tag;
}

// Text wrapped over two lines gives two rectangles. An element without pieces, such as a new line,
// or an index out of range gives an empty result.
std::vector<Rect> RichText::elementRects(size_t index) const {
  std::vector<Rect> out;
  for (const Piece& p : pieces())
    if (p.element == index) out.push_back(p.rect);
  return out;
}

// ---- drawing ----

void RichText::visit(Renderer& r, const DrawState& parent) {
  // Has to come before the base visit: layout can add children and change the size, and draw reads
  // pieces_ without testing needsFormat_.
  ensureFormatted();
  Widget::visit(r, parent);
}

void RichText::draw(Renderer& r, const DrawState& s) {
  if (s.opacity == 0) return;
  // Multiplies two channels of 0 to 255: 255 leaves the other unchanged, and 128 with 128 gives
  // 64.
  auto tint = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
  DrawnTextOwner owner(*this);
  for (const Piece& p : pieces_) {
    const RichElement& e = elements_[p.element];
    DrawState ps = s;
    ps.opacity = tint(s.opacity, e.opacity);
    if (e.kind == RichElement::Kind::Text && p.label) {
      // The label is not a child, so its position within this widget has to be joined to the world
      // transform by hand.
      ps.world = s.world.concat(p.label->nodeToParentTransform());
      p.label->draw(r, ps);
      if (e.underline)
        r.fillQuad(quadFor(s.world, Rect(p.rect.minX(), p.rect.minY(), p.rect.size.width, 1)),
                   {tint(e.color.r, s.color.r), tint(e.color.g, s.color.g), tint(e.color.b, s.color.b), ps.opacity});
    } else if (e.kind == RichElement::Kind::Image) {
      ps.color = {tint(e.color.r, s.color.r), tint(e.color.g, s.color.g), tint(e.color.b, s.color.b)};
      PictureDraw how;
      how.shader = getShaderState();
      drawPicture(r, ps, p.picture, p.rect, how);
    }
  }
}

void RichText::copyPropertiesTo(Node& copy) const {
  Widget::copyPropertiesTo(copy);
  auto& t = static_cast<RichText&>(copy);
  t.wrapWidth_ = wrapWidth_;
  t.verticalSpace_ = verticalSpace_;
  // This also copies the node pointers, which still refer to the source's nodes. The loop below
  // swaps each for its child place and clears it; otherwise laying out the copy would move the
  // source's nodes. A node not found among the children stays null, and layout skips it.
  t.elements_ = elements();
  const auto& kids = getChildren();
  for (size_t i = 0; i < t.elements_.size(); ++i) {
    auto& n = t.elements_[i].node;
    if (!n) continue;
    for (size_t k = 0; k < kids.size(); ++k)
      if (kids[k] == n) t.clonedNodePlaces_.push_back({i, k});
    n.reset();
  }
  t.needsFormat_ = true;
}

}  // namespace orv::engine::ui
