// The battle-over router: the report each PvE kind sends, the answers of
// each mode applied to the models with the bus events, the result screen
// asked for, the failure step, the series step and the world boss's end
// from outside.
#include "BattleFixture.h"

#include "app/BattleM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/EvilEvents.h"
#include "app/common/events/LadderEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/common/events/UnionEvents.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/mine/MineM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/sky/skyM.h"
#include "app/models/union/UnionM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/network/MsgID.h"
#include "app/uitab/battleSettlement/UIBattleSettleController.h"
#include "app/uitab/battleSettlement/speIns/SpeInsSettlementData.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/costDialongBox/privateShop/showWatchChange.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"

namespace orv::app::battlem_test {
namespace {

// Runs a real battle and replaces what follows it with recorders. A test calls the router or
// pushes a server answer, then reads which result screens were asked for, which world-boss notices
// were opened and which bus events were posted.
class SettleRouter : public BattleFixture {
 protected:
  SettleRouter() {
    for (const char* cls :
         {"UIChapterSettlementController", "UIClimbTowerSettlementController", "UIWBSettlementController",
          "UIFriendPKSettlementController", "UILadderSettlementController", "UIArenaSettlementController",
          "UIEscortSettlementController", "UIEvilSettlementController", "UIUnionSettlementController",
          "UIReplaySettlementController", "UIWushuangSellementController", "UISkySellementController",
          "UIClimbMineSettlementController", "UIPrivateShopSettlementController"})
      UIBattleSettleController::registerResultScreen(cls, [this](const SettleScreenRequest& r) {
        asked.push_back(r);
        return nullptr;  // the short form then closes the battle screen
      });
    // The close callback is stored, not run, so a test can check the state while the notice is
    // open and then close it by calling the callback itself.
    UIBattleSettleController::setWorldBossDialogHook([this](int kind, std::function<void()> onClose) {
      dialogs.push_back({kind, std::move(onClose)});
    });
    // Only the events listed here are recorded. For any other event count() gives 0 and payload()
    // gives null, so a test about a new event has to add it to this list first.
    for (auto e :
         {BATTLE_SUCCESS, BATTLE_FAILURE, TOWER_BATTLE_RESULT, FREEPK_BATTLE, Battle_Save_BLog_Event,
          ARENA_BATTLE_SETTLE, WORLD_BOSS_UPDATE, WORLD_BOSS_CDTIME, EVIL_BATTLE_SUCCESS, UNION_INS_RECLST_UPDATE})
      ObjNotificationM->addEventListener(
          e,
          [this, e](EventData* d) {
            // The payload is copied, so it can be read after the post has returned. A post without
            // data is kept as a null value.
            posted.push_back({std::string(e), d ? *d : nullptr});
          },
          ListenerKey::object(this));
  }
  // The factories and the hook are registered statically and capture this fixture. Left in place,
  // they would point to a destroyed object when a later test ends a battle.
  ~SettleRouter() override {
    UIBattleSettleController::clearResultScreens();
    UIBattleSettleController::setWorldBossDialogHook(nullptr);
  }
  // Connects, starts a battle of the given mode and loads it until the screen exists. Callers wrap
  // it in ASSERT_NO_FATAL_FAILURE, because a failed ASSERT in here returns only from open() and
  // the test would go on to use a null screen.
  void open(int mode, InsKey ins) {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}, mode > 0 ? 2002 : 0), paramsOf(mode, ins));
    load();
    ASSERT_TRUE(screen());
  }
  // The router belongs to the open battle screen, so this may be called only while screen() is
  // set, and the reference must not be kept past the screen's closing.
  UIBattleSettleController& router() { return *screen()->net()->router(); }
  // Returns all requests with this id so far, not just those since the last call. Tests that
  // report several times therefore expect growing counts, such as 1 and then 3.
  std::vector<nlohmann::json> sent(int id) {
    for (int i = 0; i < 4; ++i) pump();
    std::vector<nlohmann::json> out;
    for (const auto& f : framesOf(id)) out.push_back(nlohmann::json::parse(f.body));
    return out;
  }
  // The id must have a name, as the lookup is dereferenced unchecked. The six pumps let the client
  // receive and handle the answer before the caller looks at the effects.
  void push(int id, const nlohmann::json& body) {
    peer.push(std::string(*MsgID::nameOf(id)), body.dump());
    for (int i = 0; i < 6; ++i) pump();
  }

 public:
  // Public because arenaLossKeepsTheCoolDown is a free function and cannot reach the protected
  // push().
  void pushArena(const nlohmann::json& body) { push(MsgID::msgid_P_ARENABTOVER_NTF, body); }

 protected:
  int count(std::string_view e) const {
    return static_cast<int>(std::count_if(posted.begin(), posted.end(), [e](const auto& p) { return p.first == e; }));
  }
  // Gives the first recorded post of the event, so a test that expects a second one clears posted
  // in between. The pointer goes into the vector: a further post or a clear can invalidate it.
  const nlohmann::json* payload(std::string_view e) const {
    for (const auto& p : posted)
      if (p.first == e) return &p.second;
    return nullptr;
  }
  // The message boxes on the battle screen's layer, by their text.
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    auto uiC = screen() ? screen()->uiCPtr() : nullptr;
    if (!uiC || !uiC->getLayer()) return out;
    for (const auto& child : uiC->getLayer()->getChildren())
      if (auto* box = dynamic_cast<UIMsg*>(child.get())) out.push_back(box->label().getText());
    return out;
  }
  // One hero is left with 320 and the other with 0, and the only monster has 0. A record built
  // from this says that the own side has survivors and the enemy has none.
  HpMpInfo someHpMp() const {
    HpMpInfo h;
    h.BtTime = 12;
    h.HeroIf = {{1, 500, 320, 40}, {2, 600, 0, 0}};
    h.MonsterIf = {{1, 800, 0, 0}};
    return h;
  }

  std::vector<SettleScreenRequest> asked;
  std::vector<std::pair<int, std::function<void()>>> dialogs;
  std::vector<std::pair<std::string, nlohmann::json>> posted;
};

TEST_F(SettleRouter, EachPveKindReportsWithItsRequest) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {5, 0}));
  // The last two arguments are the box number and the dead bosses, which the request carries as
  // BoxNum 2 and BossD 0.
  router().onPveBattleOver({5, 0}, BWIN, 3, someHpMp(), 2, 0);
  for (int i = 0; i < 4; ++i) pump();
  auto ins = sent(MsgID::msgid_P_INSTBO_REQ);
  ASSERT_EQ(ins.size(), 1u);
  EXPECT_EQ(ins[0]["ItemID"], 1);
  EXPECT_EQ(ins[0]["BRet"], BWIN);
  EXPECT_EQ(ins[0]["Star"], 3);
  EXPECT_EQ(ins[0]["BoxNum"], 2);
  EXPECT_EQ(ins[0]["BossD"], 0);
  // BMData is the battle's evidence as JSON text inside the JSON request, so it is compared with a
  // dump and not with an object.
  EXPECT_EQ(ins[0]["BMData"], battle::toJson(BattleM->session().evidence()).dump());

  // The first tutorial battle counts as won.
  BattleM->BattleGuide_HaveGuide = true;
  router().onPveBattleOver({1, 0}, BLOSE, 1, someHpMp(), 0, 0);
  BattleM->BattleGuide_HaveGuide = false;
  router().onPveBattleOver({2, 0}, BLOSE, 1, someHpMp(), 0, 0);
  for (int i = 0; i < 4; ++i) pump();
  ins = sent(MsgID::msgid_P_INSTBO_REQ);
  ASSERT_EQ(ins.size(), 3u);
  // Entry 0 is the report made before, so the two calls above are entries 1 and 2. Both passed
  // BLOSE, and only the one made with the guide flag set went out as BWIN.
  EXPECT_EQ(ins[1]["BRet"], BWIN);
  EXPECT_EQ(ins[2]["BRet"], BLOSE);

  // The world boss is always reported won, with the team summary as text.
  router().onPveBattleOver({luaDefine::WORLDBOSS_INS_ID, 0}, BLOSE, 1, someHpMp(), 0, 0);
  // A tower fight: the hired hero carries its owner.
  LineUp l;
  // The HP summary names no owners, so the fight line-up is set before the report. Slot 1 holds
  // the player's own hero and goes out with HirePID 0, while slot 2 belongs to player 777 and goes
  // out with 777.
  l.set(1, FmtSlot(SlotRecord{Player->getID(), 1}));
  l.set(2, FmtSlot(SlotRecord{777, 2}));
  FmtM->setFight(l);
  router().onPveBattleOver({TOWER_INS_ID, 0}, BWIN, 2, someHpMp(), 0, 0);
  for (int i = 0; i < 4; ++i) pump();
  auto boss = sent(MsgID::msgid_P_WORLDBOSSBO_REQ);
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_EQ(boss[0]["BRet"], BWIN);
  // The two team fields differ in form: HeroInfo travels as text, while HpMpIf stays an object
  // with arrays.
  EXPECT_TRUE(boss[0]["HeroInfo"].is_string());
  EXPECT_TRUE(boss[0]["HpMpIf"]["HeroIf"].is_array());
  auto tower = sent(MsgID::msgid_P_TOWERBO_REQ);
  ASSERT_EQ(tower.size(), 1u);
  EXPECT_EQ(tower[0]["BRet"], BWIN);
  ASSERT_EQ(tower[0]["HpMpIf"]["HeroIf"].size(), 2u);
  EXPECT_EQ(tower[0]["HpMpIf"]["HeroIf"][0]["HirePID"], 0);
  EXPECT_EQ(tower[0]["HpMpIf"]["HeroIf"][1]["HirePID"], 777);
  EXPECT_TRUE(asked.empty());  // every one waits for its answer
}

TEST_F(SettleRouter, ATowerTimeOutAndSparringSendNothingAndOpenTheirScreenAtOnce) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {TOWER_INS_ID, 0}));
  // The route follows the id passed in, not the battle that is open. The battle here is
  // TOWER_INS_ID, yet its router treats TOWER_INS_ID + 3 as a tower fight and FRIEND_CHLG_INS_ID
  // as sparring.
  router().onPveBattleOver({TOWER_INS_ID + 3, 0}, BLOSE_TIMEOUT, 1, someHpMp(), 0, 0);
  router().onPveBattleOver({luaDefine::FRIEND_CHLG_INS_ID, 0}, BWIN, 2, someHpMp(), 0, 0);
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_TRUE(sent(MsgID::msgid_P_TOWERBO_REQ).empty());
  EXPECT_TRUE(sent(MsgID::msgid_P_INSTBO_REQ).empty());
  // With no answer to wait for, both screens are asked for during the calls and stand in call
  // order, the tower first.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].className, "UIClimbTowerSettlementController");
  EXPECT_EQ(asked[0].data, (nlohmann::json{{"BRet", BLOSE_TIMEOUT}, {"settlementType", "climb"}}));
  ASSERT_TRUE(payload(TOWER_BATTLE_RESULT));
  nlohmann::json towerEvent = *payload(TOWER_BATTLE_RESULT);
  towerEvent.erase("name");  // the bus names its event
  EXPECT_EQ(towerEvent, asked[0].data);
  ASSERT_TRUE(ClimbTowerM->getBattleOverData());
  EXPECT_EQ(ClimbTowerM->getBattleOverData()->ret, BLOSE_TIMEOUT);
  // A time-out writes nothing else into the run.
  EXPECT_TRUE(ClimbTowerM->getHeroIf().empty());
  EXPECT_FALSE(ClimbTowerM->getBtTime());
  EXPECT_EQ(asked[1].className, "UIFriendPKSettlementController");
  EXPECT_EQ(asked[1].screenName, "Ladder");
  EXPECT_EQ(asked[1].data, (nlohmann::json{{"BRet", BWIN}, {"star", 2}}));
  EXPECT_FALSE(asked[1].lineUp);
  // The tower family leaves with success whatever the result.
  EXPECT_EQ(count(BATTLE_SUCCESS), 2);
}

TEST_F(SettleRouter, TheCampaignAnswerOpensTheResultWithTheStatisticsAndAnErrorPromptsAndCloses) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {1, 1}));
  DpsItem hit;
  hit.id = 5;
  hit.damage = 300;
  // The statistics are handed over before the answer arrives. The router holds them and passes
  // them on with the screen request.
  router().setDpsData(DpsData{{hit}, {}});
  push(MsgID::msgid_P_INSTBO_ACK, {{"ErrCode", 0}, {"PassFlag", 1}, {"BRet", 1}});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].className, "UIChapterSettlementController");
  EXPECT_EQ(asked[0].screenName, "uiBattleSettlement");
  ASSERT_TRUE(asked[0].dps);
  ASSERT_EQ(asked[0].dps->data.role.size(), 1u);
  EXPECT_EQ(asked[0].dps->data.role[0].damage, 300);
  ASSERT_TRUE(asked[0].lineUp);
  EXPECT_EQ(*asked[0].lineUp, *FmtM->getFight());
  EXPECT_EQ(count(BATTLE_SUCCESS), 1);
  // The recorder returned no screen, so the router closes the battle screen itself once
  // kCloseDelay has passed. The extra 0.2 s steps over that limit.
  runFor(UIBattleSettleController::kCloseDelay + 0.2);
  EXPECT_FALSE(screen());

  // An error: the prompt, whose confirmation closes the battle screen.
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {1, 1}));
  asked.clear();
  // An answer with an error code opens no result screen. The battle screen stays up behind the
  // prompt until the player confirms it.
  push(MsgID::msgid_P_INSTBO_ACK, {{"ErrCode", 19}});
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(PromptPanel::last().size(), 1u);
  EXPECT_TRUE(screen());
  auto prompt = PromptPanel::last()[0];
  ASSERT_TRUE(prompt && prompt->sBtn());
  runFor(0.35);
  auto* b = prompt->sBtn();
  tapNode(*b);
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_FALSE(screen());
}

TEST_F(SettleRouter, TheLadderDefenderWhoWonSeesAWin) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  // The open battle's own router listens to the arena message only, so a second one is made for
  // the ladder on the same screen. It alone takes the LDBTOVER notification.
  UIBattleSettleController ladder(screen()->uiCPtr(), EPVP_Ladder);
  EXPECT_EQ(ladder.boundIds(), (std::vector<int>{MsgID::msgid_P_LDBTOVER_NTF}));
  auto side = [](int64_t pid, std::vector<int> heroes) {
    nlohmann::json lst = nlohmann::json::array();
    for (int h : heroes) lst.push_back({{"HeroID", h}});
    return nlohmann::json{
        {"PlayerIf", {{"BaseIf", {{"PlayerID", pid}}}, {"HeroFmt", {{"Num", heroes.size()}, {"HeroLst", lst}}}}}};
  };
  // The server gives the result from the challenger's side. The player stands in BeChallIf here,
  // so BLOSE is turned into BWIN in both BRet and BTRlt, and the heroes shown are the player's own
  // 1, 2 and 5, not the challenger's 3 and 4.
  push(MsgID::msgid_P_LDBTOVER_NTF, {{"ErrCode", 0},
                                     {"BTRlt", BLOSE},
                                     {"ChallIf", side(9001, {3, 4})},
                                     {"BeChallIf", side(Player->getID(), {1, 2, 5})}});
  ASSERT_TRUE(payload(FREEPK_BATTLE));
  EXPECT_EQ((*payload(FREEPK_BATTLE))["isChall"], false);
  EXPECT_EQ((*payload(FREEPK_BATTLE))["data"]["BRet"], BWIN);
  EXPECT_EQ((*payload(FREEPK_BATTLE))["data"]["BTRlt"], BWIN);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].className, "UILadderSettlementController");
  EXPECT_EQ(asked[0].heroIds, (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(count(BATTLE_SUCCESS), 1);

  // The challenger's result goes on as it came.
  posted.clear();
  // Now the player stands in ChallIf, so isChall is true and BLOSE is kept.
  push(MsgID::msgid_P_LDBTOVER_NTF,
       {{"ErrCode", 0}, {"BTRlt", BLOSE}, {"ChallIf", side(Player->getID(), {1})}, {"BeChallIf", side(9001, {3})}});
  ASSERT_TRUE(payload(FREEPK_BATTLE));
  EXPECT_EQ((*payload(FREEPK_BATTLE))["isChall"], true);
  EXPECT_EQ((*payload(FREEPK_BATTLE))["data"]["BRet"], BLOSE);
}

TEST_F(SettleRouter, ATamperedArenaFightStillSavesItsLogAndPriceThenQuits) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  EXPECT_EQ(router().boundIds(), (std::vector<int>{MsgID::msgid_P_ARENABTOVER_NTF}));
  // The stored values differ from those in the answer below (rank 40 against 12, five challenges
  // against four), so a field written by mistake would show.
  arenaM->init(nlohmann::json{{"Rank", 40}, {"HTRank", 30}, {"LeftChlgN", 5}, {"CurWS", 2}, {"FailCD", 0}});
  // With BLOSE_PLUG the router takes just two things from the answer: the log index 4411,
  // announced for saving, and the next price 30. It then puts up a message box where the result
  // screen would be, and no settle event is posted.
  push(MsgID::msgid_P_ARENABTOVER_NTF, {{"ErrCode", 0}, {"BTRlt", BLOSE_PLUG}, {"BLIdx", 4411}, {"NxBuyGold", 30},
                                        {"Rank", 12}, {"HTRank", 12}, {"LeftChlgN", 4}, {"CurWS", 0}, {"FailCD", 600}});
  EXPECT_EQ(sessionGlobals().PVPBLogIdx, 4411);
  EXPECT_EQ(count(Battle_Save_BLog_Event), 1);
  EXPECT_EQ(arenaM->getNeedGold(), 30);
  // Only the price: the rest of the record stays as it was.
  EXPECT_EQ(arenaM->getData().rank, 40);
  EXPECT_EQ(arenaM->getHTRank(), 30);
  EXPECT_EQ(arenaM->getData().chlgNum, 5);
  EXPECT_EQ(arenaM->getData().curWS, 2);
  EXPECT_EQ(arenaM->getFailCD(), 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(boxes(), (std::vector<std::string>{getLangTxt("您的战斗数据异常，与服务器断开连接")}));
  EXPECT_EQ(count(ARENA_BATTLE_SETTLE), 0);
}

TEST_F(SettleRouter, AnArenaResultOpensBeforeTheModelTakesTheAnswer) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  arenaM->data().rank = 120;
  arenaM->data().htRank = 80;
  int64_t rankWhenOpened = -1;
  // Registering the same class name again replaces the fixture's recorder. This one reads the
  // model at the moment of opening and finds 120, the rank before the fight. The 95 of the answer
  // is stored afterwards, so a screen can still read the old rank while it is being created.
  UIBattleSettleController::registerResultScreen("UIArenaSettlementController",
                                                 [&rankWhenOpened](const SettleScreenRequest&) {
                                                   rankWhenOpened = arenaM->getData().rank.value_or(0);
                                                   return nullptr;
                                                 });
  push(MsgID::msgid_P_ARENABTOVER_NTF,
       {{"ErrCode", 0}, {"BTRlt", BWIN}, {"BLIdx", 7}, {"Rank", 95}, {"BeCName", "Wren"}, {"FailCD", 0}});
  EXPECT_EQ(rankWhenOpened, 120);
  EXPECT_EQ(arenaM->getData().rank, 95);
  EXPECT_TRUE(arenaM->getIsWin());
  EXPECT_EQ(arenaM->getData().failCD, 0);
  EXPECT_EQ(count(ARENA_BATTLE_SETTLE), 1);
}

// An absent cool-down (or one the reader refuses) keeps the stored one.
void arenaLossKeepsTheCoolDown(SettleRouter& t, const std::optional<nlohmann::json>& cd) {
  // A stored 240 tells all outcomes apart: a missing field read as 0 and a negative one taken over
  // would both change it.
  arenaM->setFailCD(240);
  nlohmann::json over{{"ErrCode", 0}, {"BTRlt", BLOSE}, {"BLIdx", 8}, {"LeftChlgN", 3}};
  // The key is added only when a value is given, so nullopt tests an absent field and not a null
  // one.
  if (cd) over["FailCD"] = *cd;
  t.pushArena(over);
  EXPECT_EQ(arenaM->getFailCD(), 240);
  // The challenges left are taken from the same answer. This shows that the answer was applied and
  // that only its cool-down was passed over.
  EXPECT_EQ(arenaM->getData().chlgNum, 3);
  EXPECT_FALSE(arenaM->getIsWin());
}

TEST_F(SettleRouter, AnArenaLossWithoutACoolDownKeepsTheStoredOne) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  arenaLossKeepsTheCoolDown(*this, std::nullopt);
}

TEST_F(SettleRouter, AnArenaLossWithANegativeCoolDownKeepsTheStoredOne) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  // A refused value does not void the rest of the answer: the loss and the three challenges left
  // are still stored.
  arenaLossKeepsTheCoolDown(*this, nlohmann::json(-5));
}

TEST_F(SettleRouter, AUnionMemberRemovedDuringTheFightSeesTheNoticeAndNoResult) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_UnionIns, {40001, 0}));
  const nlohmann::json records = nlohmann::json::array({{{"PlayerID", 3}, {"Dmg", 800}}});
  // BExt 1 wins over BRet BWIN. The damage records are still stored and announced, since they
  // concern the whole union, but the result screen gives way to the notice.
  push(MsgID::msgid_P_UINS_CHLG_END_NTF, {{"ErrCode", 0}, {"BRet", BWIN}, {"BExt", 1}, {"RecordLst", records}});
  EXPECT_EQ(UnionM->getUnionRecord(), records);
  EXPECT_EQ(count(UNION_INS_RECLST_UPDATE), 1);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(boxes(), (std::vector<std::string>{getLangTxt("您在战斗过程中被踢出公会了")}));
  // The notice alone does not close the battle: its screen is still there after the frames pumped
  // by push().
  EXPECT_TRUE(screen());
}

TEST_F(SettleRouter, AWorldBossAnswerSetsTheBossAndAnEndFromOutsideShowsTheNotice) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {luaDefine::WORLDBOSS_INS_ID, 0}));
  push(MsgID::msgid_P_WORLDBOSSBO_ACK,
       {{"ErrCode", 0}, {"Dmg", 500}, {"Info", {{"WBPubData", {{"CurHP", 4000}, {"MaxHP", 9000}, {"BossLvl", 3}}}}}});
  // The boss record is set, then the world-boss block (which outside the
  // event's window puts the boss back at full hit points).
  EXPECT_TRUE(WorldBossM->hasData());
  EXPECT_EQ(count(WORLD_BOSS_UPDATE), 1);
  EXPECT_EQ(count(WORLD_BOSS_CDTIME), 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].className, "UIWBSettlementController");

  // Ended from outside: the result of damage 1 without statistics, the
  // notice of the closed event, whose close updates and leaves.
  asked.clear();
  posted.clear();
  // Statistics are set on purpose, so that the request without them further down shows that this
  // path leaves them out.
  router().setDpsData(DpsData{});
  router().onBattleTerminalExtern({7, 0}, EPVP_PVEIns);
  EXPECT_TRUE(asked.empty());  // only the world boss ends so
  router().onBattleTerminalExtern({luaDefine::WORLDBOSS_INS_ID, 0}, EPVP_PVEIns);
  ASSERT_EQ(asked.size(), 1u);
  // No server answer is involved here. The router makes up a complete record itself, with a damage
  // of 1 in place of the 500 answered earlier.
  EXPECT_EQ(asked[0].data, (nlohmann::json{{"ErrCode", 0}, {"BRet", 1}, {"Dmg", 1}, {"BarValue", 0}}));
  EXPECT_FALSE(asked[0].dps);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].first, 4);
  EXPECT_EQ(count(WORLD_BOSS_UPDATE), 1);
  // Running the stored callback stands for the player closing the notice. It posts the second boss
  // update (one came when the notice opened) and closes the battle screen.
  dialogs[0].second();
  EXPECT_EQ(count(WORLD_BOSS_UPDATE), 2);
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_FALSE(screen());
}

TEST_F(SettleRouter, ASeriesGoesOnUntilItsLastFightThenClosesWithoutAResult) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Sky, {SKY_SERIES_INS_ID, 0}));
  // With the list started, setDpsData on a series router also adds the fight to the model's list.
  // At the end of the series that list supplies the statistics of the single fights.
  skyM->startDpsList();
  skyM->setBeChlgerID(5005);
  UIBattleSettleController series(screen()->uiCPtr(), EPVP_Sky);
  series.setDpsData(DpsData{});
  EXPECT_EQ(skyM->getDpsData().size(), 1u);
  // The length not known yet: the next fight.
  series.onPveBattleOver4BLogView(88, EPVP_Sky, 1, BWIN, 2, "Me", "Wren", 0);
  // The wait is checked from both sides: no request 0.2 s before kSeriesWait ends, and one after a
  // further 0.4 s.
  runFor(UIBattleSettleController::kSeriesWait - 0.2);
  EXPECT_TRUE(sent(MsgID::msgid_P_PVPB_LOG_START_REQ).empty());
  runFor(0.4);
  auto next = sent(MsgID::msgid_P_PVPB_LOG_START_REQ);
  ASSERT_EQ(next.size(), 1u);
  // The request is built from both sources: series 88 and fight 1 + 1 = 2 come from the call, the
  // enemy 5005 from the model, where it was set beforehand.
  EXPECT_EQ(next[0], (nlohmann::json{{"BSID", 88}, {"BattleIdx", 2}, {"PvpType", EPVP_Sky}, {"EnemyID", 5005}}));
  EXPECT_FALSE(screen());

  // The last fight with no result 3 s later: the battle screen closes.
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Sky, {SKY_SERIES_INS_ID, 0}));
  UIBattleSettleController last(screen()->uiCPtr(), EPVP_Sky);
  last.onPveBattleOver4BLogView(88, EPVP_Sky, 3, BLOSE, 1, "Me", "Wren", 3);
  for (int i = 0; i < 4; ++i) pump();
  // After the last fight the result is requested at once, and the wait gives the answer time to
  // come. None is pushed here, so the screen closes when the wait ends.
  EXPECT_EQ(sent(MsgID::msgid_P_ARENABTOVER_SKY_REQ).size(), 1u);
  runFor(UIBattleSettleController::kSeriesWait + 0.2);
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(screen());
  // The count includes the request from the first half of the test, so 1 means that no further
  // fight was started.
  EXPECT_EQ(sent(MsgID::msgid_P_PVPB_LOG_START_REQ).size(), 1u);
}

TEST_F(SettleRouter, ASeriesHasAtMostThreeFightsWhateverTheStreamTold) {
  // A told length counts only from 1 to 3. With 0 or -1 it is unknown and fight 3 ends the series.
  // With 2 told, fight 2 ends it. With 7 told, fight 2 goes on but fight 3 still ends it. A fight
  // number past the limit, such as 4, is over as well.
  struct Case {
    int64_t fight, told;
    bool over;
  } cases[] = {{1, 0, false}, {2, 0, false}, {3, 0, true}, {1, 1, true},   {1, 2, false}, {2, 2, true}, {2, 3, false},
               {3, 3, true},  {2, 7, false}, {3, 7, true}, {2, -1, false}, {3, -1, true}, {4, 0, true}};
  for (const Case& c : cases)
    EXPECT_EQ(UIBattleSettleController::seriesOver(c.fight, c.told), c.over) << c.fight << " of " << c.told;

  // The stream never told the count: fight 3 ends the series and asks for its result.
  ASSERT_NO_FATAL_FAILURE(open(EPVP_AreanOnly, {WUSHUANG_SERIES_INS_ID, 0}));
  wushuangM->startDpsList();
  wushuangM->setBSID(64);
  wushuangM->setBeChlgerID(5005);
  UIBattleSettleController third(screen()->uiCPtr(), EPVP_AreanOnly);
  // Fight 3 with a told length of 0: the limit of three decides, so the router asks for the result
  // and starts no fourth fight after the wait.
  third.onPveBattleOver4BLogView(64, EPVP_AreanOnly, 3, BWIN, 2, "Me", "Wren", 0);
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_EQ(sent(MsgID::msgid_P_ARENABTOVER_AL_REQ).size(), 1u);
  runFor(UIBattleSettleController::kSeriesWait + 0.2);
  EXPECT_TRUE(sent(MsgID::msgid_P_PVPB_LOG_START_REQ).empty());
}

TEST_F(SettleRouter, ASeriesResultThatCameOpensTheSeriesScreenWithEveryFightsStatistics) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_AreanOnly, {WUSHUANG_SERIES_INS_ID, 0}));
  wushuangM->startDpsList();
  wushuangM->setBSID(41);
  UIBattleSettleController series(screen()->uiCPtr(), EPVP_AreanOnly);
  series.setDpsData(DpsData{});
  series.onPveBattleOver4BLogView(41, EPVP_AreanOnly, 2, BWIN, 3, "Me", "Wren", 2);
  for (int i = 0; i < 4; ++i) pump();
  ASSERT_EQ(sent(MsgID::msgid_P_ARENABTOVER_AL_REQ).size(), 1u);
  // The answer arrives within the wait, so the series screen opens when the wait ends. Its BSID of
  // 9 is replaced by the 41 already set in the model.
  push(MsgID::msgid_P_ARENABTOVER_AL_NTF, {{"BTRlt", BWIN}, {"BSID", 9}, {"Rank", 3}});
  ASSERT_TRUE(wushuangM->getResultData());
  EXPECT_EQ((*wushuangM->getResultData())["BSID"], 41);
  runFor(UIBattleSettleController::kSeriesWait + 0.2);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].className, "UIWushuangSellementController");
  EXPECT_EQ(asked[0].screenName, "wushuang");
  EXPECT_EQ(asked[0].moreDps.size(), 1u);
  // Opening the series result also ends the model's living state.
  EXPECT_FALSE(wushuangM->getIsLiving());
}

TEST_F(SettleRouter, AMineRobberyWritesTheMineAndEveryHerosRecordWonOrLost) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_MineRob, {30002, 0}));
  // Starting at -1 keeps "no event" apart from an event with the value 0, which is what this
  // answer leads to.
  int rewards = -1;
  ObjNotificationM->addEventListener(
      MINE_OPEN_REWARD, [&rewards](EventData* d) { rewards = d ? (*d)["value"].get<int>() : -1; },
      ListenerKey("mine reward"));
  const nlohmann::json heroes = nlohmann::json::array({{{"Idx", 1}, {"CurHP", 10}, {"MaxHP", 90}, {"MP", 0}}});
  // BRet is 0 here, and the energy, the cool-down and the hero records are written all the same.
  // Hero 1 keeps the 10 hit points it had left, so the state after a fight carries over whatever
  // its result.
  push(MsgID::msgid_P_MINE_ROB_BT_NTF, {{"BLIdx", 9},
                                        {"Energy", 3},
                                        {"LstRefreT", 100},
                                        {"NERCD", 50},
                                        {"BRet", 0},
                                        {"HpMp", {{"HeroIf", heroes}, {"MonsterIf", {{{"Idx", 1}, {"MaxHP", 90}, {"CurHP", 0}, {"MP", 0}}}}}}});
  EXPECT_EQ(sessionGlobals().PVPBLogIdx, 9);
  EXPECT_EQ(mineM->getEnergy(), 3);
  EXPECT_EQ(mineM->getNERCD(), 50);
  ASSERT_TRUE(mineM->getHeroIfByID(1));
  EXPECT_EQ((*mineM->getHeroIfByID(1))["CurHP"], 10);
  ASSERT_TRUE(mineM->getEnergyHeroHm());
  EXPECT_EQ(mineM->getEnergyHeroHm()->size(), 1u);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].className, "UIClimbMineSettlementController");
  EXPECT_EQ(asked[0].data["settlementType"], "climb");
  EXPECT_EQ(asked[0].data["LstLyrStat"], 4);
  EXPECT_EQ(rewards, 0);
}

TEST_F(SettleRouter, AGuardFightOfThePlayerGuardUpdatesTheShopAndAStayOverShowsTheNotice) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Mshop, {30004, 0}));
  // This answer arrives on the event bus and not as a pushed frame. A BRet of 5 without a BOIf
  // block opens no result screen.
  ObjNotificationM->postEvent(PRIVATE_SHOP_MSHOPBTOVER_NTF, EventData{{"data", {{"ErrCode", 0}, {"BRet", 5}}}});
  EXPECT_TRUE(asked.empty());
  const nlohmann::json guard = {{"PublicIf", {{"GdPID", 4242}, {"MShopIdx", 12}}}, {"BaseIf", {{"Nickname", "Wren"}}}};
  // The shop starts at index 11, so the 12 read later can only have come from the guard's PublicIf
  // in the answer.
  priShopM->init(nlohmann::json{{"ShopIf", {{"MShopIdx", 11}}}});
  priShopM->lastTimes = 0;
  ObjNotificationM->postEvent(
      PRIVATE_SHOP_MSHOPBTOVER_NTF,
      EventData{{"data",
                 {{"ErrCode", 0},
                  {"BRet", 1},
                  {"BLIdx", 31},
                  {"BeCName", "Wren"},
                  {"BOIf", {{"BRet", 1}, {"GdFlag", 1}, {"RVGNum", 2}, {"RVGState", 0}, {"GdPlayerIf", {guard}}}}}}});
  EXPECT_EQ(priShopM->curMShopIdx, 12);
  EXPECT_TRUE(priShopM->onceWatch());
  EXPECT_EQ(priShopM->getRVGNum(), 2);
  ASSERT_TRUE(priShopM->getPlayer());
  EXPECT_EQ(priShopM->getPlayer()->getPlayerID(), 4242);
  EXPECT_EQ(priShopM->getPlayer()->getNickName(), "Wren");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].className, "UIPrivateShopSettlementController");
  ASSERT_TRUE(asked[0].replay);
  EXPECT_EQ(asked[0].replay->BLIdx, 31);
  EXPECT_EQ(asked[0].replay->pvpType, EPVP_Mshop);
  std::shared_ptr<showWatchChange> notice;
  // The notice is not handed back to the caller, so it is looked up by its type among the children
  // of the battle layer.
  for (const auto& child : screen()->uiCPtr()->getLayer()->getChildren())
    if (auto n = std::dynamic_pointer_cast<showWatchChange>(child)) notice = n;
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->type(), 4);
  // The notice holds the battle screen weakly, so it does not keep it alive. Its button closes
  // that screen.
  EXPECT_EQ(notice->uiC().lock(), screen()->uiCPtr());
  runFor(0.4);  // the notice pops in
  tapNode(*(notice->sBtn()));
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_FALSE(screen());
}

TEST_F(SettleRouter, AReplayOpensTheReplayScreenWithTheNicknames) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  router().setDpsData(DpsData{});
  // A replay needs no server answer: the screen is asked for within the call. The result code
  // passes through unchanged, and the two names travel with the statistics, which is why these are
  // set first.
  router().onPveBattleOver4Replay(BWIN_ESCAPE, 2, "Me", "Wren");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].className, "UIReplaySettlementController");
  EXPECT_EQ(asked[0].screenName, "Ladder");
  EXPECT_EQ(asked[0].data["BRet"], BWIN_ESCAPE);
  ASSERT_TRUE(asked[0].dps);
  EXPECT_EQ(asked[0].dps->nickname1, "Me");
  EXPECT_EQ(asked[0].dps->nickname2, "Wren");
}

TEST_F(SettleRouter, AnAnswerOfAnotherModeOrNoRecordIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_Arean, {30002, 0}));
  // The open battle is an arena fight, whose router does not listen to the campaign's answer, so
  // this valid message has no effect.
  push(MsgID::msgid_P_INSTBO_ACK, {{"ErrCode", 0}, {"PassFlag", 1}});
  // The right message for this mode, but its body is an array and not a record, so no event is
  // posted and no screen is opened.
  peer.push("msgid_P_ARENABTOVER_NTF", "[1,2]");
  for (int i = 0; i < 6; ++i) pump();
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(screen());
}

TEST_F(SettleRouter, TheInstancePathKeepsItsSpecialRecordUntilTheNextPveEnd) {
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {TRIAL_START_INS_ID + 1, 0}));
  HpMpInfo h = someHpMp();
  router().onPveBattleOver({TRIAL_START_INS_ID + 1, 0}, BWIN, 3, h, 4, 1);
  // A reference to the shared holder, not a copy, so the check after the push sees what the holder
  // contains by then.
  auto& spe = currentSpeInsSettlement();
  ASSERT_TRUE(spe);
  EXPECT_EQ(spe->getInsID(), TRIAL_START_INS_ID + 1);
  EXPECT_EQ(spe->getInsType(), INS_TYPE_SPE);
  EXPECT_EQ(spe->getSpeInsType(), SPEINS_SELT_YPE_TRIAL);
  EXPECT_EQ(spe->getBattleRet(), BWIN);
  EXPECT_EQ(spe->getBattleBossDead(), 1);
  EXPECT_TRUE(spe->getSelfHasLive());
  EXPECT_FALSE(spe->getEnemyHasLive());
  EXPECT_EQ(spe->dataForBattleOver()->boxNum, 4);
  push(MsgID::msgid_P_INSTBO_ACK, {{"ErrCode", 0}, {"PassFlag", 1}});
  // The answer is added to the record that the battle's end created, so a screen finds both halves
  // in one place.
  ASSERT_TRUE(spe && spe->dataForBOverAck());
  EXPECT_EQ((*spe->dataForBOverAck())["PassFlag"], 1);
  // Any later PvE end forgets it; only the instance path makes a new one.
  ASSERT_NO_FATAL_FAILURE(open(EPVP_PVEIns, {luaDefine::WORLDBOSS_INS_ID, 0}));
  // A world-boss end goes through the same entry point. It drops the trial's record and makes none
  // of its own, so data of an earlier fight cannot reach a later result.
  router().onPveBattleOver({luaDefine::WORLDBOSS_INS_ID, 0}, BWIN, 1, h, 0, 0);
  EXPECT_FALSE(currentSpeInsSettlement());
}

TEST(SpeInsSettlement, FamiliesByIdRangeWithTheStartLeftOutAndDefaultsWithoutARecord) {
  struct Case {
    int id, type, sub;
  };
  // Each family covers the ids from start + 1 up to and including start + its maximum. The start
  // itself and the id after the last one count as normal instances, and so does an unrelated id
  // such as 7.
  for (const Case& c :
       {Case{TRIAL_START_INS_ID, INS_TYPE_NOR, 0}, Case{TRIAL_START_INS_ID + 1, INS_TYPE_SPE, SPEINS_SELT_YPE_TRIAL},
        Case{TRIAL_START_INS_ID + MAX_SPE_INS_DIFFICULTY, INS_TYPE_SPE, SPEINS_SELT_YPE_TRIAL},
        Case{TRIAL_START_INS_ID + MAX_SPE_INS_DIFFICULTY + 1, INS_TYPE_NOR, 0},
        Case{BONE_START_INS_ID + 2, INS_TYPE_SPE, SPEINS_SELT_YPE_BONE},
        Case{MAN_START_INS_ID + 1, INS_TYPE_MID_SPE, SPEINS_SELT_YPE_MAN},
        Case{MAGIC_START_INS_ID + MAX_MID_SPE_INS_DIFFICULTY, INS_TYPE_MID_SPE, SPEINS_SELT_YPE_MAGIC},
        Case{7, INS_TYPE_NOR, 0}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(SpeInsSettlementData::familyOf(c.id), std::make_pair(c.type, c.sub));
  }
  // Every getter has to work before any battle has been recorded. The defaults read as a lost
  // normal instance with no survivors on either side.
  SpeInsSettlementData empty;
  EXPECT_EQ(empty.getInsID(), 0);
  EXPECT_EQ(empty.getInsType(), INS_TYPE_NOR);
  EXPECT_EQ(empty.getBattleRet(), BLOSE);
  EXPECT_EQ(empty.getBattleBossDead(), 0);
  EXPECT_FALSE(empty.getEnemyHasLive());
  EXPECT_FALSE(empty.getSelfHasLive());
  EXPECT_EQ(empty.getBattleLastTime(), 0);
  // Without an enemy list every enemy counts as dead.
  SpeInsSettlementData::BattleOver over;
  over.insID = {1, 0};
  over.battlePassTime = 40;
  SpeInsSettlementData r;
  r.setDataByBattleOver(over);
  EXPECT_FALSE(r.getEnemyHasLive());
}

}  // namespace
}  // namespace orv::app::battlem_test
