// The NPC portrait and the speech box of a step.
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/GlobalHelpers.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideStepDisplay.h"
#include "app/guide/GuideStepState.h"
#include "base/Log.h"
#include "engine/render/MissingArt.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using engine::ui::Layout;
using engine::ui::RichElement;

namespace {

// Drawn over siblings on the mask with a lower z; the portrait and the speech box both use it, so
// between those two the order of adding decides and the box, added second, lies on top.
constexpr int kSpeechZ = 2;  // above the finger and the target area
constexpr float kMessageBoxMargin = 5;
constexpr float kColumnLeft = 20;
constexpr float kColumnTop = 5;
constexpr float kTitleGap = 10;
constexpr size_t kMaxLines = 24;
constexpr float kFaceSide = 44;
const engine::Color4B kShadow{0, 0, 0, 200};

// The casts keep only the low eight bits, so 256 would turn into 0. The channels are within 0 to
// 255 here because sanitizedStep has clamped them.
engine::Color3B color(const props::GuideColor& c) {
  return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b)};
}

RichElement shadowed(const std::string& text, const props::GuideColor& c, double size) {
  RichElement e = RichElement::makeText(0, color(c), 255, text, config().FONT_NAME, static_cast<float>(size));
  e.shadowColor = kShadow;
  return e;
}

}  // namespace

// The width must be the column's wrap width, or the next element could still fit on the same line.
// The height adds to the space between lines: 10 under the title, 1 by default between lines of
// speech.
void GuideStepDisplay::addRichTextLineNode(engine::ui::RichText& column, float width, float height) {
  // An empty element as wide as the column ends the line it stands on.
  auto gap = engine::Node::create();
  gap->setContentSize({width, height});
  column.pushBackElement(RichElement::makeCustomNode(0, engine::Color3B::white(), 255, gap));
}

// Runs last in createGuide, as the mask must exist to take the portrait and the box. It reads the
// sanitized copy in s->step and leaves portrait, speech and column null for whatever the step does
// not have.
void GuideStepDisplay::createNpcMsg(const StepPtr& s) {
  const props::GuideStep& step = s->step;
  if (step.NPCID != 0) {
    auto head = engine::ui::ImageView::create(kNpcHeadDir + std::to_string(step.NPCID) + ".png");
    head->setName("npcHead");
    head->setMissingSkin(engine::SkinKind::Portrait);
    head->setAnchorPoint({0, 0});
    head->setPosition(static_cast<float>(step.NpcPos.x), static_cast<float>(step.NpcPos.y));
    head->setScale(static_cast<float>(step.NpcScale));
    head->setFlippedX(step.NpcFlipX);
    s->mask->addChild(head, kSpeechZ);
    s->portrait = head;
  }
  // A step with an NPC gets a box even without words, because the NPC's title stands in it.
  if (step.NPCID == 0 && step.Msg.empty() && step.LastFace.empty()) return;

  auto box = Layout::create();
  box->setName("guideSpeech");
  box->setBackGroundImage(step.isTarget() ? kTargetBoxPicture : kMessageBoxPicture);
  box->setBackGroundImageScale9Enabled(true);
  engine::Size size = guide_look::speechBoxSize(step.MsgSize);
  // Script positions are laid out for the design width. Half of the extra width is added, so on a
  // screen 200 units wider an x of 50 becomes 150.
  float x = static_cast<float>(step.MsgPos.x) + guide_look::designOffsetX(s->screen.width);
  if (!step.isTarget()) {
    // A message step speaks across the whole screen.
    x = kMessageBoxMargin;
    // A screen 1000 wide gives a box of 990 from x 5 to 995. The text column below still wraps by
    // MsgSize, not by this width.
    size.width = s->screen.width - 2 * kMessageBoxMargin;
  }
  box->setContentSize(size);
  box->setPosition(x, static_cast<float>(step.MsgPos.y));
  s->mask->addChild(box, kSpeechZ);
  s->speech = box;

  const float wrap = guide_look::speechWrapWidth(step.MsgSize);
  auto column = engine::ui::RichText::create();
  column->setName("guideSpeechText");
  column->setWrapWidth(wrap);
  if (step.NPCID != 0) {
    column->pushBackElement(shadowed(npcTitle(step.NPCID), step.NpcTitleColor, step.NpcTitleFontSize));
    addRichTextLineNode(*column, wrap, kTitleGap);
  }
  if (!step.Msg.empty()) {
    std::vector<std::string> lines = getLineMsg(step.Msg);
    if (lines.size() > kMaxLines) {
      logError("GuideStepDisplay: a speech of %zu lines is cut to %zu", lines.size(), kMaxLines);
      lines.resize(kMaxLines);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      column->pushBackElement(shadowed(lines[i], step.MsgColor, step.MsgFontSize));
      // Gaps go between lines only, so three lines make five elements.
      if (i + 1 < lines.size()) addRichTextLineNode(*column, wrap);
    }
  }
  // An empty LastFace gives no clip and no face. Face "7" asks for bui_20_7_1 once, then
  // bui_20_7_2 in a loop; "13" gives bui_20_13_1_1 and bui_20_13_1_2.
  if (auto clip = guide_look::faceClip(step.LastFace)) {
    auto face = MyArm::newArm(std::string(kFaceArm), std::string(kFaceDir));
    face->setSpeed(24.0f / AniFPS);
    face->playNext(*clip + "_1", 1, *clip + "_2", MaxLoopNum);
    // The face draws round its origin; its place in the column is a square.
    auto place = engine::Node::create();
    place->setContentSize({kFaceSide, kFaceSide});
    face->setPosition(kFaceSide / 2, kFaceSide / 2);
    place->addChild(face);
    column->pushBackElement(RichElement::makeCustomNode(0, engine::Color3B::white(), 255, place));
  }
  column->formatText();
  // Hung by its top left corner, the column grows downward whatever its number of lines. In a box
  // 70 high its top is at y 65.
  column->setAnchorPoint({0, 1});
  column->setPosition(kColumnLeft, size.height - kColumnTop);
  box->addChild(column);
  s->column = column;
}

}  // namespace orv::app
