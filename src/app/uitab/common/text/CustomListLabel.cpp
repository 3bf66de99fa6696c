#include "app/uitab/common/text/CustomListLabel.h"

#include <algorithm>
#include <cmath>

namespace orv::app {

CustomListLabel::CustomListLabel(std::optional<float> width, std::optional<float> spaceX,
                                 std::optional<float> spaceY, bool useSystemFont)
    : RichParagraph(width, spaceX, spaceY, useSystemFont) {}

std::shared_ptr<CustomListLabel> CustomListLabel::create(std::optional<float> width, std::optional<float> spaceX,
                                                         std::optional<float> spaceY, bool useSystemFont) {
  return engine::make<CustomListLabel>(width, spaceX, spaceY, useSystemFont);
}

SampleWidths CustomListLabel::measuredSamples(const BaseLabel& label) {
  const engine::ui::Text& t = label.label();
  float fs = t.getFontSize();
  SampleWidths w;
  w.a = t.measure("a");
  if (w.a > fs) w.a = std::ceil(fs / 2);
  w.c = std::min(t.measure("你"), fs);
  w.s = t.measure(" ");
  return w;
}

std::vector<TextPiece> CustomListLabel::getTextStringWithRect(std::optional<float> width, const std::string& text,
                                                              BaseLabel* label, std::optional<int> count) {
  BaseLabelPtr fresh;
  if (!label) {
    fresh = BaseLabel::create(useSysFontName_);
    label = fresh.get();
  }
  return splitPieces(text, width.value_or(100), measuredSamples(*label), count);
}

engine::NodePtr CustomListLabel::makePiece(const Item& item, float fs) {
  auto piece = BaseLabel::create(useSysFontName_);
  piece->setFontSize(fs);
  piece->setColor(item.run.color.value_or(engine::Color3B::black()));
  if (item.run.shadow) piece->setShadow();
  if (item.run.outline) piece->setOutline();
  if (item.run.underline) piece->setUnderline();
  piece->setAnchorPoint({0, 0});
  return piece;
}

void CustomListLabel::setPieceText(engine::Node& piece, const std::string& text) {
  static_cast<BaseLabel&>(piece).setString(text);
}

engine::Size CustomListLabel::pieceSize(engine::Node& piece) const {
  auto& l = static_cast<BaseLabel&>(piece);
  return {l.getWidth(), l.getHeight()};
}

SampleWidths CustomListLabel::samples(engine::Node& piece, float) const {
  return measuredSamples(static_cast<BaseLabel&>(piece));
}

}  // namespace orv::app
