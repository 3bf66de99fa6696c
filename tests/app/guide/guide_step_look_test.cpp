// What a step looks like: the speech box's size and place, design
// positions on screens of other widths, the portrait, the title and lines of
// the speech, the finger's turn, and a step's numbers brought into range.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/guide/GuideStepFixture.h"

#include "engine/ui/ImageView.h"
#include "support/LogCapture.h"

namespace orv::app::guide_test {
namespace {

// Fills in single steps, shows them through the fixture's display and reads back the nodes that
// result, beside direct checks of the guide_look helpers. A props::GuideStep goes into
// createGuide, and the mask, portrait, speech box, column and finger come back from the display's
// accessors. They describe the step now up, so a test that shows several in turn clears the
// display or sets up a new screen in between. No test here advances the clock, so what is checked
// must be in place as soon as createGuide returns.
class GuideStepLook : public GuideStepFixture {};

TEST_F(GuideStepLook, TheSpeechBoxTakesItsDefaultsAndAMessageStepSpansTheScreen) {
  struct Case {
    int msgType;
    props::GuidePoint msgSize;
    engine::Size box;
    float wrap;
  };
  // Width and height fall back separately, to 400 and 70, when they are zero or negative: {-5, 90}
  // gives 400 by 90. The wrap is the width less 40, so 600 gives 560; 30, where that would be -10,
  // gives 20.
  for (const Case& c :
       {Case{1, {0, 0}, {400, 70}, 360}, Case{1, {-5, 90}, {400, 90}, 360}, Case{1, {600, 120}, {600, 120}, 560},
        Case{1, {30, 50}, {30, 50}, 20}, Case{0, {0, 0}, {1126, 70}, 360}, Case{0, {960, 150}, {1126, 150}, 920}}) {
    SCOPED_TRACE(std::to_string(c.msgType) + " " + std::to_string(c.msgSize.x));
    display->removeAllNow();
    props::GuideStep step = c.msgType == 0 ? messageStep(1, "hello") : positionStep(500, 300);
    step.NPCID = 1;
    step.Msg = "hello";
    step.MsgSize = c.msgSize;
    step.MsgPos = {90, 40};
    ASSERT_TRUE(display->createGuide(step));
    ASSERT_NE(display->speechBox(), nullptr);
    EXPECT_EQ(display->speechBox()->getContentSize(), c.box);
    // A message step ignores the x of MsgPos: its box is 1126 wide on a screen of 1136, and 5 is
    // half the difference. The y is taken from the step either way.
    EXPECT_EQ(display->speechBox()->getPositionX(), c.msgType == 0 ? 5.0f : 90.0f);
    EXPECT_EQ(display->speechBox()->getPositionY(), 40.0f);
    // The wrap follows the step's MsgSize, not the box as shown: a message step with no size has a
    // box 1126 wide and still wraps at 360.
    EXPECT_FLOAT_EQ(guide_look::speechWrapWidth(c.msgSize), c.wrap);
    // The column hangs 5 below the box's top edge.
    auto* column = display->speechColumn();
    ASSERT_NE(column, nullptr);
    EXPECT_FLOAT_EQ(column->getPositionY(), c.box.height - 5);
  }
}

TEST_F(GuideStepLook, DesignPositionsMoveByHalfTheWidthDifference) {
  struct Case {
    float width;
    float dx;
  };
  // Steps are laid out for a screen 1136 wide, and dx is half of what the actual width adds: (960
  // - 1136) / 2 = -88 and (1280 - 1136) / 2 = 72.
  for (const Case& c : {Case{960, -88}, Case{1136, 0}, Case{1280, 72}}) {
    SCOPED_TRACE(c.width);
    useScreenWidth(c.width);
    props::GuideStep step = positionStep(500, 300);
    step.NPCID = 2;
    step.NpcPos = {0, 70};
    step.Msg = "hi";
    step.MsgPos = {300, 280};
    step.MsgSize = {600, 120};
    ASSERT_TRUE(display->createGuide(step));
    EXPECT_EQ(display->targetArea()->getPosition(), engine::Vec2(500 + c.dx, 300));
    EXPECT_EQ(display->speechBox()->getPositionX(), 300 + c.dx);
    EXPECT_EQ(display->portrait()->getPosition(), engine::Vec2(0, 70));  // kept by the screen's left edge
    EXPECT_EQ(display->mask()->getContentSize(), engine::Size(c.width, 640));

    display->removeAllNow();
    ASSERT_TRUE(display->createGuide(messageStep(1, "hi")));
    EXPECT_EQ(display->speechBox()->getContentSize().width, c.width - 10);
  }
}

TEST_F(GuideStepLook, TheSpeechShowsTheTitleThenEachLineAndTheFace) {
  // Each # starts a line, and the leading one adds no empty line before the first: this text gives
  // two lines.
  props::GuideStep step = messageStep(3, "#Keep your blade sharp.#And your wits sharper.");
  step.NpcTitleColor = {0, 255, 255};
  step.MsgColor = {200, 255, 255};
  step.NpcTitleFontSize = 28;
  step.MsgFontSize = 25;
  step.LastFace = "13";
  ASSERT_TRUE(display->createGuide(step));
  auto* column = dynamic_cast<engine::ui::RichText*>(display->speechColumn());
  ASSERT_NE(column, nullptr);
  using Kind = engine::ui::RichElement::Kind;
  // Kind and text are gathered so that one comparison covers order and count too. In the expected
  // list the custom nodes are the gaps at 1, 3 and 5 and the face at 7.
  std::vector<std::pair<Kind, std::string>> seen;
  for (size_t i = 0; i < column->getElementCount(); ++i)
    seen.emplace_back(column->getElement(i).kind, column->getElement(i).text);
  EXPECT_EQ(seen, (std::vector<std::pair<Kind, std::string>>{{Kind::Text, "Gorm the Smith"},
                                                             {Kind::CustomNode, ""},
                                                             {Kind::Text, " "},
                                                             {Kind::CustomNode, ""},
                                                             {Kind::Text, "Keep your blade sharp."},
                                                             {Kind::CustomNode, ""},
                                                             {Kind::Text, "And your wits sharper."},
                                                             {Kind::CustomNode, ""}}));
  EXPECT_EQ(column->getElement(0).color, (engine::Color3B{0, 255, 255}));
  EXPECT_EQ(column->getElement(0).fontSize, 28);
  EXPECT_TRUE(column->getElement(0).shadowColor.has_value());
  EXPECT_EQ(column->getElement(4).color, (engine::Color3B{200, 255, 255}));
  EXPECT_EQ(column->getElement(1).node->getContentSize().height, 10);  // the gap under the title
  EXPECT_EQ(column->getElement(3).node->getContentSize().height, 1);
  // The face ends the speech: clip "bui_20_13_1", its first part once.
  auto* face = dynamic_cast<MyArm*>(column->getElement(7).node->getChildren().at(0).get());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->getCurID(), std::optional<std::string>("bui_20_13_1_1"));
  // Portrait and box stand on the mask, the box above the portrait.
  EXPECT_EQ(display->portrait()->getParent(), display->mask());
  EXPECT_EQ(display->speechBox()->getParent(), display->mask());
  const auto& kids = display->mask()->getChildren();
  auto place = [&](const engine::Node* n) {
    return std::find_if(kids.begin(), kids.end(), [&](auto& k) { return k.get() == n; });
  };
  EXPECT_LT(place(display->portrait()), place(display->speechBox()));
}

TEST_F(GuideStepLook, TitlesAreTheCastsInTheBuildsLanguage) {
  EXPECT_EQ(display->npcTitle(1), "Captain Brann");
  EXPECT_EQ(display->npcTitle(23), "Hooded Traveller");
  EXPECT_EQ(display->npcTitle(17), "");  // no title: an empty line
  EXPECT_EQ(display->npcTitle(0), "");
  useLanguage("cn");
  EXPECT_EQ(display->npcTitle(1), "布兰队长");
  GuideCastTitles titles;
  titles.init();
  EXPECT_EQ(titles.size(), 22u);
  // The size of 22 and the 22 hits among 1 to 23 together show that the table holds no id outside
  // that range.
  for (int id = 1; id <= 23; ++id) EXPECT_EQ(titles.has(id), id != 17) << id;
}

TEST_F(GuideStepLook, ThePortraitIsPlacedByItsCornerScaledAndMirrored) {
  props::GuideStep step = messageStep(2, "");
  // NpcPos is where the picture's lower left corner goes, as the (0, 0) anchor below makes it, and
  // a negative y is not clamped.
  step.NpcPos = {400, -150};
  step.NpcScale = 1.4;
  step.NpcFlipX = true;
  ASSERT_TRUE(display->createGuide(step));
  auto* head = dynamic_cast<engine::ui::ImageView*>(display->portrait());
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->getAnchorPoint(), engine::Vec2(0, 0));
  EXPECT_EQ(head->getPosition(), engine::Vec2(400, -150));
  EXPECT_FLOAT_EQ(head->getScale(), 1.4f);
  EXPECT_TRUE(head->isFlippedX());
  EXPECT_EQ(head->getTexture().name, "res/common/texture/head/npc/2.png");
}

TEST_F(GuideStepLook, TheFingerTurnsAsTheScriptSays) {
  struct Case {
    const char* arm;
    int flip;
    float degrees;
  };
  // Flips 1 and 2 mean opposite turns for the two arms: 1 turns tab_4 by 180 and leaves tab_32
  // alone, 2 does the reverse. 3 and 4 are quarter turns either way, and a value outside 1 to 4,
  // such as 0 or 7, means no turn.
  for (const Case& c : {Case{"tab_4", 1, 180}, Case{"tab_4", 2, 0}, Case{"tab_32", 1, 0}, Case{"tab_32", 2, 180},
                        Case{"tab_4", 3, 90}, Case{"tab_32", 4, -90}, Case{"tab_4", 0, 0}, Case{"tab_4", 7, 0}}) {
    EXPECT_EQ(guide_look::fingerRotation(c.arm, c.flip), c.degrees) << c.arm << " " << c.flip;
  }
  display->removeAllNow();
  props::GuideStep step = positionStep(100, 100);
  step.PosArm = "";
  step.PosArmFlipY = 3;
  ASSERT_TRUE(display->createGuide(step));
  EXPECT_EQ(display->finger()->getRotation(), 90);
  EXPECT_EQ(display->finger()->getCurID(), std::optional<std::string>("tab_4"));
}

TEST_F(GuideStepLook, AStepsNumbersAreBroughtIntoRange) {
  orv::test::LogCapture logs;
  props::GuideStep in = targetStep("x");
  // NaN fails every ordered comparison, so a plain clamp would let it through; it has to come out
  // as 0.
  in.DelayTime = std::numeric_limits<double>::quiet_NaN();
  in.NpcScale = -2;
  in.MsgFontSize = 1e9;
  in.NPCID = -4;
  in.MsgColor = {300, -1, 20};
  in.PosArm = "../../secret";
  in.LastFace = "1x";
  in.MsgPos = {std::numeric_limits<double>::infinity(), 5};
  props::GuideStep s = guide_look::sanitizedStep(in);
  EXPECT_EQ(std::get<double>(s.DelayTime), 0);
  // A negative scale is replaced by the neutral 1, whereas the oversized font is cut to its
  // maximum.
  EXPECT_EQ(s.NpcScale, 1);
  EXPECT_EQ(s.MsgFontSize, guide_look::kMaxFontSize);
  EXPECT_EQ(s.NPCID, 0);
  EXPECT_EQ(s.MsgColor, (props::GuideColor{255, 0, 20}));
  EXPECT_EQ(s.PosArm, "tab_4");
  EXPECT_EQ(s.LastFace, "");
  EXPECT_EQ(s.MsgPos, (props::GuidePoint{0, 5}));
  EXPECT_FALSE(logs.errors().empty());

  props::GuideStep delays = targetStep("x");
  delays.DelayTime = props::GuideReplyDelay{1102, 1e7};
  EXPECT_EQ(std::get<props::GuideReplyDelay>(guide_look::sanitizedStep(delays).DelayTime).Time,
            guide_look::kMaxDelaySeconds);
  // A speech cut to its bound keeps whole characters.
  props::GuideStep longSpeech = messageStep(0, std::string(guide_look::kMaxMsgBytes - 1, 'a') + "你好");
  // The first Chinese character takes three bytes in UTF-8 and only one is left under the bound,
  // so it is dropped whole and the result is one byte shorter than kMaxMsgBytes.
  EXPECT_EQ(guide_look::sanitizedStep(longSpeech).Msg, std::string(guide_look::kMaxMsgBytes - 1, 'a'));
}

}  // namespace
}  // namespace orv::app::guide_test
