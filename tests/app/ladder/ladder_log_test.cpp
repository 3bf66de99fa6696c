// The duel log panel and its rows: rows added on top as the log grows and
// refilled in place once it holds twenty, a shorter reply hiding what it no
// longer lists, the win and loss looks of both row forms, the time-ago texts,
// the hidden share and replay buttons, and replies that do not read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "support/ModelsFixture.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/ladder/ladderRecordScreen.h"
#include "app/uitab/ladder/ladderText.h"
#include "app/uitab/ladder/recordDetail.h"
#include "native/QzDateTime.h"
#include "support/LogCapture.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::ladder_log_test {
namespace {

using Json = nlohmann::json;
using models_test::ModelsFixture;

// Duel k ended k minutes after the hour; a larger k is newer.
Json duel(int k, int pre = 1200, int post = 1215) {
  return {
      {"LogIf",
       {{"PreScore", pre},
        {"PostScore", post},
        {"EndTime", 1767200000 + 60 * k},
        {"ChlgMsg", "gg " + std::to_string(k)}}},
      {"RefPlayer",
       {{"PlayerIf", {{"PlayerID", 5000 + k}, {"Nickname", "Peer" + std::to_string(k)}, {"MID", 3}, {"Lvl", 20}}}}}};
}

// A reply holding duels 1..n, in a shuffled order.
Json replyOf(int first, int last) {
  Json lst = Json::array();
  for (int k = first; k <= last; k += 2) lst.push_back(duel(k));
  for (int k = first + 1; k <= last; k += 2) lst.push_back(duel(k));
  return {{"Num", last - first + 1}, {"LogLst", lst}};
}

class LogOwner : public RecordPanelOwner {
 public:
  LogOwner() : panel(engine::ui::Layout::create()) { panel->setContentSize({750, 480}); }
  MsgOwner* uiC() override { return nullptr; }
  engine::ui::Layout* recordPanel() override { return panel.get(); }
  std::shared_ptr<engine::ui::Layout> panel;
};

class DuelLog : public ModelsFixture {
 protected:
  DuelLog() {
    log.init(owner);
    log.setClock([] { return int64_t{1767300000}; });
  }
  // The duel numbers the visible rows show, from the top.
  std::vector<int> shown() const {
    std::vector<int> out;
    for (const auto& row : log.rdLayout())
      if (row->isVisible()) {
        const std::string& id = row->player().playerID().getString();  // "ID:5007"
        out.push_back(id.size() > 3 ? std::stoi(id.substr(3)) - 5000 : 0);
      }
    return out;
  }
  static std::vector<int> range(int newest, int oldest) {
    std::vector<int> out;
    for (int k = newest; k >= oldest; --k) out.push_back(k);
    return out;
  }

  LogOwner owner;
  ladderRecordScreen log;
};

TEST_F(DuelLog, NewDuelsGetRowsOnTopAndEarlierRowsKeepWhatTheyShow) {
  log.resMsg(replyOf(1, 5));
  ASSERT_EQ(log.rdLayout().size(), 5u);
  EXPECT_EQ(shown(), range(5, 1));
  EXPECT_EQ(log.num1(), 5);
  EXPECT_EQ(log.count(), 2);
  ASSERT_NE(log.lst(), nullptr);
  EXPECT_EQ(log.lst()->getItemCount(), 5u);
  const std::vector<recordDetailPtr> before = log.rdLayout();

  log.resMsg(replyOf(1, 7));
  ASSERT_EQ(log.rdLayout().size(), 7u);
  EXPECT_EQ(shown(), range(7, 1));
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(log.rdLayout()[i + 2], before[i]) << "row " << i;
  EXPECT_EQ(log.lst()->getItem(0), log.rdLayout()[0].get());
  EXPECT_EQ(log.rdLayout()[0]->msg().getText(), "gg 7");
  EXPECT_EQ(log.num1(), 7);
  EXPECT_EQ(log.count(), 3);
}

TEST_F(DuelLog, ALogReachingTwentyFillsUpOnTopThenRefillsInPlace) {
  log.resMsg(replyOf(1, 7));
  log.resMsg(replyOf(1, 20));
  ASSERT_EQ(log.rdLayout().size(), 20u);
  EXPECT_EQ(shown(), range(20, 1));
  const std::vector<recordDetailPtr> rows = log.rdLayout();
  // Three new duels push the three oldest out.
  log.resMsg(replyOf(4, 23));
  EXPECT_EQ(log.rdLayout(), rows);
  EXPECT_EQ(log.lst()->getItemCount(), 20u);
  EXPECT_EQ(shown(), range(23, 4));
  EXPECT_EQ(log.num2(), 20);

  // A first reply of twenty builds its twenty rows at once.
  ladderRecordScreen fresh;
  LogOwner other;
  fresh.init(other);
  fresh.resMsg(replyOf(11, 30));
  ASSERT_EQ(fresh.rdLayout().size(), 20u);
  EXPECT_EQ(fresh.num1(), 20);
}

TEST_F(DuelLog, AShorterReplyHidesTheRowsItNoLongerLists) {
  log.resMsg(replyOf(1, 7));
  log.resMsg(replyOf(4, 7));
  EXPECT_EQ(log.rdLayout().size(), 7u);
  EXPECT_EQ(shown(), range(7, 4));
  log.resMsg(replyOf(2, 7));
  EXPECT_EQ(log.rdLayout().size(), 7u);
  EXPECT_EQ(shown(), range(7, 2));
  log.resMsg(Json{{"Num", 0}, {"LogLst", Json::array()}});
  EXPECT_TRUE(shown().empty());
}

TEST_F(DuelLog, AnEmptyLogSaysWhyInsideItsListUntilADuelComesAndAgainWhenARefillListsNone) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    LogOwner other;
    ladderRecordScreen fresh;
    fresh.init(other);
    // Before its reply the log is asking: it says nothing yet.
    EXPECT_FALSE(fresh.noDuelNote().shown());
    fresh.resMsg(Json{{"Num", 0}, {"LogLst", Json::array()}});
    ASSERT_TRUE(fresh.noDuelNote().shown());
    const engine::ui::Text* line = fresh.noDuelNote().line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), getLangTxt(ladderRecordScreen::kNoDuelText));
    EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*line), orv::test::worldBox(*fresh.lst())))
        << line->getString();
    for (const std::string& l : line->getLines()) EXPECT_EQ(l.find("..."), std::string::npos) << l;
    fresh.resMsg(replyOf(1, 3));
    EXPECT_FALSE(fresh.noDuelNote().shown());
    // Rows kept but hidden show no duel: the log says why again.
    fresh.resMsg(Json{{"Num", 0}, {"LogLst", Json::array()}});
    EXPECT_TRUE(fresh.noDuelNote().shown());
  });
}

TEST_F(DuelLog, RowsShowTheWinOrLossLookOfTheirChange) {
  // The Chinese forms, which are the text table's keys; the English ones
  // are checked with the message plate below.
  BuildConfig built = config();
  built.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig inChinese(built);
  struct Case {
    int pre, post;
    std::string text;
    bool win;
  };
  const std::vector<Case> ladder = {
      {1230, 1245, "积分 +15", true}, {1230, 1230, "积分 +0", true}, {1230, 1218, "积分 -12", false}};
  for (const Case& c : ladder) {
    SCOPED_TRACE(c.text);
    auto row = recordDetail::create();
    row->initLadder();
    row->setData(*readLadderLogEntry(duel(1, c.pre, c.post)), 0);
    EXPECT_EQ(row->scoreChg().getString(), c.text);
    EXPECT_EQ(row->isWinLook(), c.win);
    const engine::Color4B colour = c.win ? engine::Color4B{0, 255, 0, 255} : engine::Color4B{255, 0, 0, 255};
    EXPECT_EQ(row->scoreChg().getTextColor(), colour);
    EXPECT_EQ(row->bg().getTexture().name, std::string(recordDetail::kTexDir) + (c.win ? "win_bg.png" : "lose_bg.png"));
    EXPECT_EQ(row->logoImg().getTexture().name, std::string(recordDetail::kTexDir) + (c.win ? "win.png" : "lose.png"));
    EXPECT_FALSE(row->share().isVisible());
    EXPECT_FALSE(row->mv().isVisible());
    EXPECT_FALSE(row->player().playerID().isVisible());
  }
  struct ArenaCase {
    int pre, post;
    std::string text;
    bool win;
    const char* arrow;
  };
  const std::vector<ArenaCase> arena = {{10, 4, "+6", true, recordDetail::kArrowUp},
                                        {5, 5, "0", false, recordDetail::kArrowDown},
                                        {4, 10, "-6", false, recordDetail::kArrowDown}};
  for (const ArenaCase& c : arena) {
    SCOPED_TRACE(c.text);
    auto row = recordDetail::create();
    row->initArena();
    Json e = {{"LogIf",
               {{"PreRank", c.pre},
                {"PostRank", c.post},
                {"ChlgTime", 0},
                {"ChlgMsg", ""},
                {"ChlgID", 9001},
                {"BeChlgID", 7001}}},
              {"Nickname", "Rook"},
              {"MID", 3},
              {"Lvl", 8}};
    row->setArena(*readArenaLogEntry(e), 9001, 0);
    EXPECT_EQ(row->scoreChg().getString(), c.text);
    EXPECT_EQ(row->isWinLook(), c.win);
    EXPECT_EQ(row->arrow().getTexture().name, c.arrow);
    EXPECT_EQ(row->player().playerID().getString(), "ID:7001");  // the other side
    row->setArena(*readArenaLogEntry(e), 7001, 0);
    EXPECT_EQ(row->player().playerID().getString(), "ID:9001");
  }
}

TEST_F(DuelLog, TimeTextsNameTheFirstWholeUnitThatIsNotZero) {
  // The Chinese forms, which are the text table's keys; the English ones
  // are checked with the message plate below.
  BuildConfig built = config();
  built.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig inChinese(built);
  const int64_t now = 1767300000;
  struct Case {
    int64_t ago;
    std::string text;
  };
  const std::vector<Case> cases = {{0, ""},
                                   {1, "1秒前"},
                                   {59, "59秒前"},
                                   {60, "1分钟前"},
                                   {90, "1分钟前"},
                                   {3 * 3600 + 59 * 60, "3小时前"},
                                   {25 * 3600, "1天前"},
                                   {-30, ""}};
  for (const Case& c : cases) EXPECT_EQ(ladderAgoText(now, now - c.ago), c.text) << c.ago;
  // Months and years are calendar ones.
  const int64_t jan1 = CQzDateTime::FromFields(2026, 1, 1, 12, 0, 0).GetTimeValue();
  EXPECT_EQ(ladderAgoText(CQzDateTime::FromFields(2026, 1, 31, 12, 0, 0).GetTimeValue(), jan1), "30天前");
  EXPECT_EQ(ladderAgoText(CQzDateTime::FromFields(2026, 2, 1, 12, 0, 0).GetTimeValue(), jan1), "1个月前");
  EXPECT_EQ(ladderAgoText(CQzDateTime::FromFields(2027, 2, 1, 12, 0, 0).GetTimeValue(), jan1), "1年前");

  // A row reads the duel's end on the server's wall clock.
  const int64_t wall = TimeEventM->getTimes();
  const int64_t shift = TimeEventM->getServTZTimes(0);
  for (const Case& c : {Case{59, "59秒前"}, Case{0, ""}}) {
    auto row = recordDetail::create();
    row->initLadder();
    LadderLogEntry e;
    e.endTime = wall - shift - c.ago;
    row->setData(e, wall);
    EXPECT_EQ(row->time().getString(), c.text);
  }
}

TEST_F(DuelLog, ARowsChangeAndAgeReadInTheLanguageAndStayLeftOfTheMessage) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  const int64_t wall = TimeEventM->getTimes();
  const int64_t shift = TimeEventM->getServTZTimes(0);
  struct Case {
    int pre, post;
    int64_t ago;
    std::string cn, en;
  };
  // The longest counts each unit is likely to reach, both signs of the change.
  const std::vector<Case> cases = {{1230, 1245, 3 * 3600, "积分 +15|3小时前", "Points +15|3 hours ago"},
                                   {2400, 1230, 59 * 60, "积分 -1170|59分钟前", "Points -1170|59 min ago"},
                                   {1230, 1230, 29 * 86400, "积分 +0|29天前", "Points +0|29 days ago"}};
  orv::test::inEachLanguage([&](const std::string& lang) {
    for (const Case& c : cases) {
      auto row = recordDetail::create();
      row->initLadder();
      LadderLogEntry e = *readLadderLogEntry(duel(1, c.pre, c.post));
      e.endTime = wall - shift - c.ago;
      row->setData(e, wall);
      EXPECT_EQ(row->scoreChg().getString() + "|" + row->time().getString(), lang == "en" ? c.en : c.cn);
      const float plateLeft = orv::test::worldBox(*row->msg().getParent()).minX();
      for (engine::ui::Text* t : {&row->scoreChg(), &row->time()})
        EXPECT_LE(orv::test::worldBox(*t).maxX(), plateLeft) << t->getString();
    }
  });
}

TEST_F(DuelLog, RepliesThatDoNotReadChangeNothingAndForeignTextStaysPlain) {
  orv::test::LogCapture logs;
  log.resMsg(replyOf(1, 5));
  // Too long a list, a refusal and something that is no record: refused whole.
  Json longList = replyOf(1, 5);
  longList["LogLst"] = Json::array();
  for (int k = 0; k < 201; ++k) longList["LogLst"].push_back(duel(k));
  log.resMsg(longList);
  log.resMsg(Json{{"ErrCode", 3}, {"Num", 0}, {"LogLst", Json::array()}});
  log.resMsg(Json("not a record"));
  EXPECT_EQ(shown(), range(5, 1));
  EXPECT_TRUE(logs.contains("LogLst"));

  // A count above the entries means the entries; entries without LogIf are
  // left out; one without the opponent shows no card.
  Json odd = replyOf(1, 5);
  odd["Num"] = 9;
  odd["LogLst"].push_back(Json{{"RefPlayer", Json::object()}});
  Json noPeer = duel(6);
  noPeer.erase("RefPlayer");
  odd["LogLst"].push_back(noPeer);
  log.resMsg(odd);
  ASSERT_EQ(log.rdLayout().size(), 6u);
  EXPECT_EQ(log.num2(), 6);
  EXPECT_FALSE(log.rdLayout()[0]->player().isVisible());
  EXPECT_TRUE(log.rdLayout()[1]->player().isVisible());

  // Another player's words: one plain line, cut.
  Json loud = duel(9);
  loud["LogIf"]["ChlgMsg"] = "line one\nline two [color=red] and far too many words to fit";
  loud["RefPlayer"]["PlayerIf"]["Nickname"] = "Tab\tName";
  auto row = recordDetail::create();
  row->initLadder();
  row->setData(*readLadderLogEntry(loud), 0);
  EXPECT_EQ(row->msg().getText().find('\n'), std::string::npos);
  EXPECT_EQ(row->msg().getText(), "line one line two [color");
  EXPECT_EQ(row->player().name().getString(), "Tab Name");
  // An empty nickname shows the id.
  loud["RefPlayer"]["PlayerIf"]["Nickname"] = "";
  row->setData(*readLadderLogEntry(loud), 0);
  EXPECT_EQ(row->player().name().getString(), "5009");
}

}  // namespace
}  // namespace orv::app::ladder_log_test
