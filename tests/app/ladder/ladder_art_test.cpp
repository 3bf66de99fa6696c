// The free duels' shipped files: each layout loads and holds the widgets the
// screens look up by name, every picture a layout names is shipped, the six
// tier emblems load with a looping movement of their own name, and the two
// number fonts draw every character the rows and the score write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/MyArm.h"
#include "engine/ui/BMFont.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetHelper.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"

namespace orv::app::ladder_art {
namespace {

// Pairs a layout file with the widget names that must be found in it. The names are matched as
// text, so a widget renamed in the layout fails here.
struct LadderArtLayout {
  const char* file;
  std::vector<const char*> widgets;
};

// A widget that a screen newly looks up by name has to be added here to be covered, since the list
// is kept by hand and is not read from the screens.
const LadderArtLayout kLadderArtLayouts[] = {
    {"res/uitab/uiLadder/uiFreePK.json",
     {"base_panel", "bg_top_img", "data_bg_img", "isfight_btn", "open_img", "close_img", "enemy_layout", "lonely_lab",
      "bg_bottom_img", "help_btn", "mark_btn", "rank_btn", "fmt_btn", "change_btn"}},
    {"res/uitab/uiLadder/uiPK_rank.json", {"rank_base_panel", "rank_base_img", "rank_listView"}},
    {"res/uitab/uiLadder/uiPK_record.json", {"record_base_panel", "record_base_img", "record_listView"}},
    {"res/uitab/uiEscort/escortPlayerInfo.json",
     {"Image_bg", "Image_player_info", "Image_power", "Image_team_list", "Button_rob", "Button_close"}},
};

// Every text value that names a picture, anywhere in a layout.
void ladderArtPictures(const nlohmann::json& j, std::vector<std::string>& out) {
  // Walks the whole tree and collects, in the order met, each string that ends in ".png" and has
  // something before it. Iterating an object gives its values, so keys are not collected; numbers,
  // booleans and nulls are passed over. The match is case-sensitive, and a picture named twice is
  // listed twice.
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) out.push_back(s);
  } else if (j.is_structured()) {
    for (const auto& v : j) ladderArtPictures(v, out);
  }
}

class LadderArt : public orv::test::EngineFixture {};

// The layout is read twice: once through the engine, to look for widgets, and once as raw JSON, to
// collect the picture names as they are written in the file.
TEST_F(LadderArt, EachLayoutLoadsWithItsNamedWidgetsAndShippedPictures) {
  for (const auto& l : kLadderArtLayouts) {
    SCOPED_TRACE(l.file);
    auto root = engine::ui::loadLayout(l.file);
    // The assertion stops the test because the lookups below need a root widget; the missing names
    // themselves are gathered one by one without stopping.
    ASSERT_TRUE(root);
    for (const char* name : l.widgets) EXPECT_TRUE(engine::ui::seekWidgetByName(root.get(), name)) << name;
    auto text = fs::readResource(l.file);
    ASSERT_TRUE(text);
    std::vector<std::string> pictures;
    ladderArtPictures(nlohmann::json::parse(*text), pictures);
    // Without this check, a layout in which no picture was found would pass, as the loop below
    // would have nothing to test.
    EXPECT_FALSE(pictures.empty());
    for (const auto& p : pictures) EXPECT_TRUE(fs::resourceExists(p)) << p;
  }
}

TEST_F(LadderArt, TheFreeDuelScreensPicturesAreShipped) {
  // These paths are listed by hand, apart from the pictures collected from the layouts. Only their
  // presence is checked; the images are not opened.
  for (const char* p : {
           "res/uitab/uiLadder/textures/fighting_lab.png",
           "res/uitab/uiLadder/textures/ready_lab.png",
           "res/uitab/uiLadder/textures/unfight_lab.png",
           "res/uitab/uiLadder/textures/no_player.png",
           "res/uitab/uiLadder/textures/win.png",
           "res/uitab/uiLadder/textures/lose.png",
           "res/uitab/uiLadder/textures/win_bg.png",
           "res/uitab/uiLadder/textures/lose_bg.png",
           "res/common/texture/background/bg_40.png",
           "res/common/texture/background/bg_41.png",
           "res/common/texture/background/bg_48.png",
           "res/common/texture/background/bg_32.png",
           "res/common/texture/background/bg_33.png",
           "res/common/texture/background/bg_34.png",
           "res/common/texture/background/bg_35.png",
           "res/common/texture/background/bg_18.png",
           "res/common/texture/background/bg_name_3.png",
           "res/common/texture/background/bg_name_4_1.png",
           "res/common/texture/background/bg_name_6.png",
           "res/common/texture/background/bg_number_1.png",
           "res/common/texture/background/bg_29_trangle.png",
           "res/common/texture/share.png",
           "res/common/texture/mv.png",
           "res/common/texture/VIP.png",
           "res/common/texture/TqMedal.png",
           "res/common/texture/decorate/superscript_4.png",
           "res/common/texture/decorate/superscript_5.png",
       })
    EXPECT_TRUE(fs::resourceExists(p)) << p;
}

TEST_F(LadderArt, EachTierEmblemLoadsAndLoopsItsOwnMovement) {
  // Each name serves both as the animation to load and as the movement to play in it, so an emblem
  // whose movement is called something else fails.
  for (const char* name : {"tab_26", "tab_27", "tab_28", "tab_29", "tab_30", "tab_31"}) {
    SCOPED_TRACE(name);
    auto arm = MyArm::newArm();
    scene->addChild(arm);
    arm->create(name, "res/common/animations/grade/");
    arm->play(name, 1);
    // Both conditions stop the test, because the id, the width and the looping say nothing about
    // the emblem if a placeholder took its place.
    ASSERT_TRUE(arm->isLoaded());
    ASSERT_FALSE(arm->isPlaceholder());
    EXPECT_EQ(arm->getCurID(), std::optional<std::string>(name));
    EXPECT_GT(arm->getContentSize().width, 40);
    // Well past one cycle it still plays: the emblem loops.
    runFor(6.0, 1.0 / 24);
    EXPECT_TRUE(arm->getAnimation().isPlaying());
    arm->removeFromParent();
  }
}

TEST_F(LadderArt, TheNumberFontsHoldTheDigitsSignsAndColon) {
  for (const char* font : {"res/common/fonts/rank_number.fnt", "res/common/fonts/white_outline_number.fnt"}) {
    SCOPED_TRACE(font);
    auto f = engine::ui::loadBMFont(font);
    ASSERT_TRUE(f);
    // The glyphs are expected on a single page, so a font split over several pictures fails even
    // if it holds every character.
    ASSERT_EQ(f->pages.size(), 1u);
    // Wrapping the literal in a u32string drops its closing zero, which a loop over the bare array
    // would look up as a character too. That leaves fifteen characters, the space included. A
    // failure prints the code as a number, for example 43 for the plus sign.
    for (char32_t ch : std::u32string(U"0123456789+-:/ ")) EXPECT_TRUE(f->data.glyphs.count(ch)) << int(ch);
  }
}

}  // namespace
}  // namespace orv::app::ladder_art
