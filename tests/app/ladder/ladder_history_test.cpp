// The ladder history against a loopback game server: the first opening's
// requests and the reply that fills the rows, the rows of short, long and
// empty scoreboards, the season and group buttons, the own seasons, the
// friends' tab, the detail card's touch catcher, and season ids and replies
// that do not read.
#include "app/battlem/BattleFixture.h"

#include "app/ObjNotificationM.h"
#include "app/common/events/LadderEvents.h"
#include "app/ladder/RankRecordHost.h"
#include "app/models/ladder/ladderM.h"
#include "app/uitab/ladder/history/ladderHistoryScreen.h"
#include "app/uitab/ladder/playerDetail.h"
#include "app/uitab/ladder/playerRank.h"
#include "engine/ui/LayoutLoader.h"
#include "app/props/laddersectiongradeprop.h"
#include "support/InEachLanguage.h"
#include "support/Toasts.h"

namespace orv::app::ladder_history_test {
namespace {

using Json = nlohmann::json;
using ladderHistory::eachSeason;
using ladderHistory::topButton;
using test_hosts::RankRecordHost;

// Builds one scoreboard entry. The place is written both as Rank and as LadRank so that the two
// agree, and the nickname is derived from the id, which lets a test recognise a row: id 30001
// reads "Board30001".
Json historyDuel(int64_t id, int64_t place, int64_t score = 1500) {
  // Json::array keeps the outer braces a list with one hero; the inner pairs, each starting with a
  // string, become that hero's object.
  Json heroes = Json::array({{{"HeroID", 101}, {"Lvl", 30}, {"Star", 2}, {"Color", 4}}});
  return {{"PlayerIf",
           {{"BaseIf",
             {{"PlayerID", id},
              {"MID", 3},
              {"Nickname", "Board" + std::to_string(id)},
              {"Lvl", 55},
              {"Score", score},
              {"Rank", place}}},
            {"DefPower", 9100},
            {"HeroFmt", {{"Num", 1}, {"HeroLst", heroes}}}}},
          {"LadRank", place},
          {"State", 1}};
}

// Ids run from 30001 and places from 1, with scores falling by ten: 2090 for the first and 2080
// for the second. For n = 0 the reply is still well formed, with an empty list.
Json historyBoard(int n) {
  Json lst = Json::array();
  for (int i = 1; i <= n; ++i) lst.push_back(historyDuel(30000 + i, i, 2100 - 10 * i));
  return {{"ErrCode", 0}, {"Num", n}, {"TopLst", lst}};
}

// Section and grade are fixed; the tests vary the season, the level group, the rank and the score.
Json historyOwnSeason(int64_t season, int64_t group, int64_t rank, int64_t score) {
  return {{"SeasonID", season}, {"LvlGroup", group}, {"Section", 3}, {"Grade", 2}, {"Rank", rank}, {"Score", score}};
}

// A test first feeds the ladder model through seasons(), then connects to the loopback peer, then
// calls open(), and after that plays the server with reply(). The model has to be filled first
// because the opening takes its seasons from it.
class LadderHistory : public battlem_test::BattleFixture {
 protected:
  LadderHistory() {
    // The host's layout is an empty panel written as a test file. It has to exist before addCCSUI
    // loads it on the lines below.
    files.write("res/uitab/test/historyHost.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = std::make_shared<RankRecordHost>();
    ui = ScenesM->addCCSUI(host, "res/uitab/test/historyHost.json", "historyHost");
    EXPECT_TRUE(ui);
    // The screen under test does not load its own layout here: the host supplies it, and the
    // screen works on the widgets it finds there.
    host->history = engine::ui::loadLayout(ladderHistoryScreen::kLayout);
    EXPECT_TRUE(host->history);
    host->history->setPosition({190, 40});
    ui->getWidget()->addChild(host->history);
    host->card = ladderCard::playerDetail::create(1);
    host->card->setAnchorPoint({0.5f, 0.5f});
    // The card starts hidden and at a tenth of its size, the same state in which closing it leaves
    // it.
    host->card->setVisible(false);
    host->card->setScale(0.1f);
    ui->getLayer()->addChild(host->card, 50);
  }

  // The own record's current season and the standing's season.
  void seasons(std::optional<int64_t> current, std::optional<int64_t> standing) {
    // The own entry uses the logged-in player's id and place 7, matching the rank in the standing
    // below.
    const Json me = historyDuel(Player->getID(), 7);
    Json open = {{"ErrCode", 0}, {"ShowNum", 0}, {"OLNum", 3}, {"MyIf", me}, {"EnemyIf", Json::array()}};
    // A missing season leaves out the whole object instead of sending a null, so the model meets
    // an absent key.
    if (current) open["LadderIf"] = {{"SeasonID", *current}, {"Score", 1500}};
    if (standing) open["LadderRank"] = {{"SeasonID", *standing}, {"Score", 1500}, {"Rank", 7}, {"LvlGroup", 6}};
    // A failed assertion in a helper leaves only the helper, which is why callers wrap this one in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(ladderM->init(open));
  }
  // Made and opened as the hall's tab does it: init, then sendMsg.
  void open() {
    // The assignment destroys an earlier screen before the new one's init runs, so two screens do
    // not work on the same host widgets when a test opens twice.
    screen = std::make_unique<ladderHistoryScreen>();
    screen->init(*host);
    screen->sendMsg();
    pumpReplies();
  }
  void pumpReplies() {
    // Messages cross a real loopback connection, so several pumps are given for a request to
    // arrive or a reply to be handled. These frames also move the clock on, which matters where a
    // test measures time.
    for (int i = 0; i < 6; ++i) pump();
  }
  void reply(int msgID, const Json& body) {
    // The counter is static, so it keeps rising across calls and tests, starting with 901.
    static uint32_t serial = 900;
    peer.sendFrame(msgID, ++serial, body.dump());
    pumpReplies();
  }
  std::vector<Json> boardRequests() const {
    std::vector<Json> out;
    // Bodies are compared as parsed JSON, so the order of the keys does not matter but a field too
    // many or too few does.
    for (const auto& f : framesOf(MsgID::msgid_P_SCOREBOARD_REQ)) out.push_back(Json::parse(f.body));
    return out;
  }
  static Json boardRequest(int64_t season, int group) { return {{"SeasonID", season}, {"LvlGroup", group}}; }
  // A completed tap on the widget itself.
  void tapCentre(engine::ui::Widget& w) {
    w.simulateTouch(engine::ui::TouchEventType::Began);
    w.simulateTouch(engine::ui::TouchEventType::Ended);
    pumpReplies();
  }
  // The places the visible rows show, top first; 0 for the empty-list notice.
  std::vector<int64_t> shownPlaces() const {
    std::vector<int64_t> out;
    // Rows are numbered from 1. Rows that are missing or hidden are left out, so the result holds
    // the places as read from the labels and says nothing about which row showed them.
    for (int i = 1; i <= ladderHistoryScreen::kRows; ++i) {
      playerRank* row = screen->row(i);
      if (!row || !row->isVisible()) continue;
      out.push_back(row->isNoPlayer() ? 0 : std::stoll(row->rankLab().getString()));
    }
    return out;
  }
  topButton& season(int64_t id) {
    topButton* b = screen->seasons()->topBtn(id);
    EXPECT_TRUE(b) << "season " << id;
    return *b;
  }
  // All highlighted groups are returned, not just the first, so a result with one entry also shows
  // that the others were released.
  std::vector<int> chosenGroups(int64_t id) {
    std::vector<int> out;
    for (int g = 1; g <= topButton::kGroups; ++g)
      if (season(id).secBtn(g).highlight()) out.push_back(g);
    return out;
  }

  // Runs a whole first opening and checks it against the expected requests. The current season
  // must be at least 2, since the button of the season before it is read too.
  void firstOpening(int64_t current, int64_t standing, const std::vector<Json>& requests) {
    ASSERT_NO_FATAL_FAILURE(seasons(current, standing));
    ASSERT_NO_FATAL_FAILURE(connect());
    open();
    EXPECT_EQ(boardRequests(), requests);
    EXPECT_TRUE(season(current).highlight());
    EXPECT_EQ(chosenGroups(current), std::vector<int>{6});
    // A group covers ten levels and ends at ten times its number: group 6 is 51 to 60, group 2 is
    // 11 to 20, group 1 is 1 to 10.
    EXPECT_EQ(season(current).secBtn(6).title(), "51-60组");
    EXPECT_EQ(season(current).secBtn(2).title(), "11-20组");
    EXPECT_EQ(season(current).secBtn(1).title(), "1-10组");
    EXPECT_EQ(season(current).getHeight(), topButton::kOpenHeight);
    EXPECT_EQ(season(current - 1).getHeight(), topButton::kClosedHeight);
    // The list shows after the reply that answers the last request.
    for (size_t r = 0; r < requests.size(); ++r) {
      EXPECT_TRUE(shownPlaces().empty()) << "before reply " << r + 1;
      // The replies differ in length, 3 entries for the first and 4 for the second, so the number
      // of rows tells which one is on show.
      reply(MsgID::msgid_P_SCOREBOARD_ACK, historyBoard(static_cast<int>(3 + r)));
    }
    // One request ends with 3 rows and two requests with 4, the length of the last reply in either
    // case.
    EXPECT_EQ(shownPlaces().size(), 2 + requests.size());
    // The screen's counter ends one above the number of replies: 2 after one, 3 after two.
    EXPECT_EQ(screen->count(), static_cast<int>(1 + requests.size()));
  }

  std::shared_ptr<RankRecordHost> host;
  UIControlPtr ui;
  // Chinese unless a test says otherwise: the layouts' own words.
  ScopedBuildConfig chinese{[] {
    // Member initialisers run before the constructor's body, so the layouts loaded there already
    // see this language.
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = "cn";
    return c;
  }()};
  // Declared last and therefore destroyed first, while the host and its widgets still exist.
  std::unique_ptr<ladderHistoryScreen> screen;
};

// ---- the first opening ----

TEST_F(LadderHistory, AnOwnSeasonRowReadsInEachLanguage) {
  // The expected wording is taken from the grade table's row for 1700, the score used below, so a
  // reworded table does not break the test.
  const auto* grade = props::laddersectiongradeprop().getDesc(1700);
  ASSERT_NE(grade, nullptr);
  orv::test::inEachLanguage([&](const std::string& lang) {
    const bool en = lang == "en";
    auto row = eachSeason::create();
    ladderHistory::OwnSeason s;
    s.seasonID = 3;
    s.lvlGroup = 6;
    s.rank = 1;
    s.score = 1700;
    row->setEachData(s);
    EXPECT_EQ(row->seasonText(), en ? "Season 3" : "第3届战役");
    // The two languages differ in order and separators, not just in words: English puts commas
    // between band, grade and place, while Chinese joins them and adds its own suffixes.
    EXPECT_EQ(row->desc().getString(),
              en ? "Lv. 51-60, " + grade->Desc.pick() + ", No.1" : "51-60组" + grade->Desc.pick() + "级第1名");
  });
}

TEST_F(LadderHistory, TheFirstOpeningAsksForGroupSixOnceWhenBothRequestsNameTheSameSeason) {
  ASSERT_NO_FATAL_FAILURE(firstOpening(5, 5, {boardRequest(5, 6)}));
}

// The current season is asked for first and the standing's season second. Rows stay hidden after
// the first reply, so the list does not flash a board that is about to be replaced.
TEST_F(LadderHistory, TheFirstOpeningAsksTwiceForAStandingInAnEarlierSeasonAndShowsTheSecondReply) {
  ASSERT_NO_FATAL_FAILURE(firstOpening(5, 4, {boardRequest(5, 6), boardRequest(4, 6)}));
}

TEST_F(LadderHistory, RowsFollowEachScoreboardAndTheEmptyOneShowsItsNoticeInRowTwo) {
  ASSERT_NO_FATAL_FAILURE(seasons(5, 5));
  ASSERT_NO_FATAL_FAILURE(connect());
  open();
  reply(MsgID::msgid_P_SCOREBOARD_ACK, historyBoard(3));
  EXPECT_EQ(shownPlaces(), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(screen->row(1)->bg().getTexture().name, playerRank::bgOfPlace(1));
  EXPECT_EQ(screen->row(3)->bg().getTexture().name, playerRank::bgOfPlace(3));
  EXPECT_EQ(screen->row(1)->label(0).getString(), "Board30001");

  // Twelve entries meet ten rows, and the last two are dropped.
  reply(MsgID::msgid_P_SCOREBOARD_ACK, historyBoard(12));
  EXPECT_EQ(shownPlaces(), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(screen->row(10)->label(0).getString(), "Board30010");
  EXPECT_EQ(screen->rankLv()->getItemCount(), 10u) << "the rows are made once";

  reply(MsgID::msgid_P_SCOREBOARD_ACK, historyBoard(0));
  // The single 0 is the helper's mark for the notice; all the other rows are hidden.
  EXPECT_EQ(shownPlaces(), std::vector<int64_t>{0});
  EXPECT_TRUE(screen->row(2)->isNoPlayer());
  EXPECT_EQ(screen->row(2)->bg().getTexture().name, playerRank::kNoPlayer);

  // Row two has just served as the notice, so a short board is used to show that it turns back
  // into an ordinary row with the picture of its place.
  reply(MsgID::msgid_P_SCOREBOARD_ACK, historyBoard(2));
  EXPECT_EQ(shownPlaces(), (std::vector<int64_t>{1, 2}));
  EXPECT_FALSE(screen->row(2)->isNoPlayer());
  EXPECT_EQ(screen->row(2)->bg().getTexture().name, playerRank::bgOfPlace(2));

  // A count above the entries held, an unreadable entry, a list that is no list.
  Json over = historyBoard(2);
  // The announced number is higher than the entries sent. The rows follow the entries present, so
  // nothing is read past the end of the list.
  over["Num"] = 9;
  reply(MsgID::msgid_P_SCOREBOARD_ACK, over);
  EXPECT_EQ(shownPlaces(), (std::vector<int64_t>{1, 2}));
  Json broken = historyBoard(3);
  // The second entry lacks its player. It alone is dropped, and places 1 and 3 still show.
  broken["TopLst"][1] = {{"LadRank", 2}};
  reply(MsgID::msgid_P_SCOREBOARD_ACK, broken);
  EXPECT_EQ(shownPlaces(), (std::vector<int64_t>{1, 3}));
  // Clearing the log first ties the message checked below to this reply. A list of the wrong type
  // leaves the previous rows standing.
  logs.clear();
  reply(MsgID::msgid_P_SCOREBOARD_ACK, {{"ErrCode", 0}, {"Num", 4}, {"TopLst", "four"}});
  EXPECT_EQ(shownPlaces(), (std::vector<int64_t>{1, 3}));
  EXPECT_TRUE(logs.contains("TopLst is no list"));
}

// ---- seasons and groups ----

TEST_F(LadderHistory, SeasonsOpenOneAtATimeGroupsAreChosenOnceAndComingBackAsksForGroupSix) {
  // The standing lies in an earlier season, so the opening sends two requests and needs two
  // replies before the buttons are tried.
  ASSERT_NO_FATAL_FAILURE(seasons(5, 4));
  ASSERT_NO_FATAL_FAILURE(connect());
  open();
  reply(MsgID::msgid_P_SCOREBOARD_ACK, historyBoard(3));
  reply(MsgID::msgid_P_SCOREBOARD_ACK, historyBoard(3));
  ASSERT_EQ(boardRequests().size(), 2u);
  EXPECT_EQ(screen->seasons()->seasonCount(), 5u);

  // Season 2 while season 5 is open.
  tapCentre(season(2).button());
  EXPECT_FALSE(season(5).highlight());
  EXPECT_FALSE(season(5).overlay().isVisible());
  EXPECT_EQ(season(5).getHeight(), topButton::kClosedHeight);
  EXPECT_FALSE(season(5).secBtn(6).isVisible());
  EXPECT_TRUE(season(2).highlight());
  EXPECT_TRUE(season(2).overlay().isVisible());
  EXPECT_EQ(boardRequests().back(), boardRequest(2, 6));

  // Another group of the same season releases the first; the chosen one takes no touch.
  tapCentre(season(2).secBtn(3).button());
  EXPECT_EQ(boardRequests().back(), boardRequest(2, 3));
  EXPECT_EQ(chosenGroups(2), std::vector<int>{3});
  EXPECT_FALSE(season(2).secBtn(3).button().isTouchEnabled());
  EXPECT_TRUE(season(2).secBtn(6).button().isTouchEnabled());
  EXPECT_EQ(season(2).secBtn(3).button().getNormalTexture().name, ladderHistory::secondButton::kPressed);
  // The number of requests is kept so that the taps below can be shown to send nothing, which
  // comparing the last request alone would not reveal.
  const size_t asked = boardRequests().size();
  tapCentre(season(2).secBtn(3).button());
  EXPECT_EQ(boardRequests().size(), asked);

  // Tapping the open season closes it and asks nothing; the rows stay.
  reply(MsgID::msgid_P_SCOREBOARD_ACK, historyBoard(4));
  tapCentre(season(2).button());
  EXPECT_FALSE(season(2).highlight());
  EXPECT_EQ(screen->seasons()->openSeason(), nullptr);
  EXPECT_EQ(boardRequests().size(), asked);
  EXPECT_EQ(shownPlaces().size(), 4u);
  // Opened again, it chooses group 6 again.
  tapCentre(season(2).button());
  EXPECT_EQ(chosenGroups(2), std::vector<int>{6});
  EXPECT_EQ(boardRequests().back(), boardRequest(2, 6));

  // Leaving the tab and coming back: group 6 of the standing's season.
  screen->sendMsg();
  pumpReplies();
  EXPECT_EQ(boardRequests().back(), boardRequest(4, 6));
  EXPECT_TRUE(season(2).highlight()) << "the buttons stay as they were";
}

TEST_F(LadderHistory, TheSeasonListHoldsTheNewestTwoHundredAndReadsAMissingSeasonAsOne) {
  ASSERT_NO_FATAL_FAILURE(connect());
  struct Case {
    const char* what;
    std::optional<int64_t> current;
    size_t buttons;
    int64_t top, last;
    bool logged;
  };
  // The list ends 199 below its newest season: 1000000 gives 999801, and 201 gives 2, where season
  // 1 just falls out. Season 0 and a missing season both yield a single button for season 1 and a
  // log entry.
  const Case cases[] = {
      {"season 1e6", 1000000, 200, 1000000, 999801, false},
      {"season 200", 200, 200, 200, 1, false},
      {"season 201", 201, 200, 201, 2, false},
      {"season 0", 0, 1, 1, 1, true},
      {"no season", std::nullopt, 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old screen goes before the model changes, and log and frames are cleared below, so a
    // case sees only what its own opening caused.
    screen.reset();
    ASSERT_NO_FATAL_FAILURE(seasons(c.current, c.current));
    logs.clear();
    peer.clearFrames();
    open();
    ASSERT_EQ(screen->seasons()->seasonCount(), c.buttons);
    auto* first = dynamic_cast<topButton*>(screen->seasons()->getItem(0));
    auto* last = dynamic_cast<topButton*>(screen->seasons()->getItem(c.buttons - 1));
    // A cast gives null if the list holds an item of another kind, so both are checked before use.
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->seasonID(), c.top);
    EXPECT_EQ(first->title(), "第" + std::to_string(c.top) + "届");
    EXPECT_EQ(last->seasonID(), c.last);
    EXPECT_TRUE(first->highlight());
    EXPECT_EQ(logs.contains("listButton is error ,maxSID is nil !!"), c.logged);
    EXPECT_EQ(boardRequests(), std::vector<Json>{boardRequest(c.top, 6)});
  }
}

TEST_F(LadderHistory, AHistoryChoiceWithoutASeasonOrGroupAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(seasons(5, 5));
  ASSERT_NO_FATAL_FAILURE(connect());
  open();
  reply(MsgID::msgid_P_SCOREBOARD_ACK, historyBoard(3));
  // In order: season 0, a group above the six, no group, a season given as text, a fractional
  // season, and no payload at all. They must leave the request count at the opening's one.
  const Json payloads[] = {
      {{"ssID", 0}, {"secID", 6}},   {{"ssID", 3}, {"secID", 7}},   {{"ssID", 3}},
      {{"ssID", "3"}, {"secID", 2}}, {{"ssID", 2.5}, {"secID", 2}}, Json(),
  };
  for (const Json& p : payloads) ObjNotificationM->postEvent(LADDER_HISTORY, p);
  pumpReplies();
  EXPECT_EQ(boardRequests().size(), 1u);
  // A valid choice on the same channel shows that the listener is alive, so the silence before it
  // came from the payloads.
  ObjNotificationM->postEvent(LADDER_HISTORY, Json{{"ssID", 3}, {"secID", 2}});
  pumpReplies();
  EXPECT_EQ(boardRequests().back(), boardRequest(3, 2));
  // Gone with the screen.
  screen.reset();
  ObjNotificationM->postEvent(LADDER_HISTORY, Json{{"ssID", 3}, {"secID", 1}});
  pumpReplies();
  EXPECT_EQ(boardRequests().size(), 2u);
  EXPECT_EQ(ObjNotificationM->listenerCount(LADDER_HISTORY), 0u);
  // Its season list and rows leave the owner's panel with it.
  EXPECT_TRUE(host->history->seekByName("seasonPanel")->getChildren().empty());
  EXPECT_EQ(host->history->seekByNameAs<engine::ui::ListView>("rankLv")->getItemCount(), 0u);
}

// ---- the list tabs ----

TEST_F(LadderHistory, TheTabsSeasonsAndGroupsReadInTheBuildsLanguage) {
  ASSERT_NO_FATAL_FAILURE(seasons(5, 5));
  ASSERT_NO_FATAL_FAILURE(connect());
  orv::test::inEachLanguage([&](const std::string& lang) {
    const bool en = lang == "en";
    // The screen is made anew for each language, since its titles and groups are filled in while
    // it is being set up.
    open();
    const std::vector<std::string> tabs = {screen->tabLab(1)->getString(), screen->tabLab(2)->getString(),
                                           screen->tabLab(3)->getString()};
    EXPECT_EQ(tabs, en ? (std::vector<std::string>{"Seasons", "Mine", "Friends"})
                       : (std::vector<std::string>{"历史榜单", "我的榜单", "好友榜单"}));
    EXPECT_EQ(season(5).title(), en ? "Season 5" : "第5届");
    EXPECT_EQ(season(5).secBtn(6).title(), en ? "Lv. 51-60" : "51-60组");
    // Each tab's word stands inside its tab.
    for (int i = 1; i <= 3; ++i)
      EXPECT_LE(screen->tabLab(i)->getContentSize().width, screen->tab(i)->getContentSize().width) << i;
  });
}

TEST_F(LadderHistory, OwnSeasonsShowTheLastEntryOnTopWithOddSeasonsShaded) {
  ASSERT_NO_FATAL_FAILURE(seasons(5, 5));
  ASSERT_NO_FATAL_FAILURE(connect());
  open();
  EXPECT_EQ(screen->chosenTab(), 1);
  EXPECT_FALSE(screen->minePanel()->isVisible());
  // The chosen tab takes no touch, so it cannot be chosen again and repeat its request; choosing
  // another tab swaps the two.
  EXPECT_FALSE(screen->tab(1)->isTouchEnabled());
  EXPECT_TRUE(screen->tabPress(1)->isVisible());
  EXPECT_EQ(screen->tabLab(1)->getString(), "历史榜单");

  tapCentre(*screen->tab(2));
  EXPECT_EQ(screen->chosenTab(), 2);
  EXPECT_TRUE(screen->minePanel()->isVisible());
  EXPECT_FALSE(screen->rankPanel()->isVisible());
  EXPECT_FALSE(screen->tab(2)->isTouchEnabled());
  EXPECT_TRUE(screen->tab(1)->isTouchEnabled());
  EXPECT_FALSE(screen->tabPress(1)->isVisible());
  ASSERT_EQ(framesOf(MsgID::msgid_P_MYRANK_REQ).size(), 1u);
  EXPECT_EQ(Json::parse(framesOf(MsgID::msgid_P_MYRANK_REQ)[0].body), (Json{{"Ext", 0}}));
  ASSERT_TRUE(screen->mine());

  // Seasons arrive as 1, 2, 3 and are shown as 3, 2, 1. Season 2 names group 9, outside the known
  // bands, and gets a dash in place of its whole description.
  reply(MsgID::msgid_P_MYRANK_ACK,
        {{"ErrCode", 0},
         {"Num", 3},
         {"MyRank",
          {historyOwnSeason(1, 2, 14, 1300), historyOwnSeason(2, 9, 3, 1500), historyOwnSeason(3, 6, 1, 1700)}}});
  const std::vector<eachSeason*> rows = screen->mine()->rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(screen->mineLv()->getItem(0), rows[0]);
  EXPECT_EQ(rows[0]->seasonText(), "第3届战役");
  EXPECT_EQ(rows[2]->seasonText(), "第1届战役");
  EXPECT_TRUE(rows[0]->bg().isVisible());
  EXPECT_FALSE(rows[1]->bg().isVisible());
  EXPECT_TRUE(rows[2]->bg().isVisible());
  EXPECT_EQ(rows[1]->desc().getString(), "—") << "group 9 has no band";
  const std::string top = rows[0]->desc().getString();
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // The grade's wording between the two checked parts is left open.
  EXPECT_EQ(top.rfind("51-60组", 0), 0u) << top;
  EXPECT_NE(top.find("级第1名"), std::string::npos) << top;

  // Back to the scoreboard asks nothing; tab 2 again asks again. The same
  // count changes nothing.
  tapCentre(*screen->tab(1));
  EXPECT_TRUE(screen->rankPanel()->isVisible());
  EXPECT_EQ(boardRequests().size(), 1u);
  tapCentre(*screen->tab(2));
  EXPECT_EQ(framesOf(MsgID::msgid_P_MYRANK_REQ).size(), 2u);
  // The reply again holds three seasons but other ones, 4 to 6, so a redraw would show on top as
  // season 6 instead of 3.
  reply(MsgID::msgid_P_MYRANK_ACK,
        {{"ErrCode", 0},
         {"Num", 3},
         {"MyRank",
          {historyOwnSeason(4, 2, 1, 1300), historyOwnSeason(5, 2, 1, 1300), historyOwnSeason(6, 2, 1, 1300)}}});
  EXPECT_EQ(screen->mine()->rows()[0]->seasonText(), "第3届战役");
}

TEST_F(LadderHistory, NoOwnSeasonShowsThePictureAndARefusedListKeepsTheRows) {
  ASSERT_NO_FATAL_FAILURE(seasons(5, 5));
  ASSERT_NO_FATAL_FAILURE(connect());
  open();
  tapCentre(*screen->tab(2));
  ASSERT_TRUE(screen->mine());
  // An empty list is a valid answer and brings up the picture, unlike the unreadable replies
  // further down.
  reply(MsgID::msgid_P_MYRANK_ACK, {{"ErrCode", 0}, {"Num", 0}, {"MyRank", Json::array()}});
  ASSERT_TRUE(screen->mine()->noSeason());
  EXPECT_TRUE(screen->mine()->noSeason()->isVisible());
  EXPECT_EQ(screen->mine()->noSeason()->getTexture().name, ladderHistory::myHistory::kNoSeason);
  EXPECT_TRUE(screen->mine()->rows().empty());

  // Seasons played since: they show, and the picture goes.
  reply(MsgID::msgid_P_MYRANK_ACK, {{"ErrCode", 0}, {"Num", 1}, {"MyRank", {historyOwnSeason(4, 3, 2, 1460)}}});
  ASSERT_EQ(screen->mine()->rows().size(), 1u);
  EXPECT_FALSE(screen->mine()->noSeason()->isVisible());

  Json many = Json::array();
  // With 1001 entries the list is refused as a whole, not shortened: the one row already there
  // stays.
  for (int i = 0; i < 1001; ++i) many.push_back(historyOwnSeason(i + 1, 1, 1, 100));
  const Json refused[] = {
      {{"ErrCode", 0}, {"Num", 1001}, {"MyRank", many}},
      {{"ErrCode", 0}, {"Num", 2}, {"MyRank", "two"}},
  };
  for (const Json& r : refused) reply(MsgID::msgid_P_MYRANK_ACK, r);
  ASSERT_EQ(screen->mine()->rows().size(), 1u);
  EXPECT_EQ(screen->mine()->rows()[0]->seasonText(), "第4届战役");
  // Entries without a season id are left out.
  Json mixed =
      Json::array({Json{{"LvlGroup", 2}}, historyOwnSeason(2, 2, 1, 1300), 7, historyOwnSeason(3, 2, 1, 1300)});
  reply(MsgID::msgid_P_MYRANK_ACK, {{"ErrCode", 0}, {"Num", 4}, {"MyRank", mixed}});
  ASSERT_EQ(screen->mine()->rows().size(), 2u);
  EXPECT_EQ(screen->mine()->rows()[0]->seasonText(), "第3届战役");
}

// The tab is not really entered: the chosen tab stays 1 and no request goes out, but the tab
// lights up and the season buttons are hidden for a moment.
TEST_F(LadderHistory, TheFriendsTabOnlyToastsAndRestoresItsLookAfterEightTenths) {
  ASSERT_NO_FATAL_FAILURE(seasons(5, 5));
  ASSERT_NO_FATAL_FAILURE(connect());
  open();
  tapCentre(*screen->tab(3));
  EXPECT_EQ(screen->chosenTab(), 1);
  EXPECT_TRUE(screen->rankPanel()->isVisible());
  EXPECT_FALSE(screen->minePanel()->isVisible());
  EXPECT_FALSE(screen->firLv()->isVisible());
  EXPECT_TRUE(screen->tabPress(3)->isVisible());
  EXPECT_TRUE(screen->tab(3)->isTouchEnabled());
  EXPECT_EQ(orv::test::toastsUnder(*ui->getLayer()), std::vector<std::string>{"好友榜单暂未开放"});
  EXPECT_TRUE(framesOf(MsgID::msgid_P_MYRANK_REQ).empty());
  // The frames pumped by the tap already count towards the delay, so 0.5 and then 0.2 seconds are
  // enough to reach its end.
  runFor(0.5);  // the tap itself took 6 frames
  EXPECT_TRUE(screen->tabPress(3)->isVisible());
  runFor(0.2);
  EXPECT_FALSE(screen->tabPress(3)->isVisible());
  // White marks a tab at rest and yellow the chosen one, so tab 1 has its look back as well.
  EXPECT_EQ(screen->tabLab(3)->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
  EXPECT_EQ(screen->tabLab(1)->getTextColor(), (engine::Color4B{255, 247, 2, 255}));
}

// ---- the detail card ----

TEST_F(LadderHistory, ARowOpensTheCardAndTheCatcherClosesItAndGivesTheListBack) {
  ASSERT_NO_FATAL_FAILURE(seasons(5, 5));
  ASSERT_NO_FATAL_FAILURE(connect());
  open();
  reply(MsgID::msgid_P_SCOREBOARD_ACK, historyBoard(3));
  ASSERT_TRUE(screen->rankLayer());
  // The catcher takes no touch while no card is open, as it would otherwise keep taps from the
  // rows.
  EXPECT_FALSE(screen->rankLayer()->isTouchEnabled());
  tapCentre(*screen->row(1));
  EXPECT_TRUE(host->card->isVisible());
  // List and catcher swap roles: while the card is open the list is off and the catcher is on, and
  // closing reverses both.
  EXPECT_FALSE(screen->rankLv()->isTouchEnabled());
  EXPECT_TRUE(screen->rankLayer()->isTouchEnabled());
  // The card grows from 0.1 to full size over several frames, so the scale is read after the
  // movement has had time to end.
  runFor(0.4);
  EXPECT_FLOAT_EQ(host->card->getScale(), 1.0f);

  tapCentre(*screen->rankLayer());
  runFor(0.3);
  EXPECT_FALSE(host->card->isVisible()) << "the tap closes the card and opens none";
  // The scale returns to its starting value, so that the next opening can grow from there again.
  EXPECT_FLOAT_EQ(host->card->getScale(), 0.1f);
  EXPECT_TRUE(screen->rankLv()->isTouchEnabled());
  EXPECT_FALSE(screen->rankLayer()->isTouchEnabled());
}

}  // namespace
}  // namespace orv::app::ladder_history_test
