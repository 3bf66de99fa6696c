/*
 * Exercises the armature manager's loading: direct and asynchronous loads, compressed
 * descriptions, broken or partly bad files, removal, cancellation and a change of director. Tests
 * write or reuse description files, ask the manager for them by their .xml path, and then check
 * the registered data together with the sprite frame and texture caches it fills. Direct loads
 * answer through their return value, while asynchronous ones need frames to run before their
 * callback is called. Some tests go on to build an armature and play it, to show that the loaded
 * data is usable.
 */
#include <gtest/gtest.h>

#include "ArmatureFixture.h"
#include "engine/armature/ArmatureFile.h"
#include "engine/probe/MissingResources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "platform/Zlib.h"
#include "support/LogCapture.h"

namespace orv::engine {
namespace {

// Loads are asked for by a requester that lives as long as the test.
class Loading : public test::ArmatureFixture {
 protected:
  // The owner watches a bare token instead of a node, so no scene change or node lifetime can end
  // these loads; fillsCache keeps its default.
  LoadOwner owner() const { return LoadOwner{requester.watch()}; }
  LifeToken requester;
};

const char* kHeroXmlPath = "res/anim/hero.xml";

TEST_F(Loading, SyncLoadRegistersEveryArmatureAndRemovalTakesDataFramesAndTexture) {
  ASSERT_TRUE(manager().addArmatureFileInfo("res/anim/hero.png", "res/anim/hero.plist", kHeroXmlPath));
  // The names are expected in alphabetical order.
  EXPECT_EQ(manager().getArmatureNames(), (std::vector<std::string>{"ghostly", "hero", "overlay"}));
  EXPECT_NE(director->spriteFrameCache().getSpriteFrame("body.png"), nullptr);
  EXPECT_NE(director->textureCache().getTextureForKey("res/anim/hero.png"), nullptr);

  // Created before the removal further down, because the end of the test plays this same armature
  // after the manager has forgotten its data.
  auto held = Armature::create("hero");
  ASSERT_FALSE(held->isPlaceholder());
  EXPECT_EQ(held->getAnimation().getMovementNames(),
            (std::vector<std::string>{"once4", "loop4", "move", "swap", "events"}));

  EXPECT_TRUE(manager().isFileReady(kHeroXmlPath));

  // A scene change may release the atlas and texture but keep the data:
  // the set is loaded but not ready, and loading it again brings them back.
  director->spriteFrameCache().removeSpriteFramesFromFile("res/anim/hero.plist");
  director->textureCache().removeTextureForKey("res/anim/hero.png");
  // Loaded means the data is registered; ready also needs the atlas and texture, which were just
  // dropped.
  EXPECT_TRUE(manager().isFileLoaded(kHeroXmlPath));
  EXPECT_FALSE(manager().isFileReady(kHeroXmlPath));
  ASSERT_TRUE(manager().addArmatureFileInfo(kHeroXmlPath));
  EXPECT_NE(director->spriteFrameCache().getSpriteFrame("body.png"), nullptr);
  EXPECT_TRUE(manager().isFileReady(kHeroXmlPath));
  // The same pointer as the armature got earlier shows that loading again restored the images but
  // kept the existing data object, so live armatures and the manager still share it.
  EXPECT_EQ(manager().getArmatureData("hero"), held->getArmatureData());  // not read again

  // Removal by the description's path alone must also take the atlas frames and the texture that
  // belong to it.
  manager().removeArmatureFileInfo(kHeroXmlPath);
  EXPECT_TRUE(manager().getArmatureNames().empty());
  EXPECT_FALSE(manager().isFileLoaded(kHeroXmlPath));
  EXPECT_EQ(director->spriteFrameCache().getSpriteFrame("body.png"), nullptr);
  EXPECT_EQ(director->textureCache().getTextureForKey("res/anim/hero.png"), nullptr);

  // An armature built before the removal keeps its data and still plays.
  scene->addChild(held);
  test::MovementLog log;
  log.attach(*held);
  held->getAnimation().play("once4", 0);
  // The movement lasts 4 frames at 32 a second, so this is just long enough for COMPLETE.
  runFor(4.0 / 32);
  ASSERT_FALSE(log.events.empty());
  EXPECT_EQ(log.events.back().second, MovementEventType::COMPLETE);
}

TEST_F(Loading, AsyncLoadCompletesOnTheFrameLoopAndCancelledLoadsNeverCallBack) {
  int done = 0, cancelled = 0;
  manager().addArmatureFileInfoAsync(kHeroXmlPath, owner(), [&](bool ok) {
    EXPECT_TRUE(ok);
    ++done;
  });
  // Both requests name the same file, so cancelling must go by id: one callback is dropped while
  // the other still gets its result.
  ArmatureLoadId dropped = manager().addArmatureFileInfoAsync(kHeroXmlPath, owner(), [&](bool) { ++cancelled; });
  EXPECT_TRUE(manager().getArmatureNames().empty());  // nothing before the frame loop runs
  manager().cancelAsync(dropped);
  EXPECT_FALSE(manager().isLoading(dropped));
  runFor(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_NE(manager().getArmatureData("hero"), nullptr);
}

TEST_F(Loading, CancelledLoadsLeaveNothingBehindEvenWhenTheirTurnComes) {
  // Two loads queued for the same frame: the first one's callback cancels the
  // rest, and a load removed by removeArmatureFileInfo is cancelled too.
  files.write("res/anim/b.xml", R"({"armatures": [{"name": "b"}]})");
  files.write("res/anim/c.xml", R"({"armatures": [{"name": "c"}]})");
  std::vector<std::string> calls;
  manager().addArmatureFileInfoAsync(kHeroXmlPath, owner(), [&](bool) {
    calls.push_back("hero");
    manager().cancelAllAsync();
  });
  manager().addArmatureFileInfoAsync("res/anim/b.xml", owner(), [&](bool) { calls.push_back("b"); });
  manager().addArmatureFileInfoAsync("res/anim/c.xml", owner(), [&](bool) { calls.push_back("c"); });
  // Nothing of this file is registered yet, so the call acts purely on the waiting request.
  manager().removeArmatureFileInfo("res/anim/c.xml");
  runFor(0.2);
  // Were the rest not cancelled from inside the first callback, "b" would follow in this list.
  EXPECT_EQ(calls, std::vector<std::string>{"hero"});
  EXPECT_EQ(manager().getArmatureData("b"), nullptr);
  EXPECT_EQ(manager().getArmatureData("c"), nullptr);
  EXPECT_EQ(manager().pendingAsyncCount(), 0u);
}

TEST_F(Loading, ACompressedDescriptionStandsInForTheXml) {
  auto text = fs::readFile(files.file("res/anim/hero.xml"));
  // With the .xml gone, only the .xmlxz can satisfy the load, yet callers keep asking for the .xml
  // path.
  fs::removeFile(files.file("res/anim/hero.xml"));
  files.write("res/anim/hero.xmlxz", *platform::zlibDeflate(*text));
  EXPECT_TRUE(armatureFileExists(kHeroXmlPath));
  ASSERT_TRUE(manager().addArmatureFileInfo(kHeroXmlPath));
  EXPECT_NE(manager().getArmatureData("hero"), nullptr);

  // Plain JSON under the compressed name is read as it is.
  files.write("res/anim/plain.xmlxz", R"({"armatures": [{"name": "plain"}]})");
  EXPECT_TRUE(manager().addArmatureFileInfo("res/anim/plain.xml"));
  EXPECT_NE(manager().getArmatureData("plain"), nullptr);
}

TEST_F(Loading, MissingOrBrokenDescriptionsAreLoggedAndRegisterNothing) {
  struct Case {
    const char* name;
    std::string body;  // empty: no file at all
    bool compressed;
  };
  // The last body is small on disk but inflates to kMaxArmatureFileBytes + 1, one byte over the
  // limit, so the size that counts is the one after inflating.
  const std::vector<Case> cases = {
      {"res/anim/none.xml", "", false},
      {"res/anim/notjson.xml", "<skeleton/>", false},
      {"res/anim/noarmatures.xml", R"({"bones": []})", false},
      {"res/anim/garbage.xml", "\x78\x9c garbage", true},
      {"res/anim/bomb.xml", *platform::zlibDeflate(std::string(kMaxArmatureFileBytes + 1, ' ')), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A compressed case is stored under its name plus "xz" but is still requested, and reported as
    // missing, under the plain .xml name.
    if (!c.body.empty()) files.write(c.compressed ? std::string(c.name) + "xz" : c.name, c.body);
    test::LogCapture logs;
    // Absent or broken, the figure stands empty: an audit hears of it once.
    std::vector<std::string> reported;
    auto previous = setMissingResourceSink(
        [&reported](ResourceKind kind, std::string_view name) {
          if (kind == ResourceKind::Animation) reported.emplace_back(name);
        });
    EXPECT_FALSE(manager().addArmatureFileInfo(c.name));
    // The sink writes to a vector local to this round, so the previous one goes back before that
    // vector is destroyed.
    setMissingResourceSink(std::move(previous));
    EXPECT_FALSE(manager().isFileLoaded(c.name));
    EXPECT_TRUE(logs.contains("res/anim/")) << "the log names the file";
    EXPECT_EQ(reported, std::vector<std::string>{c.name});
  }
  EXPECT_TRUE(manager().getArmatureNames().empty());

  // Asynchronously the failure arrives on the frame loop.
  std::optional<bool> result;
  manager().addArmatureFileInfoAsync("res/anim/none.xml", owner(), [&](bool ok) { result = ok; });
  runFor(0.1);
  // The callback does run and gets false; an empty result would mean it was never called.
  EXPECT_EQ(result, false);
}

TEST_F(Loading, BadEntriesAreSkippedAndTheRestLoads) {
  // Every fault here costs only its own entry. Of the bones, the nameless one and the second "a"
  // are dropped, while those with a bad parent or display index stay. Of the movements, "zero",
  // the nameless one and the second "ok" go. The final armature has no name and is skipped.
  files.write("res/anim/odd.xml", R"({"armatures": [
    {"name": "odd",
     "bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"},
               {"name": "orphan", "parent": "nobody"}, {"parent": "a"}, {"name": "a"},
               {"name": "d", "displays": ["x.png"], "display": 5}],
     "movements": [{"name": "ok", "frames": 3,
                    "bones": {"a": [{"frame": 9}, {"frame": 1, "x": 5}], "ghost": [{"frame": 0}]},
                    "events": [{"frame": 7, "name": "late"}, {"frame": 2}, {"frame": 2, "name": "hit"}]},
                   {"name": "zero", "frames": 0}, {"frames": 2}, {"name": "ok", "frames": 5}]},
    {"bones": []}]})");
  test::LogCapture logs;
  ASSERT_TRUE(manager().addArmatureFileInfo("res/anim/odd.xml"));
  auto data = manager().getArmatureData("odd");
  ASSERT_NE(data, nullptr);
  // The four are a, b, orphan and d.
  ASSERT_EQ(data->bones.size(), 4u);
  // A negative parentIndex marks a bone without a parent, so it must be tested before it is used
  // as an index.
  for (const auto& b : data->bones) EXPECT_TRUE(b.parentIndex < 0 || data->bones[b.parentIndex].name != b.name);
  ASSERT_EQ(data->movements.size(), 1u);
  const MovementData& ok = data->movements[0];
  // Three frames, not five: the first movement called "ok" wins over its duplicate.
  EXPECT_EQ(ok.frames, 3);
  ASSERT_EQ(ok.tracks.size(), 1u);
  // The key at frame 9 lies beyond the 3 frames and is dropped, which leaves the one at frame 1.
  // The "ghost" track names no bone, so it is gone altogether.
  EXPECT_EQ(ok.tracks.at("a").keys.size(), 1u);
  ASSERT_EQ(ok.events.size(), 1u);
  // "late" at frame 7 is past the end and the other event at frame 2 has no name.
  EXPECT_EQ(ok.events[0].name, "hit");
  EXPECT_GE(logs.errors().size(), 8u);

  // A cycle in the bones still draws and plays.
  auto odd = Armature::create("odd");
  scene->addChild(odd);
  odd->getAnimation().play("ok");
  runFor(0.2);
}

TEST_F(Loading, AnArmatureThatIsNotLoadedIsAnEmptyNodeThatIgnoresPlay) {
  test::LogCapture logs;
  auto a = Armature::create("nowhere");
  EXPECT_TRUE(a->isPlaceholder());
  EXPECT_TRUE(logs.contains("nowhere"));
  scene->addChild(a);
  // Cleared so that the next check for "nowhere" can only be met by play or gotoAndPause, not by
  // the message from create.
  logs.clear();
  a->getAnimation().play("stand", 0);
  a->getAnimation().gotoAndPause(3);
  EXPECT_TRUE(logs.contains("nowhere"));
  EXPECT_EQ(a->getBone("body"), nullptr);
  EXPECT_EQ(a->getAnimation().getCurrentMovementID(), "");
  EXPECT_FALSE(a->getAnimation().isPlaying());
  runFor(0.1);

  // The same node takes an armature once its files arrive.
  ASSERT_TRUE(manager().addArmatureFileInfo(kHeroXmlPath));
  // Loading the files does not fill the node by itself; init has to be called with the armature's
  // name.
  EXPECT_TRUE(a->init("hero"));
  a->getAnimation().play("loop4");
  frame();
  EXPECT_TRUE(a->getAnimation().isPlaying());
}

TEST_F(Loading, ANewDirectorStartsEmptyAndLateCompletionsForTheOldOneAreIgnored) {
  ASSERT_TRUE(manager().addArmatureFileInfo(kHeroXmlPath));
  bool called = false;
  // The data is already registered at this point, yet the request still waits for a frame instead
  // of calling back at once, so it is pending when the director changes.
  manager().addArmatureFileInfoAsync("res/anim/hero.xml", owner(), [&](bool) { called = true; });
  // A second director takes over while the first still runs frames.
  auto next = std::make_unique<Director>(std::make_unique<HeadlessBackend>());
  next->runWithScene(Scene::create());
  // From here on manager() answers for the new director: neither the old one's armatures nor its
  // waiting request carry over.
  EXPECT_TRUE(manager().getArmatureNames().empty());
  EXPECT_EQ(manager().pendingAsyncCount(), 0u);
  runFor(0.1);  // the old director's texture cache still delivers its load
  EXPECT_FALSE(called);
  // The late delivery must not register its armatures with the new director either.
  EXPECT_TRUE(manager().getArmatureNames().empty());
}

}  // namespace
}  // namespace orv::engine
