// The tutorial engine's function guides: which guide a screen's first update
// starts, how its lists run, when it is recorded on the server, and how it
// closes.
#include "app/guide/GuideEngineFixture.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/config/BuildConfig.h"
#include "app/props/buildopenprop.h"
#include "app/network/MsgID.h"

namespace orv::app::guide_test {
namespace {

using models_test::pumpWith;

// Features of the shipped unlock table, all open at level 1, in the order
// the main city walks them.
constexpr int kGear = 6;       // EqualLvlIdx 2
constexpr int kCampaign = 3;   // EqualLvlIdx 3
constexpr int kFormation = 2;  // EqualLvlIdx 4
constexpr int kAltar = 10;     // opens at level 9

Json functionGuide(int id, int build, Json out, Json inner = Json::array(), const char* tab = "") {
  return Json{{"ID", id}, {"BuildID", build}, {"InnerTab", tab}, {"OutGuideLst", out}, {"InnerGuideLst", inner}};
}

class GuideChoosing : public GuideEngineFixture {};

TEST_F(GuideChoosing, TheCityWalksItsFeaturesByUnlockLevelAndPlace) {
  ASSERT_NO_FATAL_FAILURE(useRows({functionGuide(1, kFormation, steps({"formation"})),
                                   functionGuide(2, kCampaign, steps({"campaign"})),
                                   functionGuide(3, kGear, steps({"gear"}))}));
  GuideM->ckGuide(city());
  EXPECT_EQ(runningId(), 3);
  EXPECT_EQ(view->shown, std::vector<std::string>{"gear"});
  GuideM->createNextGuide();  // no in-screen list: recorded at its last step
  EXPECT_TRUE(GuideM->haveDoGuide(3));
  EXPECT_EQ(runningId(), 0);
  GuideM->ckGuide(city());
  EXPECT_EQ(runningId(), 2);
}

TEST_F(GuideChoosing, TheCityOffersAFeatureForFiveLevelsAndItsScreenAlways) {
  struct Case {
    int level;
    GuideScreen where;
    int running;
    const char* shown;
  } cases[] = {
      {8, city(), 0, nullptr},  // below the altar's level
      {9, city(), 5, "to the altar"},
      {13, city(), 5, "to the altar"},  // its unlock level + 4
      {14, city(), 0, nullptr},         // + 5
      {14, screen("UIHeroPanelController"), 5, "in the altar"},
      {8, screen("UIHeroPanelController"), 0, nullptr},  // its screen still needs the unlock level
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " on " << c.where.className);
    ASSERT_NO_FATAL_FAILURE(useRows(
        {functionGuide(5, kAltar, steps({"to the altar"}), steps({"in the altar"}), "UIHeroPanelController")}));
    view->shown.clear();
    level = c.level;
    GuideM->ckGuide(c.where);
    EXPECT_EQ(runningId(), c.running);
    EXPECT_EQ(view->shown, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    GuideM->guideCloseAll();
  }
}

TEST_F(GuideChoosing, ABattleGuideIsTheFallbackAndConditionsAndPrerequisitesPassGuidesOver) {
  Json battle = {{"ID", 10101},       {"BuildID", kGear},          {"GuideOverEvent", 3},
                 {"InsID", {{"id", 1}, {"sid", 0}}}, {"OutGuideLst", steps({"to the stage"})}};
  struct Case {
    const char* name;
    int failingCond;
    std::vector<int> done;
    bool stageOpen;
    int running;
  } cases[] = {
      {"a passing function guide wins over an earlier battle guide", -1, {4}, true, 2},
      {"its condition fails: the battle guide", 7, {4}, true, 10101},
      {"its prerequisite is undone: the battle guide", -1, {}, true, 10101},
      {"nothing passes", 7, {4}, false, 0},
      {"the battle guide is done", 7, {4, 10101}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json gated = functionGuide(2, kCampaign, steps({"campaign"}));
    gated["CondID"] = 7;
    gated["PreGuideID"] = 4;
    ASSERT_NO_FATAL_FAILURE(useRows({gated, functionGuide(4, kAltar, steps({"altar"})), battle}, c.done));
    failingCond = c.failingCond;
    stageOpen = c.stageOpen;
    GuideM->ckGuide(city());
    EXPECT_EQ(runningId(), c.running);
    GuideM->guideCloseAll();
  }
}

TEST_F(GuideChoosing, AnEnglishBuildRunsTheEnglishLists) {
  Json row = functionGuide(3, kGear, steps({"去英雄"}));
  row["OutGuideLst_EN"] = steps({"to the heroes"});
  for (const char* language : {"en", "cn"}) {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = language;
    ScopedBuildConfig use(c);
    ASSERT_NO_FATAL_FAILURE(useRows({row}));
    GuideM->ckGuide(city());
    GuideM->guideCloseAll();
  }
  EXPECT_EQ(view->shown, (std::vector<std::string>{"to the heroes", "去英雄"}));
}

TEST_F(GuideChoosing, ARunningGuideIsLeftAloneElsewhereAndRestartsOnTheCity) {
  ASSERT_NO_FATAL_FAILURE(useRows({functionGuide(3, kGear, steps({"one", "two", "three"})),
                                   functionGuide(4, kCampaign, steps({"x"}), steps({"bag"}), "UIBag")}));
  GuideM->ckGuide(city());
  GuideM->createNextGuide();
  GuideM->ckGuide(screen("UIBag"));  // another guide's screen opens meanwhile
  EXPECT_EQ(runningId(), 3);
  EXPECT_EQ(GuideM->curGuideSID(), 2);
  const int removedBefore = view->removed;
  GuideM->ckGuide(city());  // the city's first update again
  EXPECT_EQ(view->removed, removedBefore + 1);
  EXPECT_EQ(GuideM->curGuideSID(), 1);
  EXPECT_EQ(view->shown, (std::vector<std::string>{"one", "two", "one"}));
}

TEST_F(GuideChoosing, NothingStartsWhileTheTutorialsAreOffOrTheCityIsNotUp) {
  ASSERT_NO_FATAL_FAILURE(useRows({functionGuide(3, kGear, steps({"gear"}))}));
  screenGlobals().LoadComplete = false;
  GuideM->ckGuide(city());
  screenGlobals().LoadComplete = true;
  GuideM->ckGuide(GuideScreen{"UIBattleController", false, true});
  EXPECT_EQ(runningId(), 0);
  EXPECT_FALSE(GuideM->haveDoGuide(77));
}

// The record request against a loopback server.
class GuideRecording : public GuideEngineFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(connectTo(peer, [this] { pumpWith(peer); })); }
  // The GuideIDs the server has been sent so far.
  std::vector<int> records() {
    for (int i = 0; i < 5; ++i) pumpWith(peer);
    std::vector<int> out;
    for (const auto& f : peer.frames()) {
      if (f.msgID != MsgID::msgid_P_RCD_GUIDE_REQ) continue;
      Json body = Json::parse(f.body);
      EXPECT_EQ(body["Flag"], 1);
      out.push_back(body["GuideID"].get<int>());
    }
    return out;
  }
  test::ScriptedTcpPeer peer;
};

TEST_F(GuideRecording, AMiddleOverStepRecordsWhenLeftAndTheLastStepTwiceMore) {
  Json row = functionGuide(1, kGear, steps({"go"}), steps({"a", "b", "c"}), "UIHeroPanelController");
  row["GuideOverEvent"] = 2;
  ASSERT_NO_FATAL_FAILURE(useRows({row}));
  GuideM->ckGuide(screen("UIHeroPanelController"));
  GuideM->createNextGuide();
  EXPECT_TRUE(records().empty());
  GuideM->createNextGuide();  // the over step is left
  EXPECT_EQ(records(), std::vector<int>{1});
  EXPECT_TRUE(GuideM->haveDoGuide(1));
  GuideM->createNextGuide();  // the last
  EXPECT_EQ(records(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(runningId(), 0);
  EXPECT_EQ(view->closed, 1);
}

TEST_F(GuideRecording, TheCityListWaitsUnrecordedForItsScreen) {
  ASSERT_NO_FATAL_FAILURE(
      useRows({functionGuide(1, kGear, steps({"go"}), steps({"in"}), "UIHeroPanelController")}));
  GuideM->hooks().currentScreenClass = [] { return std::string("UIMainCityController"); };
  GuideM->ckGuide(city());
  GuideM->createNextGuide();  // the city list ends where its screen is not up
  EXPECT_EQ(runningId(), 0);
  EXPECT_FALSE(GuideM->haveDoGuide(1));
  GuideM->ckGuide(city());  // offered again
  GuideM->hooks().currentScreenClass = [] { return std::string("UIHeroPanelController"); };
  GuideM->createNextGuide();  // the screen is up: its list runs at once
  EXPECT_EQ(view->shown, (std::vector<std::string>{"go", "go", "in"}));
  GuideM->createNextGuide();
  EXPECT_EQ(records(), (std::vector<int>{1, 1}));
}

TEST_F(GuideRecording, AnEmptyListClosesUnrecorded) {
  ASSERT_NO_FATAL_FAILURE(useRows({functionGuide(1, kGear, steps({"go"}), Json::array(), "UIHeroPanelController")}));
  GuideM->ckGuide(screen("UIHeroPanelController"));
  EXPECT_EQ(runningId(), 0);
  EXPECT_TRUE(view->shown.empty());
  EXPECT_TRUE(records().empty());
  EXPECT_FALSE(GuideM->haveDoGuide(1));
}

TEST_F(GuideRecording, SkippingAllSendsTheSkipIdAndSwitchesTheEngineOff) {
  sessionGlobals().IsSkipGuideF = true;  // the login screen's option
  ASSERT_NO_FATAL_FAILURE(useRows({functionGuide(3, kGear, steps({"gear"}))}));
  EXPECT_EQ(records(), std::vector<int>{SipAllGuideID});
  GuideM->ckGuide(city());
  EXPECT_EQ(runningId(), 0);
  EXPECT_EQ(GuideM->haveBattleGuide(1, 0), std::nullopt);
  // The next entry's record holds the id: off again, nothing more is sent.
  sessionGlobals().IsSkipGuideF = false;
  GuideM->initGuideID({SipAllGuideID});
  EXPECT_TRUE(GuideM->skipped());
  EXPECT_EQ(records(), std::vector<int>{SipAllGuideID});
  GuideM->recdGuide();  // nothing running: only the log line
  EXPECT_EQ(records(), std::vector<int>{SipAllGuideID});
}

// The shipped guides of features that open at a later level: the city
// offers each from its unlock level on and not before, its city list leads
// to the feature's building, and its in-screen list runs on that screen's
// first update and records it.
class ShippedLevelGuides : public GuideEngineFixture {};

TEST_F(ShippedLevelGuides, EachStartsAtItsUnlockAndLeadsFromItsBuildingIntoItsScreen) {
  struct Case {
    int id, feature;
    const char* building;
    const char* screenClass;
  } cases[] = {
      {7, EBK_Task, "task", "uiTaskController"},
      {8, EBK_Arena, "arena", "UIArena"},
      {9, EBK_Escort, "ladder", "UIEscortController"},
      {10, EBK_Friend, "Fendofriend", "uiFriendController"},
      {11, EBK_Evil, "mainEvilEntry", "uiEvilController"},
      {12, EBK_Artifact, "Fendohero", "UIHeroPanelController"},
      {13, EBK_HEquipGemInlay, "Fendohero", "UIHeroPanelController"},
      {14, EBK_Awaken, "FendoAwaken", "UIAwakenController"},
      {24, EBK_Mine, "dixiakuangxue", "UIMineController"},
      {25, EBK_Tower, "tower", "UIClimbTowerController"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const props::GuideRow* row = props::guideprop().getProp(c.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->BuildID, c.feature);
    EXPECT_EQ(row->InnerTab, c.screenClass);
    const std::optional<int> open = props::buildopenprop().openLevel(c.feature);
    ASSERT_TRUE(open && *open > 1);
    for (bool en : {false, true}) {
      // The city's first pointer is at the feature's own door.
      const auto& out = row->outList(en);
      auto door = std::find_if(out.begin(), out.end(), [](const props::GuideStep& s) { return s.isTarget(); });
      ASSERT_NE(door, out.end());
      ASSERT_TRUE(door->nodeName());
      EXPECT_EQ(*door->nodeName(), c.building);
      EXPECT_FALSE(row->innerList(en).empty());
    }
    // Every other shipped guide done: only this one can be offered.
    std::vector<int> others;
    for (const props::GuideRow& r : props::guideprop().rows())
      if (r.ID != c.id) others.push_back(r.ID);
    GuideM->setGuideTable(nullptr);
    GuideM->initGuideID(others);
    level = *open - 1;
    GuideM->ckGuide(city());
    EXPECT_EQ(runningId(), 0);
    level = *open;
    GuideM->ckGuide(city());
    ASSERT_EQ(runningId(), c.id);
    finishSteps(static_cast<int>(row->outList(false).size()));
    EXPECT_EQ(runningId(), 0);  // it waits for its screen, undone
    EXPECT_FALSE(GuideM->haveDoGuide(c.id));
    GuideM->ckGuide(screen(c.screenClass));
    ASSERT_EQ(runningId(), c.id);
    finishSteps(static_cast<int>(row->innerList(false).size()));
    EXPECT_TRUE(GuideM->haveDoGuide(c.id));
    EXPECT_EQ(runningId(), 0);
    GuideM->guideCloseAll();
  }
}

}  // namespace
}  // namespace orv::app::guide_test
