// The main city against the built server, one server for the file's roads,
// as the shared player "12345" with the shipped mailbox and the city's
// pushes a few seconds after each entry. The entry lands in the city with
// the campaign's claimable box and unread mail; the server's day turns
// shortly after entry and the city starts the new day once; a normal and
// an elite sweep go through the city's sweep reply; the pushes reach their
// models (a mine record, an achievement, the union warehouse); an
// invitation is refused by its dialog's countdown, and a second one while
// it is open is refused at once; an accepted one opens the duel's loading. The checks stay on
// models, events and what the server saw, so that the city's widgets may
// change under them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/TaskEvents.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/BagM.h"
#include "app/models/achieve/achieveM.h"
#include "app/models/instance/InsM.h"
#include "app/models/mail/MailM.h"
#include "app/models/mine/MineM.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/network/MsgID.h"
#include "app/uitab/freePK/freepkLoading.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "app/uitab/maincity/CityMarkers.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "app/uitab/sweep/SweepHandle.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::main_city_road {
namespace {

using Json = nlohmann::json;

constexpr int kSweepCard = 22001;

// The shipped pushes of the city account, each `first + i` seconds after
// the entry, so that a road sees them within its first frames; the
// invitation, and a second one from another inviter, come only when a road
// asks (the control path's "citypushes 12345 N").
constexpr int kBriskInvites = 0, kWrenInvites = 4;
constexpr int kOnlyWhenAsked = 3600;

Json quickPushes(int first) {
  auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/citypushes.json");
  Json f = text ? Json::parse(*text, nullptr, false) : Json();
  if (!f.is_object()) return Json::object();
  Json& pushes = f["accounts"]["12345"];
  int i = 0;
  for (Json& p : pushes) p["AfterSecs"] = p["Msg"] == "msgid_P_BT_INVT_NTF" ? kOnlyWhenAsked : first + i++;
  Json wren = pushes[kBriskInvites];
  Json& base = wren["Body"]["ChalIf"]["PlayerIf"]["BaseIf"];
  base["PlayerID"] = 3003;
  base["Nickname"] = "鹪鹩";
  pushes.push_back(wren);
  return f;
}

class MainCityRoad : public SharedServerRoad<MainCityRoad> {
 public:
  static void writeFixtures(orv::test::TempDir& dir) {
    dir.write("fixtures/citypushes.json", quickPushes(2).dump(1));
    for (const char* name : {"mail.json", "pvpstart.json", "ladder.json"}) DevServerProcess::copyShipped(dir, name);
  }

 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(takeServer()); }
  void TearDown() override {
    if (server) {
      std::string out;
      server->ctl({"clock", "reset"}, &out);
    }
    SharedServerRoad::TearDown();
  }

  // Counts the posts of an event from now on, with their payloads.
  std::shared_ptr<std::vector<Json>> count(std::string_view event) {
    auto seen = std::make_shared<std::vector<Json>>();
    ObjNotificationM->addEventListener(event, [seen](EventData* payload) {
      seen->push_back(payload ? *payload : Json());
    });
    return seen;
  }
  static std::shared_ptr<UIMainCityController> city() {
    auto ui = screenGlobals().MaincityUIC.lock();
    return ui ? std::dynamic_pointer_cast<UIMainCityController>(ui->controllerPtr()) : nullptr;
  }
  // Runs the client for `secs` of its own time in city frames.
  void cityFor(double secs) { runFor(secs, 1.0 / 32); }
  // The open invitation dialog on the scene, or none.
  UIImageMsg* invitationDialog() { return firstOn<UIImageMsg>(*director->getRunningScene()); }
  bool serverSaw(const std::string& line) const { return server->log().find(line) != std::string::npos; }
};

TEST_F(MainCityRoad, TheEntryLandsInTheCityWithTheClaimableBoxAndTheUnreadMail) {
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([] { return screenGlobals().LoadComplete; }, 30.0, 1.0 / 32));
  ASSERT_TRUE(city());
  // The campaign's marker: the fixture's chapter box can be claimed.
  ASSERT_TRUE(InsM);
  EXPECT_TRUE(InsM->boxCanGet());
  // The mail marker: the mailbox came with the entry, some of it unread.
  ASSERT_TRUE(MailM);
  ASSERT_TRUE(until([] { return MailM->loaded(); }, 30.0, 1.0 / 32));
  EXPECT_GT(MailM->getUnreadNum(), 0);
  // Both show on their buildings' plates.
  ASSERT_TRUE(city()->markers());
  EXPECT_TRUE(until([] { return city()->markers()->shown(CityMarkers::kMail); }, 10.0, 1.0 / 32));
  EXPECT_TRUE(city()->markers()->shown(CityMarkers::kCampaign));
}

TEST_F(MainCityRoad, TheBackKeyLeavesAWindowForTheCityAndPressesNothingOfTheCity) {
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([] { return screenGlobals().LoadComplete; }, 30.0, 1.0 / 32));
  auto screenOpen = [](std::string_view name) {
    for (const auto& real : ScenesM->openScreens())
      if (Scenes::screenNameOf(real) == name) return true;
    return false;
  };
  const size_t cityScreens = ScenesM->openScreens().size();
  // The device's back key, as the phone delivers it to the engine.
  auto backKey = [&] {
    director->injectBackKey();
    cityFor(0.5);
  };
  ObjNotificationM->postEvent(Menu::kMenuEvent, Json{{"name", "Fendobag"}});
  ASSERT_TRUE(until([&] { return screenOpen("uiBag"); }, 10.0, 1.0 / 32));
  backKey();
  EXPECT_TRUE(until([&] { return !screenOpen("uiBag"); }, 5.0, 1.0 / 32));
  EXPECT_EQ(ScenesM->openScreens().size(), cityScreens);
  // In the city the key has nothing to go back to: the city stays as it was.
  backKey();
  EXPECT_EQ(ScenesM->openScreens().size(), cityScreens);
  EXPECT_TRUE(city());
}

TEST_F(MainCityRoad, TheServersDayTurnsShortlyAfterEntryAndTheCityStartsTheNewDayOnce) {
  // The tests set the server's clock 90 s before its midnight.
  std::string out;
  ASSERT_EQ(server->ctl({"clock", "midnight-90s"}, &out), 0) << out;
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(city() && city()->crossDayCheck());
  const auto passed = count(PASS_TODAY_EVENT);
  const auto tasksPassed = count(TASK_PASSTODAY_UPDATE);
  cityFor(6.0);  // the check notes the day before
  ASSERT_FALSE(city()->crossDayCheck()->notedDate().empty());
  const std::string before = city()->crossDayCheck()->notedDate();
  EXPECT_TRUE(passed->empty());
  // The ninety seconds pass on the server's clock; the next heartbeat
  // brings the new time and the city asks within 5 s.
  ASSERT_EQ(server->ctl({"clock", "midnight-3s"}, &out), 0) << out;
  EXPECT_TRUE(until([&] { return !passed->empty(); }, 90.0, 1.0 / 32));
  cityFor(15.0);  // further comparisons and heartbeats start no second day
  EXPECT_EQ(passed->size(), 1u);
  EXPECT_EQ(tasksPassed->size(), 1u);
  EXPECT_GT(city()->crossDayCheck()->notedDate(), before);
  EXPECT_FALSE(city()->crossDayCheck()->requestOut());
}

TEST_F(MainCityRoad, ANormalAndAnEliteSweepGoThroughTheCitysReply) {
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(city() && city()->sweep());
  const auto swept = count(SWEEP_SUCCESS);
  const auto owner = screenGlobals().MaincityUIC.lock();
  const int64_t cardsBefore = heldIn(serverPlayer(), kSweepCard);
  ASSERT_GT(cardsBefore, 0);

  const int64_t vitBefore = Player->getEncNumByID(ERK_Vit);
  SweepHandle normal(1, 0, owner);
  normal.sweep(false);
  ASSERT_TRUE(until([&] { return swept->size() == 1; }, 30.0, 1.0 / 32));
  EXPECT_EQ((*swept)[0].value("insID", 0), 1);
  // A card paid the sweep (its drops may bring one back); the client holds
  // what the server holds: the cards, the stamina the sweep took, the coins
  // and the goods it paid.
  const Json afterNormal = serverPlayer();
  EXPECT_LE(heldIn(afterNormal, kSweepCard), cardsBefore);
  EXPECT_EQ(BagM->getNumById(kSweepCard), heldIn(afterNormal, kSweepCard));
  EXPECT_EQ(Player->getEncNumByID(ERK_Vit), vitBefore - 6);
  EXPECT_EQ(Player->getEncNumByID(ERK_Vit), afterNormal["PlayerIf"]["VitIf"]["CurVit"].get<int64_t>());
  EXPECT_EQ(Player->getCoin(), afterNormal["PlayerIf"]["Coin"].get<int64_t>());
  for (const Json& g : afterNormal["BagIf"]["GoodsLst"])
    EXPECT_EQ(BagM->getNumById(g["ID"].get<int>()), g["Num"].get<int64_t>()) << g;

  SweepHandle elite(10001, 0, owner);
  elite.sweep(false);
  ASSERT_TRUE(until([&] { return swept->size() == 2; }, 30.0, 1.0 / 32));
  EXPECT_EQ((*swept)[1].value("insID", 0), 10001);
  EXPECT_EQ(city()->sweep()->repliesTaken(), 2);
  int64_t elitePlays = -1;
  const Json stored = serverPlayer();
  for (const Json& rec : stored["InstIf"]["Elite"]["InstIf"])
    if (rec.value("ID", 0) == 10001) elitePlays = rec.value("LPNum", int64_t{-1});
  EXPECT_EQ(elitePlays, 1);
}

TEST_F(MainCityRoad, TheServersPushesReachTheirModels) {
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(mineM && AchieveM);
  // Entry took a few seconds of the pushes' lead; the control path sends
  // the list again from now, so every push comes while this road watches.
  const int minesBefore = mineM->counts().init;
  std::string out;
  ASSERT_EQ(server->ctl({"citypushes", "12345"}, &out), 0) << out;
  // The mine model starts again from the pushed record.
  EXPECT_TRUE(until([&] { return mineM->counts().init > minesBefore; }, 30.0, 1.0 / 32));
  // The achievement goes to the monument's model with its holder.
  EXPECT_TRUE(until(
      [] {
        const AchieveRecord* r = AchieveM->find(21);
        return r && r->playerData && r->playerData->Nickname == "棘村";
      },
      30.0, 1.0 / 32));
  // The union warehouse takes the change once it is set up (the player
  // joined a union); the server's log shows that the change went out.
  EXPECT_TRUE(until([&] { return server->log().find("msgid_P_UGOODS_CHANGE_NTF went out") != std::string::npos; },
                    30.0, 1.0 / 32));
  if (UnionGoodM && UnionGoodM->isSetUp()) {
    cityFor(1.0);
    EXPECT_GT(UnionGoodM->updates(), 0);
  }
}

TEST_F(MainCityRoad, AnInvitationIsAnsweredThroughTheCitysDialogAndASecondOneIsRefusedAtOnce) {
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(NetworkM->hasHandler(MsgID::msgid_P_BT_INVT_NTF));
  auto answered = [this](const char* who) {
    return server->log().find(std::string("refused the invitation of ") + who) != std::string::npos;
  };
  std::string out;
  ASSERT_EQ(server->ctl({"citypushes", "12345", std::to_string(kBriskInvites)}, &out), 0) << out;
  cityFor(1.0);
  // A second inviter while Brisk's dialog is open is refused at once.
  ASSERT_EQ(server->ctl({"citypushes", "12345", std::to_string(kWrenInvites)}, &out), 0) << out;
  double waited = 0;
  for (; waited < 6.0 && !answered("3003"); waited += 0.25) cityFor(0.25);
  EXPECT_TRUE(answered("3003"));
  EXPECT_FALSE(answered("30003"));
  // Nobody answers Brisk's dialog: its 10 s countdown refuses him.
  for (waited = 0; waited < 15.0 && !answered("30003"); waited += 0.25) cityFor(0.25);
  EXPECT_TRUE(answered("30003"));
  // Every answer named an inviter who had invited, once.
  EXPECT_EQ(server->log().find("an answer to an invitation"), std::string::npos);
}

TEST_F(MainCityRoad, AnAcceptedInvitationOpensTheDuelsLoadingOnceTheServerAcknowledges) {
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  std::string out;
  ASSERT_EQ(server->ctl({"citypushes", "12345", std::to_string(kBriskInvites)}, &out), 0) << out;
  ASSERT_TRUE(until([this] { return invitationDialog() != nullptr; }, 30.0, 1.0 / 32));
  EXPECT_EQ(invitationDialog()->card().id, 30003);
  invitationDialog()->pressAccept();
  ASSERT_TRUE(until([this] { return serverSaw("accepted the invitation of 30003"); }, 30.0, 1.0 / 32));
  ASSERT_TRUE(until([this] { return invitationDialog() == nullptr; }, 30.0, 1.0 / 32));
  // The world's start and its duel come on its clock: the client's frames
  // keep step with it from here on.
  EXPECT_TRUE(paced([this] { return firstOn<freepkLoading>(*director->getRunningScene()) != nullptr; }, 30.0));
  // The loading reports itself full and the world fights the duel.
  const std::string started = "duel of player " + std::to_string(Player->getID()) + " started";
  EXPECT_TRUE(paced([&] { return serverSaw(started); }, 30.0));
}

}  // namespace
}  // namespace orv::app::main_city_road
