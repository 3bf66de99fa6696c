#pragma once
// A block of titled, optionally numbered sections, each content line a
// rich-text paragraph. Its content size is 10 points wide and as high as the
// block, with the block's top at the node's top.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/text/DownwardContent.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

struct TextAreaRun {
  std::string txt;
  std::optional<engine::Color3B> color;
  std::optional<float> fontSize;
};

struct TextAreaSection {
  float vDis = 0;  // space above the section
  std::optional<TextAreaRun> title;
  std::vector<std::vector<TextAreaRun>> content;  // lines of runs
  bool needIdx = false;  // number the lines ("1、", "2、", ...)
  std::optional<engine::Color3B> idxColor;
};

class CreateTextAreaLayout : public engine::ui::Layout, public DownwardContent {
 public:
  CreateTextAreaLayout(const std::vector<TextAreaSection>& sections, float width, bool shadow = false);
  static std::shared_ptr<CreateTextAreaLayout> create(const std::vector<TextAreaSection>& sections, float width,
                                                      bool shadow = false);
  const char* typeName() const override { return "CreateTextAreaLayout"; }

  float getHeight() const override { return height_; }

  // The number labels, in order (for callers that restyle them).
  const std::vector<std::shared_ptr<engine::ui::Text>>& indexLabels() const { return indexLabels_; }

 private:
  float height_ = 0;
  std::vector<std::shared_ptr<engine::ui::Text>> indexLabels_;
};

}  // namespace orv::app
