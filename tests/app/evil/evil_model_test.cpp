// The demon-invasion model on the virtual clock: the day's counts at entry
// and after a re-entry, the list reply and the push with their events, the
// countdown, the fight status, completion, the help requests' cooldowns,
// the limit with bought help battles, and the list request's open level;
// the messages against a loopback game server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/events/EvilEvents.h"
#include "support/ScreenFixture.h"
#include "app/models/cost/CostM.h"
#include "app/models/evil/EvilM.h"
#include "app/models/talentM.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// The player's own id: a record with this TriPID counts as his invasion, with any other as another
// player's.
constexpr int64_t kMe = 9001;

// A stage is free with sealPID 0 and then carries no PlayerIf. InsSID is 1 here, and lookups by
// stage must pass the same value.
Json stage(int id, int64_t sealPID = 0, int sealF = 0, const std::string& who = "") {
  Json s{{"InsID", id}, {"InsSID", 1}, {"SealPID", sealPID}, {"SealF", sealF}, {"KillNum", 0}, {"Score", 0}};
  if (sealPID) s["PlayerIf"] = {{"PlayerID", sealPID}, {"Nickname", who}, {"MID", 3}, {"Lvl", 40}};
  return s;
}

// Feeds the model with records and reads back the events it posts. The recorded events are
// compared as whole lists, so an extra event or a changed order fails a test as well.
class Evil : public ScreenFixture {
 protected:
  Evil() {
    CostM->create();  // the day's counters, as the enter-game record makes them
    // Names the events to be recorded; the expected lists below can hold no others.
    record({EVIL_ICON_SHOW, EVIL_REFRESH, EVIL_REMOVE, EVIL_TIME_OUT, EVIL_TIME_UPDATA, EVIL_INSTANCE_UPDATA,
            EVIL_FINISH, EVIL_PROP_SHOW, EVIL_REENTEGS_RECONNECT});
  }
  // Server seconds now (as the server sends a time).
  int64_t now() const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  // Takes the age of the invasion, not the time left: with 3599 s ago, 1 s of its 3600 s remains.
  Json invasion(int64_t tri, int64_t ago, Json stages, int pop = 0) {
    return {{"TriPID", tri}, {"TriT", now() - ago}, {"HBType", tri == kMe ? 0 : 1}, {"InsLst", std::move(stages)},
            {"PopFlag", pop}, {"LstSH4UT", 0}, {"LstSH4FT", 0}};
  }
  // The events since the last look, each with its TriPID or isShow.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& p : posted) {
      std::string line = ObjNotification::upper(p.name);
      // The payload's value is appended as JSON, giving lines such as EVIL_REFRESH 77 or
      // EVIL_ICON_SHOW true.
      if (p.payload.is_object() && p.payload.contains("TriPID")) line += " " + p.payload["TriPID"].dump();
      if (p.payload.is_object() && p.payload.contains("isShow")) line += " " + p.payload["isShow"].dump();
      out.push_back(line);
    }
    // Reading empties the record, so each check sees what was posted since the one before, and a
    // bare call discards the events of a set-up step.
    posted.clear();
    return out;
  }
};

TEST_F(Evil, TheDaysCountsReadZeroFromAnotherDayAndAReentrySetsNeverAdds) {
  // Each count has its own last-change time, and a count whose time lies on another day reads 0.
  // The mixed row makes the kill count alone old, which shows that the three are judged
  // separately.
  struct Case {
    const char* name;
    int64_t hbAgo, killAgo, buyAgo;
    int64_t hb, kills, bought;
  };
  for (const Case& c : std::vector<Case>{{"today", 10, 10, 10, 3, 17, 2},
                                         {"yesterday", 86400 * 2, 86400 * 2, 86400 * 2, 0, 0, 0},
                                         {"mixed", 10, 86400 * 2, 10, 3, 0, 2}}) {
    SCOPED_TRACE(c.name);
    // The rows share one model, so the day's counters are emptied before each.
    CostM->init(Json::object());
    const Json evilIf{{"HBNum", 3},           {"LstHBT", now() - c.hbAgo}, {"KillNum", 17},
                      {"LstKNCT", now() - c.killAgo}, {"BuyHBNum", 2},         {"LstBuyHBNumT", now() - c.buyAgo}};
    EvilM->init();
    EvilM->initHBNum(evilIf);
    EvilM->initKillNum(evilIf);
    CostM->takeEvilTotals(evilIf);  // as ModM hands it the same section
    EXPECT_EQ(EvilM->getHBNum(), c.hb);
    EXPECT_EQ(EvilM->getKillNum(), c.kills);
    EXPECT_EQ(CostM->getNum(EVF_HelpBattleNum), c.bought);
    EXPECT_EQ(EvilM->getMaxHBNumPerDay(), 5);  // reputation level 0
    // Bought battles raise the limit: 5 + 2 = 7 for today's row, and 5 + 0 when the purchase was
    // on another day.
    EXPECT_EQ(EvilM->getHBLimit(), 5 + c.bought);
    // A re-entry with the same section sets the same counts.
    EvilM->reEnterGsinit(&evilIf);
    CostM->takeEvilTotals(evilIf);
    // Had the re-entry added, 3 would have become 6 here.
    EXPECT_EQ(EvilM->getHBNum(), c.hb);
    EXPECT_EQ(CostM->getNum(EVF_HelpBattleNum), c.bought);
  }
  // One event per round: the initial load posts nothing, a re-entry exactly this.
  EXPECT_EQ(events(), (std::vector<std::string>(3, "EVIL_REENTEGS_RECONNECT")));
  // A re-entry without the section is allowed and still tells the screens.
  EvilM->reEnterGsinit(nullptr);
  EXPECT_EQ(events(), (std::vector<std::string>{"EVIL_REENTEGS_RECONNECT"}));
  // The change of day clears the count without any message from the server.
  EvilM->passToday();
  EXPECT_EQ(EvilM->getHBNum(), 0);
  EXPECT_EQ(events(), (std::vector<std::string>{"EVIL_REFRESH"}));
}

TEST_F(Evil, TheListReplyRebuildsTheListAndTellsTheSelection) {
  EvilM->onOpenHBAck({{"ErrCode", 0},
                      {"EvilLst",
                       {invasion(kMe, 60, {stage(30011), stage(30012), stage(30013)}),
                        invasion(77, 60, {stage(30011, 77, 0, "Wren"), stage(30012), stage(30013)}),
                        {{"TriPID", 78}, {"InsLst", Json::array()}},  // no stages: skipped
                        {{"TriPID", 1.5}, {"InsLst", {stage(30011)}}}}}});  // no whole id: skipped
  // Two of the four records are kept; a bad one is passed over without losing those beside it.
  EXPECT_EQ(EvilM->evilsNum(), 2);
  // With nothing selected the remove event carries no TriPID, so listeners cannot count on finding
  // one.
  EXPECT_EQ(events(), (std::vector<std::string>{"EVIL_ICON_SHOW true", "EVIL_REMOVE"}));  // nothing selected
  EXPECT_TRUE(EvilM->ifHaveMyWar());
  EXPECT_EQ(EvilM->getEvilsByID(kMe)->canFight, true);
  // Another's invasion with a free stage is marked by fullHP false, while canFight stays unset
  // there and is used for the own one.
  EXPECT_EQ(EvilM->getEvilsByID(77)->fullHP, false);
  EXPECT_EQ(EvilM->getEvilsByID(77)->canFight, std::nullopt);

  EvilM->setCurSelTriP(77);
  // The reply replaces the whole list, so the own invasion disappears with it. The selected 77 is
  // still in the new list, which gives a refresh instead of a remove.
  EvilM->onOpenHBAck({{"ErrCode", 0}, {"EvilLst", {invasion(77, 60, {stage(30011, kMe), stage(30012)})}}});
  EXPECT_EQ(events(), (std::vector<std::string>{"EVIL_ICON_SHOW true", "EVIL_REFRESH 77"}));
  EXPECT_FALSE(EvilM->ifHaveMyWar());
  EXPECT_EQ(EvilM->getEvilsByID(77)->fullHP, std::nullopt);  // the player holds a stage of it

  EvilM->onOpenHBAck({{"ErrCode", 0}, {"EvilLst", Json::array()}});
  // The selected invasion is no longer listed: the event names it, and the selection is cleared.
  EXPECT_EQ(events(), (std::vector<std::string>{"EVIL_ICON_SHOW false", "EVIL_REMOVE 77"}));
  EXPECT_EQ(EvilM->getCurSelTriPID(), std::nullopt);
  EvilM->onOpenHBAck({{"ErrCode", 3}, {"EvilLst", {invasion(77, 60, {stage(30011)})}}});
  EXPECT_EQ(EvilM->evilsNum(), 0);  // an error changes nothing
  EXPECT_TRUE(events().empty());
}

// The rows build on each other in order: 77 is added, replaced, then ended, so they cannot be
// moved or run alone. An invasion ends when every stage has SealF 1; a taker with SealF 0 keeps it
// open.
TEST_F(Evil, ThePushAddsReplacesAndEndsASealedInvasion) {
  struct Case {
    const char* name;
    Json body;
    std::vector<std::string> events;
    int64_t held;
  };
  for (const Case& c : std::vector<Case>{
           {"new", {{"EvilInIf", invasion(77, 10, {stage(30011), stage(30012)})}},
            {"EVIL_ICON_SHOW true", "EVIL_INSTANCE_UPDATA 77", "EVIL_REFRESH 77"}, 1},
           {"replaced, taken not sealed", {{"EvilInIf", invasion(77, 10, {stage(30011, 5, 0), stage(30012, 6, 1)}, 1)}},
            {"EVIL_INSTANCE_UPDATA 77", "EVIL_REFRESH 77", "EVIL_PROP_SHOW"}, 1},
           {"all sealed", {{"EvilInIf", invasion(77, 10, {stage(30011, 5, 1), stage(30012, 6, 1)}, 1)}},
            {"EVIL_INSTANCE_UPDATA 77", "EVIL_ICON_SHOW false", "EVIL_REMOVE 77", "EVIL_FINISH", "EVIL_PROP_SHOW"}, 0},
           {"no record", {{"Other", 1}}, {}, 0},
       }) {
    SCOPED_TRACE(c.name);
    EvilM->onEvilInstanceNtf(c.body);
    EXPECT_EQ(events(), c.events);
    EXPECT_EQ(EvilM->evilsNum(), c.held);
  }
  // Once removed, the invasion has no finished state to report, neither true nor false.
  EXPECT_EQ(EvilM->checkEvilFinsh(77), std::nullopt);
}

TEST_F(Evil, TheCountdownRemovesAnInvasionAtExactlyNoTimeLeft) {
  // With 3600 s to an invasion, 77 has 1 s left and 78 has 600 s.
  EvilM->onOpenHBAck({{"ErrCode", 0},
                      {"EvilLst", {invasion(77, 3599, {stage(30011)}), invasion(78, 3000, {stage(30011)})}}});
  // Drops the list reply's own events, so that the next check holds the countdown's alone.
  events();
  EvilM->countLastStayTimes();
  EXPECT_EQ(events(), (std::vector<std::string>{"EVIL_TIME_UPDATA 77", "EVIL_TIME_UPDATA 78"}));
  EXPECT_EQ(EvilM->getLastTimes(77), 1);
  EXPECT_EQ(EvilM->getPastTimes(77), 3599);
  EXPECT_EQ(EvilM->getLastTimes(78), 600);
  // Brings 77 from 1 to exactly 0 s left, which already counts as over. Its removal during the
  // count must not skip 78, which still gets its update.
  runtime.clock.advance(1);
  EvilM->countLastStayTimes();
  EXPECT_EQ(events(), (std::vector<std::string>{"EVIL_TIME_OUT 77", "EVIL_REFRESH", "EVIL_TIME_UPDATA 78"}));
  EXPECT_EQ(EvilM->getLastTimes(77), std::nullopt);
  // 78 had 599 s left, so the clock passes its end by one second: a countdown that never lands on
  // 0 removes the invasion too.
  runtime.clock.advance(600);
  EvilM->countLastStayTimes();
  // The last one: the deletion's icon event comes first.
  EXPECT_EQ(events(), (std::vector<std::string>{"EVIL_ICON_SHOW false", "EVIL_TIME_OUT 78", "EVIL_REFRESH"}));
}

TEST_F(Evil, StagesTakenCooldownsAndLimitsAnswerWhatTheScreensAsk) {
  EvilM->init();  // the day's base limit: 5 at reputation level 0
  // Stage 30011 stands in the record twice, with takers 5 and 6; the lookup below must return the
  // first one, Wren.
  EvilM->onEvilInstanceNtf({{"EvilInIf", invasion(77, 10, {stage(30011, 5, 0, "Wren"), stage(30012), stage(30011, 6, 0, "Fen")})}});
  auto taken = EvilM->getSelInsFightPlayInfo(77, 30011, 1);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->PlayerIf->Nickname, "Wren");
  EXPECT_EQ(taken->SealF, 0);
  // A free stage and an unknown invasion give the same empty answer, so a caller cannot tell them
  // apart by it.
  EXPECT_EQ(EvilM->getSelInsFightPlayInfo(77, 30012, 1), std::nullopt);  // free
  EXPECT_EQ(EvilM->getSelInsFightPlayInfo(99, 30011, 1), std::nullopt);  // not held

  EXPECT_EQ(EvilM->getLastTimes_UT(99), 0);
  EvilM->setHelpTimes(77, now() - 10, now() - 20);
  // The rest is 15 s minus the age: 15 - 10 = 5 and 15 - 20 = -5. It is not cut off at 0, so
  // callers must take any value of 0 or less as ready.
  EXPECT_EQ(EvilM->getLastTimes_UT(77), 5);
  EXPECT_EQ(EvilM->getLastTimes_FT(77), -5);

  CostM->setData(EVF_HelpBattleNum, 2);
  EvilM->setLstHBTHBNum(now(), 4);
  // Base limit plus bought battles minus those used today, here 3.
  EXPECT_EQ(EvilM->getHBLeft(), 5 + 2 - 4);
  EvilM->setLstHBTHBNum(now() - 86400 * 2, 4);
  // The 4 is stored with a time two days back, so it does not count for today.
  EXPECT_EQ(EvilM->getHBNum(), 0);
  talentM->setReptLv(40);
  // The limit is not worked out on reading: after a change of reputation level this call must
  // follow before the new value, 7, is seen.
  EvilM->setMaxHBNumPerDay();
  EXPECT_EQ(EvilM->getMaxHBNumPerDay(), 7);

  EvilM->clear();
  EXPECT_EQ(EvilM->evilsNum(), 0);
  EXPECT_EQ(EvilM->getEvilsByID(77), nullptr);
}

TEST_F(Evil, TheListIsAskedForFromTheOpenLevelAndItsRepliesArrive) {
  connect();
  // Both listeners are needed: one for the reply to the list request, the other for the push that
  // comes unasked.
  EvilM->listenNetWork(owner);
  EvilM->listenEvilNT(owner);
  Player->setLvl(25);
  // Below the opening level sendmsg returns false.
  EXPECT_FALSE(EvilM->sendmsg(false));  // the invasion opens at 26
  Player->setLvl(26);
  // Set before the request because its body reports the state, as inBattle 1.
  Player->inBattle = true;
  EXPECT_TRUE(EvilM->sendmsg(false));
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_OPEN_HB_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_OPEN_HB_REQ").back(), (Json{{"inBattle", 1}}));
  peer.push("msgid_P_OPEN_HB_ACK", Json{{"ErrCode", 0}, {"EvilLst", {invasion(77, 10, {stage(30011)})}}}.dump());
  // The message arrives through the loopback connection, so the test waits for its effect instead
  // of checking at once.
  ASSERT_TRUE(until([&] { return EvilM->evilsNum() == 1; }));
  peer.push("msgid_P_EVIL_INSTANCE_NTF", Json{{"EvilInIf", invasion(kMe, 10, {stage(30011)}, 1)}}.dump());
  // The push adds to the list from the reply, unlike a second reply, which would replace it.
  ASSERT_TRUE(until([&] { return EvilM->evilsNum() == 2; }));
  EXPECT_TRUE(EvilM->ifHaveMyWar());
}

}  // namespace
}  // namespace orv::app::models_test
