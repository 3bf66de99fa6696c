/*
 * Exercises the texture and sprite frame caches against real files in a temporary writable tree.
 * Pictures enter through addImage, addImageAsync or an atlas description, and sprites then read
 * pixels back to prove the right data arrived. Decoding depends on the director: one that draws no
 * pixels waits until a picture's pixels are read, one that draws decodes on load. Asynchronous
 * results are delivered by running frames.
 */
#include <gtest/gtest.h>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::engine {
namespace {

// Lays out a 4 by 2 picture, red but for a blue pixel at the top right, and stores the same bytes
// as a plain picture and as an atlas. The blue pixel reveals a wrong row, column or frame offset.
class ResourceCache : public test::EngineFixture {
 protected:
  ResourceCache() {
    Image img(4, 2, {255, 0, 0, 255});
    img.setPixel(3, 0, {0, 0, 255, 255});
    writePng(img, files.file("red.png"));
    auto bytes = fs::readFile(files.file("red.png"));
    files.write("res/test/red.png", *bytes);
    files.write("res/test/atlas.png", *bytes);
    files.write("res/test/atlas.plist",
                R"({"frames": {"left.png": {"x": 0, "y": 0, "w": 2, "h": 2},
                               "right.png": {"x": 2, "y": 0, "w": 2, "h": 2}}})");
  }
  test::ScopedWritableDir files;
  TextureCache& cache() { return director->textureCache(); }
  // The requester lives as long as the fixture, so no load in these tests loses its owner midway.
  LoadOwner owner() const { return LoadOwner{requester.watch()}; }
  LifeToken requester;
};

TEST_F(ResourceCache, LoadsFromTheWritableTreeAndReadsPixels) {
  auto s = Sprite::create("res/test/red.png");
  EXPECT_FALSE(s->isPlaceholder());
  EXPECT_EQ(s->getContentSize(), Size(4, 2));
  EXPECT_EQ(s->pixelAt({0, 0}), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(s->pixelAt({3, 1}), (Color4B{0, 0, 255, 255}));  // top row, seen from y-up node space
  // Valid columns are 0 to 3, so x = 4 is the first one outside.
  EXPECT_EQ(s->pixelAt({4, 0}), std::nullopt);
}

// Frames that become no pixels need a picture's size, not its pixels: they
// are decoded when something reads them, and a damaged file is found then.
TEST_F(ResourceCache, ADirectorThatDrawsNothingDecodesAPictureWhenItsPixelsAreRead) {
  auto tex = cache().addImage("res/test/red.png");
  EXPECT_FALSE(tex->isDecoded());
  EXPECT_EQ(tex->size(), Size(4, 2));
  auto s = Sprite::createWithTexture(tex);
  scene->addChild(s);
  // Even a frame with the sprite in the scene must not trigger decoding.
  frame();
  EXPECT_FALSE(tex->isDecoded());
  EXPECT_EQ(s->pixelAt({3, 1}), (Color4B{0, 0, 255, 255}));
  EXPECT_TRUE(tex->isDecoded());

  // A file whose header reads but whose pixels do not.
  std::string damaged = *fs::readFile(files.file("red.png"));
  // The 40 bytes kept at the front cover the PNG signature (8) and the whole IHDR chunk (25), so
  // the size still reads; the last 12 are the closing IEND chunk. What lies between is spoilt.
  for (size_t i = 40; i < damaged.size() - 12; ++i) damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
  files.write("res/test/damaged.png", damaged);
  auto broken = cache().addImage("res/test/damaged.png");
  EXPECT_FALSE(broken->isPlaceholder());
  EXPECT_EQ(broken->size(), Size(4, 2));
  test::LogCapture log;
  // Reading the pixels is what attempts the decode, and its failure turns the texture into a
  // placeholder.
  EXPECT_TRUE(broken->image().empty());
  EXPECT_TRUE(broken->isPlaceholder());
  EXPECT_TRUE(log.contains("image unreadable, drawing our own skin: res/test/damaged.png"));
  EXPECT_TRUE(broken->image().empty());  // decoded once, logged once
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(ResourceCache, ADirectorThatDrawsDecodesAPictureAsItLoads) {
  Director drawing(std::make_unique<HeadlessBackend>(HeadlessOptions{true}));
  auto tex = drawing.textureCache().addImage("res/test/red.png");
  EXPECT_TRUE(tex->isDecoded());
  EXPECT_EQ(tex->image().pixel(3, 0), (Color4B{0, 0, 255, 255}));
}

TEST_F(ResourceCache, PurgeDropsOnlyWhatNothingHolds) {
  auto held = cache().addImage("res/test/red.png");
  // The returned pointer is dropped at once, leaving this texture with no holder outside the
  // cache.
  cache().addImage("res/test/atlas.png");
  EXPECT_EQ(cache().size(), 2u);
  cache().removeUnusedTextures();
  EXPECT_EQ(cache().size(), 1u);
  EXPECT_EQ(cache().getTextureForKey("res/test/red.png"), held);
}

TEST_F(ResourceCache, AsyncLoadsCompleteOnTheFrameLoopAndCancelledOnesNeverCallBack) {
  int done = 0;
  TexturePtr got;
  cache().addImageAsync("res/test/red.png", owner(), [&](TexturePtr t) {
    ++done;
    got = t;
  });
  // Adding 100 makes a stray callback unmistakable: the total would be 102 instead of 2.
  AsyncLoadId cancelled = cache().addImageAsync("res/test/atlas.png", owner(), [&](TexturePtr) { done += 100; });
  // A missing file still calls back, with a placeholder, so whoever waits for the load is not left
  // hanging.
  cache().addImageAsync("res/test/missing.png", owner(), [&](TexturePtr t) {
    ++done;
    EXPECT_TRUE(t->isPlaceholder());
  });
  // No callback may run inside addImageAsync itself, which also leaves time to cancel.
  EXPECT_EQ(done, 0);
  cache().cancelAsync(cancelled);
  frame();
  frame();
  EXPECT_EQ(done, 2);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width(), 4);
}

TEST_F(ResourceCache, SpriteFramesComeFromAtlasesAndGoWithThem) {
  auto& frames = director->spriteFrameCache();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("res/test/atlas.plist"));
  auto right = Sprite::createWithSpriteFrameName("right.png");
  EXPECT_FALSE(right->isPlaceholder());
  // The frame starts at column 2, so its local (1, 1) is picture column 3 in the upper row: the
  // blue pixel.
  EXPECT_EQ(right->pixelAt({1, 1}), (Color4B{0, 0, 255, 255}));
  frames.removeSpriteFramesFromFile("res/test/atlas.plist");
  EXPECT_EQ(frames.getSpriteFrame("left.png"), nullptr);

  test::LogCapture logs;
  EXPECT_FALSE(frames.addSpriteFramesWithFile("res/test/red.png"));  // not a description
  EXPECT_TRUE(logs.contains("res/test/red.png"));
  // An unknown frame name yields a placeholder sprite, not a null pointer.
  auto missing = Sprite::createWithSpriteFrameName("nope.png");
  EXPECT_TRUE(missing->isPlaceholder());
}

}  // namespace
}  // namespace orv::engine
