// The task go-to: each go-to type reaches its router entry with the task's
// target, the elite instances wait behind the first chapter (the toast on the
// open task screen), and the peerless arena opens from its callback.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/models/goods/Goods.h"
#include "app/models/task/taskObj.h"
#include "app/props/instancechapterprop.h"
#include "app/props/instanceprop.h"
#include "app/props/taskprop.h"
#include "app/screens/ScreenFixture.h"
#include "app/uitab/task/gotoDefine.h"
#include "support/CampaignProgress.h"

namespace orv::app::models_test {
namespace {

using namespace luaDefine;
using Json = nlohmann::json;

// The fixture writes the same stub layout at each of these paths before anything is opened, so
// screens built through the router or ScenesM find a layout to load. The last path is the one the
// starter screen in the constructor uses.
const char* const kGotoLayouts[] = {
    "res/uitab/uiBattleReady/uiBattleReadyNew.json", "res/uitab/uiClimbTower/uiClimbTower.json",
    "res/uitab/uiAltar/uiAltar.json",                "res/uitab/uiHeroPanel/uiHeroPanel.json",
    "res/uitab/uiChat/uiChat.json",                  "res/uitab/arena/UIArenaMain2.json",
    "res/uitab/uiLadder/uiFreePK.json",              "res/uitab/uiChptSelect/uiChptSelect.json",
    "res/uitab/uiBag/uiBag.json",                    "res/uitab/uiFriend/uiFriend.json",
    "res/uitab/uiEscort/uiEscort.json",              "res/uitab/uiSpeIns/uiSpeIns.json",
    "res/uitab/uiUnion/uiUnion.json",                "res/uitab/uiMine/uiMine.json",
    "res/uitab/uiWushuang/wushuang.json",            "res/uitab/test/screen.json",
};

// These names get a recording controller in place of the real screen. GoodsSource and TouchGold
// are left out because they are registered as popups, whose factory has a different signature.
const char* const kGotoEntries[] = {
    menu_entry::BattleReady, menu_entry::ClimbTower, menu_entry::Altar,     menu_entry::HeroPanel,
    menu_entry::Chat,        menu_entry::Arena,      menu_entry::FreePK,    menu_entry::ChapterMap,
    menu_entry::Donate,      menu_entry::Friend,     menu_entry::Escort,    menu_entry::LifeStream,
    menu_entry::SpeIns,      menu_entry::Union,      menu_entry::Mine,      menu_entry::Wushuang,
};

// Records what a go-to opens. The fake factories append to made and madeArgs together, so equal
// indexes belong to the same opening; worldBossRequest adds to made alone and has no arguments to
// match.
class TaskGoto : public ModelsFixture {
 protected:
  TaskGoto() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 60}});
    for (const char* path : kGotoLayouts) files.write(path, screens_test::layoutJson());
    for (const char* entry : kGotoEntries) {
      std::string name = entry;
      // name is captured by value because the router calls the factory after this iteration's
      // string is gone. The captured this ties the factories to the fixture's lifetime.
      MenuM->setController(name, [this, name](const Menu::ScreenArgs& args) {
        made.push_back(name);
        madeArgs.push_back(args);
        return std::make_shared<screens_test::Probe>(name, nullptr);
      });
    }
    for (const char* entry : {menu_entry::GoodsSource, menu_entry::TouchGold}) {
      std::string name = entry;
      MenuM->setPopup(name, [this, name](UIControl*, const Menu::ScreenArgs& args) {
        made.push_back(name);
        madeArgs.push_back(args);
        return engine::Node::create();
      });
    }
    auto& h = MenuM->hooks();
    h.player = [] { return std::optional<PlayerView>(PlayerView{60, "Aster", 0}); };
    h.toast = [this](const std::string& text, UIControl* parent) { toasts.push_back({text, parent}); };
    // The readiness answers are all positive, so they do not hold back the union, friend and world
    // boss cases.
    h.unionReadiness = [] { return UnionReadiness::Ready; };
    h.friendListReady = [] { return true; };
    h.worldBossOpen = [] { return true; };
    // The world boss sends a request instead of opening a screen, so the request is logged under a
    // name of its own, which the case table uses as the entry.
    h.worldBossRequest = [this] { made.push_back("worldBossRequest"); };
    // 24002 is the target of row(24002, 3) in the case table; for other ids the source reports no
    // instance.
    setDropInstancesSource([](int64_t id) { return id == 24002 ? std::vector<int>{3} : std::vector<int>{}; });
    starter = ScenesM->addCCSUI(std::make_shared<screens_test::Probe>("task", nullptr), "res/uitab/test/screen.json",
                                "uiTaskController");
  }
  // The drop source is set through a free function and would outlast the fixture, so it is taken
  // back before the next test.
  ~TaskGoto() override { setDropInstancesSource(nullptr); }

  // The campaign with `passed` normal instances behind the player.
  void passed(int n) {
    orv::test::setCampaign(n);
  }
  // Copies task row 20002, index 1, and replaces its two targets, leaving the shared table
  // untouched. That row has to exist in the task table.
  static props::TaskRow row(int p1, int p2 = 0) {
    props::TaskRow r = *props::taskprop().getProp(20002, 1);
    r.Target_Param1 = p1;
    r.Target_Param2 = p2;
    return r;
  }
  // The type comes from the argument and not from the row, so one base row can stand for every
  // go-to type. The result tells whether the type has a go-to, not whether a screen opened:
  // ETT_SignInDays returns true and opens nothing.
  bool go(int type, const props::TaskRow& r) {
    TaskData d;
    d.TLineID = r.LineID;
    d.TIdx = r.Idx;
    d.TType = type;
    d.TState = TASK_STATE_UNFINISH;
    return gotoDefine::run(taskObj(d, r), starter.get());
  }

  struct Toast {
    std::string text;
    UIControl* parent;
  };
  UIControlPtr starter;
  std::vector<std::string> made;
  std::vector<Menu::ScreenArgs> madeArgs;
  std::vector<Toast> toasts;
};

TEST_F(TaskGoto, EachGotoTypeReachesItsRouterEntryWithItsTarget) {
  // Twenty passed instances put the campaign beyond the elite gate, which the next test pins at 7,
  // so the ETT_EliteInstance case opens the map instead of a toast.
  passed(20);
  struct Case {
    int type;
    props::TaskRow r;
    const char* entry;  // nullptr: nothing opens
    Json args;          // the entry's arguments, when checked
  };
  const Json task = {{"isTask", true}};
  // row(3, 2) must arrive as [3, 2], while row(24002, 3) must arrive as [24002] without its second
  // target. A nullptr in the last column becomes a JSON null and means the arguments are not
  // compared.
  const Case cases[] = {
      {ETT_InstanceStar, row(3, 2), menu_entry::BattleReady, Json::array({3, 2})},
      {ETT_GetGoodsAnyWay, row(24002, 3), menu_entry::GoodsSource, Json::array({24002})},
      {ETT_Ostrel, row(2), menu_entry::ClimbTower, nullptr},
      {ETT_GetHeroFromAltar, row(1), menu_entry::Altar, nullptr},
      {ETT_BuyCoin, row(1), menu_entry::TouchGold, nullptr},
      {ETT_GemInlay, row(2), menu_entry::HeroPanel, Json::array({task})},
      {ETT_WorldChat, row(1), menu_entry::Chat, nullptr},
      {ETT_SignInDays, row(1), nullptr, nullptr},
      {ETT_ArenaRank, row(1), menu_entry::Arena, nullptr},
      {ETT_LadderpvpWin, row(2), menu_entry::FreePK, nullptr},
      {ETT_InsChapterStar, row(0), menu_entry::ChapterMap, Json::array({task})},
      {ETT_Reputation, row(0), menu_entry::Donate, Json::array({task})},
      {ETT_Instance, row(5), menu_entry::ChapterMap, Json::array({{{"isHero", false}, {"isTask", true}}})},
      {ETT_EliteInstance, row(3), menu_entry::ChapterMap, Json::array({{{"isHero", true}, {"isTask", true}}})},
      {ETT_GiveVit, row(1), menu_entry::Friend, nullptr},
      {ETT_EscortRob, row(1), menu_entry::Escort, nullptr},
      {ETT_LowSpeIns, row(1), menu_entry::LifeStream, nullptr},
      {ETT_MidSpeIns, row(1), menu_entry::SpeIns, nullptr},
      {ETT_UnionContribute, row(1), menu_entry::Union, nullptr},
      {ETT_PlunderMine, row(1), menu_entry::Mine, nullptr},
      {ETT_WorldBoss, row(1), "worldBossRequest", nullptr},
      {ETT_AlArenaBattle, row(1), nullptr, nullptr},  // opens on the server's answer only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    made.clear();
    madeArgs.clear();
    EXPECT_TRUE(go(c.type, c.r));
    if (!c.entry) {
      EXPECT_TRUE(made.empty());
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], c.entry);
    // This condition also keeps the world boss case away from madeArgs[0], which does not exist
    // there.
    if (!c.args.is_null()) {
      EXPECT_EQ(madeArgs[0], c.args);
    }
  }
  // toasts is not cleared inside the loop, so this one check covers all the cases.
  EXPECT_TRUE(toasts.empty());
  // The first case, row(3, 2), leaves this pair, and it still stands after the other go-tos.
  EXPECT_EQ(InsM->getInstp(), std::make_pair(3, 2));
  // Types without a go-to run nothing.
  for (int type : {ETT_VitEnc, ETT_PlayerLvl, ETT_GetCoinAnyWay, ETT_VipLoginEnc}) {
    EXPECT_FALSE(go(type, row(1)));
  }
}

TEST_F(TaskGoto, TheEliteInstancesWaitForTheFirstChapter) {
  const int gate = CampaignModel::heroInstOpenIID();
  ASSERT_EQ(gate, 7);
  // The toast is expected on the screen held in this global. The global outlives the fixture, so
  // it is emptied at the end of the test.
  screenGlobals().TaskUIC = starter;
  struct Case {
    int passedNormal;  // the next normal instance is one on
    bool opens;
  };
  // With the gate at 7 the runs are 6 (closed), 7 (open) and 0 (closed). Going back to 0 after the
  // open run shows that an opened gate does not stay open.
  for (const Case& c : {Case{gate - 1, false}, Case{gate, true}, Case{0, false}}) {
    SCOPED_TRACE(c.passedNormal);
    passed(c.passedNormal);
    made.clear();
    toasts.clear();
    EXPECT_TRUE(go(ETT_EliteInstance, row(3)));
    // An id counted from ELITE_BASE_ID makes this star task an elite one, so it meets the same
    // gate. Both calls return true even when the gate is closed, because showing the toast counts
    // as running the go-to.
    EXPECT_TRUE(go(ETT_InstanceStar, row(luaDefine::ELITE_BASE_ID + 1, 0)));
    if (c.opens) {
      EXPECT_EQ(made, (std::vector<std::string>{menu_entry::ChapterMap, menu_entry::BattleReady}));
      EXPECT_TRUE(toasts.empty());
    } else {
      EXPECT_TRUE(made.empty());
      ASSERT_EQ(toasts.size(), 2u);
      EXPECT_EQ(toasts[0].text, getLangTxt("普通本通关第一章节后开放"));
      EXPECT_NE(toasts[0].text, "普通本通关第一章节后开放");  // the English build looks it up
      EXPECT_EQ(toasts[0].parent, starter.get());
    }
  }
  // A normal instance opens the battle preparation at once.
  passed(0);
  made.clear();
  // The same task type as in the loop, but with a normal instance id, so the gate does not apply
  // even with nothing passed.
  EXPECT_TRUE(go(ETT_InstanceStar, row(1, 0)));
  EXPECT_EQ(made, (std::vector<std::string>{menu_entry::BattleReady}));
  screenGlobals().TaskUIC.reset();
}

TEST_F(TaskGoto, TheCampaignsNextNormalInstanceCountsOnFromThePassedOnes) {
  EXPECT_FALSE(InsM->getNextNormalIns());  // not loaded
  passed(0);
  ASSERT_TRUE(InsM->getNextNormalIns());
  EXPECT_EQ(InsM->getNextNormalIns()->id, 1);
  EXPECT_EQ(InsM->getNextNormalIns()->subStage, 0);
  // Past the last stage of the table and its last sub-stage.
  const int last = props::instancechapterprop().endID(props::instancechapterprop().firstKeys().back());
  const auto* subs = props::instanceprop().keysUnder(last);
  // init is called directly because passed() takes just a count and cannot name a sub-stage. An
  // instance without sub-stages falls back to 0.
  InsM->init(orv::test::campaignInstIf(last, subs ? subs->back() : 0));
  EXPECT_TRUE(InsM->getNextNormalIns()->allPassed);
  // With everything passed a result is still returned, but it carries no id, so a caller has to
  // look at allPassed or id before using it.
  EXPECT_FALSE(InsM->getNextNormalIns()->id);
}

}  // namespace
}  // namespace orv::app::models_test
