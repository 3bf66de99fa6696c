// A started client against loopback peers: an account enters from the full
// fixture, the server drops the connection, the player presses reconnect,
// the client logs in again at the HTTPS user centre, re-enters and resends
// the one request held meanwhile; after the return to the login screen a
// second account enters and sees nothing of the first. No log line carries
// a password, a session ticket or a login or enter-game body.
#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "app/GameDataM.h"
#include "app/GlobalRegMsgM.h"
#include "app/MenuM.h"
#include "app/MesPushM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/TimeEventM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/models/DyStatM.h"
#include "app/models/EnemyM.h"
#include "app/models/FmtM.h"
#include "app/models/GameModels.h"
#include "app/models/HeroM.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/SectionModel.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/evil/EvilM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/mine/MineM.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/sign/SignM.h"
#include "app/models/sky/skyM.h"
#include "app/models/talentM.h"
#include "app/models/task/TaskM.h"
#include "app/models/vip/VipM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/network/LoginReqCache.h"
#include "app/network/MsgID.h"
#include "app/network/Reconnect.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/UiKitState.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "native/LocalNtf.h"
#include "native/QzNetModule.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"
#include "support/TestData.h"
#include "support/UserCenterPeer.h"

namespace orv::app {
namespace {

struct LoginScreenOwner : MsgOwner {
  void registerMsg(int) override {}
};

struct Account {
  int64_t playerId;
  int64_t userId;
  std::string sid;
  std::string password;
  std::string fixture;
};

class Recovery : public orv::test::EngineFixture {
 protected:
  Recovery() : cfg(uc.config()) {
    resetUiKitState();
    g_loginReqCache().wipe();
    sessionGlobals() = SessionGlobals{};
    std::vector<std::string> faults;
    client = ClientApp::start(*director, module, faults);
    EXPECT_TRUE(client);
    for (int i = 0; i < 200 && !(director->getRunningScene()->getName() == "MainScene" && !director->isInTransition());
         ++i)
      frame();
    auto& h = NetworkM->hooks();
    auto show = h.showSpinner;
    h.showSpinner = [this, show](int id) {
      spins.push_back(id);
      show(id);
    };
  }
  ~Recovery() override {
    client.reset();
    sessionGlobals() = SessionGlobals{};
    g_loginReqCache().wipe();
    resetUiKitState();
  }

  // The frame loop polls the session and the HTTP client; frames of no
  // length keep the virtual clock where it is.
  void pump() {
    peer.poll();
    frame(0);
  }
  bool until(const std::function<bool()>& done, double secs = 10.0) {
    return orv::test::pollUntil(done, [this] { pump(); }, secs);
  }
  // The loopback traffic for a moment of real time.
  void pumpFor(double secs = 0.3) { orv::test::pollUntil([] { return false; }, [this] { pump(); }, secs); }
  void click(UIMsg& box, size_t i) {
    auto b = box.buttons().at(i).target.lock();
    ASSERT_TRUE(b);
    tapNode(*b);
  }

  // The login screen's part: the cached request and the session globals, the
  // connection, the enter-game request once it is made, and on its reply the
  // per-player file, the clock, the fan-out and the main city.
  void enter(const Account& a) {
    client->ensureGameModels();
    g_loginReqCache().set(LoginRequest{"10.0.0.1", "user" + std::to_string(a.userId), a.password, "dev-1", "Android",
                                       7, std::nullopt});
    auto& g = sessionGlobals();
    g.PlayerID = a.playerId;
    g.UserID = a.userId;
    g.SID = a.sid;
    peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", orv::test::testDataText(a.fixture));
    ObjNotificationM->addEventListener(
        ESTABLISH,
        [](EventData*) {
          // It waits for the first connection only.
          ObjNotificationM->removeEventListener(ESTABLISH, ListenerKey("login_panel"));
          const auto& s = sessionGlobals();
          NetworkM->sendMsg(MsgID::msgid_P_ENTERGS_REQ, nlohmann::json{{"PlayerID", s.PlayerID},
                                                                       {"SID", s.SID},
                                                                       {"UserID", s.UserID},
                                                                       {"ChannelID", s.ChannelID}});
        },
        "login_panel");
    NetworkM->registerMsg(
        MsgID::msgid_P_ENTERGS_ACK,
        [](int32_t, uint32_t, int32_t, MsgData& data) {
          if (data.value("ErrCode", 0) != 0) return;
          GameDataM->setState(GAMEDATA_SLOT_PLAYER, sessionGlobals().PlayerID);
          TimeEventM->syncSevTime(data["SvrTime"].get<int64_t>());
          ModM->init(data);
          MenuM->clickMainCity(true, Menu::kLoginName);
        },
        &login, true);
    NetworkM->setIPAndPort("127.0.0.1", peer.port());
    ASSERT_TRUE(until([&] { return !ModM->lastInitSteps().empty(); }));
    runFor(2.0);  // the loading overlay brings the main city in
    ASSERT_FALSE(screenGlobals().MaincityUIC.expired());
    ASSERT_TRUE(screenGlobals().LoadComplete);
  }

  orv::test::LogCapture logs;
  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  orv::test::UserCenterPeer uc;
  ScopedBuildConfig cfg;
  orv::test::ScriptedTcpPeer peer;
  CQzNetModule module;
  std::unique_ptr<ClientApp> client;
  LoginScreenOwner login;
  std::vector<int> spins;
};

TEST_F(Recovery, ALostConnectionComesBackAndTheNextAccountSeesNothingOfTheFirst) {
  const Account a{10001, 555, "sid-first", "pw-first-secret", "entergame_full.json"};
  ASSERT_NO_FATAL_FAILURE(enter(a));
  EXPECT_EQ(ModM->lastInitSteps(),
            (std::vector<std::string>{"PlayerIf", "TalentIf", "FmtIf", "guide", "notices", "InstIf", "relations",
                                      "HeroLst", "BagIf", "CCostLst", "TaskIf", "TowerIf", "MShopIf", "MineIf",
                                      "ArenaIf", "EscortIf", "SignIf", "ActIf", "BShopIf", "EvilIf", "OLBagIf",
                                      "DyStatIf", "achievements", "AlArenaIf", "SkyArenaIf", "AltarIf", "VipIf",
                                      "enemies", "worldBoss"}));
  EXPECT_EQ(Player->getID(), 10001);
  EXPECT_EQ(BagM->counts().size(), 300u);
  EXPECT_EQ(HeroM->getHeroNum(), 45);
  EXPECT_EQ(GameDataM->currentFileName(), "10001GameData.txt");
  // The router and the reminders read the record that came in.
  EXPECT_FALSE(MenuM->gate(EBK_Arena, "竞技场"));  // level 5, the arena opens at 8
  MesPushM->setPlatformSource([] { return platform::TargetPlatform::Android; });
  clearLocalNtfs();
  director->enterBackground();
  bool staminaReminder = false;
  for (auto& n : scheduledLocalNtfs()) staminaReminder |= n.key == "key_VIT_FULL_1";
  EXPECT_TRUE(staminaReminder);  // 50 of 64: the counter says when it is full
  director->enterForeground();
  EXPECT_TRUE(scheduledLocalNtfs().empty());

  // 2. The server drops the connection while a request waits for its reply
  // (the prompt takes that spinner away); a request sent meanwhile is held.
  peer.drop("msgid_P_CHG_MID_REQ");
  NetworkM->sendMsg(MsgID::msgid_P_CHG_MID_REQ, std::string(R"({"MID":4})"));
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_CHG_MID_REQ").empty(); }));
  EXPECT_TRUE(MumPanel::isShown());
  uc.answer("/login", {{"ErrCode", 0}, {"UserID", 555}, {"SID", "sid-second"}});
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK",
              R"({"ErrCode":0,"SvrTime":1767225900,"EvilIf":{"HBNum":1},"OLBagIf":{"DrawNum":2}})");
  peer.closeClient();
  ASSERT_TRUE(until([&] { return client->reconnect().reconnectPromptPanel() != nullptr; }));
  EXPECT_FALSE(MumPanel::isShown());
  NetworkM->sendMsg(MsgID::msgid_P_SET_NICKNAME_REQ, std::string(R"({"Name":"Aster II"})"));
  ASSERT_TRUE(NetworkM->lastSendMsg());
  spins.clear();
  auto* prompt = dynamic_cast<UIMsg*>(client->reconnect().reconnectPromptPanel());
  EXPECT_EQ(prompt->buttons()[0].label, getLangTxt(" 重连网络 "));
  click(*prompt, 0);

  // 3. Logged in again, re-entered, the held request sent once.
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_SET_NICKNAME_REQ").empty(); }));
  pumpFor();
  EXPECT_EQ(peer.framesNamed("msgid_P_SET_NICKNAME_REQ").size(), 1u);
  EXPECT_EQ(peer.framesNamed("msgid_P_SET_NICKNAME_REQ")[0].body, R"({"Name":"Aster II"})");
  auto logins = uc.requests("/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0]["UserName"], "user555");
  EXPECT_EQ(logins[0]["Password"], "pw-first-secret");
  EXPECT_EQ(sessionGlobals().SID, "sid-second");
  auto enters = peer.framesNamed("msgid_P_ENTERGS_REQ");
  ASSERT_EQ(enters.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(enters[1].body)["SID"], "sid-second");
  EXPECT_TRUE(std::find(spins.begin(), spins.end(), MsgID::msgid_P_ENTERGS_REQ) == spins.end());  // no spinner
  EXPECT_EQ(EvilM->counts().reEnterGsinit, 1);
  EXPECT_EQ(OnlineBagM->counts().reEnterGsinit, 1);
  EXPECT_EQ(Player->getID(), 10001);  // a re-entry leaves the record
  EXPECT_EQ(client->reconnect().reconnectPromptPanel(), nullptr);
  EXPECT_FALSE(NetworkM->lastSendMsg());

  // 4. Back to the login screen; a second account enters with the least record.
  MenuM->returnLogin();
  EXPECT_EQ(Player->getID(), 0);
  EXPECT_FALSE(g_loginReqCache().has());
  EXPECT_EQ(sessionGlobals().SID, "sid-second");  // kept for the next login, as it was
  const Account b{20002, 777, "sid-b", "pw-b-secret", "entergame_minimal.json"};
  GameModels* first = &client->ensureGameModels();
  ASSERT_NO_FATAL_FAILURE(enter(b));
  EXPECT_EQ(&client->ensureGameModels(), first);  // made once, kept for the run
  EXPECT_EQ(ModM->lastInitSteps(),
            (std::vector<std::string>{"PlayerIf", "TalentIf", "FmtIf", "guide", "notices", "InstIf", "relations",
                                      "HeroLst", "BagIf", "CCostLst", "SignIf", "EvilIf", "achievements", "AltarIf",
                                      "VipIf", "enemies", "worldBoss"}));
  EXPECT_EQ(Player->getID(), 20002);
  EXPECT_EQ(Player->getNickname(), "Birch");
  EXPECT_EQ(Player->getCoin(), 100);
  EXPECT_EQ(Player->getMagicStone(), std::nullopt);
  EXPECT_EQ(Player->getTqMdal(), std::nullopt);
  EXPECT_EQ(Player->getBsoul(), 0);
  EXPECT_EQ(Player->getSkyCoin(), 0);
  EXPECT_EQ(BagM->counts(), (std::map<int, int64_t>{{12001, 2}}));
  // The roster, the line-ups and the talents are the second account's alone.
  EXPECT_EQ(HeroM->getHeroNum(), 1);
  EXPECT_EQ(HeroM->getIDs(), std::vector<int>{1});
  for (int type = 1; type <= MAX_FMT_INS; ++type) EXPECT_TRUE(FmtM->get(type).allEmpty()) << type;
  EXPECT_EQ(talentM->getReptLv(), 0);
  EXPECT_TRUE(talentM->getTalentList().empty());
  EXPECT_TRUE(talentM->getTalSklInfo().empty());
  for (SectionModel* m : std::initializer_list<SectionModel*>{&*TaskM, &*ClimbTowerM, &*priShopM, &*mineM, &*arenaM,
                                                              &*EscortM, &*signM, &*ActivityM, &*BlackShopM, &*EvilM,
                                                              &*OnlineBagM, &*friendM})
    EXPECT_FALSE(m->section()) << m->name();
  EXPECT_EQ(vipM->section(), orv::test::testDataJson("entergame_minimal.json")["VipIf"]);
  EXPECT_EQ(DyStatM->getModelIsOpen(1), std::nullopt);
  EXPECT_EQ(wushuangM->leftChlgN(), std::nullopt);
  EXPECT_FALSE(skyM->getJoinFlag());
  EXPECT_EQ(skyM->zoneID(), std::nullopt);
  EXPECT_EQ(skyM->getJoinTotal(), 0);
  EXPECT_FALSE(WorldBossM->getIsOpen());
  EXPECT_TRUE(EnemyM->enemylst().empty());
  EXPECT_TRUE(GlobalRegMsgM->openBuild().empty());
  EXPECT_EQ(GameDataM->currentFileName(), "20002GameData.txt");

  // Nothing secret or whole reached the log.
  for (const auto& line : logs.lines()) {
    for (const char* secret : {"pw-first-secret", "pw-b-secret", "sid-first", "sid-second", "sid-b", "\"SID\"",
                               "\"Password\"", "\"HeroIf\"", "\"GoodsLst\"", "\"PlayerIf\""})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace orv::app
