// A layout's own Chinese words looked up in the player's language: labels
// and button titles the text table knows, at any depth; anything else and a
// second pass change nothing.
#include <gtest/gtest.h>

#include "app/config/BuildConfig.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uitab/common/text/LayoutTexts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
namespace {

class LayoutTexts : public test::KitFixture {};

TEST_F(LayoutTexts, KnownWordsAtAnyDepthTakeThePlayersLanguageOnce) {
  for (const char* language : {"en", "cn"}) {
    SCOPED_TRACE(language);
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = language;
    ScopedBuildConfig use(c);
    auto root = engine::ui::Layout::create();
    auto inner = engine::ui::Layout::create();
    root->addChild(inner);
    auto known = engine::ui::Text::create("对战记录", "", 20);
    auto unknown = engine::ui::Text::create("Lv 7", "", 20);
    auto button = engine::ui::Button::create();
    button->setTitleText("进入匹配");
    inner->addChild(known);
    inner->addChild(unknown);
    root->addChild(button);
    const bool english = std::string(language) == "en";
    for (int pass = 0; pass < 2; ++pass) {
      lookUpLayoutTexts(*root);
      EXPECT_EQ(known->getString(), english ? "Battle Log" : "对战记录") << pass;
      EXPECT_EQ(unknown->getString(), "Lv 7") << pass;
      EXPECT_EQ(button->getTitleText(), english ? "Find a Match" : "进入匹配") << pass;
    }
  }
}

}  // namespace
}  // namespace orv::app
