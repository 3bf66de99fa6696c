// The crawler tells a control's own icon from the badge the client puts on
// it and the frame, plate or background it stands on, by the files the
// client ships.
#include <gtest/gtest.h>

#include "crawl/PictureRoles.h"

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

TEST(CrawlPictureRoles, AFileNameIsReadAsItsWords) {
  EXPECT_EQ(pictureWords("res/a/powerBg.png"), (std::vector<std::string>{"power", "bg"}));
  EXPECT_EQ(pictureWords("res/a/Button_Small_Close_!.png"), (std::vector<std::string>{"button", "small", "close"}));
  EXPECT_EQ(pictureWords("res/a/VIP.png"), (std::vector<std::string>{"vip"}));
  EXPECT_TRUE(pictureWords("res/a/1_1.png").empty());
}

}  // namespace
}  // namespace orv::crawl
