#pragma once
// The factory of the texts that screens make in code. It fills the game's
// defaults (font, colour, outline colour) into the caller's parameters and
// makes a centred TrueType or bitmap-font label, with the platform's outline
// or shadow on request.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

class CustomLabel;

// An outline or shadow colour; one given without alpha is opaque.
struct LabelColor {
  engine::Color3B rgb;
  std::optional<uint8_t> alpha;
  LabelColor() = default;
  LabelColor(engine::Color3B c) : rgb(c) {}  // NOLINT: a plain colour converts
  LabelColor(engine::Color4B c) : rgb{c.r, c.g, c.b}, alpha(c.a) {}  // NOLINT
  engine::Color4B rgba() const { return {rgb.r, rgb.g, rgb.b, alpha.value_or(255)}; }
};

struct LabelParams {
  std::string text;
  std::optional<float> size;  // the platform label's default size when absent
  std::optional<engine::Color3B> color;
  std::optional<std::string> font;  // TrueType file, or the bitmap font of newBMFont
  std::optional<float> x, y;
  std::optional<LabelColor> outlineColor;  // filled only by newOutline and newShadow
  // Written by the factory: 2 for a TrueType label, 1 for a bitmap-font label.
  std::optional<int> UILabelType;
  // newCustom only: the wrap width and whether the text is shadowed.
  std::optional<float> fix;
  bool shadow = false;
};

namespace MyLabel {

// The platform label's size when a caller gives none.
inline constexpr float kDefaultSize = 20;
// The platform outline's width of newOutline.
inline constexpr float kOutlineWidth = 2;

// A centred TrueType label. The parameters are filled with the defaults.
std::shared_ptr<engine::ui::Text> create(LabelParams& params);
std::shared_ptr<engine::ui::Text> create(LabelParams&& params = {});
// A centred TrueType label of the given text, size and colour.
std::shared_ptr<engine::ui::Text> create(const std::string& text, float size, engine::Color3B color);
// As create, with the platform's outline of width 2 and the build's letter
// spacing for outlined texts.
std::shared_ptr<engine::ui::Text> newOutline(LabelParams& params);
std::shared_ptr<engine::ui::Text> newOutline(LabelParams&& params = {});
// An outlined label of the given text, size and colour.
std::shared_ptr<engine::ui::Text> newOutline(const std::string& text, float size,
                                             engine::Color3B color = engine::Color3B::white());
// An empty outlined label of that size and colour, anchored at `anchor`,
// placed at `at` and added to `host` (when given) at z 2: a text a screen
// fills later.
std::shared_ptr<engine::ui::Text> newOutlineOn(engine::Node* host, float size, engine::Color3B color,
                                               engine::Vec2 anchor, engine::Vec2 at);
// As create, with the platform's shadow at (2, -2).
std::shared_ptr<engine::ui::Text> newShadow(LabelParams& params);
std::shared_ptr<engine::ui::Text> newShadow(LabelParams&& params = {});
// A centred bitmap-font label of params.font, with the filled parameters.
std::pair<std::shared_ptr<engine::ui::TextBMFont>, LabelParams> newBMFont(LabelParams params);
// A fixed-width wrapping label (width params.fix, 100 when absent).
std::shared_ptr<CustomLabel> newCustom(LabelParams params);

// Letter spacing of outlined texts: tighter in English.
float outlineKerning();

}  // namespace MyLabel

}  // namespace orv::app
