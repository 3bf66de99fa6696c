#include "app/uitab/common/text/CreateTextAreaLayout.h"

#include "app/uitab/common/text/MyLabel.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/text/CustomListLabel.h"

namespace orv::app {

CreateTextAreaLayout::CreateTextAreaLayout(const std::vector<TextAreaSection>& sections, float width, bool shadow) {
  // Everything hangs from `top`, which sits at the node's top edge.
  auto top = engine::Node::create();
  float cursor = 0;
  for (const auto& section : sections) {
    cursor -= section.vDis;
    if (section.title) {
      LabelParams p;
      p.text = section.title->txt;
      p.color = section.title->color;
      p.size = section.title->fontSize;
      auto title = MyLabel::newShadow(p);
      title->setAnchorPoint({0, 1});
      title->setPosition(0, cursor);
      top->addChild(title);
      cursor -= title->getContentSize().height;
    }
    int number = 0;
    for (const auto& line : section.content) {
      ++number;  // an empty line keeps its number
      if (line.empty()) continue;
      float x = 0, lineWidth = width;
      if (section.needIdx) {
        LabelParams p;
        // A numbered point ends with "、" in Chinese and a full stop in English.
        p.text = std::to_string(number) + (config().isEnglish() ? "." : "、");
        p.color = section.idxColor;
        p.size = line.front().fontSize.value_or(static_cast<float>(config().FONT_SIZE_2));
        auto idx = MyLabel::newShadow(p);
        idx->setAnchorPoint({0, 1});
        idx->setPosition(0, cursor);
        top->addChild(idx);
        indexLabels_.push_back(idx);
        x = 30;
        lineWidth = width - 30;
      }
      auto para = CustomListLabel::create(lineWidth);
      for (const auto& run : line) {
        RunAttr a;
        a.color = run.color;
        a.fontSize = run.fontSize;
        a.shadow = shadow;
        para->addHorizontalItem(a, std::nullopt, run.txt);
      }
      para->setPosition(x, cursor);
      top->addChild(para);
      cursor -= para->getHeight();
    }
  }
  height_ = -cursor;
  // Anchored at its top-left corner, so its position is the block's top and
  // it draws downward like the other rich-text lines.
  setAnchorPoint({0, 1});
  setContentSize({10, height_});
  top->setPosition(0, height_);
  addChild(top);
}

std::shared_ptr<CreateTextAreaLayout> CreateTextAreaLayout::create(const std::vector<TextAreaSection>& sections,
                                                                   float width, bool shadow) {
  return engine::make<CreateTextAreaLayout>(sections, width, shadow);
}

}  // namespace orv::app
