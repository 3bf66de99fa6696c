// The player card against a loopback game server: the buttons by who is
// shown and from where, the profile reply drawn, the blacklisting that the
// server may refuse, nothing acting before the reply, and the hidden
// moderator tools of a tools build.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ScreenModels.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/config/LocalSecrets.h"
#include "app/models/ChatScheduler.h"
#include "app/models/GameModels.h"
#include "app/models/Player.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/friend/FriendM.h"
#include "app/session/SessionFixture.h"
#include "app/uitab/chatPanel/PlayerInfoCard.h"
#include "app/uitab/chatPanel/playerInfo/ModeratorTools.h"
#include "app/uitab/chatPanel/playerInfo/TalentFmtLst.h"
#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/login/internalUpdataTest/InternalUpdataTest.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Opens player cards on a loopback session, scripts the server's answers and reads back what a
// card shows, allows and sends. A card asks for its profile as it opens, so the answer has to be
// scripted first: shown does this and waits for the reply, while open only opens the card. The
// tests also work through shared models such as friendM, BlackLstM and ChatScheduler, with a new
// GameModels for each test. The last part, built only with ORVANE_DEV_TOOLS, drives the moderator
// tools by counted presses, by taps and by direct sends.
constexpr int64_t kCardMe = 1001;

// Expected texts are looked up by the same kind of key as the card's own, so the checks follow the
// language in force.
std::string L(const char* key) { return getLangTxt(key); }
constexpr int64_t kCardOther = 900100;

// Builds a full reply and then overrides it: baseExtra goes into BaseIf, ifExtra one level above.
// update replaces whole values, so an ifExtra with a BaseIf of its own would drop all the base
// fields set here. Neither argument can remove a field; a test erases it from the result instead.
json profile(int64_t id, json baseExtra = json::object(), json ifExtra = json::object()) {
  json base{{"PlayerID", id}, {"MID", 10036}, {"Lvl", 24},   {"VipLvl", 3},
            {"Nickname", "Wren"}, {"UnionNi", "Stormhold"}, {"Rank", 42}, {"Score", 900},
            {"SelTltSkls", json::array({{{"ID", 101}, {"Lvl", 2}}})}};
  base.update(baseExtra);
  json playerIf{{"BaseIf", base},
                {"DefPower", 1234},
                {"HeroFmt", {{"HeroLst", json::array({{{"HeroID", 10036}, {"Star", 3}, {"Color", 20}, {"Lvl", 24}}})}}}};
  playerIf.update(ifExtra);
  return {{"ErrCode", 0}, {"PlayerIf", playerIf}};
}

class PlayerCardTest : public session_test::SessionFixture {
 protected:
  PlayerCardTest() : models(std::make_unique<GameModels>(addScreenModels)) {
    Player->init(json{{"ID", kCardMe}, {"Nickname", "Aster"}, {"Lvl", 30}});
  }
  // The body runs before the base fixture is destroyed, so the models go while the session's
  // members still exist.
  ~PlayerCardTest() override { models.reset(); }

  // The context reaches the card as fromTarData, which affects the buttons and some of the lines.
  // The result is null for a player id of 0.
  std::shared_ptr<PlayerInfoCard> open(int64_t id, std::optional<json> context = std::nullopt) {
    PlayerInfoParams p(id, 190);
    p.fromTarData = std::move(context);
    return PlayerInfoCard::open(p);
  }
  // Opens the card and waits for the scripted reply to be drawn.
  std::shared_ptr<PlayerInfoCard> shown(int64_t id, const json& reply, std::optional<json> context = std::nullopt) {
    peer.answer("msgid_P_GET_PLAYER_REQ", "msgid_P_GET_PLAYER_ACK", reply.dump());
    auto card = open(id, std::move(context));
    // An ASSERT cannot be used in a function that returns a value. A null card is therefore
    // reported here and still returned, and the caller has to stop on it.
    EXPECT_TRUE(card);
    if (card) {
      EXPECT_TRUE(until([&] { return card->reply().has_value(); }));
    }
    return card;
  }
  // Gives the bodies of all requests of that name so far, in the order received. Nothing is
  // consumed, so a test that sends twice has to expect a total of two.
  std::vector<json> sent(const std::string& name) const {
    std::vector<json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(json::parse(f.body));
    return out;
  }
  // Leaves hidden buttons out, so the list also tells how the others are spread. They stand 125
  // apart around 275: three at 150, 275 and 400, two at 212.5 and 337.5, a single one at 275.
  static std::vector<float> shownXs(const PlayerInfoCard& card) {
    std::vector<float> xs;
    for (auto b : {PlayerInfoCard::kBlack, PlayerInfoCard::kChat, PlayerInfoCard::kFriend})
      if (card.buttonShown(b)) xs.push_back(card.button(b)->getPositionX());
    return xs;
  }

  std::unique_ptr<GameModels> models;
};

TEST_F(PlayerCardTest, TheButtonsFollowWhoIsShownAndFromWhere) {
  ASSERT_TRUE(connect());
  // Before the friend list arrives nobody counts as a friend.
  {
    // 777 is the player who becomes a friend a few lines further down; here the add button is
    // still offered.
    auto card = open(777);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->buttonShown(PlayerInfoCard::kFriend));
    card->removeNow();
  }
  const json fern{{"OnlineFlag", 2}, {"GVFlag", 2}, {"FriIf", {{"LstGiveVitT", 0}}},
                  {"PlayerIf", {{"PlayerID", 777}, {"Nickname", "Fern"}, {"MID", 3}, {"Lvl", 9}}}};
  ASSERT_TRUE(friendM->takeFriendLst(json{{"FriNum", 1}, {"FriendLst", json::array({fern})}}));
  // A player already asked for friendship counts as one.
  friendM->addIsAddID(778);
  struct Case {
    const char* what;
    int64_t id;
    std::optional<json> context;
    std::vector<bool> shown;  // blacklist, private chat, add friend
    std::vector<float> xs;
  };
  // A private_chat context takes the chat button away and leaves the add button only to a
  // stranger. With the other types, an unknown one included, no button is left, even for a
  // stranger who would get all three without a context.
  const Case cases[] = {
      {"own id", kCardMe, std::nullopt, {false, false, false}, {}},
      {"stranger", kCardOther, std::nullopt, {true, true, true}, {150, 275, 400}},
      {"friend", 777, std::nullopt, {true, true, false}, {212.5f, 337.5f}},
      {"already asked", 778, std::nullopt, {true, true, false}, {212.5f, 337.5f}},
      {"private chat, stranger", kCardOther,
       json{{"type", "private_chat"}, {"FriendFlag", luaDefine::NOT_FRIEND_FLAG}}, {true, false, true},
       {212.5f, 337.5f}},
      {"private chat, friend", 777, json{{"type", "private_chat"}, {"FriendFlag", luaDefine::FRIEND_FLAG}},
       {true, false, false}, {275}},
      {"friend row", kCardOther, json{{"type", "freind"}, {"ShowType", "refer"}}, {false, false, false}, {}},
      {"evil", kCardOther, json{{"type", "evil"}, {"KillNum", 3}}, {false, false, false}, {}},
      {"damage list", kCardOther, json{{"type", "DmgRankLst"}, {"MaxDmg", 9}}, {false, false, false}, {}},
      {"world boss", kCardOther, json{{"type", "WBDmgRankLst"}, {"LJDmg", 9}}, {false, false, false}, {}},
      {"unknown context", kCardOther, json{{"type", "other"}}, {false, false, false}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // No profile is scripted here, so the buttons have to be right from the id, the friend list
    // and the context alone.
    auto card = open(c.id, c.context);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->buttonShown(PlayerInfoCard::kBlack), c.shown[0]);
    EXPECT_EQ(card->buttonShown(PlayerInfoCard::kChat), c.shown[1]);
    EXPECT_EQ(card->buttonShown(PlayerInfoCard::kFriend), c.shown[2]);
    EXPECT_EQ(shownXs(*card), c.xs);
    card->removeNow();
  }
  // Every opening asked for the profile of its player.
  ASSERT_TRUE(until([&] { return sent("msgid_P_GET_PLAYER_REQ").size() == std::size(cases) + 1; }));
  // Index 0 belongs to the card opened before the friend list came, which is also the one added to
  // the count above. Index 1 is therefore the first case, the player's own id.
  EXPECT_EQ(sent("msgid_P_GET_PLAYER_REQ")[1], (json{{"PlayerID", kCardMe}}));
  // No player id: nothing is built and nothing is asked.
  EXPECT_FALSE(open(0));
}

TEST_F(PlayerCardTest, TheReplyFillsThePlatesWithTheEdgeValuesShownAsTheyMean) {
  ASSERT_TRUE(connect());
  struct Case {
    const char* what;
    int64_t id;
    json reply;
    std::string rank, unionText, power, grade;
    // Has no value when the reply carries no SkySRank; the grade is then tab_26.
    std::optional<std::string> gradeLabel;
    bool vip;
  };
  // Rank 0 reads as not taking part, an empty and an absent union read the same, and an absent
  // power leaves its label with nothing behind it. For the arena opponent, 333 times 2.5 is 832.5,
  // which is shown as 832.
  const Case cases[] = {
      {"plain", kCardOther, profile(kCardOther), L("竞技场排行") + ": 42", "Stormhold", L("竞技场战力") + ": 1234", "tab_26",
       std::nullopt, true},
      {"rank 0, no union, VIP 0, sky rank 5", kCardOther,
       [] {
         // SkySRank lies at the top of the reply, beside ErrCode, where neither argument of
         // profile reaches, so it is set afterwards.
         json r = profile(kCardOther, {{"Rank", 0}, {"UnionNi", ""}, {"VipLvl", 0}});
         r["SkySRank"] = 5;
         return r;
       }(),
       L("竞技场排行") + ": " + L("暂未参加该活动"), L("未加入"), L("竞技场战力") + ": 1234", "tab_28", L("天空战贡献第") + "5", false},
      {"no power, no union field", kCardOther,
       [] {
         // The fields are erased to test their absence, which is a different input from the empty
         // union name of the case before.
         json r = profile(kCardOther);
         r["PlayerIf"].erase("DefPower");
         r["PlayerIf"]["BaseIf"].erase("UnionNi");
         return r;
       }(),
       L("竞技场排行") + ": 42", L("未加入"), L("竞技场战力") + ": ", "tab_26", std::nullopt, true},
      // A built-in arena opponent at rank 4 has its figures raised 2.5 times.
      {"arena opponent", 12, profile(12, {{"Rank", 4}}, {{"DefPower", 333}}), L("竞技场排行") + ": 4", "Stormhold",
       L("竞技场战力") + ": 832", "tab_26", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto card = shown(c.id, c.reply);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->rankText(), c.rank);
    EXPECT_EQ(card->unionText(), c.unionText);
    EXPECT_EQ(card->powerText(), c.power);
    EXPECT_EQ(card->gradeName(), c.grade);
    EXPECT_EQ(card->gradeLabel(), c.gradeLabel);
    EXPECT_EQ(card->vipShown(), c.vip);
    EXPECT_EQ(card->nameText(), "Wren");
    // The line-up and the talents have to be drawn in every case, also when power or union is
    // absent.
    ASSERT_NE(card->lineup(), nullptr);
    EXPECT_TRUE(card->talents()->isVisible());
    card->removeNow();
  }
}

// The close button sits on the window's corner, clear of the plates and of
// every control the card shows.
TEST_F(PlayerCardTest, TheCloseButtonStandsClearOfThePlatesAndTheButtons) {
  ASSERT_TRUE(connect());
  auto card = shown(kCardOther, profile(kCardOther));
  ASSERT_TRUE(card && card->plate());
  // The window as it stands once its pop-in ends (no frames run here).
  card->plate()->stopAllActions();
  // Stopping the pop-in alone would leave the plate at the size it had reached, and the boxes
  // measured below would be wrong.
  card->plate()->setScale(1);
  // The guide names the button once it registers it.
  auto* close = card->plate()->seekByNameAs<engine::ui::Widget>(PlayerInfoCard::kGuideName);
  if (!close) close = card->plate()->seekByNameAs<engine::ui::Widget>("Button_close");
  ASSERT_TRUE(close && close->isVisible());
  const engine::Rect box = orv::test::worldBox(*close);
  // A box without width could pass the overlap checks below without proving anything.
  EXPECT_GT(box.size.width, 0);
  EXPECT_TRUE(orv::test::boxWithin(box, engine::Rect(0, 0, 1136, 640)));
  for (const char* name : {"Image_player_info", "Image_team_list", "Image_power", "Button_player_info_1",
                           "Button_player_info_2", "Button_player_info_3"}) {
    auto* other = card->plate()->seekByName(name);
    // A control that is not found fails the test here; skipping it would hide a renamed one.
    ASSERT_NE(other, nullptr) << name;
    EXPECT_FALSE(orv::test::boxesOverlap(box, orv::test::worldBox(*other))) << name;
  }
  card->removeNow();
}

TEST_F(PlayerCardTest, AContextsLineUpRecordReplacesTheRepliesOnlyWhenItDecodes) {
  ASSERT_TRUE(connect());
  // The line-up record travels as JSON text inside the context. When it decodes, the power line
  // takes both its figure, 8800, and another label.
  const json info{{"Power", 8800}, {"HeroFmt", {{"HeroLst", json::array({{{"HeroID", 10041}, {"Lvl", 5}}})}}}};
  auto card = shown(kCardOther, profile(kCardOther),
                    json{{"type", "DmgRankLst"}, {"MaxDmg", 5000}, {"HeroInfo", info.dump()}});
  EXPECT_EQ(card->rankText(), L("单次伤害") + ": 5000");
  EXPECT_EQ(card->powerText(), L("公会副本战力") + ": 8800");
  card->removeNow();
  // Capturing starts after the first card, so the line looked for at the end can only come from
  // the broken record.
  orv::test::LogCapture logs;
  card = shown(kCardOther, profile(kCardOther), json{{"type", "WBDmgRankLst"}, {"LJDmg", 7}, {"HeroInfo", "{not json"}});
  // The damage figure is read from the context itself and is shown even though HeroInfo is
  // unreadable. Only the power falls back to the reply's 1234.
  EXPECT_EQ(card->rankText(), L("累计伤害") + ": 7");
  EXPECT_EQ(card->powerText(), L("竞技场战力") + ": 1234");
  EXPECT_TRUE(logs.contains("does not decode"));
}

TEST_F(PlayerCardTest, AReplyWithoutAPlayerLeavesThePlatesEmptyAndNothingActs) {
  ASSERT_TRUE(connect());
  orv::test::LogCapture logs;
  // A success code without PlayerIf, and with a SkySRank of the wrong type: the answer arrives but
  // holds nothing to draw.
  peer.answer("msgid_P_GET_PLAYER_REQ", "msgid_P_GET_PLAYER_ACK", R"({"ErrCode":0,"SkySRank":"x"})");
  auto card = open(kCardOther);
  // No reply will ever be set on this card, so the log line is the sign that the answer was
  // handled. Checks made before it would pass simply because nothing had come yet.
  ASSERT_TRUE(until([&] { return logs.contains("holds no readable player"); }));
  EXPECT_FALSE(card->reply());
  EXPECT_TRUE(card->nameText().empty());
  // Before a readable profile the actions wait: nothing is sent, no toast greys a button.
  card->onBlackBtn();
  card->onChatBtn();
  card->onFriendBtn();
  // Gives a wrongly sent request time to reach the peer; without the wait the empty lists would
  // prove nothing.
  pumpFor(0.1);
  EXPECT_TRUE(sent("msgid_P_ADD_BLACKLST_REQ").empty());
  EXPECT_TRUE(sent("msgid_P_ADDORDEL_FRIEND_REQ").empty());
  EXPECT_FALSE(card->blacklisted());
}

TEST_F(PlayerCardTest, ABlacklistingRefusedByTheServerPutsTheButtonsBack) {
  ASSERT_TRUE(connect());
  auto card = shown(kCardOther, profile(kCardOther));
  int accepted = 0;
  // The callback gets the profile's BaseIf. It has to stay uncalled through the refused round,
  // which the counter shows.
  card->setMoveToBlackFunc([&](const json& base) {
    EXPECT_EQ(base.at("PlayerID"), kCardOther);
    ++accepted;
  });
  peer.answer("msgid_P_ADD_BLACKLST_REQ", "msgid_P_ADD_BLACKLST_ACK", R"({"ErrCode":7})");
  card->onBlackBtn();
  // Greyed at once, before the answer.
  EXPECT_TRUE(card->blacklisted());
  EXPECT_FALSE(card->canUse(PlayerInfoCard::kChat));
  // The grey state is set ahead of the answer and taken back by a refusal, so its end marks the
  // arrival of the answer.
  ASSERT_TRUE(until([&] { return !card->blacklisted(); }));
  EXPECT_TRUE(card->canUse(PlayerInfoCard::kBlack));
  EXPECT_TRUE(card->canUse(PlayerInfoCard::kChat));
  EXPECT_EQ(accepted, 0);
  EXPECT_FALSE(BlackLstM->isBlocked(kCardOther));

  // Asked again, the server agrees: filed, the opener told, the card stays grey.
  peer.answer("msgid_P_ADD_BLACKLST_REQ", "msgid_P_ADD_BLACKLST_ACK", R"({"ErrCode":0})");
  card->onBlackBtn();
  ASSERT_TRUE(until([&] { return accepted == 1; }));
  EXPECT_TRUE(BlackLstM->isBlocked(kCardOther));
  EXPECT_TRUE(card->blacklisted());
  // One request for each press: the refused one is not repeated by the card itself.
  EXPECT_EQ(sent("msgid_P_ADD_BLACKLST_REQ").size(), 2u);
  // Now the private chat refuses, and the blacklist says it is done.
  card->onChatBtn();
  // A private chat that starts closes the card, so a card that is not closing shows that the press
  // was refused.
  EXPECT_FALSE(card->closing());
  // A new card of a blacklisted player opens grey.
  auto again = shown(kCardOther, profile(kCardOther));
  // The second reply is the same as the first, so the grey state has to come from the entry in
  // BlackLstM.
  EXPECT_TRUE(again->blacklisted());
}

TEST_F(PlayerCardTest, AFullBlacklistRefusesLocallyAndSendsNothing) {
  ASSERT_TRUE(connect());
  // Fills the list exactly to its limit with ids from 5000 up. They are other players, so the
  // refusal is for a full list and not for a player already on it.
  for (int i = 0; i < luaDefine::MAX_BLACKLIST_NUM; ++i)
    BlackLstM->addBlackPlayer(*BlackPlayer::fromEntry(json{{"PlayerID", 5000 + i}}));
  auto card = shown(kCardOther, profile(kCardOther));
  card->onBlackBtn();
  pumpFor(0.1);
  EXPECT_FALSE(card->blacklisted());
  EXPECT_TRUE(sent("msgid_P_ADD_BLACKLST_REQ").empty());
}

TEST_F(PlayerCardTest, ThePrivateChatStartsWithTheRepliesRecordAndCloses) {
  ASSERT_TRUE(connect());
  ChatScheduler->doInit();
  std::optional<json> openedWith;
  PrivateChats::setChatScreenOpener([&](const json& args) { openedWith = args; });
  auto card = shown(kCardOther, profile(kCardOther));
  card->onChatBtn();
  // The opener is a static setting whose lambda refers to the local openedWith. It is cleared
  // straight after the press, so that no later call can write to a variable that has gone.
  PrivateChats::setChatScreenOpener(nullptr);
  // No chat screen is registered: the service opens one on its private tab.
  EXPECT_EQ(openedWith, (json{{"chatType", "private"}}));
  EXPECT_TRUE(card->closing());
  const auto* entry = ChatScheduler->privateChats().getPriFriendDataByID(kCardOther);
  ASSERT_NE(entry, nullptr);
  // No friend list was taken in this test, so the new entry files the player as not a friend.
  EXPECT_EQ(entry->FriendFlag, luaDefine::NOT_FRIEND_FLAG);
  EXPECT_EQ(ChatScheduler->privateChats().getJumpToPrivateChatPlayerID(), kCardOther);
  // closing is set at once, but the card leaves its parent only after the closing has run, hence
  // the wait.
  runFor(0.3);
  EXPECT_FALSE(card->getParent());
  // The add-friend request goes as the friends model answers it.
  auto other = shown(kCardOther, profile(kCardOther));
  other->onFriendBtn();
  ASSERT_TRUE(until([&] { return !sent("msgid_P_ADDORDEL_FRIEND_REQ").empty(); }));
  EXPECT_EQ(sent("msgid_P_ADDORDEL_FRIEND_REQ")[0], (json{{"Flag", luaDefine::ADD_FRIEND_FLAG}, {"PlayerID", kCardOther}}));
}

TEST_F(PlayerCardTest, ClosingCallsTheCallbackAndAReplyAfterTheCardWentChangesNothing) {
  ASSERT_TRUE(connect());
  int closed = 0;
  PlayerInfoParams p(kCardOther, 180);
  p.closeCallBack = [&] { ++closed; };
  p.panelCanTouch = true;
  // The answer is held back for 0.3 s, so that the card is closed before it comes.
  peer.answer("msgid_P_GET_PLAYER_REQ", "msgid_P_GET_PLAYER_ACK", profile(kCardOther).dump(), 0.3);
  auto card = PlayerInfoCard::open(p);
  // A weak pointer does not keep the card alive, so it can tell whether the pending request or the
  // scene still does.
  std::weak_ptr<PlayerInfoCard> weak = card;
  card->doClose();
  // A second close has to do nothing: the callback count stays at 1.
  card->doClose();
  EXPECT_EQ(closed, 1);
  // The test's own reference has to go first, or the card could not expire below.
  card.reset();
  runFor(0.3);
  EXPECT_TRUE(weak.expired());
  pumpFor(0.5);  // the late reply finds no handler
}

#ifdef ORVANE_DEV_TOOLS

// Supplies phrases made up for these tests as settings text, so the checks do not depend on what
// the machine has configured. ScopedLocalSecrets puts them in force.
LocalSecrets moderatorSecrets() {
  return LocalSecrets::fromText(
      json{{secret_key::ModeratorMutePhrase, "test-mute-phrase"}, {secret_key::ModeratorUnmutePhrase, "test-unmute"}}
          .dump(),
      "test settings");
}

TEST_F(PlayerCardTest, TwentyPressesOpenNothingTheTwentyFirstOpensAndAPauseStartsAgain) {
  ASSERT_TRUE(connect());
  auto card = shown(kCardOther, profile(kCardOther));
  auto* tools = card->tools();
  ASSERT_NE(tools, nullptr);
  // Both tools go through the same steps, and the count is asked for by tool.
  for (auto tool : {ModeratorTools::Tool::Mute, ModeratorTools::Tool::Words}) {
    for (int i = 0; i < 20; ++i) tools->press(tool);
    EXPECT_EQ(tools->openBox(), nullptr);
    runFor(1.05);  // a pause of a second: the count starts again
    EXPECT_EQ(tools->presses(tool), 0);
    // The first press of a new count: with the twenty that follow it makes twenty-one. Had the
    // earlier twenty still counted, the box would open here.
    tools->press(tool);
    EXPECT_EQ(tools->openBox(), nullptr);
    for (int i = 0; i < 20; ++i) {
      // The limit applies from one press to the next and not to the whole run: twenty steps of 0.9
      // s take 18 s and still count together.
      runFor(0.9);  // each press within a second of the one before
      tools->press(tool);
    }
    ASSERT_NE(tools->openBox(), nullptr);
    EXPECT_EQ(tools->openTool(), tool);
    EXPECT_EQ(tools->presses(tool), 0);
    // The box is taken away because the next tool's round expects none to be open after its first
    // twenty presses.
    tools->openBox()->removeFromParent();
  }
  // A real press on the head plate counts too.
  const int before = tools->presses(ModeratorTools::Tool::Mute);
  // The start of a touch is enough to count; no release is sent.
  card->headPlate()->simulateTouch(engine::ui::TouchEventType::Began);
  EXPECT_EQ(tools->presses(ModeratorTools::Tool::Mute), before + 1);
}

TEST_F(PlayerCardTest, EachTapOnATriggerSaysHowManyPressesAreLeftInBothLanguages) {
  ASSERT_TRUE(connect());
  struct Case {
    const char* language;
    ModeratorTools::Tool tool;
    const char* firstLine;
    const char* lastLine;
  };
  // Twenty-one presses are needed, so the first tap leaves 20 to go and the twentieth leaves 1.
  const Case cases[] = {
      {"cn", ModeratorTools::Tool::Mute, "禁言工具：还需按20次", "禁言工具：还需按1次"},
      {"en", ModeratorTools::Tool::Mute, "Mute tool, presses to go: 20", "Mute tool, presses to go: 1"},
      {"cn", ModeratorTools::Tool::Words, "敏感词工具：还需按20次", "敏感词工具：还需按1次"},
      {"en", ModeratorTools::Tool::Words, "Word list tool, presses to go: 20", "Word list tool, presses to go: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << " " << c.firstLine);
    // The language holds for one round of the loop, and the card is opened inside that scope so
    // that its lines are made in it.
    BuildConfig cfg;
    cfg.ORVANE_LANGUAGE = c.language;
    ScopedBuildConfig language{cfg};
    auto card = shown(kCardOther, profile(kCardOther));
    auto* tools = card->tools();
    ASSERT_NE(tools, nullptr);
    engine::Node* trigger = c.tool == ModeratorTools::Tool::Mute ? card->headPlate() : card->powerPlate();
    ASSERT_NE(trigger, nullptr);
    runFor(0.35);  // the plate has grown to its size
    const engine::Size size = trigger->getContentSize();
    // The power line is pressed on its words, above the talents' own icons.
    const float y = c.tool == ModeratorTools::Tool::Mute ? size.height / 2 : size.height - 18;
    // The point is converted to world space only after the plate has grown; taken earlier, it
    // would miss the trigger's final place.
    const engine::Vec2 at = trigger->convertToWorldSpace({size.width / 2, y});
    // A single tap through the touch path is answered at once.
    EXPECT_FALSE(tools->pressesLine());
    tap(at.x, at.y);
    EXPECT_EQ(tools->pressesLine(), std::optional<std::string>(c.firstLine));
    // Nineteen taps after the first make twenty, one short of opening the box.
    for (int i = 0; i < 19; ++i) tap(at.x, at.y);
    EXPECT_EQ(tools->pressesLine(), std::optional<std::string>(c.lastLine));
    // A pause ends the count and its line together.
    runFor(1.05);
    EXPECT_FALSE(tools->pressesLine());
    // The pause ended the earlier count, so all twenty-one taps are needed again.
    for (int i = 0; i < 21; ++i) tap(at.x, at.y);
    ASSERT_NE(tools->openBox(), nullptr);
    EXPECT_EQ(tools->openTool(), c.tool);
    EXPECT_FALSE(tools->pressesLine());
    card->removeFromParent();
  }
}

// The word list's presses are taken on the power line, where its words are
// drawn; the blank corner of the plate beside the buttons takes no finger.
TEST_F(PlayerCardTest, TheWordListCountsPressesOnThePowerLineAndNotOnABlankSpot) {
  ASSERT_TRUE(connect());
  auto card = shown(kCardOther, profile(kCardOther));
  auto* tools = card->tools();
  ASSERT_NE(tools, nullptr);
  runFor(0.35);  // the plate has grown to its size
  const engine::Rect plate = orv::test::worldBox(*card->plate());
  const engine::Rect power = orv::test::worldBox(*card->powerPlate());
  // Right of the third button, below the power line, inside the plate.
  const engine::Vec2 blank(785, 140);
  // The blank spot is a fixed point. If the layout moves, the test stops at these two checks and
  // does not tap a place that proves nothing.
  ASSERT_TRUE(plate.contains(blank));
  ASSERT_FALSE(power.contains(blank));
  tap(blank.x, blank.y);
  EXPECT_FALSE(tools->pressesLine());
  EXPECT_EQ(tools->presses(ModeratorTools::Tool::Words), 0);
  // On the power line's words (the chosen talents below them take their own
  // taps).
  tap(power.minX() + power.size.width / 2, power.maxY() - 18);
  // Exactly 1 also shows that the tap on the blank spot before was not counted late.
  EXPECT_EQ(tools->presses(ModeratorTools::Tool::Words), 1);
  EXPECT_TRUE(tools->pressesLine());
  card->removeFromParent();
}

TEST_F(PlayerCardTest, TheMuteBoxSendsOnlyForTheConfiguredPhrasesAndNeverLogsTheEntry) {
  ASSERT_TRUE(connect());
  auto card = shown(kCardOther, profile(kCardOther));
  auto* tools = card->tools();
  // Capturing starts before the first phrase is entered, so the search at the end covers every
  // entry of this test.
  orv::test::LogCapture logs;
  {
    // With empty settings no phrase can match, so even the one that is right later on must send
    // nothing. The scope ends before the real phrases are put in force.
    ScopedLocalSecrets none{LocalSecrets()};
    tools->sendMute("test-mute-phrase");
    tools->sendMute("anything");
  }
  int notConfigured = 0;
  for (const auto& l : logs.lines()) notConfigured += l.find("moderator tools not configured") != std::string::npos;
  // Two attempts may log the notice once at most, and none at all is accepted too.
  EXPECT_LE(notConfigured, 1);
  pumpFor(0.1);
  EXPECT_TRUE(sent("msgid_P_SILENCE_REQ").empty());

  ScopedLocalSecrets secrets{moderatorSecrets()};
  for (int i = 0; i < 21; ++i) tools->press(ModeratorTools::Tool::Mute);
  ASSERT_NE(tools->openBox(), nullptr);
  tools->sendMute("test-mute-phras");  // one letter short: nothing
  tools->sendMute("wrong");
  pumpFor(0.1);
  EXPECT_TRUE(sent("msgid_P_SILENCE_REQ").empty());
  // A wrong phrase gives no sign to the person typing: nothing is sent and no message is shown.
  EXPECT_FALSE(tools->message());
  peer.answer("msgid_P_SILENCE_REQ", "msgid_P_SILENCE_ACK", R"({"ErrCode":0,"SilFlag":1})");
  tools->sendMute("test-mute-phrase");
  // This message is set by the send itself, before any answer; the acknowledgement then replaces
  // it.
  EXPECT_EQ(tools->message(), "已经发送 禁言 请求");
  ASSERT_TRUE(until([&] { return tools->message() == std::optional<std::string>("禁言 成功"); }));
  EXPECT_EQ(tools->openBox(), nullptr);  // a success closes the box
  // The phrase decides the flag: the mute phrase sends SilFlag 1, the other one sends 0 in the
  // round below.
  EXPECT_EQ(sent("msgid_P_SILENCE_REQ").at(0), (json{{"PlayerID", kCardOther}, {"SilFlag", 1}}));
  // The success closed the box and opening it had reset the count, so the second round needs its
  // full twenty-one presses.
  for (int i = 0; i < 21; ++i) tools->press(ModeratorTools::Tool::Mute);
  peer.answer("msgid_P_SILENCE_REQ", "msgid_P_SILENCE_ACK", R"({"ErrCode":0,"SilFlag":0})");
  tools->sendMute("test-unmute");
  ASSERT_TRUE(until([&] { return tools->message() == std::optional<std::string>("解除禁言 成功"); }));
  EXPECT_EQ(sent("msgid_P_SILENCE_REQ").at(1), (json{{"PlayerID", kCardOther}, {"SilFlag", 0}}));
  // The searched texts are the beginnings of the phrases, so an entry that was one letter short
  // would be found as well.
  for (const auto& l : logs.lines()) {
    EXPECT_EQ(l.find("test-mute"), std::string::npos) << l;
    EXPECT_EQ(l.find("test-unmute"), std::string::npos) << l;
  }
  // The message holds 2 s, fades in 0.5 s and goes.
  runFor(2.6);
  // Hold and fade take 2.5 s together, so 2.6 s is just past the end.
  EXPECT_FALSE(tools->message());
}

TEST_F(PlayerCardTest, TheWordEditorSendsTheTextBeforeAtDAsARemovalAndRefusesAnEmptyWord) {
  ASSERT_TRUE(connect());
  PlayerInfoParams p(kCardOther, 190);
  // This text has to appear in the word box when it opens, as the check on editBox shows.
  p.Msg = "spam line";
  peer.answer("msgid_P_GET_PLAYER_REQ", "msgid_P_GET_PLAYER_ACK", profile(kCardOther).dump());
  auto card = PlayerInfoCard::open(p);
  auto* tools = card->tools();
  for (int i = 0; i < 21; ++i) tools->press(ModeratorTools::Tool::Words);
  ASSERT_NE(tools->openBox(), nullptr);
  EXPECT_EQ(tools->openBox()->editBox().getText(), "spam line");
  struct Case {
    std::string entry;
    std::optional<json> sentBody;
    std::string message;
  };
  // The entry is cut at the first @d, so sp@dam@d removes sp and not spdam. With @d at the start
  // nothing is left before it, and the entry is refused like an empty one.
  const Case cases[] = {
      {"spam", json{{"Msg", "spam"}, {"OpFlag", 1}}, "已经发送 添加敏感词 请求"},
      {"spam@d", json{{"Msg", "spam"}, {"OpFlag", 0}}, "已经发送 删除敏感词 请求"},
      {"sp@dam@d", json{{"Msg", "sp"}, {"OpFlag", 0}}, "已经发送 删除敏感词 请求"},
      {"@dspam", std::nullopt, "请输入敏感词"},
      {"", std::nullopt, "请输入敏感词"},
  };
  // The total of requests expected so far. A refused entry leaves it unchanged, so the wait is met
  // at once and no body is compared.
  size_t expected = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    tools->sendWords(c.entry);
    EXPECT_EQ(tools->message(), c.message);
    if (c.sentBody) ++expected;
    ASSERT_TRUE(until([&] { return sent("msgid_P_ADWORD_FILTER_REQ").size() == expected; }));
    if (c.sentBody) {
      EXPECT_EQ(sent("msgid_P_ADWORD_FILTER_REQ").back(), *c.sentBody);
    }
  }
  // Answers are scripted only from here on. In the loop above each message therefore stays the one
  // set on sending and is not replaced by a result.
  peer.answer("msgid_P_ADWORD_FILTER_REQ", "msgid_P_ADWORD_FILTER_ACK", R"({"ErrCode":0,"OpFlag":0})");
  tools->sendWords("spam@d");
  ASSERT_TRUE(until([&] { return tools->message() == std::optional<std::string>("删除敏感词 成功"); }));
  // As with the mute tool, a successful answer closes the box.
  EXPECT_EQ(tools->openBox(), nullptr);
}

#endif

}  // namespace
}  // namespace orv::app
