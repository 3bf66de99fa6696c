// The PvP hall's ladder tab over a scripted game server, in a small hall of
// its own: the accept-match setting and its toasts, the season texts and
// countdowns (with the time spent away), the standing, the best players'
// cards and detail card, and both roles of the matching handshake.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/devworld/ShotKeeper.h"
#include "support/ScreenFixture.h"
#include "app/models/ladder/ladderM.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/text/LayoutTexts.h"
#include "app/props/laddersectiongradeprop.h"
#include "app/ZAR/ZARPlugins.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "app/uitab/ladder/ladderMainScreen.h"
#include "app/uitab/ladder/playerDetail.h"
#include "app/uitab/ladder/playerPanel.h"
#include "app/uitab/lineup/pvp/pvpLineupController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/DeviceZone.h"
#include "native/QzDateTime.h"
#include "support/DrawnTexts.h"
#include "support/FramePixels.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::ladder_main_test {
namespace {

using Json = nlohmann::json;
using models_test::ready::toastTextOn;

// The names the scripted peer is driven by. answer() takes a REQ name and the ACK sent back for
// it, push() sends an NTF unasked, and bodies() gathers what the panel sent under a REQ name.
constexpr const char* kOpenReq = "msgid_P_OPENLADDER_REQ";
constexpr const char* kOpenAck = "msgid_P_OPENLADDER_ACK";
constexpr const char* kMatchReq = "msgid_P_SETMATCH_REQ";
constexpr const char* kMatchAck = "msgid_P_SETMATCH_ACK";
// These two and the next two belong to the inviting side of the handshake: the request, its reply,
// a changed opponent and that opponent's answer. The three after them belong to the invited side:
// the invitation, the answer given to it and the server's reply to that answer.
constexpr const char* kInviteReq = "msgid_P_BT_INVT_REQ";
constexpr const char* kInviteAck = "msgid_P_BT_INVT_ACK";
constexpr const char* kNewChallenger = "msgid_P_NEW_CHLGER_NTF";
constexpr const char* kAnswerNtf = "msgid_P_PROC_INVT_NTF";
constexpr const char* kInvitation = "msgid_P_BT_INVT_NTF";
constexpr const char* kAnswerReq = "msgid_P_PROC_INVT_REQ";
constexpr const char* kAnswerAck = "msgid_P_PROC_INVT_ACK";

// The player's own id, sent as MyIf in mainOpening(). The matching tests tell the two roles apart
// by it: a line-up hosted by kMe came from accepting an invitation, one hosted by another id from
// having sent one.
constexpr int64_t kMe = 9001;
constexpr int64_t kMorrow = 10001, kTessaly = 10002, kCorwen = 10003;
// Eight hours in seconds. mainAt() takes it as its default zone and the fixture pins the device to
// it, so a time typed into a test reads back unchanged on the screen.
constexpr int64_t kEast8 = 8 * 3600;
// The free-duel screen's frame serves as the hall's: the panel goes on top.
constexpr const char* kHallFrame = "res/uitab/uiLadder/uiFreePK.json";

// A hall of one tab: the ladder panel is its whole layout.
class MainTestHall : public UIController, public PvpPanelOwner {
 public:
  const char* className() const override { return "ladderMainTestHall"; }
  void onEnter() override {
    panel = engine::ui::loadLayout(ladderMainScreen::kLayout);
    // The layout's captions in the player's language, as the hall shows them.
    if (panel) lookUpLayoutTexts(*panel);
    uiWidget()->addChild(panel, 1);
    screen = std::make_shared<ladderMainScreen>();
    // init() has to come before the opening request below: the first test expects the accept-match
    // request to reach the server ahead of the opening one.
    screen->init(*this);
    NetworkM->sendMsg(MsgID::msgid_P_OPENLADDER_REQ, Json{{"Ext", 0}});
    // The handler holds the hall weakly, so a registered handler does not keep a destroyed hall
    // alive, and a reply that arrives after the hall is gone is dropped at the lock().
    std::weak_ptr<MainTestHall> self = std::static_pointer_cast<MainTestHall>(shared_from_this());
    NetworkM->registerMsg(
        MsgID::msgid_P_OPENLADDER_ACK,
        [self](int32_t, uint32_t, int32_t, MsgData& d) {
          auto me = self.lock();
          // A reply the model refuses leaves the panel unfilled and `timed` false, and open() then
          // reports that the opening reply never came.
          if (!me || !ladderM->init(d)) return;
          me->screen->setAllData();
          // The countdowns start with the first good reply and not again with a later one, because
          // setTimeEvent() sets them back to the model's full values. `timed` is set after the
          // panel is filled, so open() can wait on it and find the texts in place.
          if (!me->timed) me->screen->setTimeEvent();
          me->timed = true;
        },
        uiC(), true);
  }
  void onExit() override {
    // The panel is told to stop before the hall goes. TheCountdownsEndWithTheHall depends on this:
    // after the hall is destroyed it expects both countdowns stopped and the panel's message
    // handlers gone.
    if (screen) screen->exit();
  }
  void onUpdate(double) override {}

  std::shared_ptr<UIControl> panelUiC() const override { return uiCPtr(); }
  engine::ui::WidgetPtr mainPanel() const override { return panel; }
  int64_t backUseTime() const override { return away; }
  void setBackUseTime(int64_t s) override { away = s; }

  std::shared_ptr<ladderMainScreen> screen;
  engine::ui::WidgetPtr panel;
  // Seconds spent in the background, which the panel reads and writes through backUseTime() and
  // setBackUseTime(). It starts at -1, a value the panel should replace, so that finding 0 after
  // the opening proves the panel reset it.
  int64_t away = -1;
  bool timed = false;
};

// The player's own record nests its fields one level deeper, in PlayerIf.BaseIf, than the King and
// God records in mainOpening(), which keep them in PlayerIf itself.
Json mainDuel(int64_t id, const std::string& name) {
  return {{"PlayerIf",
           {{"BaseIf", {{"PlayerID", id}, {"MID", 2}, {"Nickname", name}, {"Lvl", 30}, {"Score", 1500}, {"Rank", 0}}},
            {"DefPower", 4000},
            {"HeroFmt", {{"Num", 0}, {"HeroLst", Json::array()}}}}},
          {"LadRank", 0},
          {"State", 1}};
}

// The flat record that names an opponent, sent as HostIf to the inviting side and as GuestIf to
// the invited one. The defaults, MID 3 and level 42, come back in the LadderMatchPlayer that a
// line-up test compares.
Json mainBase(int64_t id, const std::string& name, int64_t mid = 3) {
  return {{"PlayerID", id}, {"MID", mid}, {"Lvl", 42}, {"Nickname", name}};
}

// Turns a wall-clock time in the given zone into absolute seconds. 9:07 at eight hours east is the
// moment a device at offset 0 shows as 1:07.
int64_t mainAt(int y, int mo, int d, int h, int mi, int64_t zone = kEast8) {
  return CQzDateTime::FromFields(y, mo, d, h, mi, 0, zone).GetTimeValue();
}

// A complete, readable opening; tests copy it and change single fields. Its numbers differ so that
// a text in the wrong place shows. StartCD 1000 is 16 minutes 40 seconds, "00:16:40"; MailCD 90061
// is 25 hours, one minute and one second, "25:01:01", which also shows that hours do not wrap into
// days.
Json mainOpening() {
  return {
      {"ErrCode", 0},
      {"ShowNum", 0},
      {"OLNum", 321},
      {"MyIf", mainDuel(kMe, "Aster")},
      {"EnemyIf", Json::array()},
      {"SeasonST", mainAt(2016, 3, 5, 9, 7)},
      {"SeasonET", mainAt(2016, 4, 2, 21, 30)},
      {"PerDayST", mainAt(2016, 3, 5, 9, 0)},
      {"PerDayET", mainAt(2016, 3, 5, 21, 5)},
      {"SameOLNum", 45},
      {"StartCD", 1000},
      {"MailCD", 90061},
      {"LadderIf", {{"SeasonID", 7}, {"Score", 2250}, {"ScoreChg", -15}, {"WinSum", 12}}},
      {"LadderRank", {{"SeasonID", 7}, {"Score", 2250}, {"Rank", 2}, {"LvlGroup", 3}, {"Section", 5}, {"Grade", 2}}},
      {"LadderEnc", {{"Coin", 1200}, {"Gold", 30}, {"LadderMoney", 75}}},
      {"King", {{"PlayerIf", {{"PlayerID", kTessaly}, {"MID", 4}, {"Nickname", "Tessaly"}, {"Lvl", 55}}}}},
      {"God",
       {{"PlayerIf",
         {{"PlayerID", kCorwen}, {"MID", 5}, {"Nickname", "Corwen"}, {"Lvl", 48}, {"UnionNi", "Ashfold"}}}}}};
}

class LadderMainPanel : public models_test::ScreenFixture {
 protected:
  explicit LadderMainPanel(engine::HeadlessOptions options = {}) : ScreenFixture(options) { connect(); }

  ladderMainScreen& open(const Json& reply = mainOpening(), double matchDelay = 0) {
    // Both answers are scripted before the hall is added, since entering it sends both requests at
    // once. A later peer.answer() for the same request takes the place of the one set here.
    peer.answer(kOpenReq, kOpenAck, reply.dump());
    peer.answer(kMatchReq, kMatchAck, Json{{"ErrCode", 0}, {"IsAcpt", 1}}.dump(), matchDelay);
    // The returned panel belongs to this hall. The reference stays good after the screen is
    // destroyed, because the fixture still holds the hall, but the next open() replaces the hall
    // and ends it.
    hall = std::make_shared<MainTestHall>();
    screen = ScenesM->addCCSUI(hall, kHallFrame, "ladderMainTestHall");
    settle(0.1);
    EXPECT_TRUE(until([&] { return hall->timed; })) << "the opening reply";
    return *hall->screen;
  }
  // The replies whose delay has passed are sent and read.
  void drain() {
    EXPECT_TRUE(until([&] { return peer.pendingReplies() == 0; }));
    // The loopback may hold what was written for a moment.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < end) pump();
  }
  // Every screen goes (the hall, a line-up it opened).
  void closeAll() {
    // Replies still on their way are read before the screens go. Tests that open the hall several
    // times share one peer, and a late reply left over would reach the next hall.
    drain();
    ScenesM->destroyAllUI();
    settle(0.1);
  }
  // Frames of 1/24 s with the server polled in between.
  // Unlike the screen fixture's settle, it then waits in real time for what the server wrote meanwhile.
  void settle(double seconds) {
    const double dt = 1.0 / 24.0;
    // The small margin keeps rounding in the summed steps from adding a frame. Times round up to
    // whole frames: settle(0.5) runs 12, settle(0.1) runs 3 and settle(0.05) runs 2, so a check
    // close to a timer's edge has to allow for up to one extra frame.
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      frame(dt);
      pump();
    }
    // What the server wrote meanwhile is read before the test looks.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
    while (std::chrono::steady_clock::now() < end) pump();
  }
  // Sends a notice the panel did not ask for, gives it frames to be read, then waits out any
  // replies that its handling set off.
  void push(const char* name, const Json& body) {
    peer.push(name, body.dump());
    settle(0.1);
    drain();
  }
  engine::Node& layer() { return *screen->getLayer(); }
  std::optional<std::string> toast() { return toastTextOn(layer()); }
  // Where the dialogs stand on the hall's layer, lowest first.
  std::vector<UIImageMsg*> dialogs() {
    // A closed dialog can still be among the layer's children, so it is skipped here; the list
    // holds the dialogs that are still open.
    std::vector<UIImageMsg*> out;
    for (const auto& c : layer().getChildren())
      if (auto* d = dynamic_cast<UIImageMsg*>(c.get()); d && !d->closed()) out.push_back(d);
    return out;
  }

  std::shared_ptr<MainTestHall> hall;
  // The control ScenesM returned for the hall's screen, used for its layer and its real name. The
  // ladder panel itself is hall->screen, a different object.
  UIControlPtr screen;
  ScopedDeviceZone zone{DeviceZone{kEast8, false}};
};

// ---- the accept-match setting ----

TEST_F(LadderMainPanel, TheAcceptRequestGoesOutBeforeTheOpeningAndItsAcknowledgementToasts) {
  ladderMainScreen& s = open();
  const auto& frames = peer.frames();
  // Gives the index of the first frame with that message, or frames.size() when there is none. The
  // check against frames.size() below therefore proves that the accept request went out at all
  // before the two positions are compared.
  const auto first = [&](const char* name) {
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i].msgID == orv::test::ScriptedTcpPeer::idOf(name)) return i;
    return frames.size();
  };
  ASSERT_LT(first(kMatchReq), frames.size());
  EXPECT_LT(first(kMatchReq), first(kOpenReq));
  EXPECT_EQ(bodies(kMatchReq), (std::vector<Json>{{{"IsAcpt", 1}}}));
  EXPECT_EQ(toast(), "Now accepting matches");
  EXPECT_EQ(s.readyText(), getLangTxt("接受匹配"));
  EXPECT_TRUE(s.readyMarkShown());
  EXPECT_EQ(hall->away, 0) << "the time away starts at 0";
  EXPECT_EQ(prompts, std::vector<int>{});
}

TEST_F(LadderMainPanel, TheToggleSendsEachSettingAndTheToastFollowsTheReply) {
  struct Case {
    const char* what;
    std::vector<Json> acks;  // one per toggle, in order
    std::vector<std::string> toasts;
    const char* finalText;
  };
  // In each case the panel is tapped off and then on before any answer returns, so its flag
  // already says accept when the first answer is read. That is why an answer without IsAcpt toasts
  // acceptance both times. In the last case the server's own value wins over the flag and the text
  // ends on refusing.
  const Case cases[] = {
      {"the server confirms both",
       {{{"ErrCode", 0}, {"IsAcpt", 0}}, {{"ErrCode", 0}, {"IsAcpt", 1}}},
       {"No longer accepting matches", "Now accepting matches"},
       "接受匹配"},
      {"replies without IsAcpt read the panel's flag",
       {{{"ErrCode", 0}}, {{"ErrCode", 0}}},
       {"Now accepting matches", "Now accepting matches"},
       "接受匹配"},
      {"the server keeps matching off",
       {{{"ErrCode", 0}, {"IsAcpt", 0}}, {{"ErrCode", 0}, {"IsAcpt", 0}}},
       {"No longer accepting matches", "No longer accepting matches"},
       "拒绝匹配"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ladderMainScreen& s = open();
    // Drops the accept request sent while opening, so the list of bodies checked below holds the
    // two taps and nothing else.
    peer.clearFrames();
    // Both taps go out before either answer comes back.
    peer.answer(kMatchReq, kMatchAck, c.acks[0].dump(), 0.4);
    s.clickReady();
    settle(0.05);
    EXPECT_EQ(s.readyText(), getLangTxt("拒绝匹配"));
    EXPECT_FALSE(s.readyMarkShown());
    // The delays, 0.4 and 0.8, keep the two answers apart. After the settle(0.5) below just the
    // first has been read, and the text must still show the newer setting; after the settle(0.4)
    // that follows the second has settled it.
    peer.answer(kMatchReq, kMatchAck, c.acks[1].dump(), 0.8);
    s.clickReady();
    settle(0.05);
    EXPECT_EQ(bodies(kMatchReq), (std::vector<Json>{{{"IsAcpt", 0}}, {{"IsAcpt", 1}}}));
    EXPECT_EQ(s.readyText(), getLangTxt("接受匹配"));
    settle(0.5);
    EXPECT_EQ(toast(), c.toasts[0]);
    EXPECT_EQ(s.readyText(), getLangTxt("接受匹配")) << "a later setting is on its way";
    settle(0.4);
    drain();
    EXPECT_EQ(toast(), c.toasts[1]);
    EXPECT_EQ(s.readyText(), getLangTxt(c.finalText));
    EXPECT_EQ(s.readyMarkShown(), std::string(c.finalText) == "接受匹配");
    closeAll();
  }
}

TEST_F(LadderMainPanel, ARefusedSettingPromptsAndTheToggleGoesBackToTheLastConfirmed) {
  ladderMainScreen& s = open();
  // This replaces the good answer open() had scripted. The opening's accept was confirmed with
  // IsAcpt 1, so when the tap to refuse is turned down with code 17 the toggle must return to
  // accepting, and the code must reach the prompt.
  peer.answer(kMatchReq, kMatchAck, Json{{"ErrCode", 17}}.dump());
  s.clickReady();
  settle(0.1);
  EXPECT_EQ(prompts, (std::vector<int>{17}));
  EXPECT_EQ(s.readyText(), getLangTxt("接受匹配"));
  EXPECT_EQ(s.ready(), ladderMainScreen::kAccept);
}

// ---- texts and countdowns ----

TEST_F(LadderMainPanel, TimesReadOnTheDevicesWallClock) {
  struct Case {
    int64_t zone, start, end;
    const char* season;
    const char* daily;
  };
  // Hours drop their leading zero and minutes keep it, as in "9:07" and "0:05". The second case is
  // the first one read eight hours further west. In the last, the season crosses a year's end,
  // while the daily window gives hours without a date even past midnight: "23:00-0:05".
  const Case cases[] = {
      {kEast8, mainAt(2016, 3, 5, 9, 7), mainAt(2016, 4, 2, 21, 30), "2016-03-05 9:07 - 2016-04-02 21:30",
       "9:07-21:30"},
      {0, mainAt(2016, 3, 5, 9, 7), mainAt(2016, 4, 2, 21, 30), "2016-03-05 1:07 - 2016-04-02 13:30", "1:07-13:30"},
      {kEast8, mainAt(2016, 12, 31, 23, 0), mainAt(2017, 1, 1, 0, 5), "2016-12-31 23:00 - 2017-01-01 0:05",
       "23:00-0:05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ladderSeasonDate(c.start, c.zone) + " - " + ladderSeasonDate(c.end, c.zone), c.season);
    EXPECT_EQ(ladderDailyWindow(c.start, c.end, c.zone), c.daily);
  }
  // The Chinese build writes the date in its own order.
  BuildConfig cn = config();
  cn.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig use(cn);
  EXPECT_EQ(ladderSeasonDate(mainAt(2016, 3, 5, 9, 7), kEast8), "2016年3月5日9:07");
}

TEST_F(LadderMainPanel, CountdownsReadHoursUnwrapped) {
  // Hours grow past 24 and past two digits, so 360000 seconds read "100:00:00". Negative counts
  // read as zero; INT64_MIN is among them because it has no positive counterpart, and code that
  // negated it would overflow.
  const std::pair<int64_t, const char*> cases[] = {{0, "00:00:00"},       {-15, "00:00:00"},      {1, "00:00:01"},
                                                   {59, "00:00:59"},      {3600, "01:00:00"},     {90061, "25:01:01"},
                                                   {360000, "100:00:00"}, {INT64_MIN, "00:00:00"}};
  for (const auto& [secs, text] : cases) EXPECT_EQ(ladderCountdownText(secs), text) << secs;
}

TEST_F(LadderMainPanel, TheOpeningFillsSeasonScoreRewardsAndStanding) {
  ladderMainScreen& s = open();
  // The war texts in order: the season title, its dates, the daily window, the countdown from
  // StartCD, the players online from OLNum and those of the same group from SameOLNum. Later tests
  // reach the same texts by index, so a changed order breaks them too.
  EXPECT_EQ(s.warText(0), "Ladder Campaign, Season 7");
  EXPECT_EQ(s.warText(1), "2016-03-05 9:07 - 2016-04-02 21:30");
  EXPECT_EQ(s.warText(2), "9:00-21:05");
  EXPECT_EQ(s.warText(3), "00:16:40");
  EXPECT_EQ(s.warText(4), "321");
  EXPECT_EQ(s.sameGroupCaption(), "Lv. 21-30 online in my group:");
  EXPECT_EQ(s.warText(5), "45");
  EXPECT_EQ(s.scoreText(), "2250");
  EXPECT_EQ(s.rewardText(0), "1200");
  EXPECT_EQ(s.rewardText(1), "30");
  EXPECT_EQ(s.rewardText(2), "75");
  EXPECT_EQ(s.awardCountdownText(), "25:01:01");
  EXPECT_EQ(s.strongText(0), "My season");
  EXPECT_EQ(s.strongText(1), "21-30");
  // The grade's wording is looked up in the prop table with the reply's Section 5 and Grade 2, so
  // rewording the table does not break the test. strongText(4), the score change, has a test of
  // its own below.
  EXPECT_EQ(s.strongText(2), props::laddersectiongradeprop().getProp(5, 2)->Desc.pick());
  EXPECT_EQ(s.strongText(3), "2");
  EXPECT_EQ(s.strongText(5), "12");
}

TEST_F(LadderMainPanel, TheSeasonDatesStayOnTheirPlateInBothLanguages) {
  // Two-digit months, days and hours: the longest the dates are written.
  Json reply = mainOpening();
  reply["SeasonST"] = mainAt(2016, 12, 25, 19, 7);
  reply["SeasonET"] = mainAt(2017, 11, 28, 21, 30);
  for (const char* lang : {"cn", "en"}) {
    SCOPED_TRACE(lang);
    BuildConfig built = config();
    built.ORVANE_LANGUAGE = lang;
    ScopedBuildConfig use(built);
    ladderMainScreen& s = open(reply);
    auto* plate = hall->panel->seekByName("war_bg");
    ASSERT_NE(plate, nullptr);
    const engine::ui::Text* dates = nullptr;
    // The dates label is found by the string it shows among the plate's direct children, so moving
    // it deeper into the layout would fail the search. What is then checked is the width alone:
    // the label's left and right edges must stay within the plate's.
    for (const auto& c : plate->getChildren())
      if (auto* t = dynamic_cast<const engine::ui::Text*>(c.get()); t && t->getString() == s.warText(1)) dates = t;
    ASSERT_NE(dates, nullptr) << s.warText(1);
    const engine::Rect box = orv::test::worldBox(*dates), room = orv::test::worldBox(*plate);
    EXPECT_GE(box.minX(), room.minX()) << s.warText(1);
    EXPECT_LE(box.maxX(), room.maxX()) << s.warText(1);
    closeAll();
  }
}

TEST_F(LadderMainPanel, ScoreChangeAndEmblemFollowTheStanding) {
  struct Case {
    int64_t chg, section, rank;
    const char* text;
    engine::Color3B color;
    std::optional<std::string> arrow, emblem;
  };
  // The sign of ScoreChg picks the colour and the arrow, and the text shows the bare amount: -15
  // reads "15" in red with the loss arrow, while 0 is blue without an arrow. The emblem depends on
  // section and rank together: section 5 shows tab_30 at rank 4 and tab_31 at rank 2, and sections
  // 0 and 6 show none.
  const Case cases[] = {
      {-15, 5, 2, "15", ladderMainScreen::kRed, ladderMainScreen::kLossArrow, "tab_31"},
      {0, 5, 4, "0", ladderMainScreen::kBlue, std::nullopt, "tab_30"},
      {20, 1, 1, "20", ladderMainScreen::kBlue, ladderMainScreen::kGainArrow, "tab_26"},
      {-1, 0, 1, "1", ladderMainScreen::kRed, ladderMainScreen::kLossArrow, std::nullopt},
      {3, 6, 1, "3", ladderMainScreen::kBlue, ladderMainScreen::kGainArrow, std::nullopt},
  };
  for (const Case& c : cases) {
    Json reply = mainOpening();
    reply["LadderIf"]["ScoreChg"] = c.chg;
    reply["LadderRank"]["Section"] = c.section;
    reply["LadderRank"]["Rank"] = c.rank;
    ladderMainScreen& s = open(reply);
    EXPECT_EQ(s.strongText(4), c.text) << c.chg;
    EXPECT_EQ(s.scoreChangeColor(), c.color) << c.chg;
    EXPECT_EQ(s.scoreChangeArrow(), c.arrow) << c.chg;
    EXPECT_EQ(s.emblem(), c.emblem) << c.section << " " << c.rank;
    closeAll();
  }
}

TEST_F(LadderMainPanel, ACountdownAtZeroOrBelowStopsAtItsFirstTick) {
  struct Case {
    Json startCD;
    const char* shown;
  };
  // A negative count is no count: the model keeps none, the panel shows 0.
  const Case cases[] = {{0, "00:00:00"}, {-15, "00:00:00"}, {1, "00:00:01"}};
  for (const Case& c : cases) {
    Json reply = mainOpening();
    reply["StartCD"] = c.startCD;
    reply["MailCD"] = -3;
    ladderMainScreen& s = open(reply);
    EXPECT_EQ(s.warText(3), c.shown) << c.startCD;
    EXPECT_EQ(s.awardCountdownText(), "00:00:00");
    // Even a count of zero starts running. It is the first tick that finds nothing left and stops
    // it, so the check made before that second has passed expects true and the one after it false.
    EXPECT_TRUE(s.fightCounting());
    settle(1.0);
    EXPECT_EQ(s.warText(3), "00:00:00") << c.startCD;
    EXPECT_FALSE(s.fightCounting()) << c.startCD;
    EXPECT_FALSE(s.awardCounting());
    closeAll();
  }
}

TEST_F(LadderMainPanel, TimeAwayComesOffEachCountdownOnceAtItsNextTick) {
  struct Case {
    int64_t left;
    const char* shown;
    bool counting;
  };
  const Case cases[] = {{400, "00:00:00", false}, {600, "00:00:00", false}, {1000, "00:06:39", true}};
  for (const Case& c : cases) {
    Json reply = mainOpening();
    reply["StartCD"] = c.left;
    reply["MailCD"] = 5000;
    ladderMainScreen& s = open(reply);
    settle(0.5);
    // Set between two ticks, so nothing changes until the next one, which takes off the time away
    // and its own second: 1000 - 600 - 1 leaves 399, "00:06:39". Counts of 400 and 600 would fall
    // below zero, so they show zero and stop. Both countdowns read this one value, and clearing it
    // after the first took it would leave the second 600 seconds behind.
    hall->away = 600;  // the hall's foreground event
    settle(0.7);
    EXPECT_EQ(s.warText(3), c.shown) << c.left;
    EXPECT_EQ(s.fightCounting(), c.counting) << c.left;
    EXPECT_EQ(s.awardCountdownText(), "01:13:19") << "5000 - 600 - 1";
    EXPECT_EQ(hall->away, 0) << "spent once both countdowns took it";
    settle(1.0);
    EXPECT_EQ(s.awardCountdownText(), "01:13:18");
    if (c.counting) {
      EXPECT_EQ(s.fightTime(), 398);
    }
    closeAll();
  }
}

TEST_F(LadderMainPanel, ASecondStartReplacesTheRunningCountdowns) {
  ladderMainScreen& s = open();
  settle(2.5);
  EXPECT_EQ(s.fightTime(), 998);
  s.setTimeEvent();
  EXPECT_EQ(s.fightTime(), 1000);
  // Three ticks pass in 3.5 seconds, so a single timer leaves 997. Had the first timer kept
  // running beside the new one, its ticks would be taken off as well and the count would come out
  // lower.
  settle(3.5);
  EXPECT_EQ(s.fightTime(), 997) << "one timer a countdown";
  EXPECT_EQ(s.warText(3), "00:16:37");
}

TEST_F(LadderMainPanel, TheCountdownsEndWithTheHall) {
  ladderMainScreen& s = open();
  ScenesM->destroyCCSUI(screen->getRealName());
  settle(0.1);
  EXPECT_FALSE(s.fightCounting());
  EXPECT_FALSE(s.awardCounting());
  // The panel can still be read although its screen is gone, since the fixture holds the hall. The
  // value is noted first and compared two seconds later, which catches a timer that still runs
  // behind a flag saying it has stopped.
  const int64_t left = s.fightTime();
  settle(2.0);
  EXPECT_EQ(s.fightTime(), left);
  EXPECT_FALSE(NetworkM->hasHandler(MsgID::msgid_P_BT_INVT_NTF));
  EXPECT_FALSE(NetworkM->hasHandler(MsgID::msgid_P_PROC_INVT_ACK));
}

// ---- the best players ----

TEST_F(LadderMainPanel, ABestPlayerWithoutAModelIdTakesNoTap) {
  Json reply = mainOpening();
  reply["King"]["PlayerIf"]["MID"] = 0;
  ladderMainScreen& s = open(reply);
  // A MID of 0 means there is no such player: the card shows the placeholder text even though the
  // reply still carries the name Tessaly, and it takes no touch. The other card is checked as
  // well, to show that the two are judged separately.
  EXPECT_EQ(s.king()->name().getString(), getLangTxt("暂无信息"));
  EXPECT_FALSE(s.king()->isTouchEnabled());
  tapNode(*s.king());
  settle(0.5);
  EXPECT_EQ(s.intro(), nullptr);
  EXPECT_FALSE(s.rankLayerOn());
  EXPECT_EQ(s.god()->name().getString(), "Corwen");
  EXPECT_TRUE(s.god()->isTouchEnabled());
}

TEST_F(LadderMainPanel, ATapOnTheOtherCardPutsTheDetailCardAwayAndHisNextTapShowsHisAndATapElsewhereTakesItAway) {
  ladderMainScreen& s = open();
  tapNode(*s.king());
  settle(0.4);
  ASSERT_NE(s.intro(), nullptr);
  EXPECT_EQ(s.introFor(), ladderMainScreen::Best::King);
  EXPECT_EQ(s.intro()->player().name().getString(), "Tessaly");
  EXPECT_EQ(s.intro()->player().playerID().getString(), "ID:10002");
  EXPECT_FLOAT_EQ(s.intro()->getScale(), 1.0f);
  EXPECT_TRUE(s.rankLayerOn());

  // The god's card lies under the veil: the tap only puts the card away.
  tapNode(*s.god());
  settle(0.4);
  EXPECT_EQ(s.intro(), nullptr);
  EXPECT_FALSE(s.rankLayerOn());
  tapNode(*s.god());
  // Two frames suffice for the card to exist and carry the right player. The settle(0.4) after
  // these checks lets it finish growing before the next tap.
  settle(0.05);
  ASSERT_NE(s.intro(), nullptr);
  EXPECT_EQ(s.introFor(), ladderMainScreen::Best::God);
  EXPECT_EQ(s.intro()->player().name().getString(), "Corwen");
  EXPECT_TRUE(s.rankLayerOn());
  settle(0.4);

  tap(5, 600);
  settle(0.4);
  EXPECT_EQ(s.intro(), nullptr);
  EXPECT_FALSE(s.rankLayerOn());
  // A null intro() just says that the panel has let go of the card. The search through the layer
  // makes sure that the node itself was removed once it had shrunk.
  for (const auto& c : layer().getChildren())
    EXPECT_EQ(dynamic_cast<ladderCard::playerDetail*>(c.get()), nullptr) << "the cards shrank away";
}

TEST_F(LadderMainPanel, WhileTheDetailCardIsUpTheHallUnderItTakesNoTap) {
  ladderMainScreen& s = open();
  // The button is tapped through its node, so the touch has to get past whatever lies above it.
  // Calling clickEnter() on the panel would skip that and prove nothing about the veil.
  auto* enter = dynamic_cast<engine::ui::Button*>(hall->panel->seekByName("enter_btn"));
  ASSERT_NE(enter, nullptr);
  tapNode(*s.king());
  settle(0.4);
  ASSERT_NE(s.intro(), nullptr);
  // The tap that puts the card away starts no match.
  tapNode(*enter);
  settle(0.2);
  drain();
  EXPECT_EQ(s.intro(), nullptr);
  EXPECT_TRUE(bodies(kInviteReq).empty());
  EXPECT_EQ(s.invite(), nullptr);
  tapNode(*enter);
  settle(0.1);
  drain();
  EXPECT_EQ(bodies(kInviteReq).size(), 1u) << "the hall takes taps again";
}

TEST_F(LadderMainPanel, TheBackKeyPutsTheDetailCardAwayAndNoLaterKeyReachesIt) {
  ladderMainScreen& s = open();
  tapNode(*s.king());
  settle(0.4);
  ASSERT_NE(s.intro(), nullptr);
  // Kept for its address alone. After the back key the veil may be destroyed, so the pointer is
  // compared with the layer's children below and never followed.
  engine::ui::Layout* veil = s.rankLayer();
  ASSERT_NE(veil, nullptr);
  javaCallLua4BackKey();
  settle(0.4);
  EXPECT_EQ(s.intro(), nullptr);
  EXPECT_EQ(s.rankLayer(), nullptr);
  EXPECT_EQ(scene->seekByName(kExitBoxName), nullptr) << "the key answered the card, not the quit question";
  for (const auto& c : layer().getChildren()) EXPECT_NE(c.get(), veil) << "the veil went with the card";

  // A card that came up again goes with the key as well.
  tapNode(*s.god());
  settle(0.4);
  ASSERT_NE(s.intro(), nullptr);
  javaCallLua4BackKey();
  settle(0.4);
  EXPECT_EQ(s.intro(), nullptr);
  EXPECT_EQ(scene->seekByName(kExitBoxName), nullptr);
}

TEST_F(LadderMainPanel, AnInvitationOverTheDetailCardKeepsTheBackKeyFromTheCardUnderIt) {
  ladderMainScreen& s = open();
  tapNode(*s.king());
  settle(0.4);
  ASSERT_NE(s.intro(), nullptr);
  push(kInvitation, {{"GuestIf", mainBase(kMorrow, "Morrow")}});
  ASSERT_NE(s.beInvite(), nullptr);
  // The key belongs to the topmost dialog. It must not reach the card beneath, it does not close
  // the invitation either, and it must not fall through to the quit question.
  javaCallLua4BackKey();
  settle(0.4);
  EXPECT_NE(s.intro(), nullptr) << "the card under the dialog stays";
  EXPECT_NE(s.beInvite(), nullptr);
  EXPECT_FALSE(s.beInvite()->closed());
  EXPECT_EQ(scene->seekByName(kExitBoxName), nullptr);
}

TEST_F(LadderMainPanel, TheDetailCardHidesTheHallsTextsUnderIt) {
  ladderMainScreen& s = open();
  tapNode(*s.king());
  settle(0.4);
  ASSERT_NE(s.intro(), nullptr);
  const engine::Rect card = orv::test::worldBox(*s.intro());
  // The hall's season texts lie under the card where it stands.
  int under = 0;
  // Walks the whole panel tree, taking itself as an argument because a lambda has no name of its
  // own to call. It counts visible, non-empty texts that the card overlaps; with none of them the
  // opacity check below would pass without meaning anything.
  auto count = [&](auto& self, const engine::Node& n) -> void {
    auto* t = dynamic_cast<const engine::ui::Text*>(&n);
    if (t && t->isVisible() && !t->getString().empty() && card.intersects(orv::test::worldBox(*t))) ++under;
    for (const auto& c : n.getChildren()) self(self, *c);
  };
  count(count, *hall->panel);
  EXPECT_GT(under, 0);
  // So its plate is solid wherever the hall's texts could read through.
  const engine::ui::TextureRef& plate = s.intro()->getTexture();
  ASSERT_FALSE(plate.empty());
  ASSERT_FALSE(plate.isPlaceholder());
  const engine::Rect& r = plate.source;
  for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}) {
    // The points are fractions of the plate's source rectangle, not of the whole image, since the
    // texture may be a part of a larger sheet. The centre and four inner points are read, which
    // leaves out edges and corners that may be see-through.
    const auto p = plate.texture->image().pixel(static_cast<int>(r.minX() + r.size.width * fx),
                                                static_cast<int>(r.minY() + r.size.height * fy));
    ASSERT_TRUE(p.has_value());
    EXPECT_GE(static_cast<int>(p->a), 250) << fx << "," << fy;
  }
}

// Drawn by the software renderer with the shipped fonts.
class LadderMainShots : public LadderMainPanel {
 protected:
  LadderMainShots() : LadderMainPanel(engine::HeadlessOptions{true, 1136, 640}) {
    // The real fonts are needed because these tests measure the brightness of drawn text.
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // The mean of the brightest channel over the pixels of `box` that lie
  // outside `hole` (design units), sampled every second pixel; none when
  // no pixel does.
  static std::optional<double> brightnessBeside(const engine::Image& shot, const engine::Rect& box,
                                                const engine::Rect& hole) {
    double sum = 0;
    int n = 0;
    for (float y = box.minY(); y < box.maxY(); y += 2)
      for (float x = box.minX(); x < box.maxX(); x += 2) {
        if (hole.contains({x, y})) continue;
        const engine::Color4B c = orv::test::designPixel(shot, x, y);
        // Taking the brightest channel lets coloured text count as much as white: pure green
        // scores 255 here, where an average of the three channels would give 85.
        sum += std::max({c.r, c.g, c.b});
        ++n;
      }
    if (n == 0) return std::nullopt;
    return sum / n;
  }
  ShotKeeper shots{*director, "ladder-main-shots"};
};

TEST_F(LadderMainShots, TheDetailCardStandsBrightOverTheHallDimmedBehindItInBothLanguages) {
  orv::test::inEachLanguage([&](const std::string& language) {
    ladderMainScreen& s = open();
    settle(0.5);
    // The frame without the card is the reference for the brightness comparison, so it has to be
    // read before the tap.
    auto plain = director->readLastFrame();
    ASSERT_TRUE(plain);
    tapNode(*s.king());
    settle(0.5);
    ASSERT_NE(s.intro(), nullptr);
    auto shown = director->readLastFrame();
    ASSERT_TRUE(shown);
    shots.keep(("best-player-card-" + language + ".png").c_str(), {0, 0, 1136, 640});
    const engine::Rect card = orv::test::worldBox(*s.intro());

    // The hall's texts that the card's edges cut: what shows of them beside
    // the card is the hall behind a modal card, gone dark.
    int cut = 0;
    for (engine::ui::Text* t : orv::test::shownTexts(*hall->panel)) {
      const engine::Rect box = orv::test::seenBox(*t);
      // Texts clear of the card and texts wholly under it are passed over. A text that the card's
      // edge cuts has pixels beside the card, and those are compared with the same pixels in the
      // earlier frame.
      if (!orv::test::boxesOverlap(box, card) || orv::test::boxWithin(box, card)) continue;
      ++cut;
      SCOPED_TRACE(t->getString());
      const auto before = brightnessBeside(*plain, box, card), after = brightnessBeside(*shown, box, card);
      ASSERT_TRUE(before && after);
      EXPECT_GT(*before, 40) << "the text's place reads at all without the card";
      EXPECT_LT(*after, *before * 0.5) << "beside the card it still reads as the hall in front";
    }
    EXPECT_GT(cut, 0) << "the card's edges cut hall texts where it stands";

    // The card itself stands over the dark: its player's name is drawn white.
    const engine::Rect name = orv::test::worldBox(s.intro()->player().name());
    double brightest = 0;
    for (float y = name.minY(); y < name.maxY(); y += 1)
      for (float x = name.minX(); x < name.maxX(); x += 1) {
        const engine::Color4B c = orv::test::designPixel(*shown, x, y);
        // Here the weakest channel counts, so a high value means near white: pure yellow would
        // score 0. The best pixel is enough, since most of the name's box is background.
        brightest = std::max<double>(brightest, std::min({c.r, c.g, c.b}));
      }
    EXPECT_GT(brightest, 220) << "the card's name is drawn under the veil";
    closeAll();
  });
}

TEST_F(LadderMainPanel, ATapOnThePlayerWhoseCardIsUpPutsTheCardAwayAndTheNextTapBringsItBack) {
  ladderMainScreen& s = open();
  for (ladderMainScreen::Best which : {ladderMainScreen::Best::King, ladderMainScreen::Best::God}) {
    playerPanel& best = which == ladderMainScreen::Best::King ? *s.king() : *s.god();
    tapNode(best);
    settle(0.4);
    ASSERT_NE(s.intro(), nullptr);
    EXPECT_EQ(s.introFor(), which);

    // The tap reaches the dismiss layer and the player himself.
    tapNode(best);
    settle(0.4);
    EXPECT_EQ(s.intro(), nullptr);
    EXPECT_FALSE(s.rankLayerOn());
    for (const auto& c : layer().getChildren())
      EXPECT_EQ(dynamic_cast<ladderCard::playerDetail*>(c.get()), nullptr) << "the card shrank away";

    tapNode(best);
    settle(0.4);
    ASSERT_NE(s.intro(), nullptr);
    EXPECT_EQ(s.introFor(), which);
    tap(5, 600);
    settle(0.4);
    EXPECT_EQ(s.intro(), nullptr);
  }
}

// ---- matching ----

TEST_F(LadderMainPanel, AnInvitationWhileWaitingOpensTheAnswerDialogOnTop) {
  ladderMainScreen& s = open();
  peer.answer(kInviteReq, kInviteAck, Json{{"ErrCode", 0}, {"HostIf", mainBase(kMorrow, "Morrow")}}.dump());
  s.clickEnter();
  settle(0.1);
  drain();
  EXPECT_EQ(bodies(kInviteReq), (std::vector<Json>{{{"Ext", 0}}}));
  ASSERT_NE(s.invite(), nullptr);
  EXPECT_EQ(s.invite()->state(), UIImageMsg::State::Waiting);
  EXPECT_EQ(s.invite()->card().id, kMorrow);

  push(kInvitation, {{"GuestIf", mainBase(kCorwen, "Corwen")}});
  ASSERT_NE(s.beInvite(), nullptr);
  EXPECT_EQ(s.beInvite()->state(), UIImageMsg::State::Answer);
  EXPECT_EQ(s.beInvite()->card().id, kCorwen);
  // The order matters: the waiting dialog stays open below, and the answer dialog lies on top of
  // it, where it can be tapped.
  EXPECT_EQ(dialogs(), (std::vector<UIImageMsg*>{s.invite(), s.beInvite()}));
  EXPECT_EQ(s.ackHostIf()->playerId, kCorwen) << "the last one named";
}

TEST_F(LadderMainPanel, TheInvitingSideFollowsNewOpponentsRefusalsAndALateAcceptance) {
  ladderMainScreen& s = open();
  // Notices before any dialog only store the opponent.
  push(kNewChallenger, {{"HostIf", mainBase(kTessaly, "Tessaly")}});
  push(kAnswerNtf, {{"IsAcpt", 0}, {"HostID", kTessaly}});
  EXPECT_EQ(s.invite(), nullptr);
  EXPECT_EQ(s.ackHostIf()->playerId, kTessaly);

  peer.answer(kInviteReq, kInviteAck, Json{{"ErrCode", 0}, {"HostIf", mainBase(kMorrow, "Morrow")}}.dump());
  s.clickEnter();
  // Lets part of the wait run before the opponent changes. The 9 seconds left afterwards show that
  // a new opponent replaces the card's player without starting the countdown anew.
  settle(3.0);
  push(kNewChallenger, {{"HostIf", mainBase(kCorwen, "")}});
  ASSERT_NE(s.invite(), nullptr);
  EXPECT_EQ(s.invite()->card().id, kCorwen);
  EXPECT_EQ(s.invite()->player().name().getString(), "10003") << "an empty name shows the id";
  EXPECT_EQ(s.invite()->secondsLeft(), 9) << "the wait goes on";

  push(kAnswerNtf, {{"IsAcpt", 0}, {"HostID", kCorwen}});
  EXPECT_EQ(s.invite()->state(), UIImageMsg::State::Refused);
  EXPECT_FALSE(s.lastLineUp());

  // The same opponent accepts after his refusal was shown. The acceptance still counts: it closes
  // the dialog and opens a line-up hosted by him, with the name left empty in the record although
  // the card showed his id instead.
  push(kAnswerNtf, {{"IsAcpt", 1}, {"HostID", kCorwen}});
  EXPECT_EQ(s.invite(), nullptr);
  ASSERT_TRUE(s.lastLineUp());
  EXPECT_EQ(s.lastLineUp()->hostId, kCorwen) << "the invited player hosts";
  EXPECT_EQ(s.lastLineUp()->opponent, (LadderMatchPlayer{kCorwen, 3, 42, ""}));
}

TEST_F(LadderMainPanel, TheWaitingCardsCancelStopsWaitingAndALaterAcceptanceOpensNoLineUp) {
  ladderMainScreen& s = open();
  peer.answer(kInviteReq, kInviteAck, Json{{"ErrCode", 0}, {"HostIf", mainBase(kMorrow, "Morrow")}}.dump());
  s.clickEnter();
  settle(0.5);  // the card has popped in
  drain();
  ASSERT_NE(s.invite(), nullptr);
  // Shares ownership of the dialog's node. The panel lets go of it on cancel, and without this the
  // `wait` reference could dangle when closed() is read afterwards.
  std::shared_ptr<engine::Node> held = s.invite()->ptr();
  auto& wait = static_cast<UIImageMsg&>(*held);
  ASSERT_EQ(wait.state(), UIImageMsg::State::Waiting);
  ASSERT_TRUE(wait.cancel().isVisible());
  EXPECT_EQ(wait.btnlabel(0).getString(), getLangTxt("取消"));
  tapNode(wait.cancel());
  settle(0.1);
  EXPECT_TRUE(wait.closed());
  EXPECT_EQ(s.invite(), nullptr);
  EXPECT_EQ(toast(), getLangTxt("不再等待对手的回应"));
  // The server may still report an acceptance sent before it knew of the cancel. With no dialog
  // waiting, that notice must not pull the player into a line-up.
  push(kAnswerNtf, {{"IsAcpt", 1}, {"HostID", kMorrow}});
  EXPECT_FALSE(s.lastLineUp());
  // The next match waits again, and its acceptance opens the line-up.
  s.clickEnter();
  settle(0.5);
  drain();
  ASSERT_NE(s.invite(), nullptr);
  push(kAnswerNtf, {{"IsAcpt", 1}, {"HostID", kMorrow}});
  ASSERT_TRUE(s.lastLineUp());
  EXPECT_EQ(s.lastLineUp()->hostId, kMorrow);
}

TEST_F(LadderMainPanel, AFailedOrUnreadableInvitationOpensNoDialog) {
  // A refusal, a success without an opponent, and an opponent without a PlayerID. The last two
  // carry ErrCode 0, so the panel has to check the record itself and not just the code.
  const Json acks[] = {{{"ErrCode", 4}}, {{"ErrCode", 0}}, {{"ErrCode", 0}, {"HostIf", {{"MID", 3}}}}};
  for (const Json& ack : acks) {
    ladderMainScreen& s = open();
    peer.answer(kInviteReq, kInviteAck, ack.dump());
    s.clickEnter();
    settle(0.1);
    EXPECT_EQ(s.invite(), nullptr) << ack.dump();
    EXPECT_TRUE(dialogs().empty()) << ack.dump();
    closeAll();
  }
}

TEST_F(LadderMainPanel, TheInvitedSideAnswersWithoutAnIdAndHostsTheRoom) {
  struct Case {
    const char* what;
    bool accept;  // else the countdown runs out
    Json ack;
    bool lineUp;
  };
  const Case cases[] = {
      {"accepted", true, {{"ErrCode", 0}}, true},
      {"timed out", false, {{"ErrCode", 0}}, false},
      {"acceptance refused by the server", true, {{"ErrCode", 9}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ladderMainScreen& s = open();
    peer.clearFrames();
    prompts.clear();
    peer.answer(kAnswerReq, kAnswerAck, c.ack.dump());
    push(kInvitation, {{"GuestIf", mainBase(kMorrow, "Morrow")}});
    ASSERT_NE(s.beInvite(), nullptr);
    // Without a tap the dialog answers by itself when its countdown ends, and it sends the same
    // request as a refusal, with IsAcpt 0.
    if (c.accept) s.beInvite()->pressAccept();
    else settle(10.0);
    settle(0.3);
    EXPECT_EQ(bodies(kAnswerReq), (std::vector<Json>{{{"IsAcpt", c.accept ? 1 : 0}}}));
    EXPECT_EQ(s.beInvite(), nullptr);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(prompts.size(), c.ack["ErrCode"] == 0 ? 0u : 1u);
    // Accepting is not enough to open the line-up: it waits for the server's reply. With code 9
    // the dialog still closes and one prompt appears, but no line-up follows.
    EXPECT_EQ(s.lastLineUp().has_value(), c.lineUp);
    if (c.lineUp) {
      EXPECT_EQ(s.lastLineUp()->hostId, kMe);
      EXPECT_EQ(s.lastLineUp()->opponent.playerId, kMorrow);
    }
    closeAll();
  }
}

TEST_F(LadderMainPanel, WhileTheHallIsOpenItsPanelTakesTheInvitations) {
  models_test::ScreenTestOwner city;
  int cityHeard = 0;
  // Another listener for the same message, registered before the hall opens. Once the panel is in
  // place the invitation must reach the panel's handler and leave this count at 0.
  NetworkM->registerMsg(
      MsgID::msgid_P_BT_INVT_NTF, [&](int32_t, uint32_t, int32_t, MsgData&) { ++cityHeard; }, &city);
  ladderMainScreen& s = open();
  push(kInvitation, {{"GuestIf", mainBase(kMorrow, "Morrow")}});
  EXPECT_EQ(cityHeard, 0);
  EXPECT_NE(s.beInvite(), nullptr);
  // An invitation naming the player himself is no invitation.
  peer.answer(kAnswerReq, kAnswerAck, Json{{"ErrCode", 0}}.dump());
  // The first invitation is answered and its dialog gone before the next one is pushed; otherwise
  // a dialog left open would hide whether the player's own id was turned away.
  s.beInvite()->pressRefuse();
  settle(0.5);
  EXPECT_EQ(bodies(kAnswerReq), (std::vector<Json>{{{"IsAcpt", 0}}}));
  ASSERT_EQ(s.beInvite(), nullptr);
  push(kInvitation, {{"GuestIf", mainBase(kMe, "Aster")}});
  EXPECT_EQ(s.beInvite(), nullptr);
}

}  // namespace
}  // namespace orv::app::ladder_main_test
