/*
 * Checks widget drawing by geometry rather than pixels: widgets are visited with a recording
 * renderer, and the tests read back the quads, source rects, shaders, clips and placeholders it
 * collected. Helpers such as the slicing, clip band and font parsing functions are also called
 * directly, so a wrong number can be told apart from a widget that uses it wrongly. Source rects
 * count y down from the picture's top, while destination rects count y up from the widget's
 * bottom. Pictures are written to a scoped writable directory before a widget loads them by
 * relative path.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipBands.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Scale9.h"
#include "engine/ui/TextBMFont.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "UiTestSupport.h"

namespace orv::engine::ui {
namespace {

class WidgetDrawingTest : public orv::test::EngineFixture {
 protected:
  // A picture file of the given size under the writable directory.
  std::string picture(const std::string& name, int w, int h) {
    std::string rel = "res/uitest/" + name;
    // An empty file goes in place first, then the PNG overwrites it at the same path.
    files.write(rel, "");
    // EXPECT is needed here because gtest's fatal ASSERT macros only compile in functions
    // returning void.
    EXPECT_TRUE(writePng(Image(w, h, {200, 100, 50, 255}), files.file(rel)));
    return rel;
  }
  static Rect box(const Quad& q) { return test::RecordingRenderer::box(q); }
  orv::test::ScopedWritableDir files;
};

TEST_F(WidgetDrawingTest, NineSlicesKeepTheCornersAndStretchTheRest) {
  struct Expect {
    size_t index;
    Rect source, dest;
  };
  // The insets give the stretchable centre as x, y, width and height, so a 30 x 30 picture keeps
  // borders of 10. At 100 x 50 the centre becomes 100 - 20 = 80 by 50 - 20 = 30.
  auto slices = nineSlices({30, 30}, Rect(10, 10, 10, 10), {100, 50});
  ASSERT_EQ(slices.size(), 9u);
  const Expect cases[] = {
      {0, Rect(0, 0, 10, 10), Rect(0, 40, 10, 10)},     // top left
      {1, Rect(10, 0, 10, 10), Rect(10, 40, 80, 10)},   // top edge stretches across
      {4, Rect(10, 10, 10, 10), Rect(10, 10, 80, 30)},  // centre stretches both ways
      {6, Rect(0, 20, 10, 10), Rect(0, 0, 10, 10)},     // bottom left
      {8, Rect(20, 20, 10, 10), Rect(90, 0, 10, 10)},   // bottom right
  };
  for (auto& c : cases) {
    EXPECT_EQ(slices[c.index].source, c.source) << c.index;
    EXPECT_EQ(slices[c.index].dest, c.dest) << c.index;
  }
  // Narrower than both borders: they shrink in proportion and the centre column goes.
  slices = nineSlices({30, 30}, Rect(10, 10, 10, 10), {10, 50});
  // The two 10 wide borders share a width of 10, so each gets 5. Three rows of two remain, and
  // index 1 is now the top right corner instead of the top edge.
  ASSERT_EQ(slices.size(), 6u);
  EXPECT_EQ(slices[0].dest, Rect(0, 40, 5, 10));
  EXPECT_EQ(slices[1].dest, Rect(5, 40, 5, 10));
  // No insets: the middle third stretches; insets past the picture are clamped.
  EXPECT_EQ(effectiveCapInsets(Rect(), {30, 60}), Rect(10, 20, 10, 20));
  // Across, 50 + 286 = 336 fits within 400 and stays. Down, 336 exceeds 215, so the height is cut
  // to 215 - 50 = 165.
  EXPECT_EQ(effectiveCapInsets(Rect(50, 50, 286, 286), {400, 215}), Rect(50, 50, 286, 165));
}

TEST_F(WidgetDrawingTest, ANineSliceImageDrawsNineQuadsFromItsPicture) {
  auto plate = ImageView::create(picture("plate.png", 30, 30));
  EXPECT_EQ(plate->getContentSize(), Size(30, 30));
  plate->setScale9Enabled(true);
  plate->setCapInsets(Rect(10, 10, 10, 10));
  plate->setContentSize({100, 50});
  plate->setPosition(200, 100);
  test::RecordingRenderer r;
  plate->visit(r, DrawState{});
  ASSERT_EQ(r.quads.size(), 9u);
  EXPECT_EQ(r.quads[4].source, Rect(10, 10, 10, 10));
  // The centre slice's local (10, 10) is moved by the widget's position (200, 100).
  EXPECT_EQ(box(r.quads[4].corners), Rect(210, 110, 80, 30));
  EXPECT_EQ(box(r.quads[8].corners), Rect(290, 100, 10, 10));
  // Without nine-slice the picture stretches as one quad.
  plate->setScale9Enabled(false);
  // A fresh recorder keeps the nine quads of the earlier visit out of this count.
  test::RecordingRenderer one;
  plate->visit(one, DrawState{});
  ASSERT_EQ(one.quads.size(), 1u);
  EXPECT_EQ(box(one.quads[0].corners), Rect(200, 100, 100, 50));
  // A missing picture draws one labelled box however it is sliced.
  auto missing = ImageView::create("res/uitest/none.png");
  missing->setScale9Enabled(true);
  test::RecordingRenderer ph;
  missing->visit(ph, DrawState{});
  EXPECT_EQ(ph.placeholders, (std::vector<std::string>{"res/uitest/none.png"}));
}

TEST_F(WidgetDrawingTest, RotatedAtlasFramesMapSlicesIntoTheTurnedRegion) {
  auto frame = std::make_shared<SpriteFrame>();
  frame->texture = textureCache().addImage(picture("atlas.png", 200, 100));
  // The rect holds the size as stored in the atlas, so width and height are swapped against
  // originalSize.
  frame->rect = Rect(100, 0, 20, 30);  // a 30 x 20 picture stored turned clockwise
  frame->rotated = true;
  frame->originalSize = Size(30, 20);
  frame->name = "icon.png";
  // The frame has to be registered under this name before the Plist lookup can find it.
  spriteFrameCache().addSpriteFrame(frame, "icon.png");
  TextureRef ref = loadTextureRef("icon.png", TextureResType::Plist);
  EXPECT_EQ(ref.size, Size(30, 20));
  // After the clockwise turn the picture's top lies along the region's right side. A slice at y 0
  // with height 5 therefore starts at x = 100 + 20 - 0 - 5 = 115, and its x becomes the atlas y.
  EXPECT_EQ(ref.textureRegion(Rect(0, 0, 10, 5)), Rect(115, 0, 5, 10));   // its top left
  EXPECT_EQ(ref.textureRegion(Rect(20, 15, 10, 5)), Rect(100, 20, 5, 10));  // its bottom right
}

TEST_F(WidgetDrawingTest, LoadingBarShowsItsPercentFromEitherEnd) {
  auto bar = LoadingBar::create(picture("bar.png", 200, 20), 40);
  struct Case {
    float set, got;
  };
  // NaN needs its own case because comparisons with it are false, so a plain clamp would let it
  // through. The value 40 comes last since the checks below rely on the bar being left there.
  for (auto c : {Case{-5, 0}, Case{150, 100}, Case{std::nanf(""), 0}, Case{40, 40}}) {
    bar->setPercent(c.set);
    EXPECT_EQ(bar->getPercent(), c.got);
  }
  EXPECT_EQ(bar->filledRect(), Rect(0, 0, 80, 20));
  test::RecordingRenderer r;
  bar->visit(r, DrawState{});
  ASSERT_EQ(r.quads.size(), 1u);
  EXPECT_EQ(r.quads[0].source, Rect(0, 0, 80, 20));  // the picture is cut, not squeezed
  bar->setDirection(LoadingBar::Direction::Right);
  // The fill is 40% of 200 = 80 wide and now ends at the right edge, so it starts at 200 - 80 =
  // 120.
  EXPECT_EQ(bar->filledRect(), Rect(120, 0, 80, 20));
  bar->setPercent(0);
  test::RecordingRenderer none;
  bar->visit(none, DrawState{});
  EXPECT_TRUE(none.quads.empty());
}

TEST_F(WidgetDrawingTest, ButtonLooksFollowBrightAndPress) {
  auto normal = picture("btn_1.png", 60, 30), pressed = picture("btn_2.png", 60, 30),
       disabled = picture("btn_0.png", 60, 30);
  auto b = Button::create(normal, pressed, disabled);
  EXPECT_EQ(b->getContentSize(), Size(60, 30));
  EXPECT_EQ(b->currentPicture().name, normal);
  b->setHighlighted(true);
  EXPECT_EQ(b->currentPicture().name, pressed);
  EXPECT_EQ(b->currentZoom(), 1);
  b->setPressedActionEnabled(true);
  EXPECT_FLOAT_EQ(b->currentZoom(), 1.1f);
  // The button is still highlighted here, so this shows that the disabled look wins over both the
  // pressed picture and the press zoom.
  b->setBright(false);
  EXPECT_EQ(b->currentPicture().name, disabled);
  EXPECT_EQ(b->currentZoom(), 1);
  // Without a disabled picture the normal one is drawn grey; without a
  // pressed one the normal one grows while held.
  auto plain = Button::create(normal);
  plain->setBright(false);
  test::RecordingRenderer r;
  plain->visit(r, DrawState{});
  ASSERT_EQ(r.quads.size(), 1u);
  EXPECT_EQ(r.quads[0].shader, ShaderState::Gray);
  plain->setBright(true);
  plain->setHighlighted(true);
  test::RecordingRenderer held;
  plain->visit(held, DrawState{});
  // Growth is about the centre: 60 x 30 at 1.1 is 66 x 33, which adds 3 on the left and right and
  // 1.5 above and below.
  EXPECT_TRUE(test::near(box(held.quads[0].corners), Rect(-3, -1.5f, 66, 33)));
}

TEST_F(WidgetDrawingTest, ButtonTitleIsCentredOnTheFace) {
  director->setTextService(std::make_unique<test::BoxTextService>());
  auto b = Button::create(picture("btn_t.png", 100, 40));
  b->setTitleText("OK");  // 20 x 20 at size 20
  b->setTitleFontSize(20);
  test::RecordingRenderer r;
  b->visit(r, DrawState{});
  ASSERT_EQ(r.quads.size(), 2u);
  // Quad 0 is the face and quad 1 the title on top of it, placed at (100 - 20) / 2 = 40 and (40 -
  // 20) / 2 = 10.
  EXPECT_EQ(box(r.quads[1].corners), Rect(40, 10, 20, 20));
}

TEST_F(WidgetDrawingTest, RoundedClippingDrawsTheContentOncePerBand) {
  auto bands = roundedClipBands(Rect(0, 0, 100, 50), 10);
  ASSERT_EQ(bands.size(), 21u);  // ten per corner row and the middle
  EXPECT_EQ(bands[10], Rect(0, 10, 100, 30));
  EXPECT_GT(bands[0].minX(), bands[9].minX());  // the outermost band is the narrowest
  // Only the vertical bounds get a small tolerance for float rounding; the horizontal ones must
  // hold exactly.
  for (auto& b : bands)
    EXPECT_TRUE(b.minX() >= 0 && b.minY() >= -1e-4f && b.maxX() <= 100 && b.maxY() <= 50 + 1e-4f);
  EXPECT_EQ(roundedClipBands(Rect(0, 0, 100, 50), 0).size(), 1u);
  // A radius beyond half the height leaves no middle band, only two corner rows at the band limit.
  EXPECT_EQ(roundedClipBands(Rect(0, 0, 100, 50), 200).size(), 2u * kMaxBandsPerCorner);  // a pill
  // The corner's circle is centred on (10, 10), and (1, 1) is about 12.7 away from it, beyond the
  // radius of 10. The next point lies between the corner rows, where the full width counts.
  EXPECT_FALSE(roundedRectContains(Rect(0, 0, 100, 50), 10, {1, 1}));
  EXPECT_TRUE(roundedRectContains(Rect(0, 0, 100, 50), 10, {5, 25}));

  auto clip = Layout::create();
  clip->setContentSize({100, 50});
  clip->setRoundedClipping(10);
  clip->addChild(ImageView::create(picture("icon.png", 100, 50)));
  test::RecordingRenderer r;
  clip->visit(r, DrawState{});
  EXPECT_EQ(r.clipsPushed.size(), 21u);
  EXPECT_EQ(r.quads.size(), 21u);
  // Each pushed clip must be popped again, or it would go on cutting whatever is drawn next.
  EXPECT_TRUE(r.clipStack().empty());
  clip->setRotation(30);  // turned: square clip to its bounding box
  test::RecordingRenderer turned;
  clip->visit(turned, DrawState{});
  EXPECT_EQ(turned.clipsPushed.size(), 1u);
}

// Ids 49 and 50 are the characters "1" and "2". The fallback test below searches this text for the
// page name, so a renamed page has to be changed there too.
const char* kDigitsFont =
    "info face=\"digits\" size=20\n"
    "common lineHeight=24 base=18 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=2\n"
    "char id=49 x=0 y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=50 x=10 y=0 width=12 height=18 xoffset=0 yoffset=0 xadvance=12 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=49 second=50 amount=-2\n";

TEST_F(WidgetDrawingTest, BitmapFontsPlaceGlyphsWithOffsetsAndKerning) {
  // The page picture sits beside the .fnt file under the name given in its page line.
  picture("digits.png", 64, 32);
  files.write("res/uitest/digits.fnt", kDigitsFont);
  auto t = TextBMFont::create("12\n2", "res/uitest/digits.fnt");
  ASSERT_FALSE(t->usesFallback());
  // The width is 10 - 2 + 12 = 20 and the height is two lines of 24.
  EXPECT_EQ(t->getContentSize(), Size(20, 48));  // "1" advances 10, kerning -2, "2" is 12 wide
  const auto& g = t->glyphs();
  ASSERT_EQ(g.size(), 3u);
  // The first line's top is at 48, so y = 48 - 2 - 16 = 30. The line break yields no glyph of its
  // own, and the second line's top is at 24, giving 24 - 18 = 6 for the last one.
  EXPECT_EQ(g[0].dest, Rect(1, 30, 8, 16));  // 2 below the top of the first line
  EXPECT_EQ(g[1].dest, Rect(8, 30, 12, 18));
  EXPECT_EQ(g[2].dest, Rect(0, 6, 12, 18));  // the second line
  EXPECT_EQ(g[1].source, Rect(10, 0, 12, 18));
  test::RecordingRenderer r;
  t->visit(r, DrawState{});
  EXPECT_EQ(r.quads.size(), 3u);
}

TEST_F(WidgetDrawingTest, AMissingOrUnsafeBitmapFontFallsBackToTrueTypeWithOneLogLine) {
  // Capturing has to start before the first label is created, as that is when the failure is
  // logged.
  orv::test::LogCapture logs;
  auto a = TextBMFont::create("123", "res/common/fonts/missing_number.fnt");
  auto b = TextBMFont::create("45", "res/common/fonts/missing_number.fnt");
  EXPECT_TRUE(a->usesFallback());
  EXPECT_EQ(a->getContentSize(), Size(30, 20));  // measured as TrueType text
  size_t mentions = 0;
  // Each matching line adds one. Two labels ask for the same missing font, so a total of 1 shows
  // that the second failure stays quiet.
  for (auto& l : logs.lines()) mentions += l.find("missing_number.fnt") != std::string::npos;
  EXPECT_EQ(mentions, 1u);

  std::string unsafe = kDigitsFont;
  // Ten is the length of "digits.png", so only the page path changes and the rest of the font text
  // stays as it was.
  unsafe.replace(unsafe.find("digits.png"), 10, "../../secret.png");
  files.write("res/uitest/unsafe.fnt", unsafe);
  auto c = TextBMFont::create("1", "res/uitest/unsafe.fnt");
  EXPECT_TRUE(c->usesFallback());
  EXPECT_TRUE(logs.contains("unsafe.fnt"));
  std::string why;
  // The parser reports failure through its result and puts the reason in the last argument.
  EXPECT_FALSE(parseBMFont("info size=2\n", "x.fnt", &why));
  EXPECT_EQ(why, "no common line");
}

}  // namespace
}  // namespace orv::engine::ui
