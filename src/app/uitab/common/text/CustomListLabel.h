#pragma once
// The word-wrapping rich-text paragraph of the dialogs: its pieces are
// BaseLabels (with outline, shadow and underline on request), costed by the
// widths of "a", "你" and " " measured with the piece label.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/RichParagraph.h"

namespace orv::app {

class CustomListLabel : public RichParagraph {
 public:
  explicit CustomListLabel(std::optional<float> width = std::nullopt, std::optional<float> spaceX = std::nullopt,
                           std::optional<float> spaceY = std::nullopt, bool useSystemFont = false);
  static std::shared_ptr<CustomListLabel> create(std::optional<float> width = std::nullopt,
                                                 std::optional<float> spaceX = std::nullopt,
                                                 std::optional<float> spaceY = std::nullopt,
                                                 bool useSystemFont = false);
  const char* typeName() const override { return "CustomListLabel"; }

  // The pieces `text` splits into for a room of `width` (100 when absent),
  // costed with `label`'s font (a fresh piece label when none); at most
  // `count` of them.
  std::vector<TextPiece> getTextStringWithRect(std::optional<float> width, const std::string& text,
                                               BaseLabel* label = nullptr, std::optional<int> count = std::nullopt);

  // The sample widths a piece label of this size gives.
  static SampleWidths measuredSamples(const BaseLabel& label);

 protected:
  engine::NodePtr makePiece(const Item& item, float fs) override;
  void setPieceText(engine::Node& piece, const std::string& text) override;
  engine::Size pieceSize(engine::Node& piece) const override;
  SampleWidths samples(engine::Node& piece, float fs) const override;
};

}  // namespace orv::app
