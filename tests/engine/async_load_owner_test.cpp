#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::engine {
namespace {

class AsyncLoadOwner : public test::EngineFixture {
 protected:
  // Writes a w x h picture under res/load/<name>.png and gives its path.
  std::string picture(const std::string& name, int w = 2, int h = 2) {
    Image img(w, h, {10, 20, 30, 255});
    std::string scratch = files.file("scratch.png");
    writePng(img, scratch);
    std::string path = "res/load/" + name + ".png";
    files.write(path, *fs::readFile(scratch));
    return path;
  }
  TextureCache& cache() { return director->textureCache(); }
  bool decoded(const std::string& path) { return cache().getTextureForKey(path) != nullptr; }
  // A callback that records that it ran.
  std::function<void(TexturePtr)> note(const std::string& what) {
    return [this, what](TexturePtr) { calls.push_back(what); };
  }

  test::ScopedWritableDir files;
  std::vector<std::string> calls;
  LifeToken requester;  // lives as long as the test
};

TEST_F(AsyncLoadOwner, ALoadWhoseRequesterWentIsNeverDecodedNorCalledBack) {
  struct Case {
    const char* name;
    bool fillsCache;
    bool decoded;
  };
  const std::vector<Case> cases = {
      {"for-the-node", false, false},
      {"fills-the-cache", true, true},  // decoded for later, still no callback
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = picture(c.name);
    auto node = Sprite::createWithTexture(nullptr);
    scene->addChild(node);
    cache().addImageAsync(path, LoadOwner{node->weak_from_this(), c.fillsCache}, note(c.name));
    node->removeFromParent();
    node.reset();  // the requester is destroyed before the load's turn
    frame();
    frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(decoded(path), c.decoded);
    EXPECT_EQ(cache().pendingAsyncCount(), 0u);
  }
}

TEST_F(AsyncLoadOwner, ARequestWithoutARequesterOnlyFillsTheCache) {
  std::string nobody = picture("nobody"), filler = picture("filler");
  cache().addImageAsync(nobody, LoadOwner{}, note("nobody"));
  cache().addImageAsync(filler, LoadOwner{{}, true}, note("filler"));
  frame();
  EXPECT_FALSE(decoded(nobody));
  EXPECT_TRUE(decoded(filler));
  EXPECT_TRUE(calls.empty());
}

TEST_F(AsyncLoadOwner, RequestsForOneFileShareOneLoadAndEachOwnerCountsApart) {
  std::string path = picture("shared");
  auto stays = Node::create(), goes = Node::create();
  TexturePtr got;
  cache().addImageAsync(path, LoadOwner{goes->weak_from_this()}, note("goes"));
  cache().addImageAsync(path, LoadOwner{stays->weak_from_this()}, [&](TexturePtr t) { got = t; });
  AsyncLoadId cancelled = cache().addImageAsync(path, LoadOwner{stays->weak_from_this()}, note("cancelled"));
  EXPECT_EQ(cache().pendingAsyncCount(), 3u);
  goes.reset();
  cache().cancelAsync(cancelled);
  EXPECT_EQ(cache().pendingAsyncCount(), 1u);
  frame();
  ASSERT_TRUE(got);
  EXPECT_EQ(got, cache().getTextureForKey(path));
  EXPECT_TRUE(calls.empty());
}

TEST_F(AsyncLoadOwner, ACallbackMayEndItsFellowRequestsOrItsOwnOwner) {
  std::string path = picture("fellows");
  auto first = Node::create();
  auto second = Node::create();
  auto third = Node::create();
  AsyncLoadId secondId = 0;
  cache().addImageAsync(path, LoadOwner{first->weak_from_this()}, [&](TexturePtr) {
    calls.push_back("first");
    cache().cancelAsync(secondId);  // already taken off the queue with this load
  });
  secondId = cache().addImageAsync(path, LoadOwner{second->weak_from_this()}, note("second"));
  cache().addImageAsync(path, LoadOwner{third->weak_from_this()}, [&](TexturePtr) {
    calls.push_back("third");
    third.reset();  // the owner goes away inside its own callback
  });
  cache().addImageAsync(path, LoadOwner{first->weak_from_this()}, [&](TexturePtr) {
    calls.push_back("fourth");
    second.reset();
  });
  cache().addImageAsync(path, LoadOwner{second->weak_from_this()}, note("fifth"));  // its owner is gone by now
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "fourth"}));
  EXPECT_FALSE(cache().isPending(secondId));
  EXPECT_EQ(cache().pendingAsyncCount(), 0u);
}

TEST_F(AsyncLoadOwner, LeavingASceneDropsItsNodesLoadsButNotTheCacheFillingOnes) {
  struct Case {
    const char* name;
    double fade;
  };
  for (const Case& c : {Case{"cut", 0.0}, Case{"fade", 0.6}}) {
    SCOPED_TRACE(c.name);
    cache().removeAllTextures();
    calls.clear();
    std::string dropped = picture(std::string(c.name) + "-dropped"), kept = picture(std::string(c.name) + "-kept"),
                later = picture(std::string(c.name) + "-later");
    auto old = director->getRunningScene()->ptr();  // held on: leaving, not dying, drops its loads
    auto sprite = Sprite::createWithTexture(nullptr);
    auto deep = Node::create();
    sprite->addChild(deep);
    old->addChild(sprite);
    LifeToken outsider;  // a requester that is no node of the scene
    // The change is asked for and applied in one frame, after that frame's
    // loads had their turn; the loads asked for just before it wait.
    director->scheduler().scheduleOnce(
        [&](float) {
          cache().addImageAsync(dropped, LoadOwner{deep->weak_from_this()}, note("dropped"));
          cache().addImageAsync(kept, LoadOwner{sprite->weak_from_this(), true}, note("kept"));
          cache().addImageAsync(later, LoadOwner{outsider.watch()}, note("outsider"));
          director->replaceScene(Scene::create(), c.fade);
        },
        0);
    frame();
    EXPECT_TRUE(calls.empty());
    runFor(1.0);
    EXPECT_FALSE(decoded(dropped));
    EXPECT_TRUE(decoded(kept));
    EXPECT_TRUE(decoded(later));
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "outsider"}));
  }
}

TEST_F(AsyncLoadOwner, LoadsTheOldSceneAsksForDuringItsFadeGoWhenTheFadeEnds) {
  test::LogCapture quiet;  // the loads ahead are missing files
  auto old = director->getRunningScene()->ptr();
  auto node = Node::create();
  old->addChild(node);
  director->replaceScene(Scene::create(), 0.6);
  frame();  // the fade starts; the old scene is still drawn
  // Enough loads ahead of it that its turn would come only after the fade.
  int ahead = 0;
  const int queuedAhead = TextureCache::kMaxLoadsPerFrame * 25;
  for (int i = 0; i < queuedAhead; ++i)
    cache().addImageAsync("res/load/missing" + std::to_string(i) + ".png", LoadOwner{requester.watch()},
                          [&](TexturePtr) { ++ahead; });
  std::string path = picture("during-fade");
  cache().addImageAsync(path, LoadOwner{node->weak_from_this()}, note("during fade"));
  runFor(1.0);
  EXPECT_EQ(ahead, queuedAhead);
  EXPECT_FALSE(decoded(path));
  EXPECT_TRUE(calls.empty());
}

// Each frame finishes queued loads in order until it has finished
// kMaxLoadsPerFrame of them or decoded kDecodePixelsPerFrame pixels; the
// picture that crosses the pixel bound is the frame's last.
TEST_F(AsyncLoadOwner, DecodingIsSpreadOverFramesByPixelsAndByCount) {
  const int many = TextureCache::kMaxLoadsPerFrame;
  ASSERT_EQ(TextureCache::kDecodePixelsPerFrame, 1024 * 1024) << "the table is written for one megapixel";
  struct Dim {
    int w, h;
  };
  struct Case {
    const char* name;
    std::vector<Dim> pictures;
    std::vector<int> finishedPerFrame;
  };
  const std::vector<Case> cases = {
      {"a picture of exactly the budget ends its frame", {{1024, 1024}, {2, 2}}, {1, 1}},
      {"one pixel row under the budget leaves room for one more", {{1024, 1023}, {1024, 1}, {2, 2}}, {2, 1}},
      {"a picture over the budget has its frame to itself", {{2048, 1024}, {2, 2}, {2, 2}}, {1, 2}},
      {"small pictures go by count", std::vector<Dim>(many + 1, {2, 2}), {many, 1}},
      {"the picture that crosses the budget is the last", {{600, 600}, {600, 600}, {600, 600}, {2, 2}}, {3, 1}},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cache().removeAllTextures();
    std::vector<int> finished(c.pictures.size() + 2, 0);
    size_t frameNo = 0;
    for (size_t i = 0; i < c.pictures.size(); ++i) {
      std::string path =
          picture("p" + std::to_string(round) + "_" + std::to_string(i), c.pictures[i].w, c.pictures[i].h);
      cache().addImageAsync(path, LoadOwner{requester.watch()}, [&](TexturePtr) { ++finished[frameNo]; });
    }
    ++round;
    for (frameNo = 0; frameNo < finished.size(); ++frameNo) frame();
    std::vector<int> got(finished.begin(), finished.begin() + c.finishedPerFrame.size());
    EXPECT_EQ(got, c.finishedPerFrame);
    EXPECT_EQ(cache().pendingAsyncCount(), 0u);
  }
}

TEST_F(AsyncLoadOwner, LoadsAskedForByACallbackWaitForTheNextFrame) {
  std::string a = picture("a"), b = picture("b");
  auto owner = Node::create();
  LoadOwner mine{owner->weak_from_this()};
  cache().addImageAsync(a, mine, [&](TexturePtr) {
    calls.push_back("a");
    cache().addImageAsync(b, mine, note("b"));
    cache().addImageAsync(a, mine, note("a again"));  // already cached: still a later frame
  });
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a again"}));
}

}  // namespace
}  // namespace orv::engine
