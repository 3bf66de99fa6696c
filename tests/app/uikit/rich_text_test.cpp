// Rich-text lines: the sample-width splitting, the paragraph's line breaking
// and re-layout, the login notice's variant, value lines and text areas.
// Anchors assumed: pieces and pictures at their bottom left on their line;
// value-line runs at their top left ("left") or centre.
#include <gtest/gtest.h>

#include "app/uitab/common/text/CreateTextAreaLayout.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/text/ListLabel.h"
#include "app/uitab/common/text/noticeLabel.h"
#include "base/Random.h"
#include "engine/render/Image.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using engine::Vec2;

// The helpers read a paragraph's childs() in order, so entry k of pieces() and entry k of
// lineIds() describe the same placed item. Tests rely on that when they compare the two lists.
class RichText : public test::KitFixture {
 protected:
  // Text of every placed piece, in order ("#" for a picture).
  static std::vector<std::string> pieces(const RichParagraph& p) {
    std::vector<std::string> out;
    for (auto& c : p.childs()) {
      // Pictures are sorted out first because the last branch casts to Text without a check, which
      // holds just for text nodes.
      if (c.isImage) out.push_back("#");
      else if (auto* b = dynamic_cast<BaseLabel*>(c.node.get())) out.push_back(b->getString());
      else out.push_back(static_cast<engine::ui::Text&>(*c.node).getString());
    }
    return out;
  }
  // Line numbers start at 1, not 0.
  static std::vector<int> lineIds(const RichParagraph& p) {
    std::vector<int> out;
    for (auto& c : p.childs()) out.push_back(c.lineID);
    return out;
  }
  // A 40 x 20 picture in the writable folder.
  std::string picture40x20() {
    // The height of 20 equals the usual font size in these tests, which makes the expected scale 1
    // at that size.
    engine::Image img(40, 20, {255, 0, 0, 255});
    fs::makeDirectories(files.file("res/test"));
    EXPECT_TRUE(engine::writePng(img, files.file("res/test/pic.png")));
    // The returned path is relative, while the file itself is written under the folder held by
    // `files`, which has to outlive the use of the picture.
    return "res/test/pic.png";
  }
  RunAttr size(float fs, std::optional<std::string> id = std::nullopt) {
    RunAttr a;
    a.fontSize = fs;
    a.id = std::move(id);
    return a;
  }
  orv::test::ScopedWritableDir files;
};

// The first number is the width of a narrow character and the second that of a wide one, so seven
// letters and a wide character take 7 x 10 + 20 = 90.
SampleWidths at20() { return {10, 20, 5}; }

TEST_F(RichText, SplittingByTheSampleWidths) {
  struct Case {
    const char* name;
    std::string text;
    float room;
    // Allows a first word that is too wide to be cut. With room 50 the same letters give 0 without
    // it and 4 with it: a fifth letter would reach 50 exactly, and narrow text stops short of
    // that.
    bool splitFirst;
    // A byte offset, not a character count: each of the Chinese characters here takes 3 bytes in
    // UTF-8, so 15 means five of them.
    size_t cut;
  };
  const Case cases[] = {
      {"Chinese fills the room", "你你你你你你", 100, false, 15},  // five: 100 reaches 100 - 11 (bytes)
      {"a wide character may fill the line", "aaaaaaa你你", 100, false, 10},  // 70 + 20 <= 100
      {"the next wide character would not fit", "aaaaaaaa你", 95, false, 8},  // 80 + 20 > 95
      {"a word moves to the next piece", "hello world", 80, false, 6},
      {"a first word that does not fit", "abcdefghijklmnop", 50, false, 0},
      {"unless it may be split", "abcdefghijklmnop", 50, true, 4},
      {"a line feed ends the piece after it", "ab\ncd", 100, false, 3},
      {"a CR right after the feed goes with it", "ab\n\rcd", 100, false, 4},
      {"the whole rest fits", "ab", 100, false, 2},
      {"digits belong to the word", "xx 12345678", 50, false, 3},
      {"punctuation ends a full line where it stands", "aaa,bbbbbbbb", 50, false, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(cutPiece(c.text, c.room, at20(), c.splitFirst), c.cut) << c.name;
}

TEST_F(RichText, SplittingHostileBytesStopsAtTheEndAndLosesNothing) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"lead byte at the very end", "aaaa\xE4"},
      {"four-byte lead short of its bytes", "a\xF0\x9F"},
      {"stray continuation bytes", "\x80\x80\x80\x80\x80\x80"},
      {"byte 127 takes the next along", std::string("\x7F") + "a\x7F"},
  };
  for (const Case& c : cases) {
    auto p = splitPieces(c.text, 30, at20());
    std::string joined;
    for (size_t k = 0; k < p.size(); ++k) {
      joined += p[k].subStr;
      // The first piece may be empty, when its word does not fit. A later empty piece would mean a
      // cut that made no progress through the text.
      if (k) {
        EXPECT_FALSE(p[k].subStr.empty()) << c.name;
      }
    }
    EXPECT_EQ(joined, c.text) << c.name;
  }
  Random rng(11);
  for (int k = 0; k < 2000; ++k) {
    std::string text(static_cast<size_t>(rng.below(48)), '\0');
    for (auto& ch : text) ch = static_cast<char>(rng.below(256));
    // The cast to float comes before the subtraction, so the room can drop below zero. Zero and
    // negative rooms must still end and keep every byte.
    auto p = splitPieces(text, static_cast<float>(rng.below(130)) - 10, at20());
    std::string joined;
    for (size_t i = 0; i < p.size(); ++i) {
      ASSERT_TRUE(i == 0 || !p[i].subStr.empty());
      // lastStr is the text left after this piece. joined still lacks the piece here, so its size
      // is added by hand; the check has to come before the append.
      ASSERT_EQ(p[i].lastStr, text.substr(joined.size() + p[i].subStr.size()));
      joined += p[i].subStr;
    }
    ASSERT_EQ(joined, text);
  }
}

TEST_F(RichText, SplitOperationOfTheParagraph) {
  auto para = CustomListLabel::create();
  // Empty text gives no pieces at all, not one empty piece.
  EXPECT_TRUE(para->getTextStringWithRect(std::nullopt, "").empty());
  auto label = BaseLabel::create();
  label->setFontSize(20);
  auto all = para->getTextStringWithRect(std::nullopt, std::string(30, 'x'), label.get());
  // The first word does not fit: an empty first piece, then later pieces
  // split it (9 + 9 + 9 + 3).
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].subStr, "");
  EXPECT_EQ(all[1].subStr, std::string(9, 'x'));
  EXPECT_EQ(all[4].subStr, std::string(3, 'x'));
  // The last argument limits the number of pieces. Two characters of 20 fit into 50, so seven
  // characters would otherwise make four pieces.
  auto two = para->getTextStringWithRect(50, "你你你你你你你", label.get(), 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].subStr, "你你");
  // The rest is counted from the end of the first piece, so it still contains the text of the
  // second.
  EXPECT_EQ(two[0].lastStr, "你你你你你");
}

TEST_F(RichText, ChineseFourPerLineAtSizeTwentyFive) {
  auto para = CustomListLabel::create(100);
  para->addHorizontalItem(size(25), std::nullopt, "你你你你你你");
  EXPECT_EQ(pieces(*para), (std::vector<std::string>{"你你你你", "你你"}));
  EXPECT_EQ(lineIds(*para), (std::vector<int>{1, 2}));
  // Each line adds its font size and a spacing of 5, the last one included, which makes 60.
  EXPECT_EQ(para->getHeight(), 2 * (25 + 5));
}

TEST_F(RichText, SecondWordOpensANewLineWhenEightyPointsAreLeft) {
  auto para = CustomListLabel::create(100);
  para->addHorizontalItem(size(20), std::nullopt, "你");  // leaves 80
  // "hello " takes 60 of the 80 left; "world" would need 50 more, so it moves to the next line
  // whole.
  para->addHorizontalItem(size(20), std::nullopt, "hello world");
  EXPECT_EQ(pieces(*para), (std::vector<std::string>{"你", "hello ", "world"}));
  EXPECT_EQ(lineIds(*para), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(para->childs()[1].node->getPositionX(), 20);
  EXPECT_TRUE(para->childs()[2].isLineStart);
  EXPECT_EQ(para->childs()[2].node->getPositionX(), 0);
}

TEST_F(RichText, AWordWiderThanTheLineIsSplitAndTheLayoutEnds) {
  auto para = CustomListLabel::create(100);
  para->addHorizontalItem(size(20), std::nullopt, std::string(30, 'w'));
  EXPECT_EQ(pieces(*para),
            (std::vector<std::string>{std::string(9, 'w'), std::string(9, 'w'), std::string(9, 'w'), "www"}));
  // Four lines for four pieces: the word starts on the first line, with no empty line opened
  // before it. Nine letters take 90, and a tenth would reach the full 100.
  EXPECT_EQ(para->lineGroups().size(), 4u);
}

TEST_F(RichText, LineFeedEndsTheLineAndTheNextStartsOneGapIn) {
  auto para = CustomListLabel::create(300, 5);
  para->addHorizontalItem(size(20), std::nullopt, "a");
  para->addHorizontalItem(size(20), std::nullopt, "b");
  para->addHorizontalItem(size(20), std::nullopt, "c\nd");
  // The feed belongs to the piece before it when the text is cut, but the string shown is "c"
  // without it.
  EXPECT_EQ(pieces(*para), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(lineIds(*para), (std::vector<int>{1, 1, 1, 2}));
  // A continuing item stands two gaps after the previous one; an opening one one gap in.
  EXPECT_EQ(para->childs()[0].node->getPositionX(), 5);
  // The gap of 5 in front, the 10 of "a", then two gaps of 5: x = 25.
  EXPECT_EQ(para->childs()[1].node->getPositionX(), 5 + 10 + 10);
  EXPECT_EQ(para->childs()[3].node->getPositionX(), 5);
}

TEST_F(RichText, PictureScaleFollowsTheFontSizeBeforeIt) {
  std::string pic = picture40x20();
  auto before = CustomListLabel::create(200);
  before->addHorizontalImageItem({std::nullopt, pic, std::nullopt}, std::nullopt);
  // The scale is the font size divided by the picture's height: 25 / 20 = 1.25 here, and 20 / 20 =
  // 1 after the run of size 20 below.
  EXPECT_FLOAT_EQ(before->childs()[0].node->getScale(), 1.25f);  // FONT_SIZE_2 when no run came before
  auto after = CustomListLabel::create(200);
  after->addHorizontalItem(size(20), std::nullopt, "a");
  after->addHorizontalImageItem({std::string("pic"), pic, std::nullopt}, 3);
  auto& placed = after->childs()[1];
  EXPECT_FLOAT_EQ(placed.node->getScale(), 1.0f);
  EXPECT_EQ(placed.id, std::optional<std::string>("pic"));
  // The gap of 3 counts twice after the 10-wide "a", as it does between text runs, so x = 16.
  EXPECT_EQ(placed.node->getPositionX(), 10 + 3 + 3);
  auto given = CustomListLabel::create(200);
  given->addHorizontalImageItem({std::nullopt, pic, 0.5f}, std::nullopt);
  // A scale given with the picture wins over the one worked out from the font size.
  EXPECT_FLOAT_EQ(given->childs()[0].node->getScale(), 0.5f);
}

TEST_F(RichText, VerticalItemGivesEveryLineItOpensItsHeight) {
  auto para = CustomListLabel::create(100);
  para->addHorizontalItem(size(25), std::nullopt, "a");
  // Ten characters of 25 break into 4 + 4 + 2. The item opens a line of its own even though the
  // first line has room left, so it adds three lines.
  para->addVerticalItem(size(25), 40, std::string("你你你你") + "你你你你" + "你你");
  ASSERT_EQ(para->lineGroups().size(), 4u);
  std::vector<float> bottoms, heights;
  for (auto& l : para->lineGroups()) {
    bottoms.push_back(l.cur_h);
    heights.push_back(l.height);
  }
  EXPECT_EQ(heights, (std::vector<float>{25, 40, 40, 40}));
  // Each bottom is the previous one plus the line's height and 5: 25 + 5 = 30, then 30 + 40 + 5 =
  // 75, and so on to 165.
  EXPECT_EQ(bottoms, (std::vector<float>{30, 75, 120, 165}));
  // Lines hang down from the paragraph's top at 0, so a line's y is its bottom negated.
  EXPECT_EQ(para->lineGroups()[3].node->getPositionY(), -165);
  EXPECT_EQ(para->getHeight(), 165);
  EXPECT_EQ(para->lineGroups()[0].node->getPositionY(), -30);
  auto& piece = *para->childs()[0].node;
  EXPECT_EQ(piece.getPositionY(), 0);  // a piece's top edge stands its size above the line's bottom
}

TEST_F(RichText, ChangingARunsTextLaysOutLikeAFreshParagraph) {
  // Builds the whole paragraph from scratch around one middle text, giving a reference layout to
  // compare with one changed in place.
  auto build = [&](const std::string& middle) {
    auto p = CustomListLabel::create(100, 2);
    p->addHorizontalItem(size(20, "a"), std::nullopt, "aa");
    p->addHorizontalItem(size(20, "b"), std::nullopt, middle);
    p->addHorizontalItem(size(20, "c"), std::nullopt, "cc cc");
    p->addHorizontalImageItem({std::nullopt, picture40x20(), std::nullopt}, std::nullopt);
    return p;
  };
  auto para = build("bb");
  std::vector<engine::Node*> before;
  for (auto& c : para->childs()) before.push_back(c.node.get());
  para->setChildText("b", "bb");  // unchanged: nothing moves or is made again
  std::vector<engine::Node*> same;
  for (auto& c : para->childs()) same.push_back(c.node.get());
  EXPECT_EQ(same, before);

  // The first piece of the run after "b". A weak pointer does not keep the node alive, so it
  // expires once the new layout has let the old piece go.
  std::weak_ptr<engine::Node> oldC = para->childs()[2].node;
  para->setChildText("b", "bbbbbbb");
  auto fresh = build("bbbbbbb");
  EXPECT_EQ(pieces(*para), pieces(*fresh));
  EXPECT_EQ(lineIds(*para), lineIds(*fresh));
  // Must stop the test on a mismatch, since the loop below indexes both lists by the same k.
  ASSERT_EQ(para->childs().size(), fresh->childs().size());
  for (size_t k = 0; k < para->childs().size(); ++k)
    EXPECT_EQ(para->childs()[k].node->getPosition(), fresh->childs()[k].node->getPosition()) << k;
  EXPECT_EQ(para->getHeight(), fresh->getHeight());
  EXPECT_TRUE(oldC.expired());  // no copy stays at its old place
  size_t shown = 0;
  for (auto& l : para->lineGroups()) shown += l.node->getChildrenCount();
  // Counts the nodes attached to the lines. A piece left over from the earlier layout would make
  // this larger than the list of children.
  EXPECT_EQ(shown, para->childs().size());

  // An id that no run carries changes nothing; the comparison below would show it if it did.
  para->setChildText("nobody", "x");
  para->setChildText("b", "b");  // back to a shorter text
  EXPECT_EQ(pieces(*para), pieces(*build("b")));
}

TEST_F(RichText, NoticeLinesRunFurtherInEnglish) {
  struct Case {
    const char* language;
    // At width 300, 15 characters of 20 fill the line exactly. In English the line runs on to 22 x
    // 20 = 440, past the given width.
    size_t firstPiece;  // wide characters on the first line, 20 each
  };
  std::string text;
  // 25 characters are more than either first line holds, so both languages have to break the text.
  for (int i = 0; i < 25; ++i) text += "你";
  for (const Case& c : {Case{"en", 22}, Case{"cn", 15}}) {
    useLanguage(c.language);
    auto notice = noticeLabel::create(300);
    notice->addHorizontalItem(size(20), std::nullopt, text);
    auto first = static_cast<engine::ui::Text&>(*notice->childs()[0].node).getString();
    EXPECT_EQ(first.size(), c.firstPiece * 3) << c.language;
    EXPECT_EQ(notice->childs()[0].node->getAnchorPoint(), (Vec2{0, 0}));
  }
}

TEST_F(RichText, ValueLinePlacesRunsByTheirLeftEdge) {
  auto list = ListLabel::create();
  RunAttr left = size(20, "one");
  left.align = "left";
  list->addHorizontalItem(left, std::nullopt, "aaaaa");  // 50 wide
  RunAttr centred = size(20, "two");
  list->addHorizontalItem(centred, 10, "aaa");  // 30 wide
  EXPECT_EQ(list->getChildById("one")->getPosition(), (Vec2{0, 0}));
  // The run starts after the first run's 50 and the gap of 10. Its position is its centre, so half
  // its width (15) is added to x and half its height (10) taken from y.
  EXPECT_EQ(list->getChildById("two")->getPosition(), (Vec2{60 + 15, -10}));
  EXPECT_EQ(list->getWidth(), 90);
  EXPECT_EQ(list->getHeight(), 20);
  // Reuses the id "one", and the lookups below find this newer run. The whole number 42.0 is shown
  // without decimals.
  list->addVerticalItem(left, 6, 42.0);
  EXPECT_EQ(list->getChildById("one")->getString(), "42");
  // The new line starts below the first one's 20 and the gap of 6, so y = -26; its own 20 brings
  // the height to 46.
  EXPECT_EQ(list->getChildById("one")->getPosition(), (Vec2{0, -26}));
  EXPECT_EQ(list->getHeight(), 46);
  // "42" is 20 wide, less than the first line, so the width stays that of the widest line.
  EXPECT_EQ(list->getWidth(), 90);
  EXPECT_EQ(list->getChildById("none"), nullptr);
}

TEST_F(RichText, TextAreaNumbersLinesAndSkipsEmptyOnes) {
  TextAreaSection s;
  s.vDis = 10;
  s.title = TextAreaRun{"Rules", std::nullopt, 20.0f};
  s.needIdx = true;
  // The middle line has no runs. It gets no label and adds no height, yet it still uses up a
  // number, so the next label reads "3." and not "2.".
  s.content = {{{"first", std::nullopt, 20.0f}}, {}, {{"third", std::nullopt, 20.0f}}};
  auto area = CreateTextAreaLayout::create({s}, 300);
  ASSERT_EQ(area->indexLabels().size(), 2u);
  EXPECT_EQ(area->indexLabels()[0]->getString(), "1.");
  EXPECT_EQ(area->indexLabels()[1]->getString(), "3.");
  // 10 above the section, a 20-high title, two paragraphs of one 25-high line.
  EXPECT_EQ(area->getHeight(), 10 + 20 + 25 + 25);
  EXPECT_EQ(area->getContentSize(), (engine::Size{10, 80}));
  // Anchored at its top left, so the area extends downwards from the position it is given.
  EXPECT_EQ(area->getAnchorPoint(), (Vec2{0, 1}));
}

}  // namespace
}  // namespace orv::app
