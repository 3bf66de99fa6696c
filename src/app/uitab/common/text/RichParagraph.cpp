/*
 * Each add records an item and lays it out at once at a cursor made of the free room, the line
 * bottoms and the last line. The item keeps the cursor from before its layout, so setChildText can
 * roll back to that point and replay from there. Runs are cut into pieces that may span lines,
 * while a picture is placed whole.
 */
#include "app/uitab/common/text/RichParagraph.h"

#include <algorithm>

#include "app/config/BuildConfig.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

RichParagraph::RichParagraph(std::optional<float> width, std::optional<float> spaceX, std::optional<float> spaceY,
                             bool useSystemFont)
    : rect_(width.value_or(100)), spaceX_(spaceX.value_or(0)), useSysFontName_(useSystemFont),
      spaceY_(spaceY.value_or(0)) {
  // The first item opens a line, which resets the room from rect_, so a width set before it still
  // counts.
  room_ = rect_;
}

void RichParagraph::add(Item item) {
  // The index stays valid as an id because items are only appended. A repeated name leads to the
  // latest item.
  item.attrID = attrs_.size();
  item.newline = newline_;
  item.spaceY = spaceY_;
  newline_ = false;
  spaceY_.reset();
  const std::optional<std::string>& id = item.isImage ? item.image.id : item.run.id;
  if (id && (!item.isImage || entersPicturesInIdDict())) idDict_[*id] = item.attrID;
  attrs_.push_back(std::move(item));
  layout(attrs_.back());
}

void RichParagraph::addHorizontalItem(const RunAttr& attr, std::optional<float> space, const std::string& text) {
  // The pending newline_ and spaceY_ survive this return, so after an empty vertical item the next
  // item opens the line.
  if (text.empty()) return;
  Item item;
  item.run = attr;
  item.text = text;
  item.space = space.value_or(spaceX_);
  add(std::move(item));
}

void RichParagraph::addVerticalItem(const RunAttr& attr, std::optional<float> spaceY, const std::string& text) {
  newline_ = true;
  spaceY_ = spaceY;
  addHorizontalItem(attr, 0, text);
}

void RichParagraph::addHorizontalImageItem(const ImageAttr& attr, std::optional<float> space) {
  Item item;
  item.isImage = true;
  item.image = attr;
  item.scale = attr.scale;
  item.space = space.value_or(0);
  add(std::move(item));
}

void RichParagraph::addVerticalImageItem(const ImageAttr& attr, std::optional<float> spaceY) {
  newline_ = true;
  spaceY_ = spaceY;
  addHorizontalImageItem(attr, 0);
}

void RichParagraph::setChildText(const std::string& id, const std::string& text) {
  auto it = idDict_.find(id);
  if (it == idDict_.end()) return;
  Item& item = attrs_[it->second];
  if (item.isImage || item.text == text) return;
  restore(item.before);
  item.text = text;
  // Later items are replayed too, and layout() takes a new snapshot for each, since the changed
  // text may have moved the cursor.
  for (size_t k = it->second; k < attrs_.size(); ++k) layout(attrs_[k]);
}

RichParagraph::Cursor RichParagraph::snapshot() const {
  Cursor c;
  c.room = room_;
  c.pre_h = pre_h_;
  c.cur_h = cur_h_;
  c.lastLineHeight = lines_.empty() ? 0 : lines_.back().height;
  c.fontSize = fontSize_;
  c.lines = lines_.size();
  c.childs = childs_.size();
  return c;
}

void RichParagraph::restore(const Cursor& c) {
  // Pieces are removed one by one because some may stand on a line that is kept.
  while (childs_.size() > c.childs) {
    childs_.back().node->removeFromParent();
    childs_.pop_back();
  }
  while (lines_.size() > c.lines) {
    lines_.back().node->removeFromParent();
    lines_.pop_back();
  }
  room_ = c.room;
  pre_h_ = c.pre_h;
  cur_h_ = c.cur_h;
  fontSize_ = c.fontSize;
  // Removed items may have made the kept last line taller, so its height and position go back as
  // well.
  if (!lines_.empty()) {
    Line& line = lines_.back();
    line.height = c.lastLineHeight;
    line.cur_h = c.cur_h;
    line.node->setPosition(0, -c.cur_h);
  }
}

void RichParagraph::layout(Item& item) {
  item.before = snapshot();
  if (item.isImage) layoutImage(item);
  else layoutRun(item);
}

void RichParagraph::openLine(std::optional<float> spaceY) {
  pre_h_ = lines_.empty() ? 0 : lines_.back().cur_h;
  room_ = rect_;
  Line line;
  line.node = engine::Node::create();
  line.lineID = static_cast<int>(lines_.size()) + 1;
  line.height = spaceY.value_or(0);
  addChild(line.node);
  lines_.push_back(line);
  placeLine(lines_.back());
}

void RichParagraph::placeLine(Line& line) {
  // Computed from the previous line's bottom, so it can be repeated as the line grows. Two lines
  // of height 20 end at 25 and 50.
  line.cur_h = pre_h_ + line.height + 5;
  cur_h_ = line.cur_h;
  line.node->setPosition(0, -line.cur_h);
}

bool RichParagraph::lineHoldsItems(const Line& line) const {
  // Pieces are appended in line order, so checking the last one is enough.
  return !childs_.empty() && childs_.back().lineID == line.lineID;
}

void RichParagraph::layoutRun(Item& item) {
  const float fs = item.run.fontSize.value_or(static_cast<float>(config().FONT_SIZE_2));
  fontSize_ = fs;
  room_ -= item.space;
  std::string_view rest = item.text;
  bool first = true, prevCut = false;
  while (!rest.empty()) {
    engine::NodePtr piece = makePiece(item, fs);
    bool opens = room_ < fs || lines_.empty() || (first && item.newline) || prevCut;
    first = false;
    if (opens) openLine(item.spaceY);
    Line& line = lines_.back();
    line.height = std::max(line.height, fs);
    room_ -= item.space;
    float x = rect_ - room_;
    placeLine(line);
    // A word may be split only on a line that is still empty. Elsewhere the cut can be 0, and the
    // new line then guarantees progress, so the loop ends.
    size_t cut = cutPiece(rest, room_ + roomBonus(), samples(*piece, fs), !lineHoldsItems(line));
    if (cut == 0) {  // the word goes to a new line
      prevCut = true;
      continue;
    }
    setPieceText(*piece, std::string(withoutLineEnd(rest.substr(0, cut))));
    rest.remove_prefix(cut);
    // Measured after the text is set: the cut relied on sample widths, but the room shrinks by the
    // real width.
    engine::Size size = pieceSize(*piece);
    piece->setPosition(x, fs - size.height);
    line.node->addChild(piece);
    childs_.push_back({piece, item.run.id, line.lineID, opens, item.attrID, false});
    room_ -= size.width;
    // Any remaining text forces a new line even if room is left, which is how line feeds work:
    // "ab\ncd" places "ab", then "cd" below it.
    prevCut = !rest.empty();
  }
}

void RichParagraph::layoutImage(Item& item) {
  room_ -= item.space;
  auto picture = engine::ui::ImageView::create(item.image.path);
  picture->setAnchorPoint({0, 0});
  engine::Size size = picture->getContentSize();
  // The scale is stored in the item, so a replay keeps it. A 40 x 60 picture after a run of size
  // 20 gets 0.5 and is drawn 20 x 30.
  if (!item.scale) {
    float shorter = std::min(size.width, size.height);
    float target = fontSize_.value_or(static_cast<float>(config().FONT_SIZE_2));
    item.scale = shorter > 0 ? target / shorter : 1.0f;
  }
  picture->setScale(*item.scale);
  float sw = size.width * *item.scale, sh = size.height * *item.scale;
  // A picture wider than the whole line still gets placed, on a line it opens.
  bool opens = room_ < sw || lines_.empty() || item.newline;
  if (opens) openLine(item.spaceY);
  Line& line = lines_.back();
  line.height = std::max(line.height, sh);
  room_ -= item.space;
  picture->setPosition(rect_ - room_, 0);
  placeLine(line);
  line.node->addChild(picture);
  childs_.push_back({picture, item.image.id, line.lineID, opens, item.attrID, true});
  room_ -= sw;
}

}  // namespace orv::app
