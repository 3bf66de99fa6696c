/*
 * Checks what is drawn in place of a picture that cannot be found. Some tests cover the plain
 * lookup from a file name to a skin kind or quality colour and need no engine. The others build
 * widgets without a usable picture and visit them with a recording renderer, then compare the
 * recorded fills, colours and skin kinds instead of pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MissingArt.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "UiTestSupport.h"

namespace orv::engine::ui {
namespace {

class MissingArtSkinTest : public orv::test::EngineFixture {};

// Some names hold more than one telling word, so the table also fixes which one wins: "login_back"
// is a Panel but "bar_back" a Track, and "input_bg" is a TextField but "progress_blue_bg" a Track.
// Names without a known word, and the empty one, fall to Plain.
TEST(MissingArtNames, KindFollowsWhatTheNameSays) {
  struct Case {
    const char* name;
    SkinKind kind;
  };
  const Case cases[] = {
      {"res/uitab/uiLogin/textures/input_bg.png", SkinKind::TextField},
      {"res/uitab/uiLogin/textures/close_btn_2.png", SkinKind::Button},
      {"res/uitab/uiLogin/textures/division_white.png", SkinKind::Divider},
      {"res/uitab/uiLogin/textures/login_back.png", SkinKind::Panel},
      {"res/common/texture/loadingbar.png", SkinKind::Bar},
      {"res/common/texture/progress_blue_bg.png", SkinKind::Track},
      {"res/common/texture/bar_back.png", SkinKind::Track},
      {"res/common/texture/tab_on.png", SkinKind::Tab},
      {"res/common/icon/frame_purple.png", SkinKind::IconFrame},
      {"res/common/icon/hero_head_3.png", SkinKind::Portrait},
      {"res/uitab/uiLogin/textures/entergs.png", SkinKind::Plain},
      {"", SkinKind::Plain},
  };
  for (const auto& c : cases) EXPECT_EQ(skinKindForName(c.name), c.kind) << c.name;
  // The first colour follows from a word in the name, the second from its number. The extra
  // parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(qualityColourForName("frame_green.png"), (Color4B{84, 190, 84, 255}));
  EXPECT_EQ(qualityColourForName("icon_frame_6.png"), (Color4B{214, 60, 56, 255}));
}

// A portrait takes its widget's colour as its fill (the hero's own); an
// untinted one keeps the neutral fill, and other kinds ignore the tint.
TEST_F(MissingArtSkinTest, APortraitIsFilledWithItsWidgetsColour) {
  auto fillsOf = [](Node& n) {
    test::RecordingRenderer r;
    n.visit(r, DrawState{});
    std::vector<Color4B> out;
    for (const auto& [quad, colour] : r.fills) out.push_back(colour);
    return out;
  };
  auto has = [](const std::vector<Color4B>& v, Color4B c) { return std::find(v.begin(), v.end(), c) != v.end(); };
  auto head = ImageView::create("res/uitest/head/gone_portrait.png");
  const auto plain = fillsOf(*head);
  head->setColor({176, 72, 64});
  EXPECT_TRUE(has(fillsOf(*head), Color4B{176, 72, 64, 255}));
  // The untinted drawing must lack this colour, or finding it above would not prove that it came
  // from the tint.
  EXPECT_FALSE(has(plain, Color4B{176, 72, 64, 255}));
  auto panel = ImageView::create("res/uitest/gone_back.png");
  const auto untinted = fillsOf(*panel);
  panel->setColor({176, 72, 64});
  EXPECT_EQ(fillsOf(*panel), untinted);
}

// A missing picture under the grey shader (a dead unit, a disabled button)
// draws its skin in greys.
TEST_F(MissingArtSkinTest, AGreyShadedMissingPictureDrawsInGreys) {
  auto head = ImageView::create("res/uitest/head/gone_portrait.png");
  // The tint has unequal channels; a neutral fill could pass the checks below without the grey
  // shader doing anything.
  head->setColor({176, 72, 64});
  auto button = Button::create();
  button->setContentSize({120, 40});
  button->setBright(false);
  for (Node* n : {static_cast<Node*>(head.get()), static_cast<Node*>(button.get())}) {
    // Only the portrait is switched to grey by hand; the button has to get there through
    // setBright(false).
    if (n == head.get()) n->setShaderState(ShaderState::Gray);
    test::RecordingRenderer r;
    n->visit(r, DrawState{});
    // Without any fill the loop below would check nothing and pass.
    ASSERT_FALSE(r.fills.empty());
    for (const auto& [quad, colour] : r.fills) {
      EXPECT_EQ(colour.r, colour.g);
      EXPECT_EQ(colour.g, colour.b);
    }
  }
}

// A missing picture is drawn as filled shapes inside its box, in the kind the
// widget asks for, and its name is logged once however often it is drawn.
TEST_F(MissingArtSkinTest, WidgetsDrawTheirOwnKindInsideTheirBox) {
  orv::test::LogCapture log;
  auto button = Button::create("res/uitest/gone_a.png");
  button->setContentSize({120, 40});
  auto bar = LoadingBar::create("res/uitest/gone_b.png", 100);
  bar->setContentSize({200, 20});
  auto field = EditBox::create({160, 30}, "res/uitest/gone_c.png");
  auto panel = Layout::create();
  panel->setContentSize({300, 200});
  panel->setBackGroundImage("res/uitest/gone_d.png");
  struct Case {
    Node* node;
    SkinKind kind;
  };
  const Case cases[] = {{button.get(), SkinKind::Button},
                        {bar.get(), SkinKind::Bar},
                        {field.get(), SkinKind::TextField},
                        {panel.get(), SkinKind::Panel}};
  for (const auto& c : cases) {
    test::RecordingRenderer r;
    // The three visits share one recorder, so the bounds check covers the fills of every frame,
    // and a name logged on each draw would be counted three times below.
    for (int frame = 0; frame < 3; ++frame) c.node->visit(r, DrawState{});
    ASSERT_FALSE(r.skins.empty());
    EXPECT_EQ(r.skins.front(), c.kind);
    ASSERT_FALSE(r.fills.empty());
    // The nodes keep their default place, so the box starts at the origin: across the 120 wide
    // button a fill may reach from -0.01 to 120.01, which leaves room for rounding.
    Rect box(0, 0, c.node->getContentSize().width, c.node->getContentSize().height);
    for (const auto& [q, colour] : r.fills) {
      Rect b = test::RecordingRenderer::box(q);
      EXPECT_GE(b.minX(), box.minX() - 0.01f);
      EXPECT_LE(b.maxX(), box.maxX() + 0.01f);
      EXPECT_GE(b.minY(), box.minY() - 0.01f);
      EXPECT_LE(b.maxY(), box.maxY() + 0.01f);
    }
  }
  for (const char* name : {"gone_a.png", "gone_b.png", "gone_c.png", "gone_d.png"}) {
    auto n = std::count_if(log.errors().begin(), log.errors().end(),
                           [&](const std::string& l) { return l.find(name) != std::string::npos; });
    EXPECT_EQ(n, 1) << name;
  }
}

TEST(MissingArtNames, FileNamesStayHiddenUnlessAskedForInATesterBuild) {
  // The test run never sets ORVANE_SHOW_MISSING_ART.
  EXPECT_FALSE(showMissingArtNames());
}

}  // namespace
}  // namespace orv::engine::ui
