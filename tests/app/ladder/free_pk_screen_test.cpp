// The free-duel screen over a scripted game server: the accept-match switch,
// the sync tick and the new-set lock, the opponent cards, the inviting side
// of the handshake (truce, busy, waiting, withdrawn, accepted, refused), the
// duel's result, the opponent card and the player popup, and the English
// build's words on all of them.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/events/LadderEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/config/BuildConfig.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/ladder/ladderM.h"
#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"
#include "app/uitab/freePK/freePKPlayer.h"
#include "app/uitab/freePK/freepkLoading.h"
#include "app/uitab/freePK/playerDetail.h"
#include "app/uitab/freePK/playerPKPanel.h"
#include "app/uitab/freePK/uiFreePK.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "support/ChineseText.h"
#include "support/DrawnTexts.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::free_pk_screen_test {
namespace {

using Json = nlohmann::json;
using models_test::ready::toastTextOn;

// Message names go in pairs, a request and its acknowledgement: the scripted peer is told to
// answer the first with the second. kAnswerNtf has no request, since the server sends it on its
// own when the invited player decides.
constexpr const char* kOpenReq = "msgid_P_OPENLADDER_REQ";
constexpr const char* kOpenAck = "msgid_P_OPENLADDER_ACK";
constexpr const char* kSyncReq = "msgid_P_SYNC_PLAYER_REQ";
constexpr const char* kSyncAck = "msgid_P_SYNC_PLAYER_ACK";
constexpr const char* kRefreshReq = "msgid_P_REFRESH_PLAYER_REQ";
constexpr const char* kRefreshAck = "msgid_P_REFRESH_PLAYER_ACK";
constexpr const char* kMatchReq = "msgid_P_SETMATCH_REQ";
constexpr const char* kMatchAck = "msgid_P_SETMATCH_ACK";
constexpr const char* kInviteReq = "msgid_P_BT_INVT_REQ";
constexpr const char* kInviteAck = "msgid_P_BT_INVT_ACK";
constexpr const char* kAnswerNtf = "msgid_P_PROC_INVT_NTF";
constexpr const char* kDuelReq = "msgid_P_PVPB_REQ";

// The id of the player's own record in the opening reply and the duel results; the ids below it
// are the opponents'.
constexpr int64_t kMe = 9001;
constexpr int64_t kMorrow = 10001, kTessaly = 10002, kCorwen = 10003, kBrisk = 10004;

// A duel record {PlayerIf {BaseIf, DefPower, HeroFmt}, LadRank, State}.
Json duel(int64_t id, const std::string& name, int64_t score, int state = 1, int64_t ladRank = 0, int heroes = 1,
          int64_t lvl = 30) {
  // `state` decides how the card looks: 1 can be invited, 2 is in a duel, 0 is in truce. A ladRank
  // of 0 means no place. DefPower follows from the id, so 10001 has 4001 and the players in four()
  // differ in power.
  Json lst = Json::array();
  // Hero ids count up from 101, and Num below always matches the number of heroes put in the list.
  for (int k = 0; k < heroes; ++k) lst.push_back({{"HeroID", 101 + k}, {"Lvl", 20}, {"Star", 3}, {"Color", 30}});
  return {{"PlayerIf",
           {{"BaseIf", {{"PlayerID", id}, {"MID", 2}, {"Nickname", name}, {"Lvl", lvl}, {"Score", score}, {"Rank", 0}}},
            {"DefPower", 4000 + id % 100},
            {"HeroFmt", {{"Num", heroes}, {"HeroLst", lst}}}}},
          {"LadRank", ladRank},
          {"State", state}};
}

Json four() {
  // The scores are not sorted, so a test that finds Morrow on card 1 and Brisk on card 4 also
  // shows that the cards keep the server's order.
  return Json::array({duel(kMorrow, "Morrow", 1300), duel(kTessaly, "Tessaly", 1500), duel(kCorwen, "Corwen", 900),
                      duel(kBrisk, "Brisk", 2100)});
}

Json openReply(const Json& enemies, int64_t myScore = 1230) {
  // ShowNum is taken from the list, so the two agree. There is no season record in this reply.
  return {{"ErrCode", 0},
          {"ShowNum", enemies.size()},
          {"OLNum", 12},
          {"MyIf", duel(kMe, "Aster", myScore)},
          {"EnemyIf", enemies}};
}

class FreePkScreen : public models_test::ScreenFixture {
 protected:
  // The hero roster is set up before the connection is made. The three recorded events are those
  // that postedNames() can report later.
  FreePkScreen() {
    models_test::ready::readyRoster({1, 2, 3});
    record({INVITE_ENEMY_FIGHT, PLAYER_PK_DETAIL, LEAVE_OUT_FREEPK});
    connect();
  }
  // Puts heroes 1 to 3 in the ladder line-up. Call it before open(): with a hero in the line-up
  // the screen asks for matching as it enters, and without one it sends no such request.
  void fullLineUp() {
    models_test::ready::readyLineUp(FMT_LADDER_INS, {models_test::ready::readySlot(1), models_test::ready::readySlot(2),
                                                     models_test::ready::readySlot(3)});
  }
  uiFreePK& open(const Json& reply = openReply(four())) {
    // Both answers are scripted before the screen is added, because entering it sends the opening
    // request and perhaps the match request too. The quarter second lets the replies arrive.
    peer.answer(kOpenReq, kOpenAck, reply.dump());
    peer.answer(kMatchReq, kMatchAck, Json{{"ErrCode", 0}, {"IsAcpt", 1}}.dump());
    // The fixture shares ownership of the controller, so the reference returned stays good until
    // the next open() replaces it.
    controller = std::make_shared<uiFreePK>();
    screen = ScenesM->addCCSUI(controller, uiFreePK::kLayout, uiFreePK::kName);
    settle(0.25);
    return *controller;
  }
  engine::Node& layer() { return *screen->getLayer(); }
  std::optional<std::string> toast() { return toastTextOn(layer()); }
  template <class T>
  T* onLayer() {
    // Only direct children of the layer are looked at, and the first of the wanted type is
    // returned; null means that no such dialog is on the layer.
    for (const auto& c : layer().getChildren())
      if (auto* d = dynamic_cast<T*>(c.get())) return d;
    return nullptr;
  }
  // The count runs from the start of the test, so requests sent while the screen was opening are
  // in it.
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }
  // Sends a message that no request asked for, then gives it a tenth of a second to be handled.
  void push(const char* name, const Json& body) {
    peer.push(name, body.dump());
    settle(0.1);
  }
  // Sends the invitation of card `tag` and lets its reply arrive.
  void invite(int tag, const Json& ack) {
    // The answer has to be in place before the tap that sends the request. It also replaces the
    // one left by an earlier invite().
    peer.answer(kInviteReq, kInviteAck, ack.dump());
    controller->card(tag)->clickInvite();
    settle(0.1);
  }
  int shownCards() const {
    int n = 0;
    // Card tags start at 1, not 0. The loop covers all the cards, as those without an opponent
    // exist but are hidden.
    for (int t = 1; t <= uiFreePK::kCards; ++t)
      if (controller->card(t)->isVisible()) ++n;
    return n;
  }

  // Empty until open() has run; invite() and shownCards() use it without a check, so open() comes
  // first.
  std::shared_ptr<uiFreePK> controller;
  UIControlPtr screen;
};

// ---- the switch ----

TEST_F(FreePkScreen, AnEmptyLineUpSendsNoMatchRequestAndTheSwitchTurnsOnlyOnTheAcknowledgement) {
  uiFreePK& s = open();
  // The line-up is still empty here, so the entry sent nothing and the switch stands at rest.
  EXPECT_EQ(requests(kMatchReq), 0u);
  EXPECT_EQ(s.switchText(), "Resting...");
  EXPECT_FALSE(s.matching());

  fullLineUp();
  // The acknowledgement is held back for half a second, which leaves a gap to look at the switch
  // between the tap and the answer.
  peer.answer(kMatchReq, kMatchAck, Json{{"ErrCode", 0}, {"IsAcpt", 1}}.dump(), 0.5);
  s.clickSwitch();
  settle(0.1);
  ASSERT_EQ(requests(kMatchReq), 1u);
  EXPECT_EQ(bodies(kMatchReq)[0], (Json{{"IsAcpt", 1}}));
  EXPECT_EQ(s.switchText(), "Resting...") << "the tap alone changes nothing";
  // With the 0.1 seconds above this makes 0.7, past the delay of 0.5.
  settle(0.6);
  EXPECT_EQ(s.switchText(), "Seeking duels...");
  EXPECT_TRUE(s.matching());
  EXPECT_EQ(toast(), "Now accepting matches");
}

TEST_F(FreePkScreen, AnswersToTheSwitchDrawTheServersSettingWithItsToast) {
  // `answered` is the setting the server reports back, whatever the request asked for; label and
  // toast must follow it.
  struct Case {
    int answered;
    const char* label;
    const char* toast;
  };
  const Case cases[] = {{0, "Resting...", "No longer accepting matches"}, {1, "Seeking duels...", "Now accepting matches"}};
  for (const Case& c : cases) {
    fullLineUp();
    uiFreePK& s = open();
    EXPECT_EQ(bodies(kMatchReq).back(), (Json{{"IsAcpt", 1}})) << "a hero in the line-up asks at entry";
    // open() had scripted 1, so the switch is on. From here the server gives the case's own
    // answer: in the second case it replies 1 to a request for 0, and the switch must stay on.
    peer.answer(kMatchReq, kMatchAck, Json{{"ErrCode", 0}, {"IsAcpt", c.answered}}.dump());
    s.clickSwitch();  // switching off sends 0 at once
    settle(0.1);
    EXPECT_EQ(bodies(kMatchReq).back(), (Json{{"IsAcpt", 0}}));
    // Ask for 1 again: the answer is what counts.
    if (c.answered == 0) {
      // The first case now asks for 1 and is told 0 again, so label and toast still say that
      // matching is off.
      s.clickSwitch();
      settle(0.1);
      EXPECT_EQ(bodies(kMatchReq).back(), (Json{{"IsAcpt", 1}}));
    }
    EXPECT_EQ(s.switchText(), c.label) << c.answered;
    EXPECT_EQ(toast(), c.toast) << c.answered;
    // The screen is taken down so that the next case enters afresh and sends its own request at
    // entry.
    ScenesM->destroyCCSUI(uiFreePK::kName);
    settle(0.1);
  }
}

// ---- the opponents ----

TEST_F(FreePkScreen, TheOpeningReplyFillsScoreTierOnlineCountAndOneCardPerOpponent) {
  Json list = four();
  list.push_back(duel(10005, "Idle", 1000, 0));  // truce: dropped
  uiFreePK& s = open(openReply(list));
  EXPECT_EQ(requests(kOpenReq), 1u);
  EXPECT_EQ(s.scoreText(), "1230");
  // 1230 points fall in Silver; the tier's name and its grade animation are both drawn from the
  // score.
  EXPECT_EQ(s.tierText(), "Silver");
  EXPECT_EQ(s.gradeName(), "tab_27");
  EXPECT_EQ(s.onlineText(), "12");
  // Five records came and one was dropped, so four of the six cards are in use.
  EXPECT_EQ(shownCards(), 4);
  EXPECT_FALSE(s.lonelyShown());
  EXPECT_EQ(s.card(1)->enemyObj()->getID(), kMorrow);
  EXPECT_EQ(s.card(4)->enemyObj()->getID(), kBrisk);
  // Pointers are compared here, not values: a copy of the record with equal fields would fail.
  EXPECT_EQ(s.card(1)->enemyObj(), ladderM->getEnemyLst()[0]) << "the card holds the model's record itself";
  // The invite button and the "fighting" mark that takes its place stand on
  // the card's middle line, inside its right end.
  const engine::Rect card = orv::test::worldBox(*s.card(1));
  // The mark and the button are measured alike, so the one can replace the other without anything
  // moving on the card.
  for (const engine::Node* n : {static_cast<engine::Node*>(s.card(1)->btn()), static_cast<engine::Node*>(s.card(1)->ingImg())}) {
    const engine::Rect box = orv::test::worldBox(*n);
    EXPECT_NEAR(orv::test::boxCentre(box).y, orv::test::boxCentre(card).y, 0.5f);
    EXPECT_NEAR(orv::test::boxCentre(box).x, card.maxX() - 70, 0.5f);  // 70 in from the right
    EXPECT_LE(box.maxX(), card.maxX());
  }
}

TEST_F(FreePkScreen, WithoutASyncReplyOneRequestGoesOutEverySecondFromTheTenth) {
  open();
  // The sync request is left without an answer. This can be set after open(), as the first sync is
  // still ten seconds away.
  peer.drop(kSyncReq);
  // The opening reply came in the first frames; ticks fall on whole seconds.
  settle(9.5);
  // open() took 0.25 seconds, so the time is 9.75 and the tenth tick has yet to come. The next
  // half second crosses it, and each further second brings another request.
  EXPECT_EQ(requests(kSyncReq), 0u);
  settle(0.5);
  EXPECT_EQ(requests(kSyncReq), 1u);
  settle(1.0);
  EXPECT_EQ(requests(kSyncReq), 2u);
  // A reply sets the count back: the next request comes ten seconds later.
  peer.answer(kSyncReq, kSyncAck, Json{{"ErrCode", 0}, {"OLNum", 30}, {"ShowNum", 0}, {"NewNum", 0}}.dump());
  // The third request goes out at the twelfth second and is the first to be answered. The count
  // restarts there: at 21.75 seconds nothing new has been sent, and the fourth request leaves at
  // 22.
  settle(1.0);
  EXPECT_EQ(requests(kSyncReq), 3u);
  EXPECT_EQ(controller->onlineText(), "30");
  settle(9.5);
  EXPECT_EQ(requests(kSyncReq), 3u);
  settle(0.5);
  EXPECT_EQ(requests(kSyncReq), 4u);
}

TEST_F(FreePkScreen, TwoTapsOnTheNewSetWithinASecondSendOneRequest) {
  uiFreePK& s = open();
  peer.answer(kRefreshReq, kRefreshAck,
              Json{{"ErrCode", 0}, {"ShowNum", 1}, {"OLNum", 8}, {"EnemyIf", Json::array({duel(10009, "Quill", 1200)})}}
                  .dump());
  s.clickChange();
  settle(0.5);
  // Half a second after the first tap the lock still holds, and the tap is dropped, not kept for
  // later. The third tap comes at 1.1 seconds and goes through.
  s.clickChange();
  settle(0.1);
  EXPECT_EQ(requests(kRefreshReq), 1u);
  // One opponent replaces four: a new set takes the place of the old one, unlike the newcomers of
  // a sync, which are added to it.
  EXPECT_EQ(shownCards(), 1) << "a shorter set leaves no earlier opponent";
  EXPECT_EQ(s.card(1)->enemyObj()->getID(), 10009);
  settle(0.5);
  s.clickChange();
  settle(0.1);
  EXPECT_EQ(requests(kRefreshReq), 2u);
}

TEST_F(FreePkScreen, SyncRepliesAddNewChallengersUpToSixAndRefusedListsChangeNothing) {
  uiFreePK& s = open();
  // Each run is just over ten seconds, long enough for one sync to fall due and be answered by the
  // body scripted here.
  auto sync = [&](const Json& body) {
    peer.answer(kSyncReq, kSyncAck, body.dump());
    settle(10.1);
  };
  sync({{"ErrCode", 0},
        {"OLNum", 13},
        {"ShowNum", 0},
        {"NewNum", 1},
        {"NewIf", Json::array({duel(10006, "Nim", 1200)})}});
  // With ShowNum 0 and no EnemyIf the four cards stay, and the newcomer takes the fifth.
  EXPECT_EQ(shownCards(), 5);
  EXPECT_EQ(s.card(5)->enemyObj()->getID(), 10006);

  Json many = Json::array();
  for (int i = 0; i < 101; ++i) many.push_back(duel(20000 + i, "Crowd", 1000));
  sync({{"ErrCode", 0}, {"OLNum", 14}, {"ShowNum", 101}, {"EnemyIf", many}});
  // The refusal leaves the old cards as they are: still five, with Morrow first, and none of the
  // 101 sent.
  EXPECT_EQ(shownCards(), 5) << "an over-long list is refused whole";
  EXPECT_EQ(s.card(1)->enemyObj()->getID(), kMorrow);

  sync({{"ErrCode", 0},
        {"OLNum", 15},
        {"ShowNum", 0},
        {"NewNum", 3},
        {"NewIf", Json::array({duel(10007, "Ode", 1200), duel(10008, "Pell", 1200), duel(10010, "Rue", 1200)})}});
  // Five cards and three newcomers would make eight. Ode gets the last card; Pell and Rue get
  // none.
  EXPECT_EQ(shownCards(), 6) << "never more than six cards";
  EXPECT_EQ(s.card(6)->enemyObj()->getID(), 10007);
  EXPECT_FALSE(s.lonelyShown());
}

TEST_F(FreePkScreen, AnEmptyListShowsTheLonelyTextAndAnErrorOpeningLeavesTheScreenEmpty) {
  // An error reply carries no MyIf, which is why the score stays blank instead of reading 0.
  uiFreePK& s = open(Json{{"ErrCode", 7}});
  EXPECT_TRUE(prompts.empty()) << "the opening's errors bring no prompt";
  EXPECT_EQ(shownCards(), 0);
  EXPECT_EQ(s.scoreText(), "");
  // A later sync carrying a list fills the cards.
  peer.answer(kSyncReq, kSyncAck, Json{{"ErrCode", 0}, {"OLNum", 3}, {"ShowNum", 0}, {"NewNum", 0}}.dump());
  settle(10.1);
  // The sync was accepted but named no opponents, so it is the empty list that brings the text,
  // not the failed opening.
  EXPECT_TRUE(s.lonelyShown());
  EXPECT_EQ(s.onlineText(), "3");
}

// ---- inviting ----

TEST_F(FreePkScreen, TruceAndBusyRepliesChangeTheCardAndOpenNoDialog) {
  fullLineUp();
  uiFreePK& s = open();
  // NewFlag 1 says that the server's record of this player has changed and is sent along. The card
  // takes it over whole: the score goes from 900 to 950 and state 0 puts it in truce.
  invite(3, {{"ErrCode", 0}, {"NewFlag", 1}, {"NewEnemy", Json::array({duel(kCorwen, "Corwen", 950, 0)})}});
  ASSERT_EQ(bodies(kInviteReq).size(), 1u);
  EXPECT_EQ(bodies(kInviteReq)[0], (Json{{"EnemyID", kCorwen}}));
  EXPECT_EQ(s.clickTag(), 3);
  EXPECT_EQ(s.card(3)->look(), 0);
  EXPECT_EQ(s.card(3)->enemyIfLst()->score, 950);
  // In truce the button is disabled, whereas a player who is fighting has the button replaced by
  // the mark.
  EXPECT_FALSE(s.card(3)->btn()->isEnabled());
  // The Chinese text is the key that getLangTxt looks up, so the check holds for whichever
  // language is set.
  EXPECT_EQ(toast(), getLangTxt("该玩家已进入休战状态.."));
  EXPECT_EQ(onLayer<UIImageMsg>(), nullptr);
  EXPECT_FALSE(s.inviting());

  // Here no new record comes, only State 2: the card changes its look and keeps the rest of its
  // data.
  invite(2, {{"ErrCode", 0}, {"NewFlag", 0}, {"State", 2}});
  EXPECT_EQ(s.card(2)->look(), 2);
  EXPECT_TRUE(s.card(2)->ingImg()->isVisible());
  EXPECT_EQ(onLayer<UIImageMsg>(), nullptr);
}

TEST_F(FreePkScreen, AnAcceptedInvitationLoadsTheDuelAndTheResultRedrawsScoreTierAndTheCard) {
  fullLineUp();
  uiFreePK& s = open();
  // State 1 means the invitation has reached a free player. Only this reply opens the waiting
  // dialog, which shows the player it is waiting for.
  invite(1, {{"ErrCode", 0}, {"NewFlag", 0}, {"State", 1}});
  auto* wait = onLayer<UIImageMsg>();
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->state(), UIImageMsg::State::Waiting);
  EXPECT_EQ(wait->card().id, kMorrow);
  EXPECT_EQ(wait->card().name, "Morrow");

  push(kAnswerNtf, {{"IsAcpt", 1}});
  // The duel request follows the loading view and not the push directly, so it is waited for.
  ASSERT_TRUE(until([&] { return requests(kDuelReq) == 1; }));
  EXPECT_EQ(bodies(kDuelReq)[0]["EnemyID"], kMorrow);
  EXPECT_NE(onLayer<freepkLoading>(), nullptr);
  EXPECT_TRUE(wait->closed());

  // The result is posted straight to the screen, so no duel has to be fought. The player was the
  // challenger, so his own record is ChallIf and the opponent's is BeChallIf.
  ObjNotificationM->postEvent(FREEPK_BATTLE, EventData{{"isChall", true},
                                                       {"data",
                                                        {{"ErrCode", 0},
                                                         {"BTRlt", 1},
                                                         {"ChallIf", duel(kMe, "Aster", 1245)},
                                                         {"BeChallIf", duel(kMorrow, "Morrow", 1285)}}}});
  // Both sides are redrawn from the result: 1230 becomes 1245 for the player and 1300 becomes 1285
  // on Morrow's card, both still Silver.
  EXPECT_EQ(s.scoreText(), "1245");
  EXPECT_EQ(s.card(1)->enemyIfLst()->score, 1285);
  EXPECT_EQ(s.card(1)->icon()->tierName(), "Silver");
}

TEST_F(FreePkScreen, ACardReplacedDuringTheWaitStillLoadsTheInvitedPlayerAndKeepsItsOwnRecord) {
  fullLineUp();
  uiFreePK& s = open();
  invite(1, {{"ErrCode", 0}, {"NewFlag", 0}, {"State", 1}});
  ASSERT_NE(onLayer<UIImageMsg>(), nullptr);
  // The sync replaces the cards: card 1 now shows another player.
  peer.answer(kSyncReq, kSyncAck,
              Json{{"ErrCode", 0},
                   {"OLNum", 9},
                   {"ShowNum", 2},
                   {"EnemyIf", Json::array({duel(10020, "Vale", 1400), duel(10021, "Wren", 1100)})}}
                  .dump());
  settle(10.1);
  ASSERT_EQ(s.card(1)->enemyObj()->getID(), 10020);

  push(kAnswerNtf, {{"IsAcpt", 1}});
  ASSERT_TRUE(until([&] { return requests(kDuelReq) == 1; }));
  // The invited player's id has to be kept apart from the card. Read from card 1 at this point, it
  // would give 10020.
  EXPECT_EQ(bodies(kDuelReq)[0]["EnemyID"], kMorrow);

  ObjNotificationM->postEvent(FREEPK_BATTLE, EventData{{"isChall", true},
                                                       {"data",
                                                        {{"ErrCode", 0},
                                                         {"BTRlt", 1},
                                                         {"ChallIf", duel(kMe, "Aster", 1245)},
                                                         {"BeChallIf", duel(kMorrow, "Morrow", 1285)}}}});
  // The result is matched to a card by player and not by the tag once tapped; otherwise Vale's
  // card would take Morrow's 1285.
  EXPECT_EQ(s.card(1)->enemyObj()->getID(), 10020);
  EXPECT_EQ(s.card(1)->enemyIfLst()->score, 1400);
  // The player's own score is updated even though no card shows the opponent any more.
  EXPECT_EQ(s.scoreText(), "1245");
}

TEST_F(FreePkScreen, AnAnswerWhenThisScreenInvitedNobodyIsIgnored) {
  // The line-up is full, so the missing invitation is the only reason for nothing to load.
  fullLineUp();
  open();
  push(kAnswerNtf, {{"IsAcpt", 1}});
  EXPECT_EQ(onLayer<freepkLoading>(), nullptr);
  EXPECT_EQ(requests(kDuelReq), 0u);
}

TEST_F(FreePkScreen, RefusalsAndTimeOutsOfTheHandshake) {
  fullLineUp();
  uiFreePK& s = open();
  // A refusal turns the waiting dialog into its refused state.
  invite(2, {{"ErrCode", 0}, {"NewFlag", 0}, {"State", 1}});
  ASSERT_TRUE(until([&] { return s.invite() != nullptr; }));
  // The test holds a share of the dialog, so its state can still be read once the screen has
  // dropped its own pointer to it.
  std::shared_ptr<engine::Node> refused = s.invite()->ptr();
  peer.push(kAnswerNtf, Json{{"IsAcpt", 0}}.dump());
  ASSERT_TRUE(until([&] { return !s.inviting(); }));
  EXPECT_EQ(static_cast<UIImageMsg&>(*refused).state(), UIImageMsg::State::Refused);
  // Closes the refused dialog before the next invitation, and the half second lets it go.
  static_cast<UIImageMsg&>(*refused).pressRefuse();
  settle(0.5);

  // The wait runs out on its own; an acceptance after it still loads.
  invite(4, {{"ErrCode", 0}, {"NewFlag", 0}, {"State", 1}});
  // Waiting for a pointer that differs from the refused dialog makes sure that the new one is
  // examined, not the old one on its way out.
  ASSERT_TRUE(until([&] { return s.invite() != nullptr && s.invite() != refused.get(); }));
  std::shared_ptr<engine::Node> wait = s.invite()->ptr();
  EXPECT_EQ(static_cast<UIImageMsg&>(*wait).state(), UIImageMsg::State::Waiting);
  // No answer is sent in this time. The dialog turns to refused by itself, yet the screen
  // remembers whom it invited, which is why Brisk can still be loaded below.
  settle(12.2);
  EXPECT_EQ(static_cast<UIImageMsg&>(*wait).state(), UIImageMsg::State::Refused);
  peer.push(kAnswerNtf, Json{{"IsAcpt", 1}}.dump());
  ASSERT_TRUE(until([&] { return requests(kDuelReq) == 1; }));
  EXPECT_EQ(bodies(kDuelReq)[0]["EnemyID"], kBrisk);
}

TEST_F(FreePkScreen, ClosingTheWaitingCardStopsWaitingAndALaterAcceptanceLoadsNothing) {
  fullLineUp();
  uiFreePK& s = open();
  invite(3, {{"ErrCode", 0}, {"NewFlag", 0}, {"State", 1}});
  ASSERT_NE(s.invite(), nullptr);
  // Held for the same reason as in the handshake test: after the cancel, invite() is null but
  // closed() is still to be read.
  std::shared_ptr<engine::Node> held = s.invite()->ptr();
  auto& wait = static_cast<UIImageMsg&>(*held);
  ASSERT_EQ(wait.state(), UIImageMsg::State::Waiting);
  ASSERT_TRUE(wait.cancel().isVisible());
  EXPECT_EQ(wait.btnlabel(0).getString(), getLangTxt("取消"));
  settle(0.5);  // the card has popped in
  tapNode(wait.cancel());
  settle(0.1);
  EXPECT_TRUE(wait.closed());
  // Cancelling forgets the invited player, unlike a wait that runs out. That is what makes the
  // acceptance below count for nothing.
  EXPECT_FALSE(s.inviting());
  EXPECT_EQ(s.invite(), nullptr);
  EXPECT_EQ(toast(), getLangTxt("不再等待对手的回应"));
  // No message takes the invitation back, and none is sent for it.
  EXPECT_EQ(requests(kInviteReq), 1u);
  push(kAnswerNtf, {{"IsAcpt", 1}});
  // A later message on the same stream: once it is read, so is the answer.
  push(kMatchAck, {{"ErrCode", 0}, {"IsAcpt", 0}});
  ASSERT_TRUE(until([&] { return s.switchText() == "Resting..."; }));
  settle(0.5);
  EXPECT_EQ(onLayer<freepkLoading>(), nullptr);
  // The loading view and the duel request are both checked, as either one alone would mean that
  // the acceptance had been taken.
  EXPECT_EQ(requests(kDuelReq), 0u);
  // A new invitation waits again.
  invite(1, {{"ErrCode", 0}, {"NewFlag", 0}, {"State", 1}});
  ASSERT_TRUE(until([&] { return s.invite() != nullptr; }));
  EXPECT_TRUE(s.inviting());
  EXPECT_EQ(s.invite()->state(), UIImageMsg::State::Waiting);
  EXPECT_EQ(s.invite()->card().id, kMorrow);
}

TEST_F(FreePkScreen, TheEnglishBuildShowsNoChineseOnTheScreenOrWhatItOpens) {
  BuildConfig en = config();
  en.ORVANE_LANGUAGE = "en";
  // The language is changed before the screen opens, and only for the lifetime of this object.
  ScopedBuildConfig use(en);
  fullLineUp();
  uiFreePK& s = open();
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  // The steps run in order on one screen, and what one opens is not closed by the next. Each check
  // reads the whole layer, so later ones see the earlier panels too.
  const Step steps[] = {
      {"the screen with its cards", [] {}},
      {"matching switched off",
       [&] {
         push(kMatchAck, {{"ErrCode", 0}, {"IsAcpt", 0}});
         // An ASSERT inside a lambda leaves only the lambda: the test is marked as failed, but the
         // remaining steps still run.
         ASSERT_TRUE(until([&] { return s.switchText() == "Resting..."; }));
       }},
      {"the player popup",
       [&] {
         s.card(1)->clickBg();
         settle(0.5);
       }},
      {"the record",
       [&] {
         s.clickRecord();
         settle(0.5);
       }},
      {"the ranking",
       [&] {
         s.clickRank();
         settle(0.5);
       }},
      {"the rules",
       [&] {
         s.clickRules();
         settle(0.5);
       }},
      {"the waiting card", [&] { invite(2, {{"ErrCode", 0}, {"NewFlag", 0}, {"State", 1}}); }},
      {"no rival left",
       [&] {
         // The acknowledgement is pushed without a request; an empty set must hide the cards and
         // show the lonely text.
         push(kRefreshAck, {{"ErrCode", 0}, {"OLNum", 3}, {"ShowNum", 0}, {"EnemyIf", Json::array()}});
         ASSERT_TRUE(until([&] { return s.lonelyShown(); }));
       }},
  };
  for (const Step& step : steps) {
    step.act();
    for (const engine::ui::Text* t : orv::test::shownTexts(layer()))
      EXPECT_FALSE(orv::test::hasChineseText(t->getString())) << step.what << ": " << t->getString();
  }
  // A blank label holds no Chinese either, so these last checks make sure that words were really
  // drawn.
  EXPECT_TRUE(s.lonelyShown());
  EXPECT_EQ(s.tierText(), "Silver");
  EXPECT_NE(s.switchText(), "");
}

TEST_F(FreePkScreen, ADuelResultBeforeAnyOpeningChangesNothingAndBackPostsTheLeave) {
  uiFreePK& s = open(Json{{"ErrCode", 3}});
  // isChall is false, so the player's own record is BeChallIf, with 1215 points. The failed
  // opening left nothing to update, and the score stays blank.
  ObjNotificationM->postEvent(
      FREEPK_BATTLE,
      EventData{{"isChall", false},
                {"data", {{"ChallIf", duel(kMorrow, "Morrow", 1285)}, {"BeChallIf", duel(kMe, "Aster", 1215)}}}});
  EXPECT_EQ(s.scoreText(), "");
  s.close();
  settle(0.1);
  // The list is compared whole: closing posts the leave once, and no invitation or popup event was
  // recorded before it.
  EXPECT_EQ(postedNames(), std::vector<std::string>{std::string(LEAVE_OUT_FREEPK)});
}

// ---- the cards and the popup ----

TEST_F(FreePkScreen, AFightingCardHasNoInviteButtonAndItsBackgroundStillOpensThePopup) {
  uiFreePK& s = open(openReply(Json::array({duel(kMorrow, "Morrow", 1300, 2), duel(kTessaly, "Tessaly", 1300, 3)})));
  freePKPlayer& busy = *s.card(1);
  EXPECT_EQ(busy.look(), 2);
  EXPECT_FALSE(busy.btn()->isVisible());
  EXPECT_TRUE(busy.ingImg()->isVisible());
  EXPECT_EQ(s.card(2)->look(), 3);
  // The button is hidden, so this calls its handler directly: the handler itself has to turn the
  // invitation down for a player who is fighting.
  busy.clickInvite();
  settle(0.1);
  EXPECT_EQ(requests(kInviteReq), 0u);

  busy.clickBg();
  ASSERT_NE(s.detail(), nullptr);
  EXPECT_TRUE(s.detail()->shown());
  EXPECT_EQ(s.detail()->name().getString(), "Morrow");
  EXPECT_EQ(s.detail()->score().getString(), "1300");
  // A tap closes it once the board has shrunk.
  s.detail()->closeAc();
  // The popup still counts as shown while its board shrinks, hence the wait.
  settle(0.3);
  EXPECT_FALSE(s.detail()->shown());
}

TEST_F(FreePkScreen, TheInviteCaptionStaysOnItsButtonInBothLanguages) {
  orv::test::inEachLanguage([&] {
    // The card is made inside the loop body so that its caption is looked up in the language being
    // tested.
    auto card = freePKPlayer::create(1, {});
    scene->addChild(card);
    const engine::ui::Text* caption = nullptr;
    // The caption is found by its type among the button's direct children, as no accessor for it
    // is used here.
    for (const auto& c : card->btn()->getChildren())
      if (auto* t = dynamic_cast<const engine::ui::Text*>(c.get())) caption = t;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), getLangTxt("邀战"));
    // Boxes are taken in world coordinates, so the caption and the button can be compared although
    // one is the child of the other.
    const engine::Rect box = orv::test::worldBox(*caption), face = orv::test::worldBox(*card->btn());
    EXPECT_GE(box.minX(), face.minX()) << caption->getString();
    EXPECT_LE(box.maxX(), face.maxX()) << caption->getString();
    // Without this the first language's card would stay in the scene beside the second one.
    card->removeFromParent();
  });
}

TEST_F(FreePkScreen, ALongNameAndPowerEndBeforeTheInviteButtonOrTheBusyLabelInBothLanguages) {
  // Text widths decide this test, so the service that measures real fonts is installed before any
  // card is made.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  Json list = Json::array();
  for (int state : {1, 2, 3, 0}) {
    Json d = duel(10200 + state, "Wolfsbane", 2100, state);
    // Seven digits, far more than the usual 4000 or so, make the power line as wide as the long
    // name demands of its own.
    d["PlayerIf"]["DefPower"] = 9999999;
    list.push_back(d);
  }
  orv::test::inEachLanguage([&] {
    uiFreePK& s = open(openReply(list));
    for (int tag = 1; tag <= 4; ++tag) {
      freePKPlayer& card = *s.card(tag);
      // The right-hand limit is whichever of the two is showing, the mark on a fighting card and
      // the button otherwise.
      const engine::Node& control = card.ingImg()->isVisible() ? static_cast<engine::Node&>(*card.ingImg())
                                                                : static_cast<engine::Node&>(*card.btn());
      const engine::Rect right = orv::test::worldBox(control);
      for (const engine::ui::Text* line : {&card.icon()->powerLab(), &card.icon()->name(), &card.icon()->tierLab()})
        EXPECT_LE(orv::test::worldBox(*line).maxX(), right.minX()) << line->getString() << " on card " << tag;
    }
    // Labels already drawn would keep the first language, so the screen is destroyed and opened
    // again for the next.
    ScenesM->destroyCCSUI(screen->getRealName());
    settle(0.1);
  });
}

TEST_F(FreePkScreen, TierLooksOnTheCardAndThePopupFollowScoreAndPlace) {
  // `place` is the ladder place, with 0 for none; `animation` is empty where the popup should show
  // no grade at all.
  struct Case {
    int64_t score, place;
    const char* tier;
    engine::Color4B color;
    std::optional<std::string> animation;
  };
  // The first two cases share 2100 points and the Diamond name, so only the place, 2 against 4,
  // can account for the red colour and tab_31. A score of -5 lies below all tiers and gets no
  // name.
  const Case cases[] = {
      {2100, 2, "Diamond", {255, 0, 0, 255}, "tab_31"},
      {2100, 4, "Diamond", {0, 235, 255, 255}, "tab_30"},
      {1669, 0, "Gold", {255, 240, 0, 255}, "tab_28"},
      {-5, 0, "", {255, 255, 255, 255}, std::nullopt},
  };
  Json list = Json::array();
  // One opponent per case, in order, so case i is on card i + 1.
  for (size_t i = 0; i < std::size(cases); ++i)
    list.push_back(duel(10100 + static_cast<int64_t>(i), "P", cases[i].score, 1, cases[i].place));
  uiFreePK& s = open(openReply(list));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    freePKPlayer& card = *s.card(static_cast<int>(i) + 1);
    EXPECT_EQ(card.icon()->tierName(), c.tier) << c.score << " at " << c.place;
    // Skipped for the empty name, where there is no tier text whose colour could matter.
    if (*c.tier) {
      EXPECT_EQ(card.icon()->tierLab().getTextColor(), c.color) << c.score << " at " << c.place;
    }
    // The popup is not closed between cases, so each tap has to replace everything the last one
    // showed, the grade of a tierless player included.
    card.clickBg();
    EXPECT_EQ(s.detail()->tierName(), c.tier);
    EXPECT_EQ(s.detail()->gradeName(), c.animation) << c.score << " at " << c.place;
  }
}

TEST_F(FreePkScreen, ThePopupShowsEachHeroOfTheLineUpAndReplacesItsContentForASecondPlayer) {
  // The two players differ in hero count, 2 and 3, and in level, 40 and 60, so anything left over
  // from the first would show on the second.
  uiFreePK& s = open(
      openReply(Json::array({duel(kMorrow, "Morrow", 1300, 1, 0, 2, 40), duel(kBrisk, "Brisk", 1300, 1, 0, 3, 60)})));
  s.card(1)->clickBg();
  partnerFmtIcon* row = s.detail()->fmtRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->icons().size(), 2u);
  const int framesAt40 = row->showNum();
  EXPECT_GE(framesAt40, 2);
  s.card(2)->clickBg();
  // The pointer must be the same after the second tap: the row is refilled with three icons and
  // not built again.
  EXPECT_EQ(s.detail()->fmtRow(), row) << "the row is made once";
  EXPECT_EQ(row->icons().size(), 3u);
  EXPECT_EQ(s.detail()->name().getString(), "Brisk");
  // A popup event without a readable player leaves it as it was.
  s.detail()->closeAc();
  settle(0.3);
  // The event has a place but no PlayerIf. The popup was closed first, so a wrong opening would be
  // seen here.
  ObjNotificationM->postEvent(PLAYER_PK_DETAIL, EventData{{"LadRank", 3}});
  EXPECT_FALSE(s.detail()->shown());
}

}  // namespace
}  // namespace orv::app::free_pk_screen_test
