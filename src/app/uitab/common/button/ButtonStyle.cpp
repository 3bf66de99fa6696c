/*
 * Turns a ButtonStyle record into a button: pictures first, then stretching, size and anchor, and
 * last an optional title. Fields left unset leave the button's own values alone.
 */
#include "app/uitab/common/button/ButtonStyle.h"

#include "app/config/BuildConfig.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineSliceParams.h"

namespace orv::app {

void applyButtonStyle(engine::ui::Button& button, const ButtonStyle& style) {
  // One given picture is enough to load all three states, with the missing ones passed as empty
  // names.
  if (!style.normal.empty() || !style.pressed.empty() || !style.disabled.empty())
    button.loadTextures(std::string(style.normal), std::string(style.pressed), std::string(style.disabled));
  if (style.stretch == ButtonStyle::Stretch::Insets) {
    button.setScale9Enabled(true);
    button.setCapInsets(style.insets);
  } else if (style.stretch == ButtonStyle::Stretch::Borders) {
    button.setScale9Enabled(true);
    // Needs the pictures loaded above, since the centre is worked out from the normal picture's
    // size.
    button.setCapInsets(nineSliceCentre(button.getNormalTexture().size, style.borders.x, style.borders.y));
  }
  if (style.size) button.setContentSize(*style.size);
  if (style.anchor) button.setAnchorPoint(*style.anchor);
}

float buttonTitleSize(const ButtonStyle& style) {
  return style.titleSize ? *style.titleSize : static_cast<float>(config().FONT_SIZE_2);
}

std::shared_ptr<engine::ui::Button> makeButton(const ButtonStyle& style, const std::optional<std::string>& title) {
  auto button = engine::make<engine::ui::Button>();
  applyButtonStyle(*button, style);
  // Presence is what counts: an empty string still gets a label.
  if (title) {
    LabelParams p;
    p.text = *title;
    p.size = buttonTitleSize(style);
    p.color = style.titleColor;
    auto label = MyLabel::newOutline(p);
    // Read after the style is applied, so the title is centred on the final size; resizing the
    // button later does not move it.
    const engine::Size s = button->getContentSize();
    label->setPosition(s.width / 2, s.height / 2);
    button->addChild(label, style.titleZ);
  }
  return button;
}

}  // namespace orv::app
