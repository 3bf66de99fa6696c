/*
 * Exercises the screen stack directly, without the router: which layer is active, paused or hidden
 * as screens open and close, what a close releases and when the purge runs. Armature and sound
 * releases are replaced by recorders, while sprite frames and textures go through the real caches.
 * Each probe writes its life events to a shared log, which the tests clear after their setup so
 * that only the step under test is compared. Purges happen on a later frame, so the tests run a
 * frame by hand between the close and the check.
 */
#include <gtest/gtest.h>

#include "app/common/FullCollection.h"
#include "app/uitab/common/UILoadingController.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "app/screens/ScreenFixture.h"
#include "support/LogCapture.h"

namespace orv::app::screens_test {
namespace {

class ScreenStack : public ScreenFixture {
 protected:
  // Records the releases as lines such as "armature first.xml", which releasedLine looks up.
  ScreenStack() {
    auto& ops = SceneResourceOps::current();
    ops.removeArmature = [this](const std::string& f) { released.push_back("armature " + f); };
    ops.unloadSound = [this](const std::string& f) { released.push_back("sound " + f); };
  }
  // A screen that owns an animation, a sound and an atlas of its own.
  UIControlPtr openWithResources(const std::string& tag, const ScreenLayerPtr& parent = nullptr) {
    // For the tag "first" this gives first.xml, first.mp3 and an atlas whose one frame is
    // first.png. The lists are filled after opening, which is early enough because the tests look
    // at what happens on closing.
    auto ui = open(tag, parent);
    auto p = P(tag);
    p->aniXmlLst = {tag + ".xml"};
    p->soundLst = {{tag + ".mp3", tag + ".mp3"}};
    std::string plist = "res/t/" + tag + ".plist";
    files.write(plist, R"({"frames": {")" + tag + R"(.png": {"x": 0, "y": 0, "w": 2, "h": 2}}})");
    writePng("res/t/" + tag + ".png");
    // The frames are added under the full path, and the atlas list names that same path, so a
    // release can find them.
    std::string full = fs::fullPathFor(plist);
    EXPECT_TRUE(director->spriteFrameCache().addSpriteFramesWithFile(full));
    p->atlasPlistLst = {full};
    return ui;
  }
  bool hasFrame(const std::string& tag) { return director->spriteFrameCache().getSpriteFrame(tag + ".png") != nullptr; }
  bool releasedLine(const std::string& line) const {
    return std::find(released.begin(), released.end(), line) != released.end();
  }
  std::vector<std::string> released;
};

TEST_F(ScreenStack, ANewRootScreenEntersIsResumedAndPausesTheLayersBelow) {
  std::string currentDuringEnter = "unset";
  auto a = open("A");
  auto b = open("B");
  auto c = probe("C");
  // Samples the current screen from inside onEnter, when C is being opened but is not yet on the
  // stack.
  c->onEnterFn = [&](Probe&) {
    auto cur = ScenesM->getCurCCSUI();
    currentDuringEnter = cur ? cur->getRealName() : "none";
  };
  auto cw = ScenesM->addCCSUI(c, kScreenLayout, "C");
  // A gets two pauses, one when B opens and one when C does: the pause goes to every layer below,
  // even one that is already paused.
  EXPECT_EQ(lifeOf("A"), (std::vector<std::string>{"enter", "resume", "pause", "pause"}));
  EXPECT_EQ(lifeOf("B"), (std::vector<std::string>{"enter", "resume", "pause"}));
  EXPECT_EQ(lifeOf("C"), (std::vector<std::string>{"enter", "resume"}));
  EXPECT_EQ(currentDuringEnter, "B__2");  // onEnter runs before the screen is registered
  EXPECT_EQ(cw->getRealName(), "C__3");
  EXPECT_EQ(screenGlobals().CurUiControler.lock(), c);
}

TEST_F(ScreenStack, TheLayerWithTheGreatestZOrderAboveZeroStaysActiveElseTheNewest) {
  struct Case {
    int zA, zB;
    const char* active;
  };
  // With 5 and 7 the greater order wins, so B is active. In a tie at 3 the older A wins. Orders of
  // 0 or below do not count, so with -2 and 0 the newest screen C is active.
  for (Case k : {Case{0, 0, "C"}, Case{5, 0, "A"}, Case{5, 7, "B"}, Case{3, 3, "A"}, Case{-2, 0, "C"}}) {
    SCOPED_TRACE(std::to_string(k.zA) + "/" + std::to_string(k.zB));
    std::map<std::string, UIControlPtr> ui;
    ui["A"] = open("A");
    ui["B"] = open("B");
    // Changing the order alone is not what is tested; the choice is observed when C opens.
    ui["A"]->getLayer()->setLocalZOrder(k.zA);
    ui["B"]->getLayer()->setLocalZOrder(k.zB);
    log.clear();
    ui["C"] = open("C");
    EXPECT_EQ(ScenesM->activityLayer(), ui[k.active]->getLayer());
    // A new screen that does not win still enters, but is paused at once instead of resumed.
    EXPECT_EQ(lifeOf("C"), (std::vector<std::string>{"enter", std::string(k.active) == "C" ? "resume" : "pause"}));
    // Counts from the opening are dropped, so that only updates during the half second below
    // matter.
    for (auto& [tag, w] : ui) P(tag)->updates = 0;
    runFor(0.5);
    for (auto& [tag, w] : ui) {
      bool active = tag == k.active;
      EXPECT_EQ(w->getLayer()->isVisible(), active) << tag;
      EXPECT_EQ(w->getLayer()->isPaused(), !active) << tag;
      EXPECT_EQ(w->getWidget()->isPaused(), !active) << tag;  // paused with everything under it
      EXPECT_EQ(w->isActivity(), active) << tag;
      EXPECT_EQ(P(tag)->updates > 0, active) << tag;
    }
    ScenesM->destroyAllUI();
  }
}

// Opening a screen under a name already open closes the old one only if it is the first screen of
// its layer. One that sits on another screen's layer stays, and two of that name are then open.
TEST_F(ScreenStack, SameNameReplacementClosesOnlyALayerThatTheNameHeads) {
  enum class Where { HeadsALayer, OnTheMainCityLayer, OnAnotherScreensLayer };
  struct Case {
    Where where;
    size_t bagsAfter;
  };
  for (Case k : {Case{Where::HeadsALayer, 1}, Case{Where::OnTheMainCityLayer, 2},
                 Case{Where::OnAnotherScreensLayer, 2}}) {
    SCOPED_TRACE(static_cast<int>(k.where));
    auto city = open("city", nullptr, "uiMainCity");
    ScenesM->setMainCityLayer(city->getLayer());
    auto hero = open("hero", nullptr, "heroAttr");
    if (k.where == Where::HeadsALayer) {
      auto bag = open("bag1", nullptr, "uiBag");
      // A second screen on the bag's layer, to show that a replacement closes the whole layer and
      // not just the screen of that name.
      open("bagChild", bag->getLayer(), "uiBagTip");
    } else {
      auto host = k.where == Where::OnTheMainCityLayer ? city : hero;
      open("bag1", host->getLayer(), "uiBag");
    }
    log.clear();
    auto bag2 = open("bag2", nullptr, "uiBag");
    ASSERT_TRUE(bag2);
    EXPECT_EQ(ScenesM->realNamesOf("uiBag").size(), k.bagsAfter);
    bool replaced = k.where == Where::HeadsALayer;
    // A bag that is not replaced is merely paused, together with the layer it sits on.
    EXPECT_EQ(lifeOf("bag1"), replaced ? std::vector<std::string>{"exit"} : std::vector<std::string>{"pause"});
    if (replaced) {
      EXPECT_EQ(lifeOf("bagChild"), std::vector<std::string>{"exit"});
      // Its close made the hero screen's layer active for a moment.
      EXPECT_EQ(lifeOf("hero"), (std::vector<std::string>{"resume", "pause"}));
    }
    EXPECT_EQ(ScenesM->activityLayer(), bag2->getLayer());
    ScenesM->destroyAllUI();
    ScenesM->setMainCityLayer(nullptr);
  }
}

TEST_F(ScreenStack, OnlyThisReleasesNothingWhileAWholeLayerCloseReleasesAndPurgesOnTheNextFrame) {
  enum class Close { OnlyTheSecond, WholeLayer, WholeLayerWhileAnOverlayLoads };
  struct Case {
    Close close;
    bool released, purged, layerGone;
  };
  // Closing one screen alone keeps its layer and releases nothing. Closing the head screen takes
  // the layer and releases what it owns. The same close while an overlay loads removes the layer
  // but releases and purges nothing.
  for (Case k : {Case{Close::OnlyTheSecond, false, false, false}, Case{Close::WholeLayer, true, true, true},
                 Case{Close::WholeLayerWhileAnOverlayLoads, false, false, true}}) {
    SCOPED_TRACE(static_cast<int>(k.close));
    released.clear();
    auto first = openWithResources("first");
    auto second = openWithResources("second", first->getLayer());
    auto layer = first->getLayer();
    // These are running totals that carry over between cases, so the checks compare differences.
    uint64_t collections = fullCollectionCount();
    uint64_t purges = ScenesM->purgeCount();
    log.clear();
    // Stands in for an overlay at work; it is switched off again straight after the close.
    ScenesM->setSyncFlag(k.close == Close::WholeLayerWhileAnOverlayLoads);
    // The second argument limits the close to this one screen.
    if (k.close == Close::OnlyTheSecond) ScenesM->destroyCCSUI(second->getRealName(), true);
    else ScenesM->destroyCCSUI(first->getRealName());
    ScenesM->setSyncFlag(false);

    // A collection is counted for each of the three closes, including those that release nothing.
    EXPECT_EQ(fullCollectionCount(), collections + 1);
    EXPECT_EQ(lifeOf("second"), std::vector<std::string>{"exit"});
    EXPECT_EQ(lifeOf("first"), k.layerGone ? std::vector<std::string>{"exit"} : std::vector<std::string>{});
    EXPECT_EQ(layer->getParent() == nullptr, k.layerGone);
    EXPECT_EQ(ScenesM->activityLayer() == layer, !k.layerGone);
    // The wrapper unloads its screen's sounds on exit, whatever the switch says.
    EXPECT_TRUE(releasedLine("sound second.mp3"));
    EXPECT_EQ(releasedLine("armature second.xml"), k.released);
    EXPECT_EQ(releasedLine("armature first.xml"), k.released);
    EXPECT_EQ(hasFrame("second"), !k.released);
    EXPECT_EQ(hasFrame("first"), !k.released);
    EXPECT_EQ(ScenesM->clrRsFlag(), k.released);
    EXPECT_EQ(ScenesM->purgeCount(), purges);  // never in the same frame
    frame();
    EXPECT_EQ(ScenesM->purgeCount(), purges + (k.purged ? 1 : 0));
    EXPECT_EQ(ScenesM->pendingPurges(), 0u);
    ScenesM->destroyAllUI();
    // The cases without a release leave their frames in the cache, where the next case would find
    // them.
    director->spriteFrameCache().removeAll();
  }
}

// Three closes in one frame queue three purge requests, but the next frame answers them with a
// single purge, and later frames add none.
TEST_F(ScreenStack, ABurstOfClosesPurgesOnceAndDropsWhatNothingUses) {
  std::vector<UIControlPtr> screens;
  for (auto tag : {"a", "b", "c"}) screens.push_back(open(tag));
  writePng("res/t/loose.png");
  // No screen uses this texture, so it survives the closes themselves and goes with the purge.
  ASSERT_TRUE(director->textureCache().addImage("res/t/loose.png"));
  uint64_t purges = ScenesM->purgeCount();
  for (auto& s : screens) ScenesM->destroyCCSUI(s->getRealName());
  EXPECT_EQ(ScenesM->pendingPurges(), 3u);
  EXPECT_NE(director->textureCache().getTextureForKey("res/t/loose.png"), nullptr);
  frame();
  EXPECT_EQ(ScenesM->purgeCount(), purges + 1);
  EXPECT_EQ(director->textureCache().getTextureForKey("res/t/loose.png"), nullptr);
  runFor(0.2);
  EXPECT_EQ(ScenesM->purgeCount(), purges + 1);
}

// Neither call changes the release switch; both act on the state that the last single close left
// behind, so the test runs with it off and on.
TEST_F(ScreenStack, BackToTheMainCityAndDestroyAllKeepTheReleaseSwitchAndRequestNoPurge) {
  for (bool switchOn : {false, true}) {
    SCOPED_TRACE(switchOn);
    released.clear();
    auto city = open("city", nullptr, "uiMainCity");
    ScenesM->setMainCityLayer(city->getLayer());
    open("cityBar", city->getLayer());
    openWithResources("x");
    auto y = open("y");
    // The switch as the last close left it.
    auto tmp = open("tmp");
    // Closing the whole layer turns the switch on and closing only this screen turns it off, hence
    // the negation.
    ScenesM->destroyCCSUI(tmp->getRealName(), !switchOn);
    // Lets the purge of the close above run before the totals are taken, or it would be counted
    // against the calls under test.
    frame();
    uint64_t collections = fullCollectionCount();
    uint64_t purges = ScenesM->purgeCount();
    log.clear();

    ScenesM->back2MainCity();
    // Both root screens are closed, while the city and the bar on its layer are resumed and not
    // opened anew.
    EXPECT_EQ(lifeOf("x"), std::vector<std::string>{"exit"});
    EXPECT_EQ(lifeOf("y"), std::vector<std::string>{"exit"});
    EXPECT_EQ(lifeOf("city"), std::vector<std::string>{"resume"});
    EXPECT_EQ(lifeOf("cityBar"), std::vector<std::string>{"resume"});
    EXPECT_EQ(ScenesM->activityLayer(), city->getLayer());
    // x is released only if the switch was on beforehand.
    EXPECT_EQ(releasedLine("armature x.xml"), switchOn);
    EXPECT_EQ(ScenesM->pendingPurges(), 0u);
    EXPECT_EQ(fullCollectionCount(), collections);

    ScenesM->destroyAllUI();
    frame();
    EXPECT_EQ(ScenesM->purgeCount(), purges);
    EXPECT_EQ(ScenesM->screenCount(), 0u);
    EXPECT_EQ(ScenesM->activityLayer(), nullptr);
    EXPECT_EQ(ScenesM->getCurCCSUI(), nullptr);
    EXPECT_EQ(ScenesM->MainCityLayer(), nullptr);  // nothing keeps a closed layer alive
    EXPECT_EQ(scene->getChildrenCount(), 0u);
  }
}

TEST_F(ScreenStack, TheCurrentScreenIsTheNewestStillOpen) {
  EXPECT_EQ(ScenesM->getCurCCSUI(), nullptr);
  auto a = open("A");
  auto b = open("B");
  // Sits on the oldest layer but is the newest screen. The order of opening decides which screen
  // is current, not the layer.
  auto child = open("child", a->getLayer());
  EXPECT_EQ(ScenesM->getCurCCSUI(), child);
  // Only the child is closed; without the second argument A would go with the shared layer.
  ScenesM->destroyCCSUI(child->getRealName(), true);
  EXPECT_EQ(ScenesM->getCurCCSUI(), b);
  ScenesM->destroyCCSUI(b->getRealName());
  EXPECT_EQ(ScenesM->getCurCCSUI(), a);
  // The newest remaining screen's layer is active again and was resumed.
  EXPECT_EQ(ScenesM->activityLayer(), a->getLayer());
  EXPECT_TRUE(a->getLayer()->isVisible());
  EXPECT_EQ(lifeOf("A").back(), "resume");
  ScenesM->destroyCCSUI(a->getRealName());
  EXPECT_EQ(ScenesM->getCurCCSUI(), nullptr);
  ScenesM->destroyCCSUI("A__1");  // unknown now: ignored
  EXPECT_EQ(ScenesM->uiID(), 3);   // ids are never reused
  EXPECT_EQ(open("D")->getRealName(), "D__4");
}

// Three ways to fail: no file, text that is not JSON, and valid JSON whose node has a text where a
// position belongs.
TEST_F(ScreenStack, ALayoutThatCannotBeLoadedChangesNothing) {
  files.write("res/uitab/bad/notJson.json", "{ this is not json");
  files.write("res/uitab/bad/badNode.json", R"({"version": 1, "root": {"type": "Layout", "position": "up"}})");
  auto bag = open("bag", nullptr, "uiBag");
  for (const char* file : {"res/uitab/bad/missing.json", "res/uitab/bad/notJson.json", "res/uitab/bad/badNode.json"}) {
    SCOPED_TRACE(file);
    test::LogCapture logs;
    size_t children = scene->getChildrenCount();
    int id = ScenesM->uiID();
    // Uses the name of the open bag on purpose. The layout has to load before the old screen is
    // replaced, or a failure would leave the player with neither.
    auto ui = ScenesM->addCCSUI(probe("failed"), file, "uiBag");
    EXPECT_EQ(ui, nullptr);
    int naming = 0;
    for (auto& line : logs.lines()) naming += line.find(file) != std::string::npos;
    // Exactly one log line names the file, so a failure is neither silent nor reported twice.
    EXPECT_EQ(naming, 1);
    // A failed opening uses up no id and, as checked below, never enters the screen.
    EXPECT_EQ(ScenesM->uiID(), id);
    EXPECT_EQ(ScenesM->screenCount(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_EQ(ScenesM->activityLayer(), bag->getLayer());
    EXPECT_EQ(ScenesM->screenOf(bag->getRealName()), bag);  // not replaced
    EXPECT_TRUE(lifeOf("failed").empty());
  }
}

}  // namespace
}  // namespace orv::app::screens_test
