/*
 * Overrides the hooks through which RichParagraph makes, fills and measures its pieces. Character
 * costs come from the font size alone, so getTextStringWithRect can split a text without building
 * a label first. Both it and the samples hook take their costs from fixedSamples, which keeps the
 * two in step.
 */
#include "app/uitab/common/text/noticeLabel.h"

#include "app/uitab/common/text/MyLabel.h"
#include "app/config/BuildConfig.h"

namespace orv::app {
namespace {

// The order is narrow, wide, blank: size 20 gives 10, 20 and 10.
SampleWidths fixedSamples(float fs) { return {fs / 2, fs, fs / 2}; }

}  // namespace

noticeLabel::noticeLabel(std::optional<float> width, std::optional<float> spaceX, std::optional<float> spaceY,
                         bool useSystemFont)
    : RichParagraph(width, spaceX, spaceY, useSystemFont) {}

std::shared_ptr<noticeLabel> noticeLabel::create(std::optional<float> width, std::optional<float> spaceX,
                                                 std::optional<float> spaceY, bool useSystemFont) {
  return engine::make<noticeLabel>(width, spaceX, spaceY, useSystemFont);
}

std::vector<TextPiece> noticeLabel::getTextStringWithRect(std::optional<float> width, const std::string& text,
                                                          std::optional<int> count) const {
  float fs = fontSize_.value_or(static_cast<float>(config().FONT_SIZE_2));
  return splitPieces(text, width.value_or(100), fixedSamples(fs), count);
}

engine::NodePtr noticeLabel::makePiece(const Item& item, float fs) {
  // No text is set here; setPieceText supplies it. A run without a colour is drawn black.
  LabelParams p;
  p.size = fs;
  p.color = item.run.color.value_or(engine::Color3B::black());
  auto piece = MyLabel::create(p);
  piece->setAnchorPoint({0, 0});
  return piece;
}

void noticeLabel::setPieceText(engine::Node& piece, const std::string& text) {
  // The cast is unchecked, so `piece` must be a text label such as makePiece returns.
  static_cast<engine::ui::Text&>(piece).setString(text);
}

engine::Size noticeLabel::pieceSize(engine::Node& piece) const { return piece.getContentSize(); }

SampleWidths noticeLabel::samples(engine::Node&, float fs) const { return fixedSamples(fs); }

float noticeLabel::roomBonus() const { return config().isEnglish() ? kEnglishExtraRoom : 0; }

}  // namespace orv::app
