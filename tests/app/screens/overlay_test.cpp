/*
 * Runs the loading overlay that ScenesM->addCCSUISync puts in front of a screen, and checks what
 * it shows, how its percent moves and when the screen behind it is created. A case fills the lists
 * of a probe controller, hands it to start() and then advances frames, which tick the overlay.
 * Animation loads wait in the fixture until finishOne() completes them, so a case decides how far
 * the loading has come. The results come back through the `created` and `percents` callbacks. Some
 * cases close the overlay early or give it loads that get stuck, to see what is still created and
 * what is let go.
 */
#include <gtest/gtest.h>

#include "app/common/ClientConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/props/loadingtipsprop.h"
#include "app/screens/ScreenFixture.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/UILoadingController.h"
#include "base/LifeToken.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"
#include "support/LogCapture.h"

namespace orv::app::screens_test {
namespace {

// Puts the loading under a case's control: animation loads are parked in `loading`, unloaded
// sounds are noted in `unloaded`, and start() wires the overlay's callbacks to `created` and
// `percents`.
class LoadingOverlay : public ScreenFixture {
 protected:
  LoadingOverlay() {
    // Animation loads finish when the test says so.
    SceneResourceOps::current().loadArmatureAsync = [this](const std::string& xml, engine::LoadOwner,
                                                           std::function<void()> done) {
      // The completion is kept and not called, so the load stays in flight until finishOne().
      loading.push_back({xml, std::move(done)});
    };
    SceneResourceOps::current().unloadSound = [this](const std::string& f) { unloaded.push_back(f); };
  }
  struct PendingLoad {
    std::string xml;
    std::function<void()> done;
  };
  // Finishes the oldest animation load in flight.
  void finishOne() {
    // A failed ASSERT leaves only this helper; the calling case goes on.
    ASSERT_FALSE(loading.empty());
    auto next = loading.front();
    // The entry is copied out and erased before its completion runs, because the completion may
    // start the next load of the list, which pushes onto this same vector.
    loading.erase(loading.begin());
    next.done();
  }
  // The files are really written, since an animation that does not exist is counted as done
  // without reaching the loader. Numbering starts at 0 on each call, so a second call names the
  // same files again.
  std::vector<std::string> animationFiles(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      out.push_back("res/t/anim" + std::to_string(i) + ".xml");
      files.write(out.back(), "<skeleton/>");
    }
    return out;
  }
  ScreenLayerPtr start(const std::shared_ptr<Probe>& target, const std::string& uiName = "target",
                       SyncLoadOptions options = {}) {
    // Fills in only the callbacks the case left empty. A case with its own `cb` therefore does not
    // move `created`.
    if (!options.cb) options.cb = [this] { ++created; };
    if (!options.percentCB) options.percentCB = [this](int p) { percents.push_back(p); };
    return ScenesM->addCCSUISync(target, kScreenLayout, uiName, std::move(options));
  }
  // Null once ScenesM has let go of the overlay. The raw pointer keeps nothing alive, so it is
  // fetched again after frames have run.
  UILoadingController* overlay() { return ScenesM->loadingController().get(); }
  // A frame that also burns `process` seconds of processor time.
  // Frames long enough that every one ticks the overlay.
  void busyFrame(double process) {
    // Processor time is a clock apart from the frame time, and it moves first so that the tick in
    // this frame already sees it.
    runtime.clock.advanceProcess(process);
    frame(0.0625);
  }
  // Keeps the texture loader busy with `n` loads queued ahead of whatever comes next.
  void floodTextureLoads(int n) {
    // The loads belong to `outsider`, a member of the fixture, and not to the overlay, so they do
    // not depend on the overlay's life.
    for (int i = 0; i < n; ++i)
      director->textureCache().addImageAsync("res/t/slow" + std::to_string(i) + ".png",
                                             engine::LoadOwner{outsider.watch(), false}, nullptr);
  }

  std::vector<PendingLoad> loading;
  std::vector<std::string> unloaded;
  std::vector<int> percents;
  int created = 0;
  LifeToken outsider;
};

TEST_F(LoadingOverlay, BarPictureAndTipFollowTheScreenAndTheBattleKind) {
  struct Case {
    const char* label;
    const char* uiName;
    int pvp;
    bool hidePercent;
    bool bar, picture;
  };
  // In these rows the bar shows when the percent is not hidden or when there is a picture. The
  // arena battle hiding its percent has neither and loses the bar; the union-instance battle hides
  // it too but keeps the bar along with its picture.
  const Case cases[] = {
      {"main city", "uiMainCity", 0, false, true, false},
      {"main city hiding the percent", "uiMainCity", 0, true, false, false},
      {"campaign battle", "uiBattle", EPVP_PVEIns, false, true, true},
      {"arena battle hiding the percent", "uiBattle", EPVP_Arean, true, false, false},
      {"arena battle", "uiBattle", EPVP_Arean, false, true, false},
      {"union-instance battle hiding the percent", "uiBattle", EPVP_UnionIns, true, true, true},
      {"demon invasion hiding the percent", "uiBattle", EPVP_DevilInvade, true, true, true},
  };
  const auto& tips = props::loadingtipsprop();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    // The hook takes a copy, so it does not refer to a variable of a pass that has ended.
    int pvp = k.pvp;
    MenuM->hooks().battlePvpType = [pvp] { return pvp; };
    UILoadingController::random().seed(11);
    // A copy of the seeded generator, taken before start() draws from the real one, so the case
    // can repeat the same draws.
    Random expected = UILoadingController::random();
    SyncLoadOptions options;
    options.hidePercent = k.hidePercent;
    options.bgOpacity = 128;
    start(probe("target"), k.uiName, options);
    auto* o = overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->loadingBar()->isVisible(), k.bar);
    EXPECT_FALSE(o->loadingBar()->desc()->isVisible());
    EXPECT_FALSE(o->loadingBar()->dlData()->isVisible());
    EXPECT_FLOAT_EQ(o->loadingBar()->getPositionY(), UpdateDownload::kBottom - 15);
    EXPECT_FALSE(o->label()->isVisible());
    ASSERT_EQ(o->background() != nullptr, k.picture);
    ASSERT_EQ(o->tip() != nullptr, k.picture);
    // With a picture the panel's own colour is fully transparent; without one it keeps the 128
    // asked for in `bgOpacity`.
    EXPECT_EQ(o->panel()->getBackGroundColorOpacity(), k.picture ? 0 : 128);
    if (k.picture) {
      // The draws must be repeated in the overlay's order, picture first and tip second. Swapped,
      // the same seed would give other numbers.
      int picture = static_cast<int>(randomRangOf(expected, 1, UILoadingController::kPictureCount));
      int tip = static_cast<int>(randomRangOf(expected, 1, static_cast<int64_t>(tips.rowCount())));
      auto* sprite = dynamic_cast<engine::Sprite*>(o->background());
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->getSourceName(), "res/common/texture/loading/" + std::to_string(picture) + ".png");
      EXPECT_EQ(sprite->getLocalZOrder(), -1);
      EXPECT_FALSE(sprite->isPlaceholder());  // the loading pictures ship
      EXPECT_EQ(o->tip()->getString(), tips.getProp(tip)->Msg.pick());
      EXPECT_FLOAT_EQ(o->tip()->getFontSize(), kTipFontSize);
      EXPECT_EQ(o->tip()->getTextColor(), kTipColor);
    }
    // Long enough for a screen with nothing to load to open and for its overlay to go. Otherwise
    // the next pass would start a second overlay over this one.
    runFor(0.3);
    EXPECT_EQ(ScenesM->loadingController(), nullptr);
    ScenesM->destroyAllUI();
  }
}

TEST_F(LoadingOverlay, ScreensWithoutListsOpenATenthOfASecondAfterTheStartAfterAFewSmallPercents) {
  start(probe("target"));
  EXPECT_TRUE(ScenesM->syncFlag());
  // Just short of the tenth of a second that the overlay waits before it starts loading, so the
  // target must not have entered yet.
  runFor(0.09);
  EXPECT_EQ(created, 0);
  EXPECT_TRUE(lifeOf("target").empty());
  frame();  // 0.125 s: the start finds nothing to load
  EXPECT_EQ(created, 1);
  EXPECT_EQ(lifeOf("target"), (std::vector<std::string>{"enter", "resume"}));
  EXPECT_FALSE(ScenesM->syncFlag());
  ASSERT_GE(percents.size(), 2u);
  EXPECT_EQ(percents.back(), 100);
  // The last entry is left out because it is the jump to 100. A run of 1, 2, 3, 100 passes: each
  // percent before the jump is one more than its index.
  for (size_t i = 0; i + 1 < percents.size(); ++i) EXPECT_EQ(percents[i], static_cast<int>(i) + 1);
  // The overlay hides at once and leaves the scene a moment later.
  auto overlayLayer = std::find_if(scene->getChildren().begin(), scene->getChildren().end(),
                                   [](auto& c) { return c->getLocalZOrder() == MAXPRIORITY; });
  // Guards the dereference below. The overlay's layer is found by its z order, MAXPRIORITY.
  ASSERT_NE(overlayLayer, scene->getChildren().end());
  EXPECT_FALSE((*overlayLayer)->isVisible());
  frame();
  EXPECT_EQ(std::count_if(scene->getChildren().begin(), scene->getChildren().end(),
                          [](auto& c) { return c->getLocalZOrder() == MAXPRIORITY; }),
            0);
}

TEST_F(LoadingOverlay, ALoadThatNeverEndsIsMadeUpByOneStallStepEveryThreeSecondsOfProcessTime) {
  struct Case {
    const char* label;
    int textures;
  };
  for (Case k : {Case{"one stuck texture", 1}, Case{"two more behind it", 3}}) {
    SCOPED_TRACE(k.label);
    test::LogCapture quiet;  // the loads queued ahead are missing files
    created = 0;
    percents.clear();
    auto target = probe("target");
    for (int i = 0; i < k.textures; ++i) {
      target->textures.push_back("res/t/stuck" + std::to_string(i) + ".png");
      // The file has to exist: a missing texture would count as done at once, and nothing would be
      // stuck.
      writePng(target->textures.back());
    }
    double startedAt = runtime.clock.processSeconds();
    start(target);
    // Comes after start() and still gets ahead of the target's textures, because the overlay
    // queues those only after its opening wait of a tenth of a second.
    floodTextureLoads(500);
    double createdAt = -1;
    for (int i = 0; i < 60 && created == 0; ++i) {
      busyFrame(0.5);
      if (created) createdAt = runtime.clock.processSeconds();
    }
    ASSERT_EQ(created, 1);
    // Every item left undone is one stall step, 3 s (and at most a frame) apart.
    EXPECT_GT(createdAt - startedAt, 3.0 * k.textures);
    // One texture has to be made up after more than 3 s and less than 3.6 s, three after more than
    // 9 s and less than 10.8 s. The 0.6 s of slack for each item leaves room for a step noticed
    // one 0.5 s frame late.
    EXPECT_LT(createdAt - startedAt, 3.6 * k.textures);
    EXPECT_EQ(percents.back(), 100);
    // The overlay has gone, and its load with it: it is never decoded and
    // never counts anywhere.
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_EQ(director->textureCache().getTextureForKey(target->textures[0]), nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(ScenesM->realNamesOf("target").size(), 1u);
    ScenesM->destroyAllUI();
  }
}

TEST_F(LoadingOverlay, ThePercentCreepsToTenAheadOfHalfDoneAndJumpsToAHundredWhenAllAreDone) {
  auto target = probe("target");
  // Twenty items make each one worth 5 percent of the real progress.
  target->animations = animationFiles(20);
  start(target);
  runFor(0.125);
  ASSERT_EQ(overlay()->needLoadNum(), 20);
  ASSERT_EQ(loading.size(), 1u);  // one item of the list in flight
  auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) frame(0.0625);  // each frame ticks, 0.05 s apart or more
  };
  steps(20);
  for (int i = 0; i < 5; ++i) finishOne();
  steps(30);
  // Only 5 of 20 are done, a real 25 percent, so the shown percent has run ahead by itself and
  // stops at half.
  EXPECT_EQ(overlay()->upPercent(), 50);  // on its own up to half
  for (int i = 0; i < 5; ++i) finishOne();
  EXPECT_EQ(overlay()->haveLoadNum(), 10);
  steps(30);
  EXPECT_EQ(overlay()->upPercent(), 60);  // 10 ahead of the real 50, and no further
  EXPECT_EQ(percents.back(), 60);
  // The bar is filled by the real share, 10 of 20, while the label and the callback show the
  // percent that runs ahead.
  EXPECT_FLOAT_EQ(overlay()->loadingBar()->fillPercent(), 50);
  EXPECT_EQ(overlay()->label()->getString().substr(0, 11), "loading 60.");
  // Just one load is in flight at a time, so this loop relies on each completion starting the next
  // load before it returns. No frame runs before the check below: the screen is created within the
  // last completion.
  for (int i = 0; i < 10; ++i) finishOne();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_EQ(target->aniXmlLst.size(), 20u);
}

TEST_F(LoadingOverlay, AnOverlayClosedFromOutsideCreatesNothingAndLetsItsLayerGo) {
  for (bool bySecondOverlay : {false, true}) {
    SCOPED_TRACE(bySecondOverlay);
    created = 0;
    loading.clear();
    auto target = probe("target");
    target->animations = animationFiles(2);
    // Only a weak reference is kept, and the probe is released below, so the case itself does not
    // hold the layer and its expiry tells whether the overlay let it go.
    std::weak_ptr<ScreenLayer> layer = start(target);
    ScenesM->setMainCityLayer(layer.lock());
    std::weak_ptr<UILoadingController> first = ScenesM->loadingController();
    target.reset();
    runFor(0.125);
    ASSERT_EQ(loading.size(), 1u);
    int secondCreated = 0;
    if (bySecondOverlay) {
      SyncLoadOptions options;
      options.cb = [&] { ++secondCreated; };
      // Starting another overlay closes the first one just as closeLoadingTab() does, so the
      // checks on `first` are the same for both passes. This target has no lists, so `loading`
      // still holds only the first overlay's animation.
      start(probe("second"), "second", options);
    } else {
      ScenesM->closeLoadingTab();
    }
    // These checks come before any further frame: a closed overlay lives on for a moment, so
    // first.lock() can still be used here, and it has expired only after the 0.3 s below.
    EXPECT_TRUE(first.lock()->haveFinish());
    EXPECT_FALSE(first.lock()->holdsTargetLayer());
    EXPECT_TRUE(layer.expired());  // the router's main-city layer with it
    EXPECT_EQ(ScenesM->MainCityLayer(), nullptr);
    finishOne();  // a late completion of the abandoned overlay does nothing
    // The first target had two animations. An empty list shows that the late completion did not
    // start the second one.
    EXPECT_TRUE(loading.empty());
    EXPECT_EQ(first.lock()->haveLoadNum(), 0);
    runFor(0.3);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(lifeOf("target").empty());
    EXPECT_EQ(secondCreated, bySecondOverlay ? 1 : 0);
    // Closed from outside, the flag stays on until the next overlay finishes.
    EXPECT_EQ(ScenesM->syncFlag(), !bySecondOverlay);
    // Switched off by hand, so that the next pass does not begin with the flag left on by this
    // one.
    ScenesM->setSyncFlag(false);
    ScenesM->destroyAllUI();
  }
}

TEST_F(LoadingOverlay, MissingFilesCountAsDoneAndTheScreenOwnsWhatItLoaded) {
  test::LogCapture logs;
  files.write("res/t/here.mp3", "sound");
  files.write("res/t/frames.plist", R"({"frames": {"f.png": {"x": 0, "y": 0, "w": 2, "h": 2}}})");
  writePng("res/t/frames.png");
  auto target = probe("target");
  // The missing animation never reaches the loader, so a single finishOne() below is enough for
  // both.
  target->animations = {"res/t/gone.xml", animationFiles(1)[0]};
  target->sounds = {"res/t/none.mp3", "res/t/here.mp3"};
  target->textures = {"res/t/nowhere.png"};
  target->atlases = {"res/t/frames.plist", "res/t/absent.plist"};
  start(target);
  runFor(0.125);
  EXPECT_TRUE(logs.contains(" loadRes arm filePath:res/t/gone.xml not exist!"));
  EXPECT_TRUE(logs.contains(" loadRes sound filePath:res/t/none.mp3 not exist!"));
  finishOne();
  runFor(0.2);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(target->aniXmlLst, std::vector<std::string>{"res/t/anim0.xml"});
  EXPECT_EQ(target->soundLst.size(), 1u);
  EXPECT_EQ(target->soundLst.count("res/t/here.mp3"), 1u);
  ASSERT_EQ(target->atlasPlistLst.size(), 2u);
  // The atlas is recorded under its resolved full path, while the animation and the sound keep the
  // path they were asked for by.
  EXPECT_EQ(target->atlasPlistLst[0], fs::fullPathFor("res/t/frames.plist"));
  EXPECT_NE(director->spriteFrameCache().getSpriteFrame("f.png"), nullptr);
  // Destroying the screen gives back what it owned: the atlas frame found a moment ago is gone
  // from the cache, and the sound has been passed to the unload hook.
  ScenesM->destroyCCSUI(ScenesM->realNamesOf("target").front());
  EXPECT_EQ(director->spriteFrameCache().getSpriteFrame("f.png"), nullptr);
  EXPECT_NE(std::find(unloaded.begin(), unloaded.end(), "res/t/here.mp3"), unloaded.end());
}

TEST_F(LoadingOverlay, AScreenWhoseLayoutCannotBeLoadedClosesTheOverlayWithoutItsCallback) {
  test::LogCapture logs;
  int ran = 0;
  SyncLoadOptions options;
  options.cb = [&] { ++ran; };
  std::weak_ptr<ScreenLayer> layer =
      ScenesM->addCCSUISync(probe("target"), "res/uitab/none/none.json", "target", options);
  runFor(0.2);
  EXPECT_EQ(ran, 0);
  // A failed screen still counts as an end of the loading, so the flag goes off here, unlike after
  // a close from outside.
  EXPECT_FALSE(ScenesM->syncFlag());
  EXPECT_EQ(ScenesM->loadingController(), nullptr);
  EXPECT_EQ(ScenesM->screenCount(), 0u);
  EXPECT_EQ(ScenesM->uiID(), 0);
  EXPECT_TRUE(layer.expired());
  EXPECT_TRUE(logs.contains("res/uitab/none/none.json"));
}

}  // namespace
}  // namespace orv::app::screens_test
