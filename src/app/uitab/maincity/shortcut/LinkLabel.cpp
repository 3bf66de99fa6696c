/*
 * Builds a text label with an underline: create() adds a solid strip as a child named
 * kUnderlineName, and set() finds it by that name. The strip is given its size only in set(),
 * which therefore has to follow create().
 */
#include "app/uitab/maincity/shortcut/LinkLabel.h"

#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/Layout.h"

namespace orv::app::linkLabel {

using namespace engine;

std::shared_ptr<ui::Text> create(float size, Color3B color) {
  auto label = MyLabel::create("", size, color);
  label->setAnchorPoint({0, 0});
  auto line = ui::Layout::create();
  line->setName(kUnderlineName);
  line->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  line->setBackGroundColor(color);
  line->setBackGroundColorOpacity(255);
  line->setAnchorPoint({0, 0});
  line->setPosition(0, 0);
  label->addChild(line);
  return label;
}

void set(ui::Text& label, const std::string& text, Color3B color) {
  label.setString(text);
  label.setTextColor({color.r, color.g, color.b, 255});
  if (auto* line = dynamic_cast<ui::Layout*>(label.getChildByName(kUnderlineName))) {
    line->setBackGroundColor(color);
    // Measured after setString, so the strip takes the new text's width.
    line->setContentSize({label.getContentSize().width, kUnderlineThickness});
  }
}

}  // namespace orv::app::linkLabel
