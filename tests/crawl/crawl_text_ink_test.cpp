// Texts read by their glyphs' pixels: a line's box holds the font's leading
// above and below its letters, which may rightly lie over a neighbour's, so
// two lines stand on each other only where their drawn letters do, by more
// than 2 points however little of a line's height that is, and a line
// leaves its box up or down only where its letters do. Drawn with the
// shipped fonts, as the crawl draws them.
#include <gtest/gtest.h>

#include <vector>

#include "crawl/Checks.h"
#include "crawl/Observer.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/probe/DrawProbe.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace orv::crawl {
namespace {

using engine::ui::Layout;
using engine::ui::Text;

class CrawlTextInk : public orv::test::EngineFixture {
 protected:
  CrawlTextInk() : EngineFixture(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }

  std::shared_ptr<Text> line(const std::string& s, float x, float y, engine::Node& on) {
    auto t = Text::create(s, "", 24);
    t->setAnchorPoint({0, 0});
    t->setPosition(x, y);
    on.addChild(t);
    return t;
  }

  // The lines the next frame draws, as the crawl's observer reads them.
  std::vector<DrawnText> drawn() {
    Observer observer;
    engine::DrawProbe* before = engine::setDrawProbe(&observer);
    observer.beginFrame();
    frame();
    engine::setDrawProbe(before);
    return observer.frameTexts();
  }
};

TEST_F(CrawlTextInk, EachLinesInkLiesInsideItsBoxAndLeavesOutTheLeading) {
  line("Summoning altar", 300, 300, *scene);
  line("召唤祭坛", 300, 200, *scene);
  const auto texts = drawn();
  ASSERT_EQ(texts.size(), 2u);
  for (const auto& t : texts) {
    SCOPED_TRACE(t.text);
    ASSERT_TRUE(t.ink.has_value());
    EXPECT_GE(t.ink->minY(), t.box.minY());
    EXPECT_LE(t.ink->maxY(), t.box.maxY());
    EXPECT_LT(t.ink->size.height, t.box.size.height - 2) << "the leading is no ink";
    EXPECT_GT(t.ink->size.height, 12) << "the letters are";
  }
}

// The ink of `of` among `texts`.
engine::Rect lettersOf(const std::vector<DrawnText>& texts, const std::shared_ptr<Text>& of) {
  for (const auto& t : texts)
    if (t.label.lock() == of && t.ink) return *t.ink;
  ADD_FAILURE() << "no ink drawn for " << of->getString();
  return {};
}

TEST_F(CrawlTextInk, TwoLinesStandOnEachOtherWhereTheirLettersDoHoweverLittleOfALineThatIs) {
  struct Case {
    const char* what;
    float letters;  // how far the lower line's letters reach up into the upper's
    bool reported;
  };
  const Case cases[] = {
      {"letters 2 points apart, their boxes' leading shared", -2, false},
      {"letters touching by 2 points", 2, false},
      {"letters over letters by 5 points", 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene->removeAllChildren();
    auto top = line("Collections left", 300, 300, *scene);
    auto low = line("Gifts to send", 300, 200, *scene);
    auto texts = drawn();
    const float lowInkTop = lettersOf(texts, low).maxY() - 200;
    low->setPosition(300, lettersOf(texts, top).minY() + c.letters - lowInkTop);
    texts = drawn();
    const engine::Rect topBox = texts[0].box, lowBox = texts[1].box;
    if (c.letters < 0) {
      EXPECT_GT(lowBox.maxY() - topBox.minY(), 4) << "the boxes share their leading";
    }
    const auto out = textOverflows(texts, {}, OverflowReading{true});
    ASSERT_EQ(out.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_NE(out[0].find("is drawn over"), std::string::npos) << out[0];
    }
  }
}

TEST_F(CrawlTextInk, ALineLeavesItsBoxUpOrDownOnlyWhereItsLettersDo) {
  struct Case {
    const char* what;
    float shift;  // the letters' feet from 1 point above the plate's foot
    bool reported;
  };
  // The plate is as high as the letters and 2 points more: the line's box,
  // leading and all, stands out of it above and below in every case.
  const Case cases[] = {
      {"the letters on the plate", 0, false},
      {"the letters 3 points lower, within the slack", -3, false},
      {"the letters' feet hanging 8 points below", -8, true},
      {"the letters' tops standing 8 points above", 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene->removeAllChildren();
    auto plate = Layout::create();
    plate->setPosition(300, 300);
    scene->addChild(plate);
    auto t = line("Guild rank", 20, 0, *plate);
    const engine::Rect ink = lettersOf(drawn(), t);
    const float inkFoot = ink.minY() - 300;  // from the line's own foot
    plate->setContentSize({t->getContentSize().width + 40, ink.size.height + 2});
    // The label's anchor stays on the plate, where a caption of the plate stands.
    t->setAnchorPoint({0, 0.5f});
    const float anchorToFoot = t->getContentSize().height / 2;
    t->setPosition(20, 1 + c.shift - inkFoot + anchorToFoot);
    const auto texts = drawn();
    EXPECT_TRUE(textOverflows(texts).empty()) << "sideways only, by default";
    const auto out = textOverflows(texts, {}, OverflowReading{true});
    ASSERT_EQ(out.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_NE(out[0].find("leaves its box above or below"), std::string::npos) << out[0];
    }
  }
}

}  // namespace
}  // namespace orv::crawl
