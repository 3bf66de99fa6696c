// The game models' creation, the enter-game fan-out, the re-read after a
// reconnect, the day change and the clear.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GlobalRegMsgM.h"
#include "app/common/events/ActivityEvents.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/EvilEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "support/ModelsFixture.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/DyStatM.h"
#include "app/models/EnemyM.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/SectionModel.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/altar/AltarM.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/evil/EvilM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/instance/InsM.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/sign/SignM.h"
#include "app/models/task/TaskM.h"
#include "app/models/union/UnionM.h"
#include "app/models/vip/VipM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/mine/MineM.h"
#include "app/models/sky/skyM.h"
#include "app/models/talentM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/uitab/common/CacheM.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

// Feeds stored enter-game records, often edited first, to ModM->init and checks which steps ran
// and what reached the models. ModM lists its steps by name in lastInitSteps and
// lastPassTodaySteps, and a model's counts() tells how often an entry point called it, so order
// and reach are tested apart from content. The FanOut tests work on the shared model globals, and
// a second init without a clear builds on what the first one left. This list is the whole order
// for the full record; the minimal record is expected to yield 17 of these 29 names, still in this
// order.
const std::vector<std::string> kFullSteps = {
    "PlayerIf", "TalentIf", "FmtIf",   "guide",   "notices",  "InstIf", "relations", "HeroLst",
    "BagIf",    "CCostLst", "TaskIf",  "TowerIf", "MShopIf",  "MineIf", "ArenaIf",   "EscortIf",
    "SignIf",   "ActIf",    "BShopIf", "EvilIf",  "OLBagIf",  "DyStatIf", "achievements", "AlArenaIf",
    "SkyArenaIf", "AltarIf", "VipIf",  "enemies", "worldBoss"};

using FanOut = ModelsFixture;

// A plain TEST without the fixture, because it builds and destroys its own GameModels. The model
// globals are usable only while that object lives: they test true after the creation and false
// again after the reset.
TEST(GameModelsCreation, TheModelsAreMadeOnceInTheirOrderEachLogged) {
  // Must exist before the models are made, or their creation lines would be missed. The numbers in
  // those lines count from 1, so the last of the 39 names is logged as 39.
  orv::test::LogCapture logs;
  auto models = std::make_unique<GameModels>(addScreenModels);
  const std::vector<std::string> order = {
      "CacheM",  "Player",     "FmtM",        "InsM",        "HeroM",     "CostM",      "BagM",
      "TaskM",   "RelaM",      "priShopM",    "mineM",       "ModM",      "MailM",      "AchieveM",
      "talentM", "altarM",     "arenaM",      "ladderM",     "vipM",      "signM",      "friendM",
      "BattleM", "ChatScheduler", "ClimbTowerM", "EscortM",  "ActivityM", "RankM",      "UnionM",
      "EvilM",   "OnlineBagM", "UnionGoodM",  "WorldBossM",  "wushuangM", "skyM",       "DyStatM",
      "EnemyM",  "PrivateChatRecordM", "chatRecordM", "BlackShopM"};
  EXPECT_EQ(models->creationOrder(), order);
  EXPECT_TRUE(logs.contains("game model 1 CacheM created"));
  EXPECT_TRUE(logs.contains("game model 39 BlackShopM created"));
  EXPECT_TRUE(Player && ModM && BlackShopM && CacheM);
  models.reset();
  EXPECT_FALSE(Player || ModM || BlackShopM || CacheM);
}

// Runs three kinds of record over the same models without a clear between them, so the later
// checks depend on the earlier inits: the call counts go from 1 to 2, and the tasks still show the
// full record's section after the minimal one.
TEST_F(FanOut, TheFullRecordGoesOutInItsOrderAndTheLeastSkipsTheOptionalSteps) {
  const auto full = orv::test::testDataJson("entergame_full.json");
  ModM->init(full);
  EXPECT_EQ(ModM->lastInitSteps(), kFullSteps);
  EXPECT_EQ(Player->getID(), 10001);
  EXPECT_EQ(TaskM->section(), full["TaskIf"]);
  EXPECT_EQ(BlackShopM->section(), full["BShopIf"]);
  EXPECT_EQ(HeroM->getHeroNum(), 45);
  EXPECT_EQ(BagM->counts().size(), 300u);
  EXPECT_EQ(BagM->getNumById(30045), 54);
  EXPECT_EQ(signM->counts().init, 1);
  EXPECT_EQ(EvilM->counts().init, 1);
  EXPECT_EQ(EvilM->getHBNum(), 0);  // the section's counts carry no day of their own
  EXPECT_EQ(DyStatM->getModelIsOpen(1), true);
  EXPECT_EQ(wushuangM->leftChlgN(), 5);
  EXPECT_TRUE(skyM->getJoinFlag());
  EXPECT_EQ(skyM->leftChlgN(), 4);
  EXPECT_EQ(skyM->getJoinTotal(), 321);
  EXPECT_EQ(skyM->zoneID(), 7);
  EXPECT_FALSE(WorldBossM->getIsOpen());  // MaxPLvl 40, below the opening level
  EXPECT_EQ(talentM->getReptLv(), 3);
  EXPECT_FALSE(GuideM->skipped());

  // Twelve steps drop out here, TaskIf and SkyArenaIf among them, because their sections are
  // absent. EvilIf stays in the list without needing its section, and steps such as guide, enemies
  // and worldBoss run for either record.
  ModM->init(orv::test::testDataJson("entergame_minimal.json"));
  EXPECT_EQ(ModM->lastInitSteps(),
            (std::vector<std::string>{"PlayerIf", "TalentIf", "FmtIf", "guide", "notices", "InstIf", "relations",
                                      "HeroLst", "BagIf", "CCostLst", "SignIf", "EvilIf", "achievements", "AltarIf",
                                      "VipIf", "enemies", "worldBoss"}));
  // Without the clear an absent optional section leaves its model as it was.
  EXPECT_EQ(TaskM->section(), full["TaskIf"]);
  EXPECT_EQ(signM->counts().init, 2);
  EXPECT_EQ(EvilM->counts().init, 2);  // always called, with or without its section

  // The tutorial reads the guide ids of the player the fan-out just filled;
  // entries that are no guide id are passed over with a log line.
  auto odd = orv::test::testDataJson("entergame_minimal.json");
  // Of the six entries 2 and 4 are kept; the string, the fraction, the null and the negative
  // number make the four that are logged. The string "7" is not converted, which is why guide 7
  // must still count as not done.
  odd["PlayerIf"]["Guide"]["RcdID"] = nlohmann::json::parse(R"([2, "7", 1.5, null, -3, 4])");
  orv::test::LogCapture logs;
  ModM->init(odd);
  EXPECT_TRUE(GuideM->haveDoGuide(2));
  EXPECT_TRUE(GuideM->haveDoGuide(4));
  EXPECT_FALSE(GuideM->haveDoGuide(7));
  EXPECT_TRUE(logs.contains("4 entries of Guide.RcdID are no guide ids"));
  auto skipper = orv::test::testDataJson("entergame_minimal.json");
  // This one id among the finished guides marks the whole tutorial as skipped. The full record
  // above left skipped() false, so the flag comes from this list.
  skipper["PlayerIf"]["Guide"]["RcdID"] = {1, SipAllGuideID};
  ModM->init(skipper);
  EXPECT_TRUE(GuideM->skipped());
}

// With JoinFlag 0 the section's LeftChlgN of 4 is not taken over and the 9 set beforehand stays.
// The player total and the zone are read all the same, the zone from the top level of the record
// and not from SkyArenaIf.
TEST_F(FanOut, TheSkyArenaOfAPlayerWhoHasNotJoinedKeepsItsChallengesLeft) {
  auto record = orv::test::testDataJson("entergame_full.json");
  record["SkyArenaIf"] = {{"JoinFlag", 0}, {"LeftChlgN", 4}, {"TotalPNum", 12}};
  record["ZoneID"] = 3;
  skyM->setLeftChlgN(9);
  ModM->init(record);
  EXPECT_FALSE(skyM->getJoinFlag());
  EXPECT_EQ(skyM->leftChlgN(), 9);
  EXPECT_EQ(skyM->getJoinTotal(), 12);
  EXPECT_EQ(skyM->zoneID(), 3);
}

TEST_F(FanOut, TheWorldBossOpensOnlyFromItsOpeningLevel) {
  const int open = WorldBossM->openLvl();
  // The cases below are built around this level, so a changed table value should stop the test
  // here and not show up as odd failures later.
  ASSERT_EQ(open, 45);
  struct Case {
    nlohmann::json maxPLvl;  // null: absent
    bool isOpen;
  };
  // The edge is inclusive: 44 stays closed, 45 and 46 open. The order matters too, since the two
  // unreadable values follow an open state and must close the boss again. 1e300 is far above 45
  // but fits no level, so it counts as unreadable and is not clamped to a high one.
  for (const Case& c : {Case{nullptr, false}, Case{open - 1, false}, Case{open, true}, Case{open + 1, true},
                        Case{"40", false}, Case{1e300, false}}) {
    SCOPED_TRACE(c.maxPLvl.dump());
    auto record = orv::test::testDataJson("entergame_minimal.json");
    if (!c.maxPLvl.is_null()) record["MaxPLvl"] = c.maxPLvl;
    ModM->init(record);
    EXPECT_EQ(WorldBossM->getIsOpen(), c.isOpen);
  }
}

TEST_F(FanOut, TheReEntryReadsOnlyTheInvasionAndTheOnlineBag) {
  ModM->init(orv::test::testDataJson("entergame_full.json"));
  // Listening starts after the full init, so the exact list compared below holds just what the
  // re-entry posts.
  record({EVIL_REENTEGS_RECONNECT, ONLINEBAG_REENTEGS_RECONNECT});
  const nlohmann::json bag = {{"DrawNum", 9}};
  // PlayerIf is put in as bait: its ID 1 and Coin 5 would replace 10001 and 300 if the re-entry
  // read more than its own sections.
  ModM->reEnterGsinit({{"ErrCode", 0}, {"OLBagIf", bag}, {"PlayerIf", {{"ID", 1}, {"Coin", 5}}}});
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(EVIL_REENTEGS_RECONNECT),
                                                     std::string(ONLINEBAG_REENTEGS_RECONNECT)}));
  EXPECT_EQ(EvilM->counts().reEnterGsinit, 1);
  EXPECT_EQ(OnlineBagM->section(), bag);
  EXPECT_EQ(Player->getID(), 10001);  // the record is left as it is
  EXPECT_EQ(Player->getCoin(), 300);
  // Without the online bag's section only the invasion posts.
  posted.clear();
  ModM->reEnterGsinit({{"ErrCode", 0}});
  EXPECT_EQ(postedNames(), std::vector<std::string>{std::string(EVIL_REENTEGS_RECONNECT)});
  EXPECT_EQ(OnlineBagM->counts().reEnterGsinit, 1);
}

TEST_F(FanOut, TheDayChangeRunsInItsOrderAndThenPostsItsEvent) {
  ModM->init(orv::test::testDataJson("entergame_full.json"));
  bool allDoneFirst = false;
  // The event is the only moment at which the order can be seen. InsM is the first and UnionM the
  // last of the steps listed below, so both standing at 1 here means that the whole run was over
  // before the event went out.
  ObjNotificationM->addEventListener(PASS_TODAY_EVENT, [&](EventData*) {
    allDoneFirst = InsM->counts().passToday == 1 && UnionM->counts().passToday == 1;
  }, "t");
  ModM->passToday();
  EXPECT_EQ(ModM->lastPassTodaySteps(),
            (std::vector<std::string>{"InsM", "CostM", "EscortM", "ClimbTowerM", "ActivityM", "friendM", "EvilM",
                                      "OnlineBagM", "UnionM"}));
  EXPECT_TRUE(allDoneFirst);
  EXPECT_EQ(TaskM->counts().passToday, 0);  // the tasks change their day on their own
}

TEST_F(FanOut, TheClearLeavesNothingOfThePlayerNorAnyTimerOrListener) {
  ModM->init(orv::test::testDataJson("entergame_full.json"));
  // Makes sure that there is a stamina model to lose; otherwise the nullptr check after the clear
  // would prove nothing.
  ASSERT_NE(Player->getVitM(), nullptr);
  // A repeating timer never runs out by itself, so a pending count of zero further down can only
  // come from the clear.
  TimeEventM->addForeverDealyEvent(1, [] {});
  ModM->clear();
  EXPECT_EQ(Player->getID(), 0);
  EXPECT_EQ(Player->getData(), nullptr);
  EXPECT_EQ(Player->getVitM(), nullptr);
  EXPECT_TRUE(BagM->counts().empty());
  // The &* turns each model handle into a plain pointer, which converts to the common base
  // SectionModel. One loop can then check them all and name the model that still holds a section.
  for (SectionModel* m : std::initializer_list<SectionModel*>{
           &*InsM, &*TaskM, &*CostM, &*mineM, &*altarM, &*arenaM, &*ClimbTowerM, &*priShopM, &*EscortM, &*signM,
           &*ActivityM, &*EvilM, &*OnlineBagM, &*vipM, &*friendM, &*BlackShopM})
    EXPECT_FALSE(m->section()) << m->name();
  EXPECT_EQ(HeroM->getHeroNum(), 0);
  EXPECT_TRUE(HeroM->getHeroLst().empty());
  EXPECT_TRUE(HeroM->getIDs().empty());
  EXPECT_FALSE(FmtM->hasRecord(FMT_NORMAL_INS));
  EXPECT_EQ(talentM->getData(), nullptr);
  EXPECT_TRUE(talentM->getTalentList().empty());
  // Cleared means unknown here, not closed: the answer is nullopt, where the full record had given
  // true for the same id. The challenges left of wushuangM go back to nullopt in the same way,
  // from 5.
  EXPECT_EQ(DyStatM->getModelIsOpen(1), std::nullopt);
  EXPECT_FALSE(skyM->getJoinFlag());
  EXPECT_EQ(wushuangM->leftChlgN(), std::nullopt);
  EXPECT_TRUE(GlobalRegMsgM->openBuild().empty());
  EXPECT_EQ(TimeEventM->pendingCount(), 0u);
  EXPECT_EQ(ObjNotificationM->listenerCount(PLAYER_LEVEL_UP), 0u);
  EXPECT_EQ(ObjNotificationM->listenerCount(PLAYER_DATA_UPDATE), 0u);
}

// Sections from outside are checked before anything is handed over: a bad
// one is a log line naming it, its model keeps what it had, the rest goes on.
TEST_F(FanOut, ABadSectionIsNamedInTheLogAndTheRestGoesOn) {
  // Fills the models first, so that a spoiled record meets models that already hold something.
  ModM->init(orv::test::testDataJson("entergame_full.json"));
  struct Case {
    const char* label;
    std::function<void(nlohmann::json&)> spoil;
    std::string logged;
    std::string missingStep;
  };
  // Each case spoils one section of a fresh copy and names the log line expected and the step that
  // must then be missing. The four cover a wrong type, a wrong inner list, a missing required
  // section and an optional section that is present but unreadable.
  const Case cases[] = {
      {"the player as a list", [](nlohmann::json& r) { r["PlayerIf"] = nlohmann::json::array({1, 2}); },
       "section PlayerIf is not a record", "PlayerIf"},
      {"heroes without a list", [](nlohmann::json& r) { r["HeroLst"] = {{"HeroIf", 3}}; },
       "HeroLst carries no readable HeroIf list", "HeroLst"},
      {"a required section missing", [](nlohmann::json& r) { r.erase("VipIf"); }, "the record has no section VipIf",
       "VipIf"},
      {"an optional section of the wrong type", [](nlohmann::json& r) { r["TowerIf"] = "12"; },
       "section TowerIf is not a record", "TowerIf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto record = orv::test::testDataJson("entergame_minimal.json");
    // The minimal record has no tower section, so a good one is added. The last case then replaces
    // it, and in the other three the optional step has valid input.
    record["TowerIf"] = {{"CurLayer", 1}};
    c.spoil(record);
    orv::test::LogCapture logs;
    ModM->init(record);
    EXPECT_TRUE(logs.contains(c.logged));
    // A refused section leaves no entry in the step list, while worldBoss as the last entry shows
    // that the run reached its end.
    const auto& steps = ModM->lastInitSteps();
    EXPECT_EQ(std::find(steps.begin(), steps.end(), c.missingStep), steps.end());
    EXPECT_EQ(steps.back(), "worldBoss");
  }
  // The record whose section was bad is still the earlier one.
  EXPECT_EQ(vipM->section(), orv::test::testDataJson("entergame_minimal.json")["VipIf"]);
  orv::test::LogCapture logs;
  // A list in place of the whole record stops the init before its first step. The step list must
  // come back empty and not still show the run before.
  ModM->init(nlohmann::json::array());
  EXPECT_TRUE(logs.contains("the enter-game record is not a record"));
  EXPECT_TRUE(ModM->lastInitSteps().empty());
}

TEST_F(FanOut, BagEntriesAreReadExactlyUpToTheirCount) {
  orv::test::LogCapture logs;
  // Only 12001 survives. 12002 has a count of zero, the next entry has id 0, 12003 carries its
  // count as a string, and 12004 is the fifth entry while Num allows four.
  BagM->init({{"Num", 4},
              {"GoodsLst",
               {{{"ID", 12001}, {"Num", 3}},
                {{"ID", 12002}, {"Num", 0}},
                {{"ID", 0}, {"Num", 5}},
                {{"ID", 12003}, {"Num", "7"}},
                {{"ID", 12004}, {"Num", 9}}}}});
  EXPECT_EQ(BagM->counts(), (std::map<int, int64_t>{{12001, 3}}));
  EXPECT_TRUE(logs.contains("bag section BagIf"));
  BagM->clear();
  // The sum would be 5 beyond the largest int64_t, so it stays at that maximum and does not wrap
  // to a negative count. There is no Num this time, and the list is read nevertheless.
  BagM->init({{"GoodsLst", {{{"ID", 12001}, {"Num", 9223372036854775807}}, {{"ID", 12001}, {"Num", 5}}}}});
  EXPECT_EQ(BagM->getNumById(12001), INT64_MAX);  // two entries of one id add up without overflow
}

TEST_F(FanOut, TheEnemyStoreFindsTheFirstMemberByEitherId) {
  // HeroID and ID both count as a match, and the first member in list order wins: id 3 gives the
  // one with Lvl 1, not the one with Lvl 2. A whole number stored as 4.0 matches 4, and the string
  // at the end is passed over.
  EnemyM->setPvpEnemyInfo({{{"HeroID", 3}, {"Lvl", 1}}, {{"ID", 3}, {"Lvl", 2}}, {{"ID", 4.0}}, "x"});
  ASSERT_TRUE(EnemyM->getEnemyMemberByID(3));
  EXPECT_EQ((*EnemyM->getEnemyMemberByID(3))["Lvl"], 1);
  EXPECT_TRUE(EnemyM->getEnemyMemberByID(4));
  EXPECT_FALSE(EnemyM->getEnemyMemberByID(5));
  orv::test::LogCapture logs;
  // The refused value still costs the store its earlier content: member 3, found a moment ago in
  // the PvP list, is gone afterwards.
  EnemyM->setPveEnemyInfo({{"ID", 3}});  // not a list
  EXPECT_TRUE(logs.contains("EnemyM.setPveEnemyInfo"));
  EXPECT_FALSE(EnemyM->getEnemyMemberByID(3));
  EnemyM->setPveEnemyInfo({{{"ID", 8}}});
  EnemyM->init();
  EXPECT_FALSE(EnemyM->getEnemyMemberByID(8));
}

}  // namespace
}  // namespace orv::app::models_test
