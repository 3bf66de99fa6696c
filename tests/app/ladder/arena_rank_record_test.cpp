// The arena ranking and battle record panels against a loopback game
// server: the ranking's rows four at once and five per scroll to the bottom
// with the end noted, a second reply replacing the first, the player's own
// rank and power handed to the leaderboard record, boards refused whole or
// thinned of unreadable entries; the record's rows newest first, added on
// top while the log grows, refilled in place once it is full, rebuilt when
// it shrinks, entries without a whole time dropped, and a row's replay.
#include "app/battlem/BattleFixture.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/TimeEventM.h"
#include "app/arena/ArenaEntries.h"
#include "app/common/GameplayConstants.h"
#include "app/ladder/RankRecordHost.h"
#include "app/models/rank/RankM.h"
#include "app/uitab/arena/arenaRankScreen.h"
#include "app/uitab/arena/arenaRecordScreen.h"
#include "app/uitab/common/recordPanel/arenaRecord.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app::arena_rank_record_test {
namespace {

using Json = nlohmann::json;

constexpr int64_t kRankRecordNow = 1767225600;

using test_hosts::RankRecordHost;

// A board of `n` players at ranks 1..n (ids 20001..).
Json rankBoard(int n) {
  Json lst = Json::array();
  for (int k = 1; k <= n; ++k) lst.push_back(arena_entries::entry(20000 + k, k, 1000 + k));
  return lst;
}
Json rankReply(Json lst) { return {{"ErrCode", 0}, {"ShowNum", lst.size()}, {"RankLst", std::move(lst)}}; }

// Fight k of the log, k minutes after the hour (a larger k is newer), the
// player challenging foe k.
Json arenaFight(int64_t me, int k, Json when = Json()) {
  return {{"LogIf",
           {{"ChlgID", me},
            {"BeChlgID", 30000 + k},
            {"ChlgTime", when.is_null() ? Json(kRankRecordNow - 3600 + 60 * k) : when},
            {"DpsData", k % 2 ? "dps" : ""},
            {"NoteType", 0},
            {"ChlgMsg", "msg " + std::to_string(k)},
            {"PreRank", 100},
            {"PostRank", 100 - k},
            {"ChlgRlt", 1}}},
          {"BaseIf", {{"PlayerID", 30000 + k}, {"Nickname", "Foe" + std::to_string(k)}, {"MID", 2}, {"Lvl", 30}}}};
}

class ArenaRankRecord : public battlem_test::BattleFixture {
 protected:
  ArenaRankRecord() {
    TimeEventM->syncSevTime(kRankRecordNow);
    files.write("res/uitab/test/rankRecordHost.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    owner = std::make_shared<RankRecordHost>();
    host = ScenesM->addCCSUI(owner, "res/uitab/test/rankRecordHost.json", "rankRecordHost");
    EXPECT_TRUE(host);
    owner->uiWidget()->addChild(owner->history);
    owner->uiWidget()->addChild(owner->records);
    connect();
    me = Player->getID();
  }

  // The ranking opened (or shown again) and answered with `body`.
  void rankAnswer(arenaRankScreen& screen, const Json& body) {
    peer.answer("msgid_P_GETRANKLST_REQ", "msgid_P_GETRANKLST_ACK", body.dump());
    const size_t before = framesOf(MsgID::msgid_P_GETRANKLST_REQ).size();
    screen.sendMsg();
    answered(MsgID::msgid_P_GETRANKLST_REQ, before);
  }
  void logAnswer(arenaRecordScreen& screen, const Json& body) {
    peer.answer("msgid_P_GETCHLGLOG_REQ", "msgid_P_GETCHLGLOG_ACK", body.dump());
    const size_t before = framesOf(MsgID::msgid_P_GETCHLGLOG_REQ).size();
    screen.sendMsg();
    answered(MsgID::msgid_P_GETCHLGLOG_REQ, before);
  }
  void answered(int request, size_t before) {
    ASSERT_TRUE(orv::test::pollUntil([&] { return framesOf(request).size() > before; }, [&] { pump(); }));
    for (int i = 0; i < 8; ++i) pump();
  }
  Json logReply(std::vector<int> ks, std::optional<int> num = std::nullopt) {
    Json lst = Json::array();
    for (int k : ks) lst.push_back(arenaFight(me, k));
    return {{"ErrCode", 0}, {"Num", num.value_or(static_cast<int>(ks.size()))}, {"LogLst", lst}};
  }
  static std::vector<int> upTo(int newest, int oldest) {
    std::vector<int> out;
    for (int k = newest; k >= oldest; --k) out.push_back(k);
    return out;
  }
  // The ranks the rows show, from the top.
  static std::vector<int> ranksShown(const arenaRankScreen& s) {
    std::vector<int> out;
    for (const auto& row : s.rankPanel()) out.push_back(std::stoi(row->rankLab().getString()));
    return out;
  }
  static std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int k = from; k <= to; ++k) out.push_back(k);
    return out;
  }
  // The foes the record rows show, from the top.
  static std::vector<int> foesShown(const arenaRecordScreen& s) {
    std::vector<int> out;
    for (const auto& row : s.rdLayout()) {
      const std::string name = row->enemyName().getString();
      out.push_back(name.rfind("Foe", 0) == 0 ? std::stoi(name.substr(3)) : -1);
    }
    return out;
  }
  static void scrollToBottom(arenaRankScreen& s) {
    s.lst()->jumpToTop();
    s.lst()->jumpToBottom();
  }

  std::shared_ptr<RankRecordHost> owner;
  UIControlPtr host;
  int64_t me = 0;
};

// ---- the ranking ----

TEST_F(ArenaRankRecord, TheRankingComesFourAtOnceThenFivePerScrollToTheBottomWithTheEndNoted) {
  struct Case {
    int entries;
    std::vector<size_t> rowsAfterEachScroll;  // [0]: at the reply
    bool listening;                           // after the reply
  };
  const Case cases[] = {
      {3, {3, 3}, false},
      {4, {4, 4}, false},
      {12, {4, 9, 12, 12}, true},
      // Nine rows need one more scroll to the bottom to note the end.
      {9, {4, 9, 9, 9}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    arenaRankScreen screen;
    screen.init(*owner);
    ASSERT_NE(screen.lst(), nullptr);
    EXPECT_EQ(screen.lst()->getParent(), owner->history.get());
    rankAnswer(screen, rankReply(rankBoard(c.entries)));
    EXPECT_EQ(screen.isPaging(), c.listening);
    EXPECT_FALSE(screen.lst()->isBounceEnabled());
    ASSERT_EQ(screen.lst()->getItemCount(), 1u);
    for (size_t step = 0; step < c.rowsAfterEachScroll.size(); ++step) {
      SCOPED_TRACE(step);
      if (step > 0) scrollToBottom(screen);
      const size_t rows = c.rowsAfterEachScroll[step];
      EXPECT_EQ(screen.idx(), rows);
      EXPECT_EQ(ranksShown(screen), range(1, static_cast<int>(rows)));
      EXPECT_FLOAT_EQ(screen.layoutH(), rows * arenaRankScreen::kRowH);
      EXPECT_FLOAT_EQ(screen.lvLayout()->getContentSize().height, rows * arenaRankScreen::kRowH);
    }
    // The end found: bouncing back on and the paging stopped; never when
    // every row came at once.
    EXPECT_EQ(screen.finishLoad(), c.listening);
    EXPECT_EQ(screen.lst()->isBounceEnabled(), c.listening);
    EXPECT_FALSE(screen.isPaging());
  }
}

TEST_F(ArenaRankRecord, RowsStackDownwardFromTheTopInBoardOrder) {
  arenaRankScreen screen;
  screen.init(*owner);
  rankAnswer(screen, rankReply(rankBoard(6)));
  scrollToBottom(screen);
  ASSERT_EQ(screen.idx(), 6u);
  for (size_t i = 1; i < screen.rankPanel().size(); ++i) {
    const float above = screen.rankPanel()[i - 1]->convertToWorldSpace({0, 0}).y;
    EXPECT_NEAR(above - screen.rankPanel()[i]->convertToWorldSpace({0, 0}).y, arenaRankScreen::kRowH, 0.01f) << i;
  }
  // Row 1 stands at the top of the single item.
  const engine::Vec2 top = screen.lvLayout()->convertToWorldSpace({0, screen.lvLayout()->getContentSize().height});
  EXPECT_NEAR(screen.rankPanel()[0]->convertToWorldSpace({0, arenaRankScreen::kRowH}).y, top.y, 0.01f);
}

TEST_F(ArenaRankRecord, AskingTwiceShowsEveryEntryOnceAndTheExitKeepsTheBoardForARebuild) {
  arenaRankScreen screen;
  screen.init(*owner);
  rankAnswer(screen, rankReply(rankBoard(12)));
  scrollToBottom(screen);
  rankAnswer(screen, rankReply(rankBoard(12)));
  EXPECT_EQ(screen.lst()->getItemCount(), 1u);
  EXPECT_EQ(screen.listLayout()->getChildren().size(), 4u);
  EXPECT_FALSE(screen.finishLoad());
  scrollToBottom(screen);
  scrollToBottom(screen);
  EXPECT_EQ(ranksShown(screen), range(1, 12));
  EXPECT_EQ(screen.listLayout()->getChildren().size(), 12u);

  screen.onExit();
  EXPECT_EQ(screen.lst()->getItemCount(), 0u);
  EXPECT_EQ(screen.idx(), 0u);
  EXPECT_EQ(screen.ranklst().size(), 12u);
  scrollToBottom(screen);
  EXPECT_EQ(screen.idx(), 0u);
  screen.setPanelData();
  EXPECT_EQ(ranksShown(screen), range(1, 4));
  EXPECT_TRUE(screen.isPaging());
}

TEST_F(ArenaRankRecord, ThePlayersOwnRankAndPowerGoToTheLeaderboardRecordAbsentWhenUnlisted) {
  struct Case {
    const char* name;
    Json ownPower;  // null: no own entry
    std::optional<int64_t> rank, power;
  };
  const Case cases[] = {
      {"listed", 4321.7, 5, 4321},
      {"listed without a power", "much", 5, std::nullopt},
      {"unlisted", Json(), std::nullopt, std::nullopt},
  };
  arenaRankScreen screen;
  // What the callback finds: the own rank already handed over, the rows not yet rebuilt.
  std::vector<std::pair<std::optional<int64_t>, size_t>> seen;
  screen.init(*owner, [&](engine::ui::Widget& panel) {
    EXPECT_EQ(&panel, owner->history.get());
    seen.emplace_back(RankM->arenaInfoAsWritten().rank, screen.lst()->getItemCount() ? screen.idx() : 0);
  });
  std::vector<std::pair<std::optional<int64_t>, size_t>> expected;
  size_t rowsBefore = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json lst = rankBoard(8);
    if (!c.ownPower.is_null()) {
      Json own = arena_entries::entry(me, 5, 0);
      own["PlayerIf"]["DefPower"] = c.ownPower;
      lst[4] = own;
    }
    rankAnswer(screen, rankReply(lst));
    EXPECT_EQ(screen.rank(), c.rank);
    EXPECT_EQ(screen.power(), c.power);
    EXPECT_EQ(RankM->arenaInfoAsWritten(), (RankArenaInfo{c.rank, c.power}));
    expected.emplace_back(c.rank, rowsBefore);
    rowsBefore = screen.idx();
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(ArenaRankRecord, ABoardTooLongIsRefusedWholeAndUnreadableEntriesAreSkipped) {
  arenaRankScreen screen;
  screen.init(*owner);
  rankAnswer(screen, rankReply(rankBoard(6)));
  const std::vector<playerRankPtr> rows = screen.rankPanel();

  logs.clear();
  screen.resMsg(rankReply(rankBoard(static_cast<int>(arenaRankScreen::kMaxRankLst) + 1)));
  EXPECT_TRUE(logs.contains("refused whole"));
  EXPECT_EQ(screen.rankPanel(), rows);
  EXPECT_EQ(screen.ranklst().size(), 6u);
  // At the bound the board is taken.
  screen.resMsg(rankReply(rankBoard(static_cast<int>(arenaRankScreen::kMaxRankLst))));
  EXPECT_EQ(screen.ranklst().size(), arenaRankScreen::kMaxRankLst);
  EXPECT_EQ(ranksShown(screen), range(1, 4));

  Json lst = rankBoard(7);
  lst[0].erase("PlayerIf");
  lst[2]["PlayerIf"] = "nobody";
  lst[4]["PlayerIf"]["BaseIf"]["Rank"] = 2.5;
  lst.push_back(42);
  logs.clear();
  rankAnswer(screen, rankReply(lst));
  EXPECT_TRUE(logs.contains("skipped"));
  scrollToBottom(screen);
  EXPECT_EQ(ranksShown(screen), (std::vector<int>{2, 4, 6, 7}));

  // A refused reply brings the prompt and changes no row.
  const std::vector<playerRankPtr> kept = screen.rankPanel();
  rankAnswer(screen, Json{{"ErrCode", 3}});
  EXPECT_EQ(screen.rankPanel(), kept);
}

TEST_F(ArenaRankRecord, ARankingReplyAfterTheScreenWentReachesNothing) {
  auto screen = std::make_unique<arenaRankScreen>();
  screen->init(*owner);
  rankAnswer(*screen, rankReply(rankBoard(12)));
  auto list = std::static_pointer_cast<engine::ui::ListView>(screen->lst()->shared_from_this());
  screen.reset();
  // The list stays in the owner's panel; its scrolls and a late reply find no screen.
  list->jumpToBottom();
  peer.push("msgid_P_GETRANKLST_ACK", rankReply(rankBoard(3)).dump());
  for (int i = 0; i < 8; ++i) pump();
  SUCCEED();
}

// ---- the record ----

TEST_F(ArenaRankRecord, TheRecordShowsExactlyTheLogNewestFirst) {
  struct Step {
    std::vector<int> entries;  // in the order the reply lists them
    std::optional<int> num;
    std::vector<int> shown;
    size_t keptFromBefore;  // rows of the step before still shown, below the new ones
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"grows by two on top, then stays",
       {{{2, 1, 3}, {}, {3, 2, 1}, 0},
        {{5, 1, 4, 3, 2}, {}, {5, 4, 3, 2, 1}, 3},
        {{1, 2, 3, 4, 5}, {}, {5, 4, 3, 2, 1}, 5}}},
      {"shrinks and rebuilds", {{{1, 2, 3, 4, 5}, {}, {5, 4, 3, 2, 1}, 0}, {{3, 2, 1}, {}, {3, 2, 1}, 0}}},
      {"a count below the list shows the newest it counts",
       {{{1, 2, 3, 4, 5}, 2, {5, 4}, 0},
        {{1, 2, 3, 4, 5}, 5, {5, 4, 3, 2, 1}, 2},
        {{1, 2, 3, 4, 5}, 4, {5, 4, 3, 2}, 0}}},
      {"an empty log", {{{}, {}, {}, 0}, {{7}, {}, {7}, 0}, {{}, {}, {}, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arenaRecordScreen screen;
    screen.init(*owner);
    ASSERT_NE(screen.lst(), nullptr);
    EXPECT_EQ(screen.lst()->getParent(), owner->records.get());
    std::vector<std::shared_ptr<arenaRecord>> before;
    int count = 1;
    for (const Step& s : c.steps) {
      logAnswer(screen, logReply(s.entries, s.num));
      EXPECT_EQ(foesShown(screen), s.shown);
      EXPECT_EQ(screen.lst()->getItemCount(), s.shown.size());
      for (size_t i = 0; i < screen.rdLayout().size(); ++i)
        EXPECT_EQ(screen.lst()->getItem(i), screen.rdLayout()[i].get()) << i;
      const size_t added = s.shown.size() - s.keptFromBefore;
      for (size_t i = 0; i < s.keptFromBefore; ++i) EXPECT_EQ(screen.rdLayout()[added + i], before[i]) << i;
      EXPECT_EQ(screen.num1(), static_cast<int>(s.shown.size()));
      EXPECT_EQ(screen.count(), ++count);
      before = screen.rdLayout();
    }
  }
}

TEST_F(ArenaRankRecord, AFullLogBuildsEveryRowAtOnceAndIsRefilledInPlace) {
  const int full = MAX_CHLG_LOG_NUM;
  arenaRecordScreen screen;
  screen.init(*owner);
  std::vector<int> first;
  for (int k = 1; k <= full; ++k) first.push_back((k * 7) % full + 1);  // any order
  logAnswer(screen, logReply(first));
  ASSERT_EQ(screen.rdLayout().size(), static_cast<size_t>(full));
  EXPECT_EQ(foesShown(screen), upTo(full, 1));
  const auto rows = screen.rdLayout();

  // Three new fights push the three oldest out.
  std::vector<int> next;
  for (int k = full + 3; k >= 4; --k) next.push_back(k);
  logAnswer(screen, logReply(next));
  EXPECT_EQ(screen.rdLayout(), rows);
  EXPECT_EQ(screen.lst()->getItemCount(), static_cast<size_t>(full));
  EXPECT_EQ(foesShown(screen), upTo(full + 3, 4));
  EXPECT_EQ(screen.rdLayout()[0]->msg().msg().getString(), "msg " + std::to_string(full + 3));

  // A reply holding more than the log keeps shows the newest it keeps.
  std::vector<int> over = upTo(full + 10, 1);
  logAnswer(screen, logReply(over, full + 10));
  EXPECT_EQ(screen.rdLayout(), rows);
  EXPECT_EQ(foesShown(screen), upTo(full + 10, 11));
}

TEST_F(ArenaRankRecord, EntriesWithoutAWholeTimeAreDroppedAndALongListIsRefusedWhole) {
  arenaRecordScreen screen;
  screen.init(*owner);
  Json reply = logReply({1, 2, 3, 4, 5});
  reply["LogLst"][1]["LogIf"]["ChlgTime"] = 1.5;
  reply["LogLst"][2]["LogIf"]["ChlgTime"] = "soon";
  reply["LogLst"][3]["LogIf"].erase("ChlgTime");
  reply["LogLst"].push_back("not a fight");
  logs.clear();
  logAnswer(screen, reply);
  EXPECT_TRUE(logs.contains("dropped"));
  EXPECT_EQ(foesShown(screen), (std::vector<int>{5, 1}));
  const auto rows = screen.rdLayout();

  Json longLog = Json::array();
  for (size_t i = 0; i <= arenaRecordScreen::kMaxLogLst; ++i) longLog.push_back(arenaFight(me, 1));
  logs.clear();
  screen.resMsg(Json{{"Num", longLog.size()}, {"LogLst", longLog}});
  EXPECT_TRUE(logs.contains("refused whole"));
  EXPECT_EQ(screen.rdLayout(), rows);
  EXPECT_EQ(foesShown(screen), (std::vector<int>{5, 1}));
  logAnswer(screen, Json{{"ErrCode", 7}});
  EXPECT_EQ(screen.rdLayout(), rows);
}

TEST_F(ArenaRankRecord, ARowShowsTheFightFromThePlayersSideAndReplaysItsLog) {
  arenaRecordScreen screen;
  screen.init(*owner);
  Json reply = logReply({1, 2});
  // Fight 1 was the foe's challenge, lost by him: a win of the player's.
  reply["LogLst"][0]["LogIf"]["ChlgID"] = 30001;
  reply["LogLst"][0]["LogIf"]["ChlgRlt"] = 0;
  reply["LogLst"][1]["BaseIf"]["Nickname"] = "<b>Foe2</b>";
  reply["LogLst"][1]["LogIf"]["ChlgMsg"] = "[b]hi[/b]";
  logAnswer(screen, reply);
  ASSERT_EQ(screen.rdLayout().size(), 2u);
  arenaRecord& newest = *screen.rdLayout()[0];
  arenaRecord& older = *screen.rdLayout()[1];
  // Markup arrives as text and is shown as it came.
  EXPECT_EQ(newest.enemyName().getString(), "<b>Foe2</b>");
  EXPECT_EQ(newest.msg().msg().getString(), "[b]hi[/b]");
  EXPECT_EQ(newest.resNum(0).getString(), "2");
  EXPECT_FALSE(newest.mv().isVisible());
  ASSERT_TRUE(older.mv().isVisible());
  ASSERT_TRUE(older.replayInfo());
  EXPECT_EQ(older.replayInfo()->ChalID, 30001);

  const size_t before = BattleM->replayRequests().size();
  const engine::Size size = older.mv().getContentSize();
  const engine::Vec2 at = older.mv().convertToWorldSpace({size.width / 2, size.height / 2});
  tap(at.x, at.y);
  pump();
  ASSERT_EQ(BattleM->replayRequests().size(), before + 1);
  const auto& asked = BattleM->replayRequests().back();
  EXPECT_EQ(asked.challengerId, 30001);
  EXPECT_EQ(asked.logIdx, kRankRecordNow - 3600 + 60);
  EXPECT_EQ(asked.pvpType, EPVP_Arean);
}

}  // namespace
}  // namespace orv::app::arena_rank_record_test
