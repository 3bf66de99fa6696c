#pragma once
// A word-wrapping paragraph of text runs and inline pictures that flow left
// to right and wrap at a width. It draws downward from its origin: one node
// per line, each line's bottom `cur_h` below the top, items standing on the
// line's bottom. Texts are cut by the sample widths of TextPieces.h.
//
// The two paragraph kinds differ in their piece labels, their sample widths
// and their room; they override the hooks below.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/text/DownwardContent.h"
#include "app/uitab/common/text/RunAttr.h"
#include "app/uitab/common/text/TextPieces.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class RichParagraph : public engine::ui::Layout, public DownwardContent {
 public:
  // Parameters that are absent take their defaults (width 100, gaps 0).
  RichParagraph(std::optional<float> width, std::optional<float> spaceX, std::optional<float> spaceY,
                bool useSystemFont);

  // Meant to be called before the first item.
  void setWidth(float width) { rect_ = width; }
  float getRectWidth() const { return rect_; }

  // A text run after the last item; `space` overrides the default gap. An
  // empty text places nothing.
  void addHorizontalItem(const RunAttr& attr, std::optional<float> space, const std::string& text);
  // Opens a new line at least `spaceY` high, then appends the run with no gap.
  void addVerticalItem(const RunAttr& attr, std::optional<float> spaceY, const std::string& text);
  // A picture; its gap is `space`, else 0.
  void addHorizontalImageItem(const ImageAttr& attr, std::optional<float> space);
  void addVerticalImageItem(const ImageAttr& attr, std::optional<float> spaceY);
  // Replaces the text of the run named `id` and lays it and every later item
  // out again exactly as their adds did.
  void setChildText(const std::string& id, const std::string& text);

  // The width still free on the last line (the whole width when empty).
  float roomLeft() const { return room_; }
  // Bottom of the last line (0 when empty).
  float getHeight() const override { return cur_h_; }

  struct Line {
    engine::NodePtr node;
    int lineID = 0;
    float height = 0;
    float cur_h = 0;  // the line's bottom, counted downward from the top
  };
  struct Placed {
    engine::NodePtr node;
    std::optional<std::string> id;
    int lineID = 0;
    bool isLineStart = false;
    size_t attrID = 0;
    bool isImage = false;
  };
  const std::vector<Line>& lineGroups() const { return lines_; }
  const std::vector<Placed>& childs() const { return childs_; }

 protected:
  // Cursor state before an item was laid out (how a re-layout starts over).
  struct Cursor {
    float room = 0;
    float pre_h = 0;
    float cur_h = 0;
    float lastLineHeight = 0;
    std::optional<float> fontSize;
    size_t lines = 0;
    size_t childs = 0;
  };
  struct Item {
    bool isImage = false;
    RunAttr run;
    ImageAttr image;
    std::string text;
    size_t attrID = 0;
    float space = 0;
    bool newline = false;
    std::optional<float> spaceY;
    std::optional<float> scale;  // a picture's scale once known
    Cursor before;
  };

  // A fresh piece label for a run.
  virtual engine::NodePtr makePiece(const Item& item, float fs) = 0;
  virtual void setPieceText(engine::Node& piece, const std::string& text) = 0;
  virtual engine::Size pieceSize(engine::Node& piece) const = 0;
  virtual SampleWidths samples(engine::Node& piece, float fs) const = 0;
  // Extra room the splitting may use beyond the line's.
  virtual float roomBonus() const { return 0; }
  virtual bool entersPicturesInIdDict() const { return true; }

  float rect_;
  float spaceX_;
  bool useSysFontName_;
  std::vector<Item> attrs_;
  std::map<std::string, size_t> idDict_;
  // The most recently added text run's size.
  std::optional<float> fontSize_;

 private:
  void add(Item item);
  void layout(Item& item);
  void layoutRun(Item& item);
  void layoutImage(Item& item);
  void openLine(std::optional<float> spaceY);
  void placeLine(Line& line);
  bool lineHoldsItems(const Line& line) const;
  Cursor snapshot() const;
  void restore(const Cursor& c);

  std::vector<Line> lines_;
  std::vector<Placed> childs_;
  float room_ = 0;  // room left on the current line
  float pre_h_ = 0;
  float cur_h_ = 0;
  bool newline_ = true;
  std::optional<float> spaceY_;
};

}  // namespace orv::app
