#include <gtest/gtest.h>

#include "app/ScenesM.h"
#include "app/common/FullCollection.h"
#include "app/scenes/LoadingScene.h"
#include "app/scenes/SceneRegistry.h"
#include "app/scenes/SceneResourceOps.h"
#include "base/LifeToken.h"
#include "engine/actions/Actions.h"
#include "engine/render/Image.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

// Scenes with resource lists the test chooses, and resource operations that log.
class SceneLoader : public test::EngineFixture {
 protected:
  SceneLoader() {
    engine::Image img(2, 2, {1, 2, 3, 255});
    engine::writePng(img, files.file("a.png"));
    auto png = *fs::readFile(files.file("a.png"));
    for (auto f : {"res/t/one.png", "res/t/two.png", "res/t/atlas.png", "res/t/hero.png"}) files.write(f, png);
    files.write("res/t/atlas.plist", R"({"frames": {"f.png": {"x": 0, "y": 0, "w": 2, "h": 2}}})");
    auto& ops = SceneResourceOps::current();
    ops.preloadEffect = [this](const std::string& f) { log.push_back("preload " + f); };
    ops.unloadSound = [this](const std::string& f) { log.push_back("unload " + f); };
    ops.removeArmature = [this](const std::string& f) { log.push_back("remove armature " + f); };
    ops.loadArmatureAsync = nullptr;
    scenes.init();
  }
  ~SceneLoader() override { SceneResourceOps::current() = {}; }

  void define(const std::string& name, SceneResourceLists lists) {
    SceneRegistry::instance().add(name, SceneClass{[name] {
                                                     auto s = engine::Scene::create();
                                                     s->setName(name);
                                                     return s;
                                                   },
                                                   [lists] { return lists; }});
  }
  LoadingScene* loader() { return dynamic_cast<LoadingScene*>(director->getRunningScene()); }
  // Frames until the loader asks for its next scene; how many it took.
  int framesUntilRequested() {
    for (int i = 1; i <= 100; ++i) {
      frame();
      if (loader() && loader()->nextRequested()) return i;
    }
    return -1;
  }

  test::ScopedWritableDir files;
  Scenes scenes;
  std::vector<std::string> log;
};

TEST_F(SceneLoader, FirstStartWithEmptyListsReleasesNothingAndMovesOn) {
  define("Empty", {});
  scenes.enterScene("Empty");
  frame();  // the loader replaces the fixture's scene with a fade
  EXPECT_NE(loader(), nullptr);
  EXPECT_EQ(framesUntilRequested(), 1);  // one frame's wait, then the load step finds nothing to do
  EXPECT_TRUE(log.empty());
  runFor(1.0);
  EXPECT_EQ(director->getRunningScene()->getName(), "Empty");
}

TEST_F(SceneLoader, SwitchesAtTheFirstCompletionAfterTheLastItemStarted) {
  define("Busy", SceneResourceLists{{"res/t/one.png", "res/t/two.png"}, {}, {}, {"res/t/atlas.plist"}});
  scenes.enterScene("Busy");
  frame();
  frame();  // the load step starts the first texture and the atlas
  ASSERT_NE(loader(), nullptr);
  EXPECT_EQ(loader()->needLoadNum(), 3);
  EXPECT_EQ(loader()->haveLoadingNum(), 2);
  EXPECT_FALSE(loader()->nextRequested());
  frame();  // both complete: the second texture starts, and the check passes at the next completion
  EXPECT_EQ(loader()->haveLoadingNum(), 3);
  EXPECT_TRUE(loader()->nextRequested());
  EXPECT_NE(director->spriteFrameCache().getSpriteFrame("f.png"), nullptr);
}

TEST_F(SceneLoader, ItemsStillLoadingAtTheSwitchFinishIntoTheCachesAndTheOldScenesLoadsAreDropped) {
  test::LogCapture quiet;  // the loads queued ahead are missing files
  define("Busy", SceneResourceLists{{"res/t/one.png", "res/t/two.png"}, {}, {}, {"res/t/atlas.plist"}});
  // A picture the scene being left asked for just as the loader takes over.
  auto leaving = engine::Node::create();
  scene->addChild(leaving);
  int leavingCalls = 0;
  LifeToken outsider;
  director->scheduler().scheduleOnce(
      [&](float) {
        director->textureCache().addImageAsync("res/t/hero.png", engine::LoadOwner{leaving->weak_from_this()},
                                               [&](engine::TexturePtr) { ++leavingCalls; });
      },
      0);
  scenes.enterScene("Busy");
  frame();  // the loader takes over, with a fade
  frame();  // its load step starts the first texture and the atlas
  ASSERT_NE(loader(), nullptr);
  std::weak_ptr<engine::Node> theLoader = loader()->weak_from_this();
  // Keep the frame loop busy so that the second texture, started when the
  // first completes, is still queued when the loader is long gone.
  const int ahead = engine::TextureCache::kMaxLoadsPerFrame * 25;
  for (int i = 0; i < ahead; ++i)
    director->textureCache().addImageAsync("res/t/missing" + std::to_string(i) + ".png",
                                           engine::LoadOwner{outsider.watch()}, nullptr);
  frame();
  ASSERT_TRUE(loader()->nextRequested());  // two.png has started: the switch is on its way
  EXPECT_EQ(director->textureCache().getTextureForKey("res/t/two.png"), nullptr);
  runFor(0.7);
  EXPECT_EQ(director->getRunningScene()->getName(), "Busy");
  EXPECT_TRUE(theLoader.expired());
  EXPECT_EQ(director->textureCache().getTextureForKey("res/t/two.png"), nullptr);  // still queued
  runFor(0.5);
  EXPECT_NE(director->textureCache().getTextureForKey("res/t/two.png"), nullptr);
  EXPECT_EQ(director->textureCache().getTextureForKey("res/t/hero.png"), nullptr);
  EXPECT_EQ(leavingCalls, 0);
}

TEST_F(SceneLoader, SoundsLoadAtOnceWithinTheLoadStep) {
  define("Loud", SceneResourceLists{{}, {}, {"res/s/a.mp3", "res/s/b.mp3"}, {}});
  scenes.enterScene("Loud");
  frame();
  frame();
  ASSERT_NE(loader(), nullptr);
  EXPECT_TRUE(loader()->nextRequested());
  EXPECT_EQ(log, (std::vector<std::string>{"preload res/s/a.mp3", "preload res/s/b.mp3"}));
}

TEST_F(SceneLoader, EnteringTheSameSceneAgainReleasesItsListsFirst) {
  define("Again", SceneResourceLists{{"res/t/one.png"}, {"res/t/hero.xml"}, {"res/s/a.mp3"}, {"res/t/atlas.plist"}});
  scenes.enterScene("Again");
  runFor(1.5);
  ASSERT_EQ(director->getRunningScene()->getName(), "Again");
  EXPECT_NE(director->textureCache().getTextureForKey("res/t/one.png"), nullptr);
  log.clear();
  scenes.enterScene("Again");
  frame();
  frame();  // the release runs in the loader's first step
  EXPECT_EQ(director->textureCache().getTextureForKey("res/t/atlas.png"), nullptr);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "remove armature res/t/hero.xml");
  EXPECT_EQ(log[1], "unload res/s/a.mp3");
  runFor(1.5);
  EXPECT_EQ(director->getRunningScene()->getName(), "Again");
}

TEST_F(SceneLoader, ReleasingTheLeftSceneStopsEveryActionAndThenCollectsOnce) {
  define("Plain", {});
  std::vector<size_t> actionsAtCollection;
  auto busy = engine::Node::create();
  ReclaimerId id = addReclaimer([&] { actionsAtCollection.push_back(busy->getNumberOfRunningActions()); });
  uint64_t before = fullCollectionCount();
  scenes.enterScene("Plain");  // the first start leaves nothing to release
  runFor(1.5);
  ASSERT_EQ(director->getRunningScene()->getName(), "Plain");
  EXPECT_EQ(fullCollectionCount(), before);
  director->getRunningScene()->addChild(busy);
  busy->runAction(engine::RepeatForever::create(engine::DelayTime::create(1)));
  scenes.enterScene("Plain");
  runFor(1.5);
  EXPECT_EQ(fullCollectionCount(), before + 1);
  EXPECT_EQ(actionsAtCollection, std::vector<size_t>{0});
  removeReclaimer(id);
}

TEST_F(SceneLoader, AnUnknownSceneIsLoggedAndNotEntered) {
  test::LogCapture logs;
  scenes.enterScene("Nowhere");
  runFor(1.0);
  EXPECT_TRUE(logs.contains("scene Nowhere"));
}

}  // namespace
}  // namespace orv::app
