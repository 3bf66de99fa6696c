#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/text/OutlineRing.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextWrap.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "UiTestSupport.h"

namespace orv::engine::ui {
namespace {

// Every test installs its own metrics: "a" = 10 and "你" = 20 at size 20.
class TextLayoutTest : public orv::test::EngineFixture {
 protected:
  TextLayoutTest() {
    auto s = std::make_unique<test::BoxTextService>();
    service = s.get();
    director->setTextService(std::move(s));
  }
  // The texture a node's one quad is drawn from; null when it draws none or
  // several.
  static const Texture* drawnTexture(Node& n) {
    test::RecordingRenderer r;
    n.visit(r, DrawState{});
    return r.quads.size() == 1 ? r.quads[0].texture : nullptr;
  }
  // Sets a text showing "00:10" (50 wide) to "00:10" again, then to "00:09
  // left": the same text keeps its picture (drawn once, one texture), another
  // is laid out and drawn anew.
  template <class TextNode>
  void expectTheSameTextKeepsItsPicture(TextNode& t) {
    const Texture* first = drawnTexture(t);
    ASSERT_NE(first, nullptr);
    const int rendered = service->rendered;
    t.setString("00:10");
    EXPECT_EQ(drawnTexture(t), first);
    EXPECT_EQ(service->rendered, rendered);
    t.setString("00:09 left");
    EXPECT_EQ(t.getContentSize(), Size(100, 20));
    EXPECT_NE(drawnTexture(t), nullptr);
    EXPECT_EQ(service->rendered, rendered + 1);
    t.setString("00:10");
    EXPECT_EQ(t.getContentSize(), Size(50, 20));
  }
  test::BoxTextService* service = nullptr;
};

TEST_F(TextLayoutTest, WrapsLatinBetweenWordsAndCjkAnywhere) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"hello world", 110, {"hello world"}},
      {"hello world", 80, {"hello", "world"}},               // the second word moves down
      {"hello   world", 80, {"hello", "world"}},             // blanks at a break are dropped
      {"你好你好你好你", 70, {"你好你", "好你好", "你"}},  // three 20-wide characters fit in 70
      {"abcdefghijkl", 50, {"abcde", "fghij", "kl"}},        // a word wider than the line is cut
      {"the elephant", 60, {"the", "elepha", "nt"}},
      {"go 你好吗", 60, {"go 你", "好吗"}},                 // CJK breaks right after Latin
      {"one\ntwo", 0, {"one", "two"}},                       // no width: only line feeds
      {"x\n", 100, {"x", ""}},
      {"", 100, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = Text::create(c.text, "", 20);
    t->setMaxLineWidth(c.width);
    EXPECT_EQ(t->getLines(), c.lines);
    float widest = 0;
    for (auto& l : c.lines) widest = std::max(widest, textService().measureWidth(l, "", 20));
    EXPECT_EQ(t->getContentSize(), Size(widest, 20.0f * c.lines.size()));
  }
}

TEST_F(TextLayoutTest, AWordThatDoesNotFitBehindOtherRunsStartsTheNextLine) {
  auto measure = [](std::string_view s) { return textService().measureWidth(s, "", 20); };
  // 80 left on a line that holds something: "hello " fits, "world" goes down.
  LineFit f = fitLine("hello world", 80, false, measure);
  EXPECT_EQ(f.take, 5u);
  EXPECT_EQ(f.consume, 6u);
  // Nothing of a long first word fits behind other items: take nothing.
  f = fitLine("elephant", 30, false, measure);
  EXPECT_EQ(f.consume, 0u);
  // On an empty line at least one character is taken, even if it is too wide.
  f = fitLine("你", 5, true, measure);
  EXPECT_EQ(f.take, 3u);
}

TEST_F(TextLayoutTest, MetricsComeFromTheInstalledService) {
  struct SevenWide : FixedMetricsTextService {
    float measureWidth(std::string_view text, const std::string&, float) override {
      return 7.0f * static_cast<float>(countCodePoints(text));
    }
    float lineHeight(const std::string&, float) override { return 9; }
  };
  director->setTextService(std::make_unique<SevenWide>());
  auto t = Text::create("ab 你", "", 20);
  EXPECT_EQ(t->getContentSize(), Size(28, 9));
  t->setAdditionalKerning(-2);
  EXPECT_EQ(t->getTextWidth(), 22);
}

TEST_F(TextLayoutTest, AreaAlignmentAndOutlinePlaceTheLineImages) {
  auto t = Text::create("ab", "", 20);  // 20 wide, 20 high
  t->setTextAreaSize({100, 60});
  EXPECT_EQ(t->getContentSize(), Size(100, 60));
  struct Case {
    TextHAlignment h;
    TextVAlignment v;
    Rect expected;
  };
  const Case cases[] = {
      {TextHAlignment::Left, TextVAlignment::Top, Rect(0, 40, 20, 20)},
      {TextHAlignment::Center, TextVAlignment::Center, Rect(40, 20, 20, 20)},
      {TextHAlignment::Right, TextVAlignment::Bottom, Rect(80, 0, 20, 20)},
  };
  for (auto& c : cases) {
    t->setTextHorizontalAlignment(c.h);
    t->setTextVerticalAlignment(c.v);
    test::RecordingRenderer r;
    t->visit(r, DrawState{});
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(test::RecordingRenderer::box(r.quads[0].corners), c.expected);
  }
  // Lines are rendered once per change, not once per frame.
  int before = service->rendered;
  test::RecordingRenderer r;
  t->visit(r, DrawState{});
  EXPECT_EQ(service->rendered, before);
  t->setTextColor({255, 0, 0, 255});
  t->visit(r, DrawState{});
  EXPECT_EQ(service->rendered, before + 1);
}

// A screen sets its countdowns every frame: the same text or size keeps its
// picture, and an empty first text is still laid out.
TEST_F(TextLayoutTest, TheSameTextSetAgainKeepsItsPicture) {
  auto countdown = Text::create("00:10", "", 20);
  expectTheSameTextKeepsItsPicture(*countdown);
  // The size it has, set again, keeps the picture too; another lays it out.
  const Texture* drawn = drawnTexture(*countdown);
  const int rendered = service->rendered;
  countdown->setFontSize(20);
  EXPECT_EQ(drawnTexture(*countdown), drawn);
  EXPECT_EQ(service->rendered, rendered);
  countdown->setFontSize(30);
  EXPECT_NE(drawnTexture(*countdown), nullptr);
  EXPECT_EQ(service->rendered, rendered + 1);

  auto blank = make<Text>();
  blank->setString("");
  EXPECT_EQ(blank->getContentSize(), Text::create("", "", 20)->getContentSize());
  EXPECT_TRUE(blank->getLines().empty());
}

// The same for a number-font counter: without its font file it is drawn as
// TrueType text, whose picture the same text set again keeps.
TEST_F(TextLayoutTest, ABitmapFontTextSetAgainKeepsItsPicture) {
  orv::test::LogCapture logs;  // the missing font's one line
  auto t = TextBMFont::create("00:10", "res/uitest/missing_counter.fnt");
  ASSERT_TRUE(t->usesFallback());
  expectTheSameTextKeepsItsPicture(*t);

  auto blank = make<TextBMFont>();
  blank->setString("");
  EXPECT_TRUE(blank->usesFallback());
  EXPECT_EQ(blank->getContentSize(), Text::create("", "", 20)->getContentSize());
}

// An outlined title with the kerning the label factory gives it (-4 with a
// 2-wide outline) keeps its letters at their own spacing, and the outline is
// drawn around the line: no letter's ring covers its neighbour.
TEST_F(TextLayoutTest, AnOutlinedKernedLineKeepsItsLettersApartAndUncovered) {
  struct SolidGlyphs : FixedMetricsTextService {
    float measureWidth(std::string_view text, const std::string&, float) override {
      return 7.0f * static_cast<float>(countCodePoints(text));
    }
    float lineHeight(const std::string&, float) override { return 9; }
    Image renderLine(std::string_view text, const TextStyle& st) override {
      Image body(7 * static_cast<int>(countCodePoints(text)), 9, {255, 255, 255, 255});
      const int ring = static_cast<int>(std::lround(st.outlineSize));
      if (ring <= 0) return body;
      Image out = outlineRing(body, ring, st.outlineColor);
      blendOver(out, body, ring, ring);
      return out;
    }
  };
  director->setTextService(std::make_unique<SolidGlyphs>());
  auto t = Text::create("Login", "", 20);
  t->enableOutline({0, 0, 0, 255}, 2);
  t->setAdditionalKerning(-4);
  EXPECT_EQ(t->getTextWidth(), 35);  // five letters of 7, neither squeezed nor spread
  test::RecordingRenderer r;
  t->visit(r, DrawState{});
  ASSERT_EQ(r.quads.size(), 1u);
  const Image& img = r.quads[0].texture->image();
  ASSERT_EQ(img.width, 35 + 4);
  for (int x = 2; x < 37; ++x) EXPECT_EQ(img.pixel(x, 5)->r, 255) << x;  // every letter column stays white
  EXPECT_EQ(img.pixel(0, 5)->a, 255);                                    // the ring around the line
  EXPECT_EQ(img.pixel(0, 5)->r, 0);
}

// Latin letters are half the size wide: "Intelligence" is 120 wide at 20.
TEST_F(TextLayoutTest, AOneLineTextShrinksToItsWidthThenEndsInAnEllipsis) {
  struct Case {
    const char* text;
    float room;
    float drawnSize;
    std::vector<std::string> lines;
    bool cut;
  };
  const Case cases[] = {
      {"Intelligence", 120, 20, {"Intelligence"}, false},   // fits exactly: untouched
      {"Intelligence", 119, 19.5f, {"Intelligence"}, false},  // a point short: a half point smaller
      {"Intelligence", 80, 13, {"Intelligence"}, false},
      {"Intelligence", 73, 12, {"Intelligence"}, false},      // 72 at the floor (12) still fits
      {"Intelligence", 72, 12, {"Intelligence"}, false},      // exactly its width at the floor: whole
      {"Intelligence", 71, 12, {"Intellig..."}, true},       // a point under it: cut
      {"Intelligence", 60, 12, {"Intelli..."}, true},         // at the floor: cut, the dots fit too
      {"Quests  Altar", 56, 12, {"Quests..."}, true},         // no blank left before the dots
      {"你好你好", 60, 15, {"你好你好"}, false},
      {"one\ntwo words", 50, 12, {"one", "two w..."}, true},  // line feeds stay; each line is fitted
      {"Loading...", 60, 12, {"Loading..."}, false},          // dots of its own are no cut
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.room));
    auto t = Text::create(c.text, "", 20);
    t->setFitWidth(c.room);
    EXPECT_EQ(t->getFontSize(), 20);
    EXPECT_EQ(t->getDrawnFontSize(), c.drawnSize);
    EXPECT_EQ(t->getLines(), c.lines);
    EXPECT_EQ(t->isCut(), c.cut);
    EXPECT_LE(t->getTextWidth(), c.room);
    EXPECT_EQ(t->getContentSize().height, c.drawnSize * static_cast<float>(c.lines.size()));
  }
  // The shrink belongs to the text it was made for: a shorter one, or a
  // wider room, is drawn at the full size again.
  auto t = Text::create("Intelligence", "", 20);
  t->setFitWidth(80);
  t->setString("Int");
  EXPECT_EQ(t->getDrawnFontSize(), 20);
  t->setString("Intelligence");
  t->setFitWidth(0);
  EXPECT_EQ(t->getDrawnFontSize(), 20);
  EXPECT_EQ(t->getTextWidth(), 120);
  // So does the cut: a text cut once and then given room, or a shorter
  // text, is drawn whole and says so.
  t->setFitWidth(60);
  EXPECT_TRUE(t->isCut());
  t->setFitWidth(120);
  EXPECT_FALSE(t->isCut());
  t->setFitWidth(60);
  t->setString("Int");
  EXPECT_FALSE(t->isCut());
}

TEST_F(TextLayoutTest, AFixedBoxOfOneLineShrinksAndATallerOneWraps) {
  struct Case {
    Size box;
    bool area;  // a text area, else a size with content adaptation off
    float drawnSize;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{80, 24}, false, 14.5f, {"hello world"}},
      {{80, 39}, false, 14.5f, {"hello world"}},  // just under two lines
      {{80, 40}, false, 20, {"hello", "world"}},  // two lines fit: wraps
      {{80, 30}, true, 14.5f, {"hello world"}},
      {{80, 0}, true, 20, {"hello", "world"}},    // an area that grows with its text wraps
      {{110, 24}, false, 20, {"hello world"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.box.width) + "x" + std::to_string(c.box.height));
    auto t = Text::create("hello world", "", 20);
    if (c.area) {
      t->setTextAreaSize(c.box);
    } else {
      t->ignoreContentAdaptWithSize(false);
      t->setContentSize(c.box);
    }
    EXPECT_EQ(t->getDrawnFontSize(), c.drawnSize);
    EXPECT_EQ(t->getLines(), c.lines);
  }
}

TEST_F(TextLayoutTest, AButtonTitleStaysOnItsFace) {
  auto b = Button::create();
  b->ignoreContentAdaptWithSize(false);
  b->setContentSize({100, 40});
  b->setTitleFontSize(20);
  b->setTitleText("OK");
  EXPECT_EQ(b->getTitleRenderer()->getDrawnFontSize(), 20);
  b->setTitleText("Consumable");  // 100 wide at 20: over the margins
  const Text& title = *b->getTitleRenderer();
  EXPECT_LT(title.getDrawnFontSize(), 20);
  EXPECT_LE(title.getTextWidth(), 100 - 2 * Button::kTitleMargin);
  // A wider face gives the title its full size back.
  b->setContentSize({140, 40});
  EXPECT_EQ(title.getDrawnFontSize(), 20);
}

TEST_F(TextLayoutTest, HeadlessTextIsMeasuredButNotDrawn) {
  director->setTextService(std::make_unique<FixedMetricsTextService>());
  auto t = Text::create("你好", "", 20);
  t->enableOutline({0, 0, 0, 255}, 2);
  scene->addChild(t);
  frame();
  EXPECT_EQ(t->getContentSize(), Size(40, 20));
  EXPECT_EQ(director->renderer().stats().quads, 0);
}

class RichTextTest : public TextLayoutTest {
 protected:
  RichTextPtr chatLine() {
    auto rt = RichText::create();
    rt->setWrapWidth(100);
    rt->pushBackElement(RichElement::makeText(1, Color3B::white(), 255, "Hello ", "", 20));  // 60 wide
    auto name = RichElement::makeText(7, {0, 255, 0}, 255, "Bob", "", 20);               // 30 wide
    name.underline = true;
    rt->pushBackElement(name);
    rt->pushBackElement(RichElement::makeText(2, Color3B::white(), 255, " says 你好你好", "", 20));
    return rt;
  }
};

TEST_F(RichTextTest, RunsWrapAndPointsTraceBackToTheirRun) {
  auto rt = chatLine();
  // Line 1: "Hello Bob" (90); " says" cannot follow in the 10 left, so
  // line 2 is "says 你好" (90) and line 3 "你好".
  EXPECT_EQ(rt->getLineCount(), 3u);
  EXPECT_EQ(rt->getContentSize(), Size(100, 60));
  EXPECT_EQ(rt->elementRects(1), (std::vector<Rect>{Rect(60, 40, 30, 20)}));
  EXPECT_EQ(rt->elementRects(2), (std::vector<Rect>{Rect(0, 20, 90, 20), Rect(0, 0, 40, 20)}));
  struct Probe {
    Vec2 at;
    std::optional<int> tag;
  };
  const Probe probes[] = {{{10, 50}, 1}, {{75, 50}, 7}, {{95, 50}, std::nullopt}, {{85, 25}, 2}, {{30, 5}, 2},
                          {{60, 5}, std::nullopt}};
  for (auto& p : probes) EXPECT_EQ(rt->tagAt(p.at), p.tag) << p.at.x << "," << p.at.y;
  // Replacing a run's text lays the rest out again; with 20 left behind
  // "Bo" the next word still does not fit, and no word is split for it.
  rt->setElementText(1, "Bo");
  EXPECT_EQ(rt->elementRects(1), (std::vector<Rect>{Rect(60, 40, 20, 20)}));
  EXPECT_EQ(rt->tagAt({85, 50}), std::nullopt);
  EXPECT_EQ(rt->elementRects(2).front(), Rect(0, 20, 90, 20));
}

TEST_F(RichTextTest, UnderlinedRunsGetALineInTheirColour) {
  auto rt = chatLine();
  test::RecordingRenderer r;
  rt->visit(r, DrawState{});
  ASSERT_EQ(r.fills.size(), 1u);
  EXPECT_EQ(test::RecordingRenderer::box(r.fills[0].first), Rect(60, 40, 30, 1));
  EXPECT_EQ(r.fills[0].second, (Color4B{0, 255, 0, 255}));
}

TEST_F(RichTextTest, PicturesCustomNodesAndLineBreaksTakeTheirRoom) {
  auto rt = RichText::create();
  rt->setWrapWidth(100);
  rt->pushBackElement(RichElement::makeText(1, Color3B::white(), 255, "ab", "", 20));
  auto pic = RichElement::makeImage(2, Color3B::white(), 255, "res/none/diamond.png");  // a 64 x 64 placeholder
  pic.imageScale = 0.5f;
  rt->pushBackElement(pic);
  auto spacer = Layout::create();
  spacer->setContentSize({100, 0});  // a zero-height node of the full width forces a new line
  rt->pushBackElement(RichElement::makeCustomNode(3, Color3B::white(), 255, spacer));
  rt->pushBackElement(RichElement::makeText(4, Color3B::white(), 255, "cd", "", 20));
  rt->pushBackElement(RichElement::makeNewLine());
  rt->pushBackElement(RichElement::makeText(5, Color3B::white(), 255, "e", "", 20));
  // Lines: "ab" + picture (32 high); the spacer (0 high); "cd"; "e".
  EXPECT_EQ(rt->getLineCount(), 4u);
  EXPECT_EQ(rt->getContentSize().height, 32 + 0 + 20 + 20);
  EXPECT_EQ(rt->elementRects(1), (std::vector<Rect>{Rect(20, 40, 32, 32)}));
  EXPECT_EQ(spacer->getParent(), rt.get());
  EXPECT_EQ(spacer->getPosition(), Vec2(0, 40));
  EXPECT_EQ(rt->elementRects(3), (std::vector<Rect>{Rect(0, 20, 20, 20)}));
  EXPECT_EQ(rt->elementRects(5), (std::vector<Rect>{Rect(0, 0, 10, 20)}));
  EXPECT_EQ(rt->tagAt({30, 50}), 2);
  rt->removeElement(2);
  EXPECT_EQ(spacer->getParent(), nullptr);
}

}  // namespace
}  // namespace orv::engine::ui
