// Labels: the factory's defaults, the self-drawn outline and shadow of
// BaseLabel, the fixed-width wrap, the layout-fitted label, radio buttons and
// the words written on the kit's title plates.
#include <gtest/gtest.h>

#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/CustomRadioButton.h"
#include "app/uitab/common/PlateWord.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/LabelLayout.h"
#include "base/Random.h"
#include "support/LogCapture.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

class Labels : public test::KitFixture {};

// Runs each entry of the plate table in both languages. The word has to appear, in the right
// language, and stay on its plate.
TEST_F(Labels, EveryTitlePlateIsShippedAndCarriesItsWordInEitherLanguageWithinItsEnds) {
  for (const char* language : {"cn", "en"}) {
    useLanguage(language);
    for (const auto& p : kPlateWords) {
      const std::string picture(p.picture);
      SCOPED_TRACE(std::string(language) + " " + picture);
      auto plate = engine::ui::ImageView::create(picture);
      // A picture that cannot be loaded has no width. The fatal assert stops here, because the box
      // checks further down would mean nothing on an empty plate.
      ASSERT_GT(plate->getContentSize().width, 0) << "not shipped";
      auto word = writePlateWord(*plate, picture);
      ASSERT_NE(word, nullptr);
      const std::string text = word->getString();
      EXPECT_FALSE(text.empty());
      // The English build reads the table's English, the Chinese its key.
      if (std::string(language) == "en") EXPECT_NE(text, std::string(p.word));
      else EXPECT_EQ(text, std::string(p.word));
      const engine::Rect w = worldBox(*word), box = worldBox(*plate);
      // The outer nine percent at either end is kept free of text: on a plate 200 wide the word
      // may only run from 18 to 182. A longer translation breaks this first.
      EXPECT_GE(w.minX(), box.minX() + box.size.width * 0.09f);
      EXPECT_LE(w.maxX(), box.maxX() - box.size.width * 0.09f);
      EXPECT_LE(w.size.height, box.size.height);
    }
  }
  // A picture outside the table gets a null word and no child node, so a caller may pass any
  // picture but must check the result before using it.
  auto other = engine::ui::ImageView::create("res/common/texture/star_ins.png");
  EXPECT_EQ(writePlateWord(*other, "res/common/texture/star_ins.png"), nullptr);
  EXPECT_TRUE(other->getChildren().empty());
}

// The factory writes its defaults back into the struct it is given, so the caller's own parameters
// change. That is why the test reads them from plain after the call and not from the label.
TEST_F(Labels, FactoryFillsTheCallersParametersAndCentresTheLabel) {
  LabelParams plain;
  plain.text = "hi";
  auto a = MyLabel::create(plain);
  EXPECT_EQ(plain.UILabelType, 2);
  EXPECT_EQ(*plain.color, Color3B::white());
  EXPECT_EQ(*plain.font, config().FONT_NAME);
  EXPECT_FALSE(plain.outlineColor);  // only the outline and shadow forms fill it
  EXPECT_EQ(a->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(a->getFontSize(), MyLabel::kDefaultSize);

  struct Case {
    std::optional<LabelColor> given;
    Color4B expected;
  };
  // The three ways to give an outline colour: none becomes opaque black, a three-part colour gets
  // alpha 255, and a four-part colour keeps its own alpha, here 90. The result is read from p,
  // which the call has filled in.
  for (const Case& c : {Case{std::nullopt, {0, 0, 0, 255}}, Case{LabelColor(Color3B{255, 0, 0}), {255, 0, 0, 255}},
                        Case{LabelColor(Color4B{0, 0, 255, 90}), {0, 0, 255, 90}}}) {
    LabelParams p;
    p.outlineColor = c.given;
    auto l = MyLabel::newOutline(p);
    EXPECT_TRUE(l->hasOutline());
    EXPECT_EQ(p.outlineColor->rgba(), c.expected);
  }

  LabelParams number;
  number.text = "12";
  number.font = "res/common/fonts/szbd.fnt";
  // This form returns the label together with the filled parameters, where the type is 1 instead
  // of the 2 of a plain label.
  auto [bm, filled] = MyLabel::newBMFont(number);
  EXPECT_EQ(filled.UILabelType, 1);
  EXPECT_EQ(bm->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
}

// Outlined labels pull their letters together by 4 in English and by 2 in Chinese, while a plain
// label keeps its spacing. The language is read when a label is created, so it has to be switched
// before the call.
TEST_F(Labels, OutlinedTextsAreTighterInEnglish) {
  EXPECT_EQ(MyLabel::newOutline()->getAdditionalKerning(), -4);
  useLanguage("cn");
  EXPECT_EQ(MyLabel::newOutline()->getAdditionalKerning(), -2);
  EXPECT_EQ(MyLabel::create()->getAdditionalKerning(), 0);
}

TEST_F(Labels, CustomFactoryLogsAMissingWidthAndWrapsAtOneHundred) {
  orv::test::LogCapture logs;
  LabelParams text;
  text.text = "你你你你你你";
  auto l = MyLabel::newCustom(text);
  EXPECT_TRUE(logs.contains("fixWidth is nil"));
  EXPECT_EQ(l->getFixWidth(), 100);
  // Each line of the wrap ends in a line feed, the last one too, so code comparing the shown
  // string with the given text has to allow for it.
  EXPECT_EQ(l->label().getString(), "你你你你你\n你\n");
  logs.clear();
  LabelParams narrow;
  narrow.size = 25;
  narrow.fix = 30;
  auto w = MyLabel::newCustom(narrow);
  EXPECT_FALSE(logs.contains("fixWidth is nil"));
  // The wanted 30 is raised to 2 x 25 = 50, which leaves room for at least one wide character on a
  // line.
  EXPECT_EQ(w->getFixWidth(), 50);  // never below twice the size
}

TEST_F(Labels, SizeClassesAndTheColourReset) {
  struct Case {
    int type;
    float size;
  };
  auto l = BaseLabel::create();
  EXPECT_EQ(l->getFontSize(), 25);  // a new label is class 2
  // Classes 1 to 4 stand for 20, 25, 30 and 40. Numbers outside that range take the nearest end: 7
  // gives the 40 of class 4, and 0 the 20 of class 1.
  for (const Case& c : {Case{1, 20}, Case{2, 25}, Case{3, 30}, Case{4, 40}, Case{7, 40}, Case{0, 20}}) {
    l->setType(c.type);
    EXPECT_EQ(l->getFontSize(), c.size) << "type " << c.type;
  }
  // A type that is not a number falls back to the size of class 2.
  l->setType("big");
  EXPECT_EQ(l->getFontSize(), 25);
  // Setting the type also turns the text white again, so a caller who wants a colour must set it
  // after the type.
  l->setColor({255, 0, 0});
  l->setType(1);
  EXPECT_EQ(l->getColor(), Color3B::white());
  EXPECT_EQ(l->label().getTextColor(), (Color4B{255, 255, 255, 255}));
}

TEST_F(Labels, OutlineIsFourCopiesBehindTheTextAndASecondCallMovesThem) {
  auto l = BaseLabel::create();
  l->setString("abc");
  l->setOutline();
  // This reference is held across the second setOutline, so the checks below see the same list
  // after the change. The copies stand in the order right, left, down, up.
  const auto& copies = l->outlineCopies();
  std::vector<Vec2> at;
  for (auto& c : copies) at.push_back(c->getPosition());
  EXPECT_EQ(at, (std::vector<Vec2>{{1, 0}, {-1, 0}, {0, -1}, {0, 1}}));
  EXPECT_EQ(copies[0]->getTextColor(), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(copies[0]->getString(), "abc");
  EXPECT_EQ(copies[0]->getLocalZOrder(), BaseLabel::kCopyZ);
  size_t children = l->getChildrenCount();
  // The second argument is the distance from the text: with 3 the left copy moves from -1 to -3.
  // Colour and place change on the existing copies, so repeated calls do not pile up children.
  l->setOutline(Color3B{255, 0, 0}, 3);
  EXPECT_EQ(l->getChildrenCount(), children);  // the same four, never eight
  EXPECT_EQ(copies[1]->getPosition(), (Vec2{-3, 0}));
  EXPECT_EQ(copies[3]->getTextColor(), (Color4B{255, 0, 0, 255}));
  // A new text has to reach the copies as well, or the old words would show behind the new ones.
  l->setString("abcd");
  EXPECT_EQ(copies[2]->getString(), "abcd");
  l->setShadow();
  EXPECT_EQ(l->shadowCopy()->getPosition(), (Vec2{0, -2}));
}

// The line starts at the left edge of the text, one unit above its bottom. For the centre anchor
// that is -25 and -12.5 + 1 = -11.5; for the top left anchor it is 0 and -25 + 1 = -24.
TEST_F(Labels, UnderlineRunsUnderTheTextWhateverTheAnchor) {
  struct Case {
    Vec2 anchor;
    Vec2 lineAt;
  };
  // "aaaa" at 25 is 50 x 25.
  for (const Case& c : {Case{{0.5f, 0.5f}, {-25, -11.5f}}, Case{{0, 0}, {0, 1}}, Case{{0, 1}, {0, -24}}}) {
    auto l = BaseLabel::create();
    l->setString("aaaa");
    l->setColor({0, 200, 0});
    l->setUnderline();
    // The anchor changes after the line exists, so this also checks that the line moves along with
    // it.
    l->setAnchorPoint(c.anchor);
    ASSERT_TRUE(l->underline());
    EXPECT_EQ(l->underline()->getPosition(), c.lineAt);
    EXPECT_EQ(l->underline()->getContentSize(), (engine::Size{50, 1}));
    EXPECT_EQ(l->underline()->getColor(), (Color3B{0, 200, 0}));
  }
  // The other order: here the colour comes after the underline. A colour change alone does not
  // reach the line, which keeps its white until _redraw runs.
  auto l = BaseLabel::create();
  l->setUnderline();
  l->setString("aa");
  l->setColor({9, 9, 9});
  EXPECT_EQ(l->underline()->getColor(), Color3B::white());  // until the next redraw
  l->_redraw();
  EXPECT_EQ(l->underline()->getColor(), (Color3B{9, 9, 9}));
}

TEST_F(Labels, FadesLeaveTheShadowAndWaitForTheirDelay) {
  auto l = BaseLabel::create();
  l->setString("a");
  l->setOutline();
  l->setShadow();
  scene->addChild(l);
  l->fadeOut({0.3, std::nullopt});
  // The extra 1/32 second lets the clock pass the end of the fade, so the opacity has surely
  // arrived at 0. The outline fades with the text, but the shadow stays at 255.
  runFor(0.3 + 1.0 / 32);
  EXPECT_EQ(l->label().getOpacity(), 0);
  EXPECT_EQ(l->outlineCopies()[0]->getOpacity(), 0);
  EXPECT_EQ(l->shadowCopy()->getOpacity(), 255);

  auto w = BaseLabel::create();
  w->setString("a");
  scene->addChild(w);
  // The first number is the length of the fade, the second the wait before it. At 0.45 s the wait
  // of 0.5 is still running; at 0.75 s the fade, which ends at 0.7, is over.
  w->fadeOut({0.2, 0.5});
  runFor(0.45);
  EXPECT_EQ(w->label().getOpacity(), 255);
  runFor(0.3);
  EXPECT_EQ(w->label().getOpacity(), 0);

  auto gone = BaseLabel::create();
  scene->addChild(gone);
  gone->fadeOut({0.2, 0.5});
  // The local pointer keeps the label alive after it leaves the scene, so its opacity can still be
  // read once the delay has run out.
  gone->removeFromParent();  // a delayed fade of a label that left does nothing
  runFor(1);
  EXPECT_EQ(gone->label().getOpacity(), 255);
}

// Lines of the fixed-width wrap at size 20 (narrow 10, wide 20).
TEST_F(Labels, FixedWidthWrapPerCharacter) {
  struct Case {
    std::string text;
    float width;
    std::string lines;
  };
  // Every line of a result ends in a line feed, but empty text gives no line at all. Latin text
  // goes back to the last blank when a word does not fit: "The connection" would need 140 of 120,
  // so "connection" starts a new line.
  const Case cases[] = {
      {"你你你你你你你", 100, "你你你你你\n你你\n"},         // five wide ones: 100 reaches 100 - 11
      {"aaaaaaaaaaaa", 100, "aaaaaaaaa\naaa\n"},              // nine narrow ones: 90 reaches 89
      {"aaaaaaaa你a", 100, "aaaaaaaa你\na\n"},               // 80 + 20 does not exceed 100
      {"aaaaaaaaa你", 100, "aaaaaaaaa\n你\n"},
      {"aaaaaaa你你", 100, "aaaaaaa你\n你\n"},               // 90 + 20 would exceed 100
      {"ab\ncd", 100, "ab\ncd\n"},                           // no empty line between
      {"ab\n\rcd", 100, "ab\n\rcd\n"},                       // a CR after the feed belongs to it
      {"internationalization", 100, "internati\nonalizati\non\n"},  // a word longer than a line is cut
      {"The connection was lost", 120, "The \nconnection \nwas lost\n"},  // Latin breaks after a blank
      {"ab cd ef gh", 50, "ab \ncd \nef \ngh\n"},
      {"", 100, ""},
  };
  for (const Case& c : cases) {
    auto l = CustomLabel::create(20.0f);
    // The width goes in before the text, so that setString already wraps with it.
    l->setFixWidth(c.width);
    l->setString(c.text);
    EXPECT_EQ(l->label().getString(), c.lines) << c.text;
  }
  auto l = CustomLabel::create(20.0f);
  // The entries of a list become separate lines, even though both would fit on one.
  l->setString(std::vector<std::string>{"a", "b"});
  EXPECT_EQ(l->label().getString(), "a\nb\n");
  l->setFontSize(40);  // re-wraps from the stored text
  // Twice the new size is 80, still under 100, so the larger font does not widen the label.
  EXPECT_EQ(l->getFixWidth(), 100);
  // The measured width is the text plus one font size: nothing plus 40 here, and 2 x 20 + 40 = 80
  // for "aa".
  EXPECT_EQ(l->getWidthByString(""), 40);
  EXPECT_EQ(l->getWidthByString("aa"), 80);
}

TEST_F(Labels, FixedWidthWrapKeepsEveryByteOfHostileText) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The text with byte 127 is joined from two literals because a "b" right after the escape would
  // be read as another hex digit. The one with the NUL needs its length of 3, or the string would
  // end after the "a".
  const Case cases[] = {
      {"lead byte at the very end", "aa\xE4"},
      {"four-byte lead at the end", "\xF0\x9F"},
      {"stray continuation bytes", "\x80\x81\x82 abc"},
      {"byte 127", std::string("a\x7F") + "b"},
      {"NUL inside", std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    std::string out = wrapFixedWidth(c.text, 30, 10, 20);
    std::string kept = out;
    // Line feeds are removed from both sides before comparing, since the wrap may add some; all
    // other bytes must come back in their order.
    std::erase(kept, '\n');
    std::string in = c.text;
    std::erase(in, '\n');
    EXPECT_EQ(kept, in) << c.name;
    EXPECT_EQ(out.back(), '\n') << c.name;
  }
  // Random bytes: nothing lost, nothing read past the end (ASan watches).
  Random rng(7);
  for (int k = 0; k < 2000; ++k) {
    std::string text(static_cast<size_t>(rng.below(41)), '\0');
    for (auto& ch : text) ch = static_cast<char>(rng.below(256));
    // The random width can be smaller than a single character of 10 or 20. The wrap must still
    // finish and keep all bytes.
    std::string out = wrapFixedWidth(text, static_cast<float>(rng.below(120)), 10, 20);
    std::erase(out, '\n');
    std::erase(text, '\n');
    ASSERT_EQ(out, text);
  }
}

TEST_F(Labels, LabelLayoutCoversItsLabelAtAnyAnchor) {
  LabelLayout::Params p;
  p.size = 20;
  p.text = "你你你你你你你";
  auto l = LabelLayout::create(100, p);
  // Seven characters of 20 need 140, so at a width of 100 they take two lines of 20, and the
  // layout grows to 40 high.
  EXPECT_EQ(l->getContentSize(), (engine::Size{100, 40}));  // the platform breaks Chinese anywhere
  EXPECT_EQ(l->label().getPosition(), (Vec2{50, 20}));
  // This setter passes the anchor on to the inner label and moves it to the matching point: the
  // middle (50, 20) before, the corner (0, 0) now.
  l->setAnchorPoint_R({0, 0});
  EXPECT_EQ(l->label().getPosition(), (Vec2{0, 0}));
  EXPECT_EQ(l->label().getAnchorPoint(), (Vec2{0, 0}));
  EXPECT_EQ(l->label().getTextColor(), (Color4B{0, 0, 0, 255}));
}

TEST_F(Labels, RadioRowSelectsOneAndColumnGrowsDownward) {
  auto column = CustomRadioButtonGroup::create(std::string("vertical"), 10.0f);
  for (int i = 0; i < 2; ++i) {
    auto b = CustomRadioButton::create("res/none/off.png", "res/none/on.png");
    b->setContentSize({80, 48});
    column->addButton(b);
  }
  auto& second = *column->buttons()[1];
  EXPECT_EQ(second.getAnchorPoint(), (Vec2{0, 1}));
  // The first button hangs from the top at 0, so the second starts after its height and the gap:
  // -(48 + 10) = -58.
  EXPECT_EQ(second.getPosition(), (Vec2{0, -58}));

  auto row = CustomRadioButtonGroup::create();
  std::vector<int> clicked;
  row->setButtonSelectedCallback([&](CustomRadioButton& b) { clicked.push_back(b.getIndex()); });
  for (int i = 0; i < 3; ++i) {
    auto b = CustomRadioButton::create("res/none/off.png", "res/none/on.png");
    b->setContentSize({100, 40});
    auto mark = engine::Node::create();
    b->addSelectNode(mark);
    row->addButton(b);
  }
  scene->addChild(row);
  // The group counts its buttons from 1, while the list from buttons() starts at 0. Index 3 below
  // is therefore buttons()[2].
  EXPECT_EQ(row->getSelectedIndex(), 1);
  EXPECT_TRUE(clicked.empty());  // the first is selected at once, without a callback
  EXPECT_EQ(row->getContentSize(), (engine::Size{300, 40}));
  // Three buttons of 100 stand side by side without a gap, so x = 250 falls on the third.
  tap(250, 20);
  EXPECT_EQ(clicked, (std::vector<int>{3}));
  EXPECT_EQ(row->getSelectedIndex(), 3);
  // A node given to addSelectNode is visible only while its button is selected, so the mark moves
  // from the first button to the third.
  EXPECT_TRUE(row->buttons()[2]->getChildren()[0]->isVisible());
  EXPECT_FALSE(row->buttons()[0]->getChildren()[0]->isVisible());
  tap(250, 20);  // a selected button takes no touches
  EXPECT_EQ(clicked.size(), 1u);
  // After this the index still says 3 although no button is selected, so the index alone does not
  // tell whether a selection exists.
  row->setSelectedButton(9);  // no such button: all unselected, the index stays
  EXPECT_EQ(row->getSelectedIndex(), 3);
  EXPECT_FALSE(row->buttons()[2]->isSelected());
}

}  // namespace
}  // namespace orv::app
