/*
 * Walks a node tree depth first and swaps label strings and button titles for what getLangTxt
 * returns, a parent before its children.
 */
#include "app/uitab/common/text/LayoutTexts.h"

#include "app/common/LangM.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orv::app {

void lookUpLayoutTexts(engine::Node& root) {
  if (auto* text = dynamic_cast<engine::ui::Text*>(&root)) {
    if (!text->getString().empty()) text->setString(getLangTxt(text->getString()));
  } else if (auto* button = dynamic_cast<engine::ui::Button*>(&root)) {
    const std::string title = button->getTitleText();
    if (!title.empty()) button->setTitleText(getLangTxt(title));
  }
  // Children of labels and buttons are visited too; null entries are passed over.
  for (const auto& child : root.getChildren())
    if (child) lookUpLayoutTexts(*child);
}

}  // namespace orv::app
