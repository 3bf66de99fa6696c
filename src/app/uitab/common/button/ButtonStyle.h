#pragma once
// A button's looks as one record (pictures, how they stretch, size, anchor
// and the outlined title) and the factory that builds a button of a style,
// so that a screen names a style instead of repeating the set-up. The kit's
// named styles are in ButtonStyles.h.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"

namespace orv::app {

// Borders measured on the normal picture: the stretchable centre starts `x`
// from the left and `y` from the top (as in NineSliceParams).
struct NineBorders {
  float x = 5, y = 5;
};

struct ButtonStyle {
  // A style without any picture keeps the pictures the button already has.
  // Views: a style made at run time lives no longer than the names it holds.
  std::string_view normal, pressed, disabled;
  // The picture drawn whole, or nine-sliced around fixed insets (an empty
  // rectangle is the middle third) or around borders of the picture.
  enum class Stretch { None, Insets, Borders };
  Stretch stretch = Stretch::None;
  engine::ui::CapInsets insets;
  NineBorders borders;
  std::optional<engine::Size> size;    // absent: the normal picture's size
  std::optional<engine::Vec2> anchor;  // absent: the button's own
  // The outlined title: the build's second font size and white when absent.
  std::optional<float> titleSize;
  std::optional<engine::Color3B> titleColor;
  int titleZ = 0;

  // Copies with one part changed, for building styles from one another.
  constexpr ButtonStyle withPictures(std::string_view n, std::string_view p = {}, std::string_view d = {}) const {
    ButtonStyle c = *this;
    c.normal = n;
    c.pressed = p;
    c.disabled = d;
    return c;
  }
  constexpr ButtonStyle withInsets(engine::ui::CapInsets insets) const {
    ButtonStyle c = *this;
    c.stretch = Stretch::Insets;
    c.insets = insets;
    return c;
  }
  constexpr ButtonStyle withBorders(NineBorders borders) const {
    ButtonStyle c = *this;
    c.stretch = Stretch::Borders;
    c.borders = borders;
    return c;
  }
  constexpr ButtonStyle withSize(engine::Size s) const {
    ButtonStyle c = *this;
    c.size = s;
    return c;
  }
  constexpr ButtonStyle withAnchor(engine::Vec2 a) const {
    ButtonStyle c = *this;
    c.anchor = a;
    return c;
  }
  constexpr ButtonStyle withTitleSize(float s) const {
    ButtonStyle c = *this;
    c.titleSize = s;
    return c;
  }
  constexpr ButtonStyle withTitleColor(engine::Color3B color) const {
    ButtonStyle c = *this;
    c.titleColor = color;
    return c;
  }
  constexpr ButtonStyle withTitleZ(int z) const {
    ButtonStyle c = *this;
    c.titleZ = z;
    return c;
  }
};

// Gives `button` the style's pictures, stretch, size and anchor.
void applyButtonStyle(engine::ui::Button& button, const ButtonStyle& style);

// The title size a style asks for.
float buttonTitleSize(const ButtonStyle& style);

// A button of the style; with a title, the style's outlined title on its
// centre.
std::shared_ptr<engine::ui::Button> makeButton(const ButtonStyle& style,
                                               const std::optional<std::string>& title = std::nullopt);

}  // namespace orv::app
