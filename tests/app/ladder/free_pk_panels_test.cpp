// The free-duel screen's ranking, record and rules panels against a loopback
// game server: the request of each opening, the rows of each reply (the
// ranking by place and in pages of ten, the record newest first), the rows a
// shorter reply leaves hidden, the lists refused whole, and the rules'
// figures with and without the season record.
#include "app/common/LangM.h"
#include "app/battlem/BattleFixture.h"

#include "app/ObjNotificationM.h"
#include "app/common/events/LadderEvents.h"
#include "app/models/ladder/ladderM.h"
#include "app/uitab/common/recordPanel/freePKRecord.h"
#include "app/uitab/freePK/uiFreePKRank.h"
#include "app/uitab/freePK/uiFreePKRecord.h"
#include "app/uitab/freePK/uiFreePKRules.h"
#include "app/uitab/ladder/playerRank.h"

namespace orv::app::free_pk_panels_test {
namespace {

using Json = nlohmann::json;

// An empty controller: the panels under test need a screen to stand on, and with no behaviour
// here, what a test sees comes from the panel itself.
class PanelHost : public UIController {
 public:
  const char* className() const override { return "PanelHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class FreePkPanels : public battlem_test::BattleFixture {
 protected:
  // The layout file has to be written before addCCSUI, which is given the same path. Its root has
  // no children, so the layer starts empty.
  FreePkPanels() {
    files.write("res/uitab/test/panelHost.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<PanelHost>(), "res/uitab/test/panelHost.json", "panelHost");
    EXPECT_TRUE(host);
  }
  void reply(int msgID, const Json& body) {
    // The serial is static, so it keeps rising across the tests of one process: the first frame
    // carries 701, and no two replies share a number.
    static uint32_t serial = 700;
    peer.sendFrame(msgID, ++serial, body.dump());
    // The reply is not handled inside sendFrame; the pumped frames give it time to arrive, so
    // callers can check the panel right after this returns.
    for (int i = 0; i < 6; ++i) pump();
  }
  // Holds the parsed bodies of all frames of this id so far, not just those since the last call. A
  // test that opens a panel twice therefore expects a size of 2.
  std::vector<Json> requestsOf(int msgID) const {
    std::vector<Json> out;
    for (const auto& f : framesOf(msgID)) out.push_back(Json::parse(f.body));
    return out;
  }

  // Each reply answers a fresh opening, as the session delivers it.
  void rankAnswer(const Json& body) {
    // Opens the panel again even when it is already showing, so a test that called show() itself
    // has made two openings by its first reply.
    uiFreePKRank::show(host);
    for (int i = 0; i < 4; ++i) pump();
    reply(MsgID::msgid_P_SCOREBOARD_ACK, body);
  }

  // The screen whose layer carries the panels. It is passed to each show(), and a second show()
  // with the same host must give back the same panel.
  UIControlPtr host;
};

// ---- the record ----

Json duelLog(int64_t otherId, const std::string& other, int64_t endTime, bool invited = true) {
  // `invited` tells which side the player is on. When true he is ChaIf and the other is BeChaIf;
  // when false they swap and ChlgID becomes otherId, so the panel cannot take the opponent from
  // one fixed field.
  const int64_t me = Player->getID();
  const Json self{{"PlayerID", me}, {"Nickname", Player->getNickname()}, {"MID", 1}, {"Lvl", 20}};
  const Json them{{"PlayerID", otherId}, {"Nickname", other}, {"MID", 2}, {"Lvl", 22}};
  return {{"Log",
           {{"ChlgID", invited ? me : otherId},
            {"ChlgMsg", ""},
            {"ChlgRlt", 1},
            {"PreScore", 1230},
            {"PostScore", 1245},
            {"EndTime", endTime}}},
          {"ChaIf", invited ? self : them},
          {"BeChaIf", invited ? them : self}};
}

// Num is taken from the list itself, so the count and the entries agree in each reply built here.
Json logReply(std::vector<Json> entries) { return {{"ErrCode", 0}, {"Num", entries.size()}, {"LogLst", entries}}; }

// Hidden rows stay in the panel after a shorter reply, so the walk goes over all rows made and
// keeps the visible ones, from top to bottom.
std::vector<std::string> shownOpponents(const uiFreePKRecord& panel) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < panel.rowsMade(); ++i)
    if (panel.row(i)->isVisible()) out.push_back(panel.row(i)->enemyName().getString());
  return out;
}

TEST_F(FreePkPanels, TheRecordShowsTheDuelsNewestFirstAndRefillsItsRowsInPlace) {
  ASSERT_NO_FATAL_FAILURE(connect());
  auto panel = uiFreePKRecord::show(host);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->getParent(), host->getLayer().get());
  EXPECT_TRUE(panel->isOpen());
  for (int i = 0; i < 4; ++i) pump();
  // Comparing the whole vector checks two things at once: the opening sent one request and no
  // more, and its body was just Ext 0.
  EXPECT_EQ(requestsOf(MsgID::msgid_P_FTLOG_REQ), (std::vector<Json>{{{"Ext", 0}}}));
  // Until a duel is listed the board says why it is empty.
  ASSERT_NE(panel->emptyLine(), nullptr);
  EXPECT_TRUE(panel->emptyLine()->isVisible());
  EXPECT_EQ(panel->emptyLine()->getString(), getLangTxt(uiFreePKRecord::kEmptyText));

  // Oldest first from the server; either side of the invitation names the other player.
  reply(MsgID::msgid_P_FTLOG_ACK,
        logReply({duelLog(30002, "Tessaly", 100), duelLog(30003, "Brisk", 200, false), duelLog(30001, "Morrow", 300)}));
  // End times 100, 200, 300 come back as 300, 200, 100. Brisk's is the entry with `invited` false,
  // so his name has to come from ChaIf while the other two come from BeChaIf.
  EXPECT_EQ(shownOpponents(*panel), (std::vector<std::string>{"Morrow", "Brisk", "Tessaly"}));
  EXPECT_FALSE(panel->emptyLine()->isVisible());

  // Closed and reopened: the same panel asks again; one more duel comes on top.
  panel->panelAction(false);
  // Closing takes time, so the panel is checked for being hidden only after half a second.
  runFor(0.5);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(uiFreePKRecord::show(host), panel);
  EXPECT_TRUE(panel->isVisible());
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_EQ(requestsOf(MsgID::msgid_P_FTLOG_REQ).size(), 2u);
  // The address of the top row is kept before the reply, so that the check below can tell a
  // refilled row from a new one.
  const freePKRecord* top = panel->row(0);
  reply(MsgID::msgid_P_FTLOG_ACK, logReply({duelLog(30002, "Tessaly", 100), duelLog(30003, "Brisk", 200, false),
                                            duelLog(30001, "Morrow", 300), duelLog(30004, "Corwen", 400)}));
  EXPECT_EQ(shownOpponents(*panel), (std::vector<std::string>{"Corwen", "Morrow", "Brisk", "Tessaly"}));
  EXPECT_EQ(panel->row(0), top) << "rows are refilled, not made again";
  // Three rows existed and four duels came, so just one row was added.
  EXPECT_EQ(panel->rowsMade(), 4u);

  // A shorter reply hides the rows it leaves.
  uiFreePKRecord::show(host);
  for (int i = 0; i < 4; ++i) pump();
  reply(MsgID::msgid_P_FTLOG_ACK, logReply({duelLog(30001, "Morrow", 300)}));
  EXPECT_EQ(shownOpponents(*panel), (std::vector<std::string>{"Morrow"}));
  // rowsShown counts the rows in use and rowsMade those that exist: here one is in use while the
  // four made earlier stay for later replies.
  EXPECT_EQ(panel->rowsShown(), 1u);
  uiFreePKRecord::show(host);
  for (int i = 0; i < 4; ++i) pump();
  // An empty list is a valid answer, not a refused one: it clears the board and brings the empty
  // line back.
  reply(MsgID::msgid_P_FTLOG_ACK, logReply({}));
  EXPECT_EQ(panel->rowsShown(), 0u);
  EXPECT_TRUE(panel->emptyLine()->isVisible());
}

TEST_F(FreePkPanels, ARecordReplyThatDoesNotReadKeepsWhatThePanelShowed) {
  ASSERT_NO_FATAL_FAILURE(connect());
  auto panel = uiFreePKRecord::show(host);
  reply(MsgID::msgid_P_FTLOG_ACK, logReply({duelLog(30001, "Morrow", 300), duelLog(30002, "Tessaly", 100)}));
  ASSERT_EQ(panel->rowsShown(), 2u);
  std::vector<Json> tooMany;
  // One entry over the limit, with end times 0 to 200. Each entry is well formed, so the length
  // alone is the reason to refuse.
  for (int i = 0; i < 201; ++i) tooMany.push_back(duelLog(40000 + i, "Filler", i));
  struct Case {
    const char* what;
    Json body;
  };
  // In the second case the braces build a JSON object with the key Log, not an array, so LogLst
  // has the wrong type although Num claims one entry.
  const Case cases[] = {
      {"201 duels", logReply(tooMany)},
      {"a list that is no list", {{"ErrCode", 0}, {"Num", 1}, {"LogLst", {{"Log", 1}}}}},
      {"an error reply", {{"ErrCode", 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The panel is opened anew for each bad reply, so this also shows that asking again does not
    // clear the rows before an answer is accepted.
    uiFreePKRecord::show(host);
    for (int i = 0; i < 4; ++i) pump();
    reply(MsgID::msgid_P_FTLOG_ACK, c.body);
    EXPECT_EQ(shownOpponents(*panel), (std::vector<std::string>{"Morrow", "Tessaly"}));
  }
  // Exactly the limit is taken.
  tooMany.pop_back();
  uiFreePKRecord::show(host);
  for (int i = 0; i < 4; ++i) pump();
  reply(MsgID::msgid_P_FTLOG_ACK, logReply(tooMany));
  // 201 less the one popped is 200, the largest list accepted. It replaces the two rows that the
  // refused replies left standing.
  EXPECT_EQ(panel->rowsShown(), 200u);
}

// ---- the rules ----

TEST_F(FreePkPanels, TheRulesShowTheScoreAndTheSeasonFiguresOrTheirPlaceholders) {
  // `open` is the opening reply fed to the model; a null Json means the model gets none and stays
  // cleared.
  struct Case {
    const char* what;
    Json open;
    std::array<std::string, 3> values;
  };
  // The player's own record as the opening carries it. Of its figures only Score, 1230, reaches
  // the rules; Rank 5 and LadRank 12 must not turn up among the values.
  const Json own{
      {"PlayerIf",
       {{"BaseIf",
         {{"PlayerID", Player->getID()}, {"MID", 1}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Score", 1230}, {"Rank", 5}}},
        {"DefPower", 900},
        {"HeroFmt", {{"Num", 0}, {"HeroLst", Json::array()}}}}},
      {"LadRank", 12},
      {"State", 1}};
  // The values are the score, the season's top score and its wins. With no opening the score reads
  // 1000. A WinSum of 0 must read "0", since the dash stands for a missing season record and not
  // for zero.
  const Case cases[] = {
      {"before any opening", Json(), {"1000", "—", "—"}},
      {"an opening without the season record",
       {{"ErrCode", 0}, {"ShowNum", 0}, {"OLNum", 3}, {"MyIf", own}, {"EnemyIf", Json::array()}},
       {"1230", "—", "—"}},
      {"an opening with it",
       {{"ErrCode", 0},
        {"ShowNum", 0},
        {"OLNum", 3},
        {"MyIf", own},
        {"EnemyIf", Json::array()},
        {"LadderIf", {{"SeasonID", 2}, {"Score", 1230}, {"TopScore", 1480}, {"WinSum", 0}}}},
       {"1230", "1480", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ladderM is shared by all the cases, so without the clear the first case could show figures
    // that an earlier test had loaded.
    ladderM->clear();
    if (!c.open.is_null()) {
      ASSERT_TRUE(ladderM->init(c.open));
    }
    // A new panel is made once the model is set, so no case reads figures drawn for the one
    // before.
    auto rules = uiFreePKRules::create();
    host->getLayer()->addChild(rules);
    EXPECT_EQ(rules->values(), c.values);
    rules->removeFromParent();
  }
}

TEST_F(FreePkPanels, TheRulesListTheirRowsInOrderAndCloseOnce) {
  auto rules = uiFreePKRules::create();
  host->getLayer()->addChild(rules);
  const std::vector<std::string> rows = rules->rowTexts();
  // The sum follows the layout: three figures, a blank, a heading, three rules, a blank, a
  // heading, six rules. That makes 16 rows, with the blanks at 3 and 8 and the headings at 4 and
  // 9.
  ASSERT_EQ(rows.size(), 3u + 1u + 1u + 3u + 1u + 1u + 6u);
  EXPECT_EQ(rows[0], "Your points: ");
  EXPECT_EQ(rows[3], "");
  EXPECT_EQ(rows[4], "Free duel matching:");
  EXPECT_EQ(rows[5], "1.Every duel is fought online; keep your connection steady.");
  EXPECT_EQ(rows[8], "");
  EXPECT_EQ(rows[9], "Free duel fighting:");
  EXPECT_EQ(rows.back(), "6.Only the player ranked first on points holds the title of Supreme King.");
  // The board scales in on opening; 0.4 seconds is enough for it to reach full size.
  runFor(0.4);
  EXPECT_FLOAT_EQ(rules->bg()->getScale(), 1.0f);
  rules->close();
  // The second call falls while the first is still closing and must have no effect of its own. The
  // panel leaves its parent only when the closing has run.
  rules->close();
  EXPECT_TRUE(rules->isClosing());
  runFor(0.4);
  EXPECT_FALSE(rules->getParent());
}

// ---- the ranking ----

Json rankEntry(int64_t id, int64_t place, int64_t score) {
  // The place is written to both Rank and LadRank. Tests that change only LadRank can thus show
  // which of the two orders the board.
  return {{"PlayerIf",
           {{"BaseIf",
             {{"PlayerID", id},
              {"MID", 2},
              {"Nickname", "P" + std::to_string(id)},
              {"Lvl", 30},
              {"Score", score},
              {"Rank", place}}},
            {"DefPower", 1000},
            {"HeroFmt", {{"Num", 0}, {"HeroLst", Json::array()}}}}},
          {"LadRank", place},
          {"State", 1}};
}

// `ranked` entries with places 1..ranked, handed over last place first, and
// `unranked` entries with place 0 among them.
Json rankReply(int ranked, int unranked) {
  // rankReply(22, 3) gives ids 50000 to 50002 at place 0, then 40022 down to 40001, with Num 25. A
  // ranked id less 40000 is its place, and the score falls by ten a place, from 2990 at the first.
  Json lst = Json::array();
  for (int u = 0; u < unranked; ++u) lst.push_back(rankEntry(50000 + u, 0, 900));
  for (int p = ranked; p >= 1; --p) lst.push_back(rankEntry(40000 + p, p, 3000 - p * 10));
  return {{"ErrCode", 0}, {"Num", ranked + unranked}, {"TopLst", lst}};
}

// Places are read from the record each row holds, not from its drawn text, and rows that are
// hidden are passed over.
std::vector<int64_t> shownPlaces(const uiFreePKRank& panel) {
  std::vector<int64_t> out;
  for (std::size_t i = 0; i < panel.rowsMade(); ++i)
    if (panel.row(i)->isVisible()) out.push_back(panel.row(i)->data()["LadRank"].get<int64_t>());
  return out;
}

// Both ends are included: placesFrom(1, 10) is the ten places of a first page.
std::vector<int64_t> placesFrom(int64_t first, int64_t last) {
  std::vector<int64_t> out;
  for (int64_t p = first; p <= last; ++p) out.push_back(p);
  return out;
}

TEST_F(FreePkPanels, TheRankingLeavesTheUnrankedOutAndLoadsPagesOfTenByTheTouchedShare) {
  ASSERT_NO_FATAL_FAILURE(connect());
  auto panel = uiFreePKRank::show(host);
  ASSERT_TRUE(panel);
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_EQ(requestsOf(MsgID::msgid_P_SCOREBOARD_REQ), (std::vector<Json>{{{"Ext", 0}}}));
  rankAnswer(rankReply(22, 3));
  // Num said 25, but the three entries at place 0 are not counted.
  EXPECT_EQ(panel->maxNum(), 22);
  // The panel has been opened twice by now, yet one reply has come: count() goes by the replies
  // taken.
  EXPECT_EQ(panel->count(), 1);
  EXPECT_EQ(shownPlaces(*panel), placesFrom(1, 10));
  // Any row of the first page loads the second.
  panel->onListTouchEnd(0);
  EXPECT_EQ(shownPlaces(*panel), placesFrom(1, 20));
  // Of twenty, row 10 is half way (no page); row 11 is past it.
  panel->onListTouchEnd(10);
  // 10 of 20 is exactly half, and the touched share has to be more than half; 11 of 20 is the
  // first that is.
  EXPECT_EQ(panel->rowsShown(), 20u);
  panel->onListTouchEnd(11);
  // The third page is a short one: 22 ranked players leave only places 21 and 22 for it.
  EXPECT_EQ(shownPlaces(*panel), placesFrom(1, 22));
  panel->onListTouchEnd(21);
  EXPECT_EQ(panel->rowsShown(), 22u) << "no page past the board";
}

TEST_F(FreePkPanels, ASmallRankingNeverPagesAndALaterReplyRefillsTheSameRows) {
  ASSERT_NO_FATAL_FAILURE(connect());
  auto panel = uiFreePKRank::show(host);
  rankAnswer(rankReply(7, 0));
  EXPECT_EQ(shownPlaces(*panel), placesFrom(1, 7));
  // The first and the last row are both touched; all seven entries fit on the first page, so
  // neither touch can add one.
  for (std::size_t i : {0u, 6u}) panel->onListTouchEnd(i);
  EXPECT_EQ(panel->rowsMade(), 7u);

  // Reopened after the places changed: the same rows in the new order.
  const playerRank* first = panel->row(0);
  EXPECT_EQ(uiFreePKRank::show(host), panel);
  Json moved = rankReply(7, 0);
  // The list runs from the last place to the first, so index 0 is player 40007 and index 6 is
  // 40001. Rank and Score stay as they were, so the new order can come only from LadRank.
  std::swap(moved["TopLst"][0]["LadRank"], moved["TopLst"][6]["LadRank"]);  // places 7 and 1 trade players
  rankAnswer(moved);
  EXPECT_EQ(panel->count(), 2);
  EXPECT_EQ(panel->row(0), first);
  EXPECT_EQ(panel->row(0)->data()["PlayerIf"]["BaseIf"]["PlayerID"], 40007);
  EXPECT_EQ(panel->row(6)->data()["PlayerIf"]["BaseIf"]["PlayerID"], 40001);

  // A shorter board hides the rows it leaves; an empty one shows none.
  rankAnswer(rankReply(3, 1));
  EXPECT_EQ(shownPlaces(*panel), placesFrom(1, 3));
  // Entries that are all at place 0 make an empty board, though the list itself is not empty.
  rankAnswer(rankReply(0, 2));
  EXPECT_EQ(panel->rowsShown(), 0u);
  // A board after the empty one builds its first page again.
  rankAnswer(rankReply(12, 0));
  // Twelve are ranked but ten are shown: paging starts over with each new board.
  EXPECT_EQ(shownPlaces(*panel), placesFrom(1, 10));
}

TEST_F(FreePkPanels, ARankingReplyThatDoesNotReadKeepsTheBoardAndACountAboveTheEntriesMeansTheEntries) {
  ASSERT_NO_FATAL_FAILURE(connect());
  auto panel = uiFreePKRank::show(host);
  rankAnswer(rankReply(4, 0));
  // Num still says 4 here, so the list is far longer than the count sent with it.
  Json tooMany = rankReply(4, 0);
  tooMany["TopLst"] = Json::array();
  for (int i = 0; i < 10001; ++i) tooMany["TopLst"].push_back(1);
  struct Case {
    const char* what;
    Json body;
  };
  // As with the record, the braced list in the second case becomes a JSON object, which is the
  // wrong type for TopLst.
  const Case cases[] = {
      {"10001 entries", tooMany},
      {"a list that is no list", {{"ErrCode", 0}, {"Num", 3}, {"TopLst", {{"a", 1}}}}},
      {"an error reply", {{"ErrCode", 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rankAnswer(c.body);
    EXPECT_EQ(shownPlaces(*panel), placesFrom(1, 4));
  }
  Json inflated = rankReply(5, 1);
  inflated["Num"] = 400;
  rankAnswer(inflated);
  // Six entries were sent, one of them at place 0, so a Num of 400 comes down to the five that can
  // be shown.
  EXPECT_EQ(panel->maxNum(), 5);
  EXPECT_EQ(shownPlaces(*panel), placesFrom(1, 5));
}

TEST_F(FreePkPanels, ARankRowsTapOpensThePlayersDetailWithHisDuelRecord) {
  ASSERT_NO_FATAL_FAILURE(connect());
  auto panel = uiFreePKRank::show(host);
  rankAnswer(rankReply(3, 0));
  // The panel gets time to finish opening, so that the row is at rest when the tap is aimed at it.
  runFor(0.5);
  std::vector<Json> details;
  // The listener writes to a local vector by reference, so it has to be removed under the same key
  // before the test ends. An event without data is kept as null, so it would still be counted.
  ObjNotificationM->addEventListener(
      PLAYER_PK_DETAIL, [&](EventData* p) { details.push_back(p ? *p : Json()); }, ListenerKey("panels_test"));
  engine::ui::Widget& bg = panel->row(0)->bg();
  tapNode(bg);
  ObjNotificationM->removeEventListener(PLAYER_PK_DETAIL, ListenerKey("panels_test"));
  ASSERT_EQ(details.size(), 1u);
  // The top row is place 1, player 40001, who was last in the list as sent. LadRank beside
  // PlayerIf shows that the event carries the row's whole duel record.
  EXPECT_EQ(details[0]["PlayerIf"]["BaseIf"]["PlayerID"], 40001);
  EXPECT_EQ(details[0]["LadRank"], 1);
}

}  // namespace
}  // namespace orv::app::free_pk_panels_test
