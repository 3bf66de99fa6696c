/*
 * Checks which textures a purge of the texture cache may drop while bitmap font labels are alive,
 * and how often a missing sprite frame is logged. The fixture writes a small font with two pages
 * into a scoped directory; labels load it, and removeUnusedTextures() is then called as the labels
 * go one by one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/BMFont.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::engine {
namespace {

// Ids 49 and 50 are the characters 1 and 2, each on a page of its own, so a label reading 12 draws
// from both textures.
const char* kTwoPageFont =
    "info face=\"num\" size=20\n"
    "common lineHeight=20 base=16 scaleW=16 scaleH=16 pages=2\n"
    "page id=0 file=\"num_0.png\"\n"
    "page id=1 file=\"num_1.png\"\n"
    "char id=49 x=0 y=0 width=8 height=16 xadvance=8 page=0\n"
    "char id=50 x=0 y=0 width=8 height=16 xadvance=8 page=1\n";

class CachePurge : public test::EngineFixture {
 protected:
  CachePurge() {
    // Loaded fonts are kept outside the fixture, so they are forgotten before and after each test;
    // otherwise one test could start with a font loaded by another.
    ui::forgetBMFonts();
    // The size matches scaleW and scaleH in the font description. One encoded picture serves as
    // both pages.
    Image img(16, 16, {200, 200, 200, 255});
    writePng(img, files.file("scratch.png"));
    auto png = *fs::readFile(files.file("scratch.png"));
    files.write("res/fonttest/num_0.png", png);
    files.write("res/fonttest/num_1.png", png);
    files.write("res/fonttest/num.fnt", kTwoPageFont);
  }
  ~CachePurge() override { ui::forgetBMFonts(); }
  TextureCache& textures() { return director->textureCache(); }
  // Only looks the key up and loads nothing, so asking cannot bring a purged page back.
  bool cached(const std::string& path) { return textures().getTextureForKey(path) != nullptr; }

  test::ScopedWritableDir files;
  const std::vector<std::string> pages = {"res/fonttest/num_0.png", "res/fonttest/num_1.png"};
};

TEST_F(CachePurge, BitmapFontPagesStayWhileALabelUsesThemAndGoWithTheNextPurgeAfter) {
  auto first = ui::TextBMFont::create("12", "res/fonttest/num.fnt");
  auto second = ui::TextBMFont::create("21", "res/fonttest/num.fnt");
  ASSERT_FALSE(first->usesFallback());
  for (auto& p : pages) EXPECT_TRUE(cached(p)) << p;

  textures().removeUnusedTextures();
  first.reset();
  textures().removeUnusedTextures();  // the second label still draws with them
  for (auto& p : pages) EXPECT_TRUE(cached(p)) << p;

  second.reset();
  // The font has not been forgotten at this point, so the check also shows that a loaded font
  // alone does not keep its pages.
  textures().removeUnusedTextures();
  for (auto& p : pages) EXPECT_FALSE(cached(p)) << p;

  // A label made afterwards takes its pages from the cache again, drawable.
  auto again = ui::TextBMFont::create("1", "res/fonttest/num.fnt");
  ASSERT_FALSE(again->usesFallback());
  // The new label needs only the first page for its text, yet both pages must be back.
  for (auto& p : pages) {
    ASSERT_TRUE(cached(p)) << p;
    EXPECT_FALSE(textures().getTextureForKey(p)->isPlaceholder());
  }
}

TEST_F(CachePurge, AMissingSpriteFrameIsLoggedOncePerNameNotOncePerPicture) {
  test::LogCapture logs;
  std::vector<NodePtr> pictures;
  for (int i = 0; i < 3; ++i) {
    pictures.push_back(Sprite::createWithSpriteFrameName("absent.png"));
    // Sprites and image views share the record of names already logged: six pictures of one
    // missing frame give a single line.
    pictures.push_back(ui::ImageView::create("absent.png", ui::TextureResType::Plist));
  }
  pictures.push_back(Sprite::createWithSpriteFrameName("also_absent.png"));
  pictures.push_back(Sprite::createWithSpriteFrameName("also_absent.png"));
  auto count = [&](const std::string& name) {
    int n = 0;
    for (auto& l : logs.lines()) n += l.find(name) != std::string::npos;
    return n;
  };
  // The leading colon and space matter: a search for absent.png alone would also match the lines
  // about also_absent.png.
  EXPECT_EQ(count(": absent.png"), 1);
  EXPECT_EQ(count(": also_absent.png"), 1);
  for (auto& p : pictures) {
    if (auto* s = dynamic_cast<Sprite*>(p.get())) {
      EXPECT_TRUE(s->isPlaceholder());
    }
  }
}

}  // namespace
}  // namespace orv::engine
