#pragma once
// Lines of runs without wrapping: each run is one BaseLabel that callers
// reach by id to change later. Draws downward from its origin.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/DownwardContent.h"
#include "app/uitab/common/text/RunAttr.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class ListLabel : public engine::ui::Layout, public DownwardContent {
 public:
  explicit ListLabel(std::optional<float> spaceX = std::nullopt, std::optional<float> spaceY = std::nullopt);
  static std::shared_ptr<ListLabel> create(std::optional<float> spaceX = std::nullopt,
                                           std::optional<float> spaceY = std::nullopt);
  const char* typeName() const override { return "ListLabel"; }

  // One label after the last run, its top-left corner `space` (default the
  // horizontal gap) after it on the line's top.
  void addHorizontalItem(const RunAttr& attr, std::optional<float> space, const std::string& text);
  void addHorizontalItem(const RunAttr& attr, std::optional<float> space, double number);
  // Closes the line, moves down by its height plus `spaceY` (default the
  // vertical gap) and adds the run there with no gap.
  void addVerticalItem(const RunAttr& attr, std::optional<float> spaceY, const std::string& text);
  void addVerticalItem(const RunAttr& attr, std::optional<float> spaceY, double number);

  BaseLabel* getChildById(const std::string& id) const;
  // The widest line, the current one included.
  float getWidth() const;
  // From the top to the bottom of the last line.
  float getHeight() const override;

 private:
  float spaceX_, spaceY_;
  std::map<std::string, BaseLabelPtr> childs_;
  float xx_ = 0, yy_ = 0;
  float lineHeight_ = 0, lineWidth_ = 0;
  float w_ = 0, h_ = 0;
};

// A number as the text of a run: whole numbers without a decimal part.
std::string numberText(double value);

}  // namespace orv::app
