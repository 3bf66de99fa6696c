#pragma once
// The paragraph of the login notice: like CustomListLabel, but its pieces are
// plain platform labels, its sample widths are fixed (half the run's size
// for narrow characters and blanks, the whole size for wide ones), English
// lines may run 150 points past the width, and pictures are not reachable by
// id.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/text/RichParagraph.h"

namespace orv::app {

class noticeLabel : public RichParagraph {
 public:
  // How far an English line may run past the width.
  static constexpr float kEnglishExtraRoom = 150;

  explicit noticeLabel(std::optional<float> width = std::nullopt, std::optional<float> spaceX = std::nullopt,
                       std::optional<float> spaceY = std::nullopt, bool useSystemFont = false);
  static std::shared_ptr<noticeLabel> create(std::optional<float> width = std::nullopt,
                                             std::optional<float> spaceX = std::nullopt,
                                             std::optional<float> spaceY = std::nullopt,
                                             bool useSystemFont = false);
  const char* typeName() const override { return "noticeLabel"; }

  // The pieces of `text` for a room of `width` (100 when absent), costed by
  // the size of the most recently added run.
  std::vector<TextPiece> getTextStringWithRect(std::optional<float> width, const std::string& text,
                                               std::optional<int> count = std::nullopt) const;

 protected:
  engine::NodePtr makePiece(const Item& item, float fs) override;
  void setPieceText(engine::Node& piece, const std::string& text) override;
  engine::Size pieceSize(engine::Node& piece) const override;
  SampleWidths samples(engine::Node& piece, float fs) const override;
  float roomBonus() const override;
  bool entersPicturesInIdDict() const override { return false; }
};

}  // namespace orv::app
