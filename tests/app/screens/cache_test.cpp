#include <gtest/gtest.h>

#include <filesystem>

#include "app/props/heroprop.h"
#include "app/screens/ScreenFixture.h"
#include "engine/resources/TextureCache.h"
#include "support/LogCapture.h"
#include "support/CheckoutPaths.h"

namespace orv::app::screens_test {
namespace {

class PrewarmCache : public ScreenFixture {
 protected:
  PrewarmCache() { useCache(); }
  // One pre-warm step, a little over 0.05 s of process time after the last.
  void step() {
    runtime.clock.advanceProcess(0.0625);
    cache.loadCache();
  }
  static size_t countNodes(const engine::Node& n) {
    size_t c = 1;
    for (auto& k : n.getChildren()) c += countNodes(*k);
    return c;
  }
};

TEST_F(PrewarmCache, NewLayoutsAreHeldOnlyOnceTheMainCityHasLoadedAndThenCloned) {
  files.write("res/uitab/a/a.json", layoutJson(5));
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded);
    screenGlobals().LoadComplete = loaded;
    std::string name = loaded ? "afterLoad" : "beforeLoad";
    auto first = cache.getUIWidget(name, "res/uitab/a/a.json");
    ASSERT_TRUE(first);
    EXPECT_EQ(screenGlobals().uiWidget.lock(), first);
    EXPECT_EQ(cache.holdsLayout(name), loaded);
    first->setName("changed by its screen");  // the held copy was taken before
    auto second = cache.getUIWidget(name, "res/uitab/a/a.json");
    EXPECT_NE(second, first);
    EXPECT_EQ(countNodes(*second), 5u);
    EXPECT_EQ(second->getName(), "root");
    EXPECT_EQ(screenGlobals().uiWidget.lock(), second);
  }
  // A held name is a clone even when its file has gone meanwhile.
  fs::removeFile(files.file("res/uitab/a/a.json"));
  EXPECT_TRUE(cache.getUIWidget("afterLoad", "res/uitab/a/a.json"));
  test::LogCapture logs;
  EXPECT_FALSE(cache.getUIWidget("beforeLoad", "res/uitab/a/a.json"));
  EXPECT_EQ(screenGlobals().uiWidget.lock(), nullptr);
}

TEST_F(PrewarmCache, APrewarmedLayoutIsClonedEvenBeforeTheMainCityHasLoaded) {
  test::LogCapture quiet;  // the other listed layouts are not shipped yet
  files.write("res/uitab/uiBag/uiBag.json", layoutJson(7));
  // A listed layout that does not load is not held (the writable copy wins).
  files.write("res/uitab/uiAltar/uiAltar.json", "not a layout");
  while (cache.layoutsToDo() > 0) step();
  ASSERT_FALSE(screenGlobals().LoadComplete);
  ASSERT_TRUE(cache.holdsLayout("uiBag"));
  EXPECT_FALSE(cache.holdsLayout("uiAltar"));
  auto bag = ScenesM->addCCSUI(probe("bag"), "res/uitab/uiBag/uiBag.json", "uiBag");
  ASSERT_TRUE(bag);
  EXPECT_EQ(countNodes(*bag->getWidget()), 8u);  // seven widgets and the wrapper
  auto again = cache.getUIWidget("uiBag", "res/uitab/other/notThere.json");
  ASSERT_TRUE(again);
  EXPECT_NE(again, bag->getWidget()->ptr());
}

TEST_F(PrewarmCache, StepsAreThrottledAndTakeTheListedAmounts) {
  test::LogCapture quiet;  // the listed files are not shipped yet
  EXPECT_EQ(cache.layoutsToDo(), 11u);
  EXPECT_EQ(cache.texturesToDo(), 34u);
  EXPECT_EQ(cache.animationsToDo(), 5u);
  cache.init(15);
  cache.loadCache();  // 0 s after the last step: nothing
  EXPECT_EQ(cache.texturesToDo(), 34u);
  runtime.clock.advanceProcess(0.04);
  cache.loadCache();
  EXPECT_EQ(cache.texturesToDo(), 34u);
  runtime.clock.advanceProcess(-0.04);
  runtime.clock.advanceProcess(0.05);
  cache.loadCache();  // exactly 0.05 s
  EXPECT_EQ(cache.texturesToDo(), 23u);

  struct Counts {
    size_t layouts, textures, animations, cards;
  };
  std::vector<Counts> after = {{10, 23, 4, 4}};
  for (int i = 0; i < 11; ++i) {
    step();
    after.push_back({cache.layoutsToDo(), cache.texturesToDo(), cache.animationsToDo(), cache.heroCards()});
  }
  std::vector<size_t> textures, layouts, animations, cards;
  for (auto& c : after) {
    layouts.push_back(c.layouts);
    textures.push_back(c.textures);
    animations.push_back(c.animations);
    cards.push_back(c.cards);
  }
  EXPECT_EQ(layouts, (std::vector<size_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
  EXPECT_EQ(textures, (std::vector<size_t>{23, 12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(animations, (std::vector<size_t>{4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(cards, (std::vector<size_t>{4, 8, 12, 15, 15, 15, 15, 15, 15, 15, 15, 15}));
}

TEST_F(PrewarmCache, TexturesThatLoadAreHeldAndAFailedOneIsDroppedNotRetried) {
  test::LogCapture logs;
  const std::string written[] = {"res/common/texture/color/name/10.png", "res/common/texture/gem.png"};
  for (const std::string& file : written) writePng(file);
  // A listed picture that does not decode (written over here with bytes that
  // are no picture) fails to load.
  std::string failed;
  for (const auto& file : Cache::prewarmedTextures())
    if (failed.empty() && file != written[0] && file != written[1]) failed = file;
  ASSERT_FALSE(failed.empty());
  files.write(failed, "not a picture");
  for (int i = 0; i < 4; ++i) step();
  EXPECT_EQ(cache.texturesToDo(), 0u);
  // The two written here, and every other listed picture that ships with the client.
  size_t shipped = 0;
  for (const auto& file : Cache::prewarmedTextures())
    if (file != written[0] && file != written[1] && file != failed &&
        std::filesystem::exists(std::filesystem::path(orv::test::sourceRoot()) / file))
      ++shipped;
  EXPECT_EQ(cache.heldTextures(), 2u + shipped);
  ScenesM->destroyCCSUI(open("x")->getRealName());
  frame();  // the stack's purge of unused textures
  EXPECT_NE(director->textureCache().getTextureForKey("res/common/texture/gem.png"), nullptr);
  EXPECT_EQ(director->textureCache().getTextureForKey(failed), nullptr);
  EXPECT_TRUE(logs.contains(failed));
  step();
  step();
  // Not tried again: nothing asked the cache for it since.
  EXPECT_EQ(director->textureCache().getTextureForKey(failed), nullptr);
}

TEST_F(PrewarmCache, HeroCardsAreBuiltAsFarAsAskedAndNoFurtherThanTheHeroTable) {
  struct Case {
    size_t heroNum;
    int ask;
    bool found;
    size_t built;
  };
  size_t heroes = props::heroprop().rowCount();
  for (Case k : {Case{heroes, 5, true, 6}, Case{heroes, static_cast<int>(heroes), true, heroes},
                 Case{heroes, static_cast<int>(heroes) + 1, false, heroes}, Case{3, 5, false, 3},
                 Case{heroes, 0, false, 0}}) {
    SCOPED_TRACE(std::to_string(k.heroNum) + " " + std::to_string(k.ask));
    cache.init(k.heroNum);
    auto card = cache.getHeroImg(k.ask);
    EXPECT_EQ(card != nullptr, k.found);
    EXPECT_EQ(cache.heroCards(), k.built);
    EXPECT_EQ(cache.loadHeroImgIdx(), k.built);
    if (card) {
      EXPECT_TRUE(card->isTouchEnabled());
      EXPECT_TRUE(card->hasTouchHandler());
      EXPECT_EQ(card->getContentSize(), engine::Size(215, 240));
      EXPECT_EQ(cache.getHeroImg(k.ask), card);  // the same card of the pool
    }
  }
  // The pool keeps growing from where it stopped.
  cache.init(heroes);
  cache.getHeroImg(2);
  EXPECT_EQ(cache.heroCards(), 3u);
  cache.getHeroImg(10);
  EXPECT_EQ(cache.heroCards(), 11u);
}

}  // namespace
}  // namespace orv::app::screens_test
