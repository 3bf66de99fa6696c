#pragma once
// A floating gain text of the hero screens ("力量+3"): a label in the gain
// font that waits its turn in its sequence (0.4 s per index), shows, rises
// by its distance (80 unless given) while fading out over 1.3 s, lingers
// 2 s and removes itself. The caller sets the text, places the label and
// adds it to a panel in the frame it made it; nothing else need be kept.
// The glyphs carry their own colour (the font is green with a black edge).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

// What callers hand over; only `text` is used (the label's first text).
struct TextEffectStyle {
  std::optional<std::string> text;
  std::optional<engine::Color3B> color;
  std::optional<engine::Color3B> outlineColor;
  std::optional<float> size;
  std::optional<std::string> font;
};

class textEffect {
 public:
  static constexpr const char* kFont = "res/common/fonts/AttrAStr.fnt";
  static constexpr double kStep = 0.4, kRiseSeconds = 1.3, kLingerSeconds = 2.0;
  static constexpr float kDistance = 80;

  // A negative index counts as 0.
  explicit textEffect(const std::optional<TextEffectStyle>& style = std::nullopt, int index = 0,
                      std::optional<float> distance = std::nullopt);

  const std::shared_ptr<engine::ui::TextBMFont>& lab() const { return lab_; }
  // The timeline; started by the constructor.
  void textAction(int index, std::optional<float> distance);

 private:
  std::shared_ptr<engine::ui::TextBMFont> lab_;
};

// Floats `texts` one after the other (kStep apart), rising `rise`, from
// (x, y) on `host` at `z`.
void flyTexts(engine::Node& host, const std::vector<std::string>& texts, float x, float y, float rise, int z);

}  // namespace orv::app
