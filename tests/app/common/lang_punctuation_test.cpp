// Chinese punctuation glued to looked-up texts reads Latin in an English
// build, on every text widget, while a Chinese build keeps it as written.
#include <gtest/gtest.h>

#include "app/common/LangPunctuation.h"
#include "app/config/BuildConfig.h"
#include "app/fanout/ModelsFixture.h"
#include "engine/ui/Text.h"

namespace orv::app {
namespace {

TEST(LatinPunctuation, EachMarkTakesItsLatinFormWithTheBlankAWordNeeds) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Power：", "Power:"},
      {"Count：5", "Count: 5"},
      {"Time：12: 30", "Time: 12: 30"},
      {"From： Rook", "From: Rook"},
      {"Call it？", "Call it?"},
      {"，Continue?", ", Continue?"},
      {"Go？（reset today: 2）", "Go? (reset today: 2)"},
      {"Escort（Double）", "Escort (Double)"},
      {"（3 hours ago）", "(3 hours ago)"},
      {"【World】Rook：hi！", "[World] Rook: hi!"},
      {"a、b。c", "a, b. c"},
      {"wide\u3000blank", "wide blank"},
      {"plain text: 100%", "plain text: 100%"},
      {"", ""},
      // Letters are no punctuation: a Chinese name stays as it is.
      {"霜叶：", "霜叶:"},
      {"青苔", "青苔"},
  };
  for (const auto& c : cases) EXPECT_EQ(latinPunctuation(c.text), c.shown) << c.text;
}

class ShownPunctuation : public models_test::ModelsFixture {};

TEST_F(ShownPunctuation, ATextWidgetShowsLatinMarksInEnglishAndTheWrittenOnesInChinese) {
  for (const auto& [language, shown] : {std::pair{"en", "Power: 30"}, std::pair{"cn", "Power：30"}}) {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = language;
    ScopedBuildConfig use(c);
    auto label = engine::ui::Text::create("Power：30", "", 20);
    EXPECT_EQ(label->getString(), shown) << language;
    label->setString("Power：30");
    EXPECT_EQ(label->getString(), shown) << language;
  }
}

}  // namespace
}  // namespace orv::app
