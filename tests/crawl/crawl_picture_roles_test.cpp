// The crawler tells a control's own icon from the badge the client puts on
// it and the frame, plate or background it stands on, by the files the
// client ships.
#include <gtest/gtest.h>

#include "crawl/PictureRoles.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::crawl {
namespace {

struct RoleCase {
  const char* path;
  PictureRole role;
};

TEST(CrawlPictureRoles, ABadgeAFrameAPlateOrABackgroundIsNoIcon) {
  const RoleCase cases[] = {
      // The red "!" dot, the corner star, the "new" sparkle.
      {"res/common/texture/decorate/marker_2.png", PictureRole::Badge},
      {"res/common/texture/decorate/marker_1.png", PictureRole::Badge},
      {"res/common/texture/decorate/new_word.png", PictureRole::Badge},
      // Faces of shape and colour alone, a tab's among them.
      {"res/common/texture/button/tab_btn_1.png", PictureRole::Frame},
      {"res/common/texture/button/btn_5_1.png", PictureRole::Frame},
      {"res/uitab/uiEscort/textures/btn_round.png", PictureRole::Frame},
      {"res/uitab/uiLineup/texture/btn_ok.png", PictureRole::Frame},
      {"res/uitab/uiLineup/texture/ok_fight.png", PictureRole::Icon},
      {"res/common/texture/button/btn_chex.png", PictureRole::Icon},
      // What a picture stands on, wherever its name says so.
      {"res/common/texture/powerBg.png", PictureRole::Frame},
      {"res/common/texture/career_1_bg.png", PictureRole::Frame},
      {"res/uitab/uiHeroAttr/textures/equip_icon_frame.png", PictureRole::Frame},
      {"res/common/texture/background/bg_25.png", PictureRole::Frame},
      {"res/common/icons/color/40.png", PictureRole::Frame},
      {"res/common/texture/color/goods/3.png", PictureRole::Frame},
      // Icons: a sign, a named face, a content id.
      {"res/common/texture/button/close_btn.png", PictureRole::Icon},
      {"res/common/texture/button/tab_hero.png", PictureRole::Icon},
      {"res/common/texture/button/add_1.png", PictureRole::Icon},
      {"res/common/icons/hero/12.png", PictureRole::Icon},
      {"res/common/texture/head/goods/20001.png", PictureRole::Icon},
      // A badge's own name elsewhere is no badge: only the client's files are.
      {"res/uitab/uiMarket/textures/marker_2.png", PictureRole::Icon},
  };
  for (const auto& c : cases) EXPECT_EQ(pictureRole(c.path), c.role) << c.path;
}

engine::Image shipped(const std::string& path) {
  const auto bytes = fs::readFile(std::string(orv::test::sourceRoot()) + "/" + path);
  auto img = bytes ? engine::decodeImage(*bytes) : std::nullopt;
  EXPECT_TRUE(img) << path;
  return img ? *img : engine::Image();
}

bool marked(const engine::Image& img) {
  return showsAMark(img, engine::Rect(0, 0, static_cast<float>(img.width), static_cast<float>(img.height)), false);
}

TEST(CrawlPictureRoles, APlainPlateShowsNoMarkWhateverItsNameButAnIconDoes) {
  // Plates and faces whose names promise more than they draw, the nearest
  // to a mark among them (a bronze disc with its rim light), and a hollow
  // frame.
  for (const char* plate :
       {"res/uitab/uiEscort/textures/btn_bar.png", "res/uitab/uiEscort/textures/btn_escort.png",
        "res/common/texture/button/btn_fight_1.png", "res/uitab/uiLadder/textures/hall_tab.png",
        "res/uitab/uiRankList/textures/key_btn.png", "res/uitab/uiEscort/textures/btn_round.png",
        "res/common/texture/Button_Small_Open_1.png", "res/common/icons/color/40.png"})
    EXPECT_FALSE(marked(shipped(plate))) << plate;
  // Icons, the faintest of them first (a bag, a plus in a disc, the menu's
  // stone).
  for (const char* icon :
       {"res/common/texture/button/bag_btn_1.png", "res/common/texture/button/add_btn2_3.png",
        "res/uitab/uiMainMenu/textures/stone.png", "res/common/texture/why.png",
        "res/common/texture/button/close_btn.png", "res/uitab/uiChptSelect/textures/next_btn.png",
        "res/common/icons/hero/12.png"})
    EXPECT_TRUE(marked(shipped(icon))) << icon;
}

TEST(CrawlPictureRoles, APictureStoredTurnedIsReadInItsOwnRows) {
  // A plate lit from the top (each row one colour): stored turned a quarter
  // clockwise in an atlas, its rows are the atlas's columns.
  engine::Image atlas(40, 24);
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 24; ++y) {
      // Beside it, in the atlas, stands a picture of its own.
      const auto shade = static_cast<uint8_t>(x < 20 ? 255 - 12 * x : (y % 4 < 2 ? 255 : 0));
      atlas.setPixel(x, y, {shade, shade, shade, 255});
    }
  EXPECT_FALSE(showsAMark(atlas, engine::Rect(0, 0, 20, 24), true));
  EXPECT_TRUE(showsAMark(atlas, engine::Rect(0, 0, 20, 24), false));
  EXPECT_TRUE(showsAMark(atlas, engine::Rect(20, 0, 20, 24), true));
}

TEST(CrawlPictureRoles, AFileNameIsReadAsItsWords) {
  EXPECT_EQ(pictureWords("res/a/powerBg.png"), (std::vector<std::string>{"power", "bg"}));
  EXPECT_EQ(pictureWords("res/a/Button_Small_Close_!.png"), (std::vector<std::string>{"button", "small", "close"}));
  EXPECT_EQ(pictureWords("res/a/VIP.png"), (std::vector<std::string>{"vip"}));
  EXPECT_TRUE(pictureWords("res/a/1_1.png").empty());
}

}  // namespace
}  // namespace orv::crawl
