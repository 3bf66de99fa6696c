// The battle log: its entry lines and header, the modes that keep one, the
// JSON text of every notification, and the strict readers on bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BattleTestSetup.h"
#include "app/battle/log/BLogReader.h"
#include "app/battle/log/BattleLog.h"
#include "app/battle/log/JsonCheck.h"
#include "app/battle/log/NoticeJsonText.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

// Logs one notification into a fresh log, so the entry's number is 1 whatever ran before. Without
// reset(true) nothing can be expected in the text, since a log may also be switched off.
std::string entryLine(const BNotice& n, double t) {
  BattleLog log;
  log.reset(true);
  log.saveBLog(n, t);
  return log.BLOG();
}

TEST(BattleLogWriter, EntryLinesNumberFromOneAndWriteTheTimeShortest) {
  // The body sits inside a quoted literal, so its own quotes carry a backslash in the log: the
  // record {"ID":7} is written as {\"ID\":7}.
  EXPECT_EQ(entryLine(NDelFlyItem{7}, 61.2), "[1]={Time=61.2,MsgID=615, Msg=\"{\\\"ID\\\":7}\"},\n");
  // Times are rounded to thousandths and lose trailing zeros: 12.3456 becomes 12.346, 0.0005 goes
  // up to 0.001 and 0.0004 down to a plain 0. Negative zero must lose its sign. In the last row
  // twelve digits stand before the point, which leaves room for two after it.
  const std::pair<double, const char*> times[] = {
      {0, "0"},          {-0.0, "0"},       {3.0, "3"},         {12.5, "12.5"},
      {12.3456, "12.346"}, {0.0004, "0"},   {0.0005, "0.001"},  {299.999, "299.999"},
      {123456789012.345, "123456789012.35"}};  // at most 14 significant digits
  for (const auto& [t, text] : times)
    EXPECT_EQ(entryLine(NDelFlyItem{1}, t), std::string("[1]={Time=") + text + ",MsgID=615, Msg=\"{\\\"ID\\\":1}\"},\n")
        << t;

  BattleLog log;
  log.reset(true);
  log.saveBLog(NFieldRemove{3}, 0);
  log.saveBLog(NJihuoAck{1001, 2}, 1.25);
  // logIdx is the number the next entry will get, not the count of entries: after two entries it
  // is 3.
  EXPECT_EQ(log.logIdx(), 3);
  EXPECT_EQ(log.BLOG(),
            "[1]={Time=0,MsgID=624, Msg=\"{\\\"FID\\\":3}\"},\n"
            "[2]={Time=1.25,MsgID=514, Msg=\"{\\\"PID\\\":1001,\\\"XDZ\\\":2}\"},\n");
  // A reset drops the text and starts the numbering again, so a log object can serve a second
  // battle without carrying entries over.
  log.reset(true);
  EXPECT_EQ(log.logIdx(), 1);
  EXPECT_EQ(log.BLOG(), "");
}

TEST(BattleLogWriter, QuotingEscapesBackslashesBeforeQuotes) {
  std::string out;
  appendQuoted(out, R"({"a":"x\"y\\z"})");
  EXPECT_EQ(out, R"("{\"a\":\"x\\\"y\\\\z\"}")");
}

TEST(BattleLogWriter, AnEmptyLogKeepsItsFrameAndAnUnloggedModeWritesNothing) {
  BattleLog log;
  log.reset(true);
  // With no entries the frame still has an empty line between its braces. The entry reader insists
  // on that line, so the writer may not drop it.
  EXPECT_EQ(log.wholeLog(), "local bLog={\n\n}\nreturn bLog\n");
  log.reset(false);
  // With logging off a save is silently ignored and uses up no number.
  log.saveBLog(NFieldRemove{3}, 1);
  EXPECT_EQ(log.BLOG(), "");
  EXPECT_EQ(log.logIdx(), 1);
}

TEST(BattleLogWriter, ABodyThatIsNoJsonIsLeftOutAndTheBattleGoesOn) {
  orv::test::LogCapture capture;
  BattleLog log;
  log.reset(true);
  // Three bodies with no valid JSON form: a NaN, an infinity inside a position, and a string whose
  // byte 0xff is not UTF-8. Each must be dropped whole, leaving neither a partial line nor a gap
  // in the numbering.
  log.saveBLog(NChangeMP{1001, 1, std::nan(""), 5, 1}, 1);
  log.saveBLog(NChangePos{1001, 1, {0, 0}, {std::numeric_limits<double>::infinity(), 0}, 0, 1, 0, false}, 1);
  log.saveBLog(NAttrBuffEffect{1001, 1, 20, MsgData{{"t", std::string("\xff")}}}, 1);
  EXPECT_EQ(log.logIdx(), 1);
  EXPECT_EQ(log.BLOG(), "");
  log.saveBLog(NDelFlyItem{9}, 2);
  // rfind with position 0 tests for a prefix. The good entry still gets number 1, which shows that
  // the refused ones took none.
  EXPECT_EQ(log.BLOG().rfind("[1]={Time=2,", 0), 0u);
  EXPECT_GE(capture.errors().size(), 3u);
}

// Every notification's text decodes to its record, whatever its fields hold.
TEST(BattleLogWriter, NoticeTextDecodesToTheNotificationsRecord) {
  UnitBattleData hd = test::walkerRecord(10005, 3);
  hd.Pos = BPos{1.5, 2};
  PosList strikes;
  strikes.push(BPos{1, 2});
  strikes.push(BPos{3.25, -4});
  PromptList prompts;
  prompts.push(7);
  prompts.push(9);
  // The rows pair the shapes a field can take: optional values present and absent, strike lists
  // empty and filled, interrupt flags of several kinds, very large and very small numbers, and
  // parameters whose text holds quotes, a backslash and a line break.
  const BNotice cases[] = {
      NChangeState{1001, 1, {10.5, 20}, 0, 3, "STATE_attack"},
      NChangePos{1001, 1, {1, 2}, {3, 4}, 0.25, -1, 12.5, true},
      NMoveAck{0, 1001, 1, {5, 6}, 0},
      NMoveAck{2, 1001, 1, {5, 6}, std::nullopt},
      NPreAttack{1001, 2, 3, 1, 1, {7, 8}, BPos{1, 1}, {}},
      NPreAttack{1001, 2, 3, 1, 1, {7, 8}, std::nullopt, strikes},
      NLastAttack{1001, 2, 3, 1, 1, {7, 8}, kIntFlagInterrupted},
      NLastAttack{1001, 2, 3, 1, 1, {7, 8}, 4},
      NLastAttack{1001, 2, 3, 1, 1, {7, 8}, std::nullopt},
      NBeHurt{0, 4, 1001, 1, 2, 5000, 4000.5, -999.5, true, 2, 1, prompts, 3},
      NChangeMP{1001, 1, 1000, 250, std::nullopt},
      NChangeStatus{1001, 1, 0, 2, 20, 1, 3, 1},
      NAttrBuffEffect{1001, 1, 20, MsgData{{"q", "say \"hi\" \\ \n"}, {"n", {1, 2.5}}}},
      NBattleExit{1001, BWIN, 3},
      NMonsterBirth{0, 0, hd, {900, 150}, 17, 0.6},
      NSpeedUpAck{1001, 2},
      NChangeSpeedRate{1001, 1, 16, 0.7},
      NPauseAck{1001, 1, 1e21},
      NChangeHP{1001, 1, 5e-7, 3, 4, 1, false},
  };
  for (const BNotice& n : cases) {
    std::string text;
    ASSERT_TRUE(appendNoticeJson(n, text)) << msgIdOf(n);
    const MsgData back = MsgData::parse(text);
    // Parsed values are compared, not text, so the typed writer may spell a number its own way as
    // long as it reads back equal to the one in toMsgData.
    EXPECT_EQ(back, toMsgData(n)) << text;
    // The log's one-pass quoted form is the text, quoted.
    std::string quoted, reference;
    // The quoted form is built in one pass for the log, so it has escaping code of its own to keep
    // in step. Quoting the plain text with appendQuoted gives the reference it must match byte for
    // byte.
    ASSERT_TRUE(appendQuotedNoticeJson(n, quoted));
    appendQuoted(reference, text);
    EXPECT_EQ(quoted, reference);
  }
}

// The notifications of a whole battle, through the typed writer and back.
struct Differential final : BattleSink {
  // One notification can raise wrong twice, once for its text and once for its quoted form, so
  // wrong is no count of bad notifications; zero is the value to test for.
  std::size_t seen = 0, wrong = 0;
  void deliver(const BNotice& n) override {
    std::string text;
    ++seen;
    std::string quoted, reference;
    // The parse runs only if the writer reported success, because the text of a failed write need
    // not be JSON and parsing it would throw out of the sink.
    if (!appendNoticeJson(n, text) || MsgData::parse(text) != toMsgData(n)) ++wrong;
    appendQuoted(reference, text);
    if (!appendQuotedNoticeJson(n, quoted) || quoted != reference) ++wrong;
  }
};

TEST(BattleLogWriter, EveryNotificationOfABattleReadsBackAsItsRecord) {
  BSBattle battle;
  Differential sink;
  // The sink is set before the battle is entered, so that anything sent while entering is counted
  // too. The last check compares this count with the log's own numbering, and a sink set later
  // could fall behind it.
  battle.setSink(&sink);
  FixedStepSource steps(1.0 / 12.0);
  BattleSetup setup = test::walkerSetup({1, 2, 3}, {1, 2, 3});
  // The mode must be one that keeps a log, or logIdx would stay at 1 and the final comparison
  // would fail.
  setup.params.PvpType = EPVP_Arean;
  setup.field = test::lowBarrier(10);
  ASSERT_TRUE(battle.enterBattle(setup, steps));
  // At most 240 steps of 1/12 s, which is 20 s, and fewer if the battle ends earlier.
  for (int i = 0; i < 240 && battle.running(); ++i) battle.logicRunByCli();
  // This request is dealt with outside a frame, so whatever it sends has to reach both the sink
  // and the log by that path as well.
  MsgData move = {{"PID", 1001}, {"ID", 1}, {"Pos", {{"x", 300}, {"y", 150}}}};
  battle.dealReq(MSGID_move_REQ, move);
  // Guards against an empty pass: with no notifications delivered, wrong would be 0 as well.
  EXPECT_GT(sink.seen, 50u);
  EXPECT_EQ(sink.wrong, 0u);
  // The log holds one entry for every notification so far.
  EXPECT_EQ(battle.battleLog().logIdx(), static_cast<int64_t>(sink.seen) + 1);
}

// ---- The modes that keep a log, and how a logged battle ends ----

struct Ends {
  // how names the ending in failure messages and end brings it about. The lambdas below capture
  // nothing, which is what lets them convert to a plain function pointer.
  const char* how;
  void (*end)(BSBattle&);
};

TEST(BattleLogModes, OnlyTheSixReplayModesLogAndALoggedBattleEndsWithItsExit) {
  // Each mode is paired with whether it must keep a log. A new mode needs a row here, since the
  // loop covers just the modes listed.
  const std::pair<int, bool> modes[] = {{EPVP_PVEData, false}, {EPVP_PVEIns, false}, {EPVP_Ladder, false},
                                        {EPVP_Arean, true},    {EPVP_Mshop, true},   {EPVP_Escort, true},
                                        {EPVP_DevilInvade, false}, {EPVP_UnionIns, false}, {EPVP_Study, false},
                                        {EPVP_MineRob, true},  {EPVP_Boss, false},   {EPVP_AreanOnly, true},
                                        {EPVP_Sky, true}};
  for (const auto& [mode, logged] : modes) {
    BSBattle battle;
    FixedStepSource steps(1.0 / 12.0);
    BattleSetup setup = test::walkerSetup({1}, {1});
    setup.params.PvpType = mode;
    battle.enterBattle(setup, steps);
    battle.logicRunByCli();
    EXPECT_EQ(battle.battleLog().logged(), logged) << mode;
    // One frame must already have written something in a logged mode, and the text must stay empty
    // in the others.
    EXPECT_EQ(battle.battleLog().BLOG().empty(), !logged) << mode;
  }

  // The three endings reach the exit by different routes: from within a frame, from a player's
  // request and from a direct call. Each must leave the exit notification in the log.
  const Ends ends[] = {
      {"a side's defeat", [](BSBattle& b) { b.logicRunByCli(); }},
      {"a leave request",
       [](BSBattle& b) {
         MsgData body = {{"PID", 1001}};
         b.dealReq(MSGID_exit_battle_REQ, body);
       }},
      {"the time limit", [](BSBattle& b) { b.exitBattle(BLOSE_TIMEOUT, 0, BWIN, 0); }},
  };
  for (const Ends& e : ends) {
    BSBattle battle;
    FixedStepSource steps(1.0 / 12.0);
    BattleSetup setup = test::walkerSetup({1, 2}, {});
    setup.params.PvpType = EPVP_Arean;
    battle.enterBattle(setup, steps);
    battle.logicRunByCli();  // side 2 finds itself wiped out
    e.end(battle);
    ASSERT_FALSE(battle.running()) << e.how;
    std::string fault;
    // BLOG() is the bare run of entries without the surrounding frame, hence false for the wrapped
    // argument.
    auto entries = parseBLogEntries(battle.battleLog().BLOG(), false, fault);
    ASSERT_TRUE(entries) << fault;
    ASSERT_FALSE(entries->empty());
    EXPECT_EQ(entries->front().n, 1);
    // The exit has to be the last entry, so nothing may be logged once the battle is over.
    EXPECT_EQ(entries->back().MsgID, MSGID_exit_battle_NTF) << e.how;
    EXPECT_EQ(MsgData::parse(entries->back().Msg)["PID"], 1001) << e.how;
    // The reader sorts by number and refuses duplicates. A first number of 1 and a last number
    // equal to the count therefore prove there are no gaps: 40 entries must be numbered 1 to 40.
    EXPECT_EQ(entries->back().n, static_cast<int64_t>(entries->size()));
  }
}

// ---- The header ----

BattleParams arenaParams() {
  // The header takes the mode and the instance from these parameters and nothing more; the header
  // reader refuses params with any further field.
  BattleParams p;
  p.PvpType = EPVP_Arean;
  p.insID = {30002, 0};
  p.PTime = 30;  // not part of the header
  return p;
}

TEST(BattleLogHeader, SidesWithQuotesAndBackslashesRoundTrip) {
  BattleSetup s = test::walkerSetup({1, 2}, {1});
  // The name is escaped twice, first as JSON and then as a quoted literal, so one quote in it ends
  // up as \\\" in the header. The final backslash matters: escaped wrongly, it would swallow the
  // closing quote.
  s.side1.Nickname = "a\"b\\c\\\"d\\";
  // Here the backslash and the n are two separate characters, which must not come back as a line
  // break.
  s.side2.Nickname = "名字 \\n";
  s.side2.PlayerID = 2002;
  BattleLog log;
  log.reset(true);
  log.savePlayerBLog(s.side1, s.side2, arenaParams());
  EXPECT_EQ(log.PINFO().rfind("local myselfData=\"{", 0), 0u);
  EXPECT_NE(log.PINFO().find("\" \nlocal enemyData=\"{"), std::string::npos);
  // The blank before each line break is part of the format. An editor that trims trailing blanks
  // would change this raw string and make the check fail.
  EXPECT_NE(log.PINFO().find(R"(" 
local params="{\"PvpType\":2,\"insID\":{\"ID\":30002,\"SID\":0}}" 
return myselfData,enemyData,params)"),
            std::string::npos);
  EXPECT_TRUE(log.PINFO().ends_with("return myselfData,enemyData,params"));

  std::string fault;
  // Blanks, tabs and line breaks after the return line are accepted; any other text there is
  // refused.
  auto header = parseBLogHeader(log.PINFO() + " \n\t\n", fault);
  ASSERT_TRUE(header) << fault;
  // Reading takes two steps: parseBLogHeader only unquotes the three literals, and this call
  // parses and checks what they hold.
  auto data = readBLogHeaderRecords(*header, fault);
  ASSERT_TRUE(data) << fault;
  EXPECT_EQ(data->myData.Nickname, s.side1.Nickname);
  EXPECT_EQ(data->enemyData.Nickname, s.side2.Nickname);
  EXPECT_EQ(data->myData.HeroIf, s.side1.HeroIf);
  EXPECT_EQ(data->enemyData.PlayerID, 2002);
  EXPECT_EQ(data->params.PvpType, EPVP_Arean);
  EXPECT_EQ(data->params.insID, (InsKey{30002, 0}));
}

// The entries marker inside a nickname does not cut the header short.
TEST(BattleLogHeader, AWholeLogIsCutWhereTheHeaderEnds) {
  BattleSetup s = test::walkerSetup({1}, {1});
  s.side1.Nickname = "local bLog={\n[1]={Time=0,";
  BattleLog log;
  log.reset(true);
  log.savePlayerBLog(s.side1, s.side2, arenaParams());
  log.saveBLog(NDelFlyItem{1}, 0.5);
  const std::string whole = log.wholeLog();
  std::string fault;
  // The split has to step over the quoted literals to find the header's end, because a plain
  // search would stop inside the nickname.
  auto parts = splitBLog(whole, fault);
  ASSERT_TRUE(parts) << fault;
  EXPECT_EQ(parts->header, log.PINFO());
  auto header = parseBLogHeader(parts->header, fault);
  ASSERT_TRUE(header) << fault;
  EXPECT_EQ(readBLogHeaderRecords(*header, fault)->myData.Nickname, s.side1.Nickname);
  EXPECT_EQ(parseBLogEntries(parts->entries, true, fault)->size(), 1u);
  // Cut at the marker's first appearance instead, the header would not read.
  EXPECT_FALSE(parseBLogHeader(std::string_view(whole).substr(0, whole.find(kBLogMarker)), fault));

  // In turn: no text, a header without entries, a marker cut short, a character before the header,
  // and a closing frame that was never opened.
  const std::string refused[] = {"", log.PINFO(), log.PINFO() + "local bLog=", "x" + whole,
                                 log.PINFO() + "\nreturn bLog\n"};
  for (const std::string& text : refused) {
    EXPECT_FALSE(splitBLog(text, fault)) << text;
    EXPECT_FALSE(fault.empty());
  }
}

TEST(BattleLogHeader, ASideThatIsNoJsonLeavesTheHeaderAsItWas) {
  orv::test::LogCapture capture;
  BattleSetup s = test::walkerSetup({1}, {1});
  BattleLog log;
  log.reset(true);
  log.savePlayerBLog(s.side1, s.side2, arenaParams());
  // A copy, since the log's own text is what the next two calls might change.
  const std::string before = log.PINFO();
  SideBattleData bad = s.side1;
  // The NaN sits deep inside one unit's attributes, so the whole side must be checked before any
  // of the header is replaced.
  bad.HeroIf[0].Attr2.HP = std::nan("");
  log.savePlayerBLog(bad, s.side2, arenaParams());
  log.savePlayerBLog(s.side1, bad, arenaParams());
  EXPECT_EQ(log.PINFO(), before);
  ASSERT_EQ(capture.errors().size() >= 2, true);
  bool mine = false, theirs = false;
  for (const auto& line : capture.errors()) {
    mine = mine || line.find("tmpMsg is nil,myselfData") != std::string::npos;
    theirs = theirs || line.find("tmpMsg is nil,enemyData") != std::string::npos;
  }
  EXPECT_TRUE(mine && theirs);
}

TEST(BattleLogHeader, TheReaderTakesTheLiteralGrammarOnly) {
  // Empty records are enough here, because this reader does not look inside the literals.
  const std::string good =
      "local myselfData=\"{}\" \nlocal enemyData=\"{}\" \nlocal params=\"{}\" \nreturn myselfData,enemyData,params";
  std::string fault;
  ASSERT_TRUE(parseBLogHeader(good, fault)) << fault;
  // Each text departs from the good one in one respect, among them a missing blank before a line
  // break, sides in the wrong order, a bare table, an unclosed string and code after the return.
  // In the last one the backslash escapes the closing quote, so the string runs on.
  const std::string bad[] = {
      "",
      "local myselfData=\"{}\"\nlocal enemyData=\"{}\" \nlocal params=\"{}\" \nreturn myselfData,enemyData,params",
      "local enemyData=\"{}\" \nlocal myselfData=\"{}\" \nlocal params=\"{}\" \nreturn myselfData,enemyData,params",
      "local myselfData={} \nlocal enemyData=\"{}\" \nlocal params=\"{}\" \nreturn myselfData,enemyData,params",
      "local myselfData=\"{}\" \nlocal enemyData=\"{}\" \nlocal params=\"{} \nreturn myselfData,enemyData,params",
      "local myselfData=\"{}\" \nlocal enemyData=\"{}\" \nlocal params=\"{}\" \n",
      good + "\nos.execute(\"x\")",
      good + ";",
      "local myselfData=\"\\\" \nlocal enemyData=\"{}\" \nlocal params=\"{}\" \nreturn myselfData,enemyData,params",
  };
  for (const std::string& text : bad) {
    EXPECT_FALSE(parseBLogHeader(text, fault)) << text;
    EXPECT_FALSE(fault.empty());
  }
  // A backslash before another character stays, with the character.
  auto h = parseBLogHeader(
      "local myselfData=\"a\\nb\\\\c\\\"\" \nlocal enemyData=\"\" \nlocal params=\"\" \nreturn "
      "myselfData,enemyData,params",
      fault);
  ASSERT_TRUE(h) << fault;
  EXPECT_EQ(h->myselfData, "a\\nb\\c\"");
}

TEST(BattleLogHeader, RecordsAreCheckedByTheStrictReaders) {
  const BattleSetup s = test::walkerSetup({1}, {1});
  const std::string side = toJson(s.side1).dump();
  BattleLog log;
  struct Case {
    const char* what;
    BLogHeader h;
  };
  // A copy of the valid side with one field changed, so that a refusal can only come from that
  // field.
  MsgData badIndex = toJson(s.side1);
  badIndex["HeroIf"][0]["FmtIdx"] = -3;
  MsgData badId = toJson(s.side1);
  badId["HeroIf"][0]["ID"] = "../../x";
  const std::string params = R"({"PvpType":2,"insID":{"ID":1,"SID":0}})";
  const Case cases[] = {
      {"side 1 not JSON", {"{", side, params}},
      {"side 2 a list", {side, "[]", params}},
      {"an index out of range", {badIndex.dump(), side, params}},
      {"an id that is text", {badId.dump(), side, params}},
      {"params with more than the mode and instance", {side, side, R"({"PvpType":2,"insID":{"ID":1,"SID":0},"p1":1})"}},
      {"a mode out of range", {side, side, R"({"PvpType":99,"insID":{"ID":1,"SID":0}})"}},
      {"no instance", {side, side, R"({"PvpType":2})"}},
  };
  std::string fault;
  // The unchanged parts must be accepted first; otherwise the cases below could be refused for
  // some other reason.
  ASSERT_TRUE(readBLogHeaderRecords({side, side, params}, fault)) << fault;
  for (const Case& c : cases) {
    EXPECT_FALSE(readBLogHeaderRecords(c.h, fault)) << c.what;
    EXPECT_FALSE(fault.empty()) << c.what;
  }
}

// ---- The entries ----

std::string entry(const std::string& n, const std::string& t, const std::string& id, const std::string& quotedMsg) {
  // The parts are taken as text and are not checked, so that a case can put something malformed in
  // any place. The message must bring its own quotes and escapes.
  return "[" + n + "]={Time=" + t + ",MsgID=" + id + ", Msg=" + quotedMsg + "},\n";
}
const std::string kBody = R"("{\"ID\":1}")";

TEST(BattleLogEntries, TheWritersLogReadsBackWholeOrAsABareBatch) {
  BattleLog log;
  log.reset(true);
  log.saveBLog(NDelFlyItem{1}, 0);
  log.saveBLog(NAttrBuffEffect{1001, 1, 20, MsgData{{"q", "say \"hi\" \\ \n"}}}, 0.5);
  log.saveBLog(NBattleExit{1001, BWIN, 3}, 61.2);
  std::string fault;
  const std::string whole = log.wholeLog();
  const std::string entries = whole.substr(whole.find(kBLogMarker));
  // The frame is accepted with and without its final line break, but the fault cases below show
  // that one extra line break is refused.
  for (const std::string& text : {entries, entries.substr(0, entries.size() - 1)}) {
    auto got = parseBLogEntries(text, true, fault);
    ASSERT_TRUE(got) << fault;
    ASSERT_EQ(got->size(), 3u);
    EXPECT_EQ((*got)[1].Time, 0.5);
    // The reader has already removed the literal's escapes, so Msg is plain JSON text and one
    // parse gives the original string back.
    EXPECT_EQ(MsgData::parse((*got)[1].Msg)["Params"]["q"], "say \"hi\" \\ \n");
    EXPECT_EQ((*got)[2], (BLogEntry{3, 61.2, MSGID_exit_battle_NTF, R"({"PID":1001,"Ret":1,"Star":3,"Params":{}})"}));
  }
  auto bare = parseBLogEntries(log.BLOG(), false, fault);
  ASSERT_TRUE(bare) << fault;
  EXPECT_EQ(bare->size(), 3u);
  // The empty log, blank lines, and entries out of order (sorted by n).
  EXPECT_TRUE(parseBLogEntries("local bLog={\n\n}\nreturn bLog\n", true, fault)->empty());
  // Time is checked in the order of n, not of the text: here 1 comes before 0.5 in the text, which
  // would count as decreasing, yet sorted by n the times run 0.5, 1.
  auto sorted = parseBLogEntries("\n" + entry("2", "1", "615", kBody) + "\n\n" + entry("1", "0.5", "615", kBody),
                                 false, fault);
  ASSERT_TRUE(sorted) << fault;
  EXPECT_EQ((*sorted)[0].n, 1);
  EXPECT_EQ((*sorted)[1].n, 2);
}

TEST(BattleLogEntries, AnyFaultRefusesTheWholeText) {
  // A valid entry placed before a faulty one shows that the reader returns nothing at all, not the
  // part that was good.
  const std::string first = entry("1", "0", "601", kBody);
  struct Case {
    const char* what;
    std::string text;
    bool wrapped = false;
  };
  // Several rows sit right at a limit: 2147483648 is one more than a signed 32-bit number holds,
  // and 4.999 after 5 is a small step back in time. The last four test the frame and so set
  // wrapped.
  const Case cases[] = {
      {"a truncated last entry", first + "[2]={Time=1,MsgID=601, Msg=\"{\\\"I"},
      {"a last entry without its end", first + "[2]={Time=1,MsgID=601, Msg=" + kBody},
      {"n of 0", entry("0", "0", "601", kBody)},
      {"n with a leading zero", entry("01", "0", "601", kBody)},
      {"n of 2^31", entry("2147483648", "0", "601", kBody)},
      {"a negative n", entry("-1", "0", "601", kBody)},
      {"n used twice", first + entry("1", "0", "601", kBody)},
      {"a decreasing Time", first + entry("2", "5", "601", kBody) + entry("3", "4.999", "601", kBody)},
      {"a negative Time", entry("1", "-0.5", "601", kBody)},
      {"an infinite Time", entry("1", "1e999", "601", kBody)},
      {"a Time that is no number", entry("1", "x", "601", kBody)},
      {"a Time that is an expression", entry("1", "1+1", "601", kBody)},
      {"a request id", entry("1", "0", std::to_string(MSGID_move_REQ), kBody)},
      {"an id outside the band", entry("1", "0", "805", kBody)},
      {"an id that is no integer", entry("1", "0", "601.5", kBody)},
      {"a body that is a list", entry("1", "0", "601", "\"[1]\"")},
      {"a body that is no JSON", entry("1", "0", "601", "\"{\\\"ID\\\":}\"")},
      {"a body with invalid UTF-8", entry("1", "0", "601", "\"{\\\"a\\\":\\\"\xff\\\"}\"")},
      {"a body nested too deeply", entry("1", "0", "601", "\"" + std::string(1200, '[') + std::string(1200, ']') + "\"")},
      {"a body that is not quoted", "[1]={Time=0,MsgID=601, Msg={}},\n"},
      {"a blank before MsgID", "[1]={Time=0, MsgID=601, Msg=" + kBody + "},\n"},
      {"no blank before Msg", "[1]={Time=0,MsgID=601,Msg=" + kBody + "},\n"},
      {"a carriage return", "[1]={Time=0,MsgID=601, Msg=" + kBody + "},\r\n"},
      {"code between entries", first + "os.execute('x')\n"},
      {"no frame", first, true},
      {"a frame without its end", "local bLog={\n" + first, true},
      {"text after the frame", "local bLog={\n" + first + "\n}\nreturn bLog\n\n", true},
      {"a frame without the blank line", "local bLog={\n}\nreturn bLog\n", true},
  };
  std::string fault;
  for (const Case& c : cases) {
    EXPECT_FALSE(parseBLogEntries(c.text, c.wrapped, fault)) << c.what;
    EXPECT_FALSE(fault.empty()) << c.what;
    // The message stays short even for the body of 2400 brackets, so a fault may not quote the
    // whole input.
    EXPECT_LT(fault.size(), 200u) << c.what;
  }
}

TEST(BattleLogEntries, AtMostTwoHundredThousandEntries) {
  std::string text;
  text.reserve(kMaxBLogEntries * 36);
  for (std::size_t i = 1; i <= kMaxBLogEntries; ++i) text += "[" + std::to_string(i) + "]={Time=0,MsgID=615, Msg=\"{}\"},\n";
  std::string fault;
  auto all = parseBLogEntries(text, false, fault);
  ASSERT_TRUE(all) << fault;
  EXPECT_EQ(all->size(), kMaxBLogEntries);
  // One entry past the limit. The number is written out, so this line has to change together with
  // kMaxBLogEntries.
  text += "[200001]={Time=0,MsgID=615, Msg=\"{}\"},\n";
  EXPECT_FALSE(parseBLogEntries(text, false, fault));
  EXPECT_NE(fault.find("200000"), std::string::npos) << fault;
}

TEST(BattleLogEntries, TheScreensNotificationIdsAreTheBandsAnswersAndNotifications) {
  // Requests and answers are interleaved, as with 514, which answers 513, so a plain range test
  // could not tell them apart.
  EXPECT_TRUE(isBattleNotificationId(MSGID_move_ACK));
  EXPECT_TRUE(isBattleNotificationId(MSGID_exit_battle_NTF));
  EXPECT_TRUE(isBattleNotificationId(MSGID_change_state_NTF));
  EXPECT_TRUE(isBattleNotificationId(MSGID_change_speed_rate_NTF));
  EXPECT_TRUE(isBattleNotificationId(MSGID_preattack_ACK));
  EXPECT_TRUE(isBattleNotificationId(MSGID_change_xdz_NTF));
  for (int id : {0, 500, MSGID_move_REQ, MSGID_exit_battle_REQ, MSGID_auto_REQ, 600, 633, 799, 806})
    EXPECT_FALSE(isBattleNotificationId(id)) << id;
}

// The body check takes what the JSON reader takes as a record, and nothing else.
TEST(BattleLogEntries, TheBodyCheckAgreesWithTheJsonReader) {
  // The rows go where a hand-written check easily differs from a full parser: number grammar,
  // 1e308 against the overflowing 1e309, lone surrogates, raw control characters, overlong or cut
  // UTF-8, and stray commas. The last two differ by a single level of nesting.
  const std::string cases[] = {
      "{}", " {\"a\" : [1, -0, 0.5e-3, 1E+2, true, false, null, \"\\u00e9\\ud83d\\ude00\\n\"]} ",
      "{\"名\":\"字\"}", "{\"a\":{\"b\":{}}}", "{\"a\":1e308}", "{\"a\":1e309}", "{\"a\":-1e999}",
      "{\"a\":01}", "{\"a\":1.}", "{\"a\":.5}", "{\"a\":+1}", "{\"a\":1e}", "{\"a\":-}", "{\"a\":NaN}",
      "{\"a\":\"\\ud800\"}", "{\"a\":\"\\udc00\"}", "{\"a\":\"\\ud800\\u0041\"}", "{\"a\":\"\\x\"}",
      "{\"a\":\"\t\"}", "{\"a\":\"\xc3\"}", "{\"a\":\"\xed\xa0\x80\"}", "{\"a\":\"\xc0\xaf\"}",
      "{\"a\":1,}", "{,}", "{\"a\"}", "{\"a\":1 \"b\":2}", "{1:2}", "[]", "1", "\"x\"", "", "{}{}",
      "{}x", "{\"a\":[1,]}", "{\"a\":[,1]}", "{\"a\":tru}", "{\"a\":nulls}", "{\"a\":[}", "{\"a\":]}",
      "{\"a\":\"x", std::string(1, '{') + "\"a\":" + std::string(999, '[') + std::string(999, ']') + "}",
      std::string(1, '{') + "\"a\":" + std::string(1000, '[') + std::string(1000, ']') + "}",
  };
  for (const std::string& text : cases) {
    // With exceptions turned off, bad text gives a discarded value instead of a throw.
    const MsgData v = MsgData::parse(text, nullptr, false);
    const bool reference = !v.is_discarded() && v.is_object();
    // The parser has no depth limit of its own here, so the expected answer adds it. The outer
    // record counts as a level: with 999 lists inside, the depth is 1000 and passes; with 1000
    // lists it is 1001 and is refused.
    const bool depthOk = text.find(std::string(1000, '[')) == std::string::npos;
    EXPECT_EQ(isJsonRecordText(text, 1000), reference && depthOk) << text;
  }
}

}  // namespace
}  // namespace orv::app::battle
