#pragma once
// The panel listing the recommended-hero bonuses of a mine: one right-aligned
// line per slot whose team fields its own recommended hero, each 28 above
// the one before, as wide as the widest measured line plus 5.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ImageView.h"

namespace orv::app::mineUi {

class heroAddValueInfo : public engine::ui::Widget {
 public:
  static constexpr const char* kBackground = "res/common/texture/background/bg_12.png";
  static constexpr float kLineHeight = 28;
  static constexpr float kFirstLineY = 2;
  static constexpr float kWidthPad = 5;

  struct Line {
    std::string Nickname;
    std::string Heroname;
    int64_t AddValue = 0;
  };

  heroAddValueInfo();
  static std::shared_ptr<heroAddValueInfo> create();
  const char* typeName() const override { return "heroAddValueInfo"; }

  // Measures a line; the panel becomes at least that wide.
  void setWidth(const Line& line);
  void addHeroAddValueInfo(const Line& line);
  void clear();

  // ---- read by tests ----
  int lineCount() const { return lines_; }
  float panelWidth() const { return width_; }
  // The text of each line as shown, bottom first.
  const std::vector<std::string>& lineTexts() const { return texts_; }
  // The text of a line in the current language.
  static std::string lineText(const Line& line);

 private:
  void resize();

  std::shared_ptr<engine::ui::ImageView> bg_;
  int lines_ = 0;
  float nextY_ = kFirstLineY;
  float width_ = 0;
  std::vector<std::string> texts_;
};

}  // namespace orv::app::mineUi
