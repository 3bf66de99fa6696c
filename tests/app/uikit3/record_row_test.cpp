// Battle-record rows: ages, the outcome seen from the player's side, the
// amounts, the bubble, and that a reused row is painted again in full.
#include <gtest/gtest.h>

#include "app/BattleM.h"
#include "app/common/GlobalDefine.h"
#include "app/uikit3/RecordSupport.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/recordPanel/RecordAge.h"
#include "app/uitab/common/recordPanel/arenaRecord.h"
#include "app/uitab/common/recordPanel/escortRecord.h"
#include "app/uitab/common/recordPanel/freePKRecord.h"
#include "app/uitab/common/recordPanel/mvSharePlanel.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "native/QzDateTime.h"
#include "support/DrawOrder.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Gives the texture's name, so pictures are compared by resource path and nothing has to be
// rendered.
std::string pic(engine::ui::ImageView& v) { return v.getTexture().name; }
// Drops the alpha of the text colour, because the expected colours are three-channel values.
engine::Color3B rgb(const engine::ui::Text& t) {
  auto c = t.getTextColor();
  return {c.r, c.g, c.b};
}

// Builds the entries the rows are fed with. An entry names one opponent, kOther, in BaseIf;
// whether the player attacked or was attacked depends only on the challenger's ID, so the same
// outcome can be painted from both sides.
class RecordRowTest : public test::RecordFixture {
 protected:
  // The defaults describe an entry whose replay can be offered: 100 seconds old, which reads as
  // one minute, and with a battle log that is not empty. Passing an empty dps or a larger age
  // takes the offer away.
  static json arenaEntry(int64_t chlg, int result, int64_t pre, int64_t post, int64_t age = 100,
                         std::string dps = "{}") {
    return json{{"LogIf",
                 {{"ChlgID", chlg},
                  {"ChlgTime", kNow - age},
                  {"DpsData", dps},
                  {"NoteType", 0},
                  {"ChlgMsg", "来战"},
                  {"PreRank", pre},
                  {"PostRank", post},
                  {"ChlgRlt", result}}},
                {"BaseIf", {{"PlayerID", kOther}, {"Nickname", "Oak"}, {"MID", 7}, {"Lvl", 40}}}};
  }
  // Starts from an arena entry and swaps the two rank fields for the robbed coins, so age, log and
  // opponent keep the arena defaults.
  static json escortEntry(int64_t chlg, int result, int64_t coins) {
    json e = arenaEntry(chlg, result, 0, 0);
    e["LogIf"].erase("PreRank");
    e["LogIf"].erase("PostRank");
    e["LogIf"]["RobCoin"] = coins;
    return e;
  }
  static bool shows(const engine::Node& n) { return n.isVisible(); }
};

// Checks the wording of an age and its tooOld flag together, since both come from the same pair of
// times.
TEST(RecordAge, AgesAsTheRowsShowThem) {
  BuildConfig cn;
  cn.ORVANE_LANGUAGE = "cn";
  ScopedBuildConfig scoped(cn);
  // A fixed noon, and at() uses the same hour, so the differences between these dates are meant as
  // whole days and no case depends on the real clock.
  const int64_t now = CQzDateTime::FromFields(2026, 3, 4, 12, 0, 0).GetTimeValue();
  auto at = [](int m, int d) { return CQzDateTime::FromFields(2026, m, d, 12, 0, 0).GetTimeValue(); };
  struct Case {
    int64_t now, then;
    std::string text;
    bool old;
  };
  // Units are cut off, not rounded: 90 seconds is one minute, and 2 days 23 hours is still 2 days.
  // The flag turns at exactly 3 days. A month needs more than a calendar month: from 1 February to
  // 3 March 2026 is 28 + 2 = 30 days and stays in days, while one day later it becomes a month.
  const Case cases[] = {
      {now, now, "", false},
      {now, now - 1, "1秒前", false},
      {now, now - 59, "59秒前", false},
      {now, now - 90, "1分钟前", false},
      {now, now - (2 * 3600 + 5 * 60), "2小时前", false},
      {now, now - (2 * 86400 + 23 * 3600), "2天前", false},
      {now, now - 3 * 86400, "3天前", true},
      {now, now - 20 * 86400, "20天前", true},
      {now, now - 45 * 86400, "1个月前", true},
      {at(3, 3), at(2, 1), "30天前", true},   // one whole month, 30 days
      {at(3, 4), at(2, 1), "1个月前", true},  // one whole month, 31 days
      {at(3, 2), at(2, 1), "29天前", true},
      {now, now - 400 * 86400, "1年前", true},
  };
  // The message prints the difference in seconds, which identifies the failing case better than
  // two raw times.
  for (const Case& c : cases) {
    const RecordAge a = recordAgeBetween(c.now, c.then);
    EXPECT_EQ(a.text, c.text) << c.now - c.then;
    EXPECT_EQ(a.tooOld, c.old) << c.now - c.then;
  }
  BuildConfig en;
  en.ORVANE_LANGUAGE = "en";
  // Nested inside the Chinese setting, which is still in scope; it has to come after the loop,
  // whose expected texts are Chinese.
  ScopedBuildConfig english(en);
  EXPECT_EQ(recordAgeBetween(now, now - 90).text, "1 min ago");
}

// The heads stand over the ends of the name strip and over the tops of the
// caption plates under them: a name must end before a head, and a plate's
// amount or word, which meets its head, must be drawn above it. Long names
// fill their parts in both languages; each kind of row is read.
TEST_F(RecordRowTest, NamesAndAmountsAreNotHiddenUnderTheHeads) {
  const std::string longName = "Wanderer of the Northern Wastes";
  auto arena = arenaRecord::create();
  auto escort = escortRecord::create();
  auto duel = freePKRecord::create();
  for (record* row : std::initializer_list<record*>{arena.get(), escort.get(), duel.get()}) scene->addChild(row->ptr());
  // The data is set inside the callback, so that every text is composed again in the language
  // being tested; the rows themselves are reused.
  orv::test::inEachLanguage([&] {
    json a = arenaEntry(kOther, 1, 120, 85);
    a["BaseIf"]["Nickname"] = longName;
    arena->setData(a);
    json e = escortEntry(kMe, 0, 123456);
    e["BaseIf"]["Nickname"] = longName;
    escort->setData(e);
    duel->setData(json{{"Log", {{"ChlgID", kMe}, {"PreScore", 1000}, {"PostScore", 1016}, {"ChlgRlt", 1}}},
                       {"BeChaIf", {{"PlayerID", kOther}, {"Nickname", longName}, {"MID", 7}, {"Lvl", 40}}}});
    // The trace names the row type and its caption, because the three kinds share one set of
    // checks.
    for (record* row : std::initializer_list<record*>{arena.get(), escort.get(), duel.get()}) {
      SCOPED_TRACE(row->typeName() + std::string(" ") + row->desc().getString());
      // Each name is tested against both heads, since a name that grows too long may run into the
      // far head as well as its own.
      for (engine::ui::Text* name : {&row->ourName(), &row->enemyName()})
        for (engine::Node* head : {static_cast<engine::Node*>(&row->ourHead()), static_cast<engine::Node*>(&row->enemyHead())})
          EXPECT_FALSE(orv::test::boxesOverlap(orv::test::worldBox(*name), orv::test::worldBox(*head)))
              << name->getString();
      // Amounts follow a looser rule than names: they may meet a head, and the drawing order
      // matters only where the two boxes really overlap.
      for (int side = 0; side < 2; ++side) {
        engine::ui::Text& amount = row->resNum(side);
        for (engine::Node* head : {static_cast<engine::Node*>(&row->ourHead()), static_cast<engine::Node*>(&row->enemyHead())})
          if (orv::test::boxesOverlap(orv::test::worldBox(amount), orv::test::worldBox(*head))) {
            EXPECT_FALSE(orv::test::drawnOverText(*row, amount, *head)) << amount.getString() << " on side " << side;
          }
      }
    }
  });
}

// One row is filled three times without being created anew. The order matters: the middle entry
// hides the marks and moves the amounts, so the last one shows that setData puts both back.
TEST_F(RecordRowTest, ChallengedAndBeatenShowsTheLoseLookAndRefillsPaintAgain) {
  auto row = arenaRecord::create();
  scene->addChild(row);
  // Outcome 1 is a win for the challenger. The challenger here is the opponent, so the player's
  // side, index 0, gets the losing look.
  row->setData(arenaEntry(kOther, 1, 120, 85));  // the challenger won
  EXPECT_EQ(pic(row->bg()), record::kLoseBg);
  EXPECT_EQ(pic(row->ourLogo()), record::kLoseLogo);
  EXPECT_EQ(pic(row->enemyLogo()), record::kWinLogo);
  EXPECT_EQ(pic(row->resImg(0)), record::kDownMark);
  EXPECT_EQ(pic(row->resImg(1)), record::kUpMark);
  EXPECT_EQ(rgb(row->resNum(0)), record::kRed);
  EXPECT_EQ(rgb(row->resNum(1)), record::kGreen);
  for (int side = 0; side < 2; ++side) {
    // Both sides show the size of the change, |120 - 85| = 35; the direction is told only by the
    // mark and the colour.
    EXPECT_EQ(row->resNum(side).getString(), "35");
    EXPECT_TRUE(row->resImg(side).isVisible());
  }
  EXPECT_EQ(row->desc().getString(), "VS");
  EXPECT_EQ(row->ourName().getString(), "Birch");
  EXPECT_EQ(row->enemyName().getString(), "Oak");
  EXPECT_EQ(row->time().getString(), "1分钟前");
  EXPECT_TRUE(row->share().isVisible());
  EXPECT_TRUE(row->mv().isVisible());
  // Ends the test here if there is no replay data, because the lines below dereference it.
  ASSERT_TRUE(row->replayInfo());
  EXPECT_EQ(row->replayInfo()->CNickname, "Oak");
  EXPECT_EQ(row->replayInfo()->BNickname, "Birch");
  EXPECT_EQ(row->replayInfo()->ChalID, kOther);
  // The battle is identified by its challenge time, which the entry puts 100 seconds before kNow.
  EXPECT_EQ(row->replayInfo()->BLIdx, kNow - 100);
  // The opponent's message: tail on the right, green text.
  EXPECT_TRUE(row->msg().msgBg().isVisible());
  EXPECT_EQ(row->msg().trangle().getPosition(), engine::Vec2(msgPanel::kWidth, 43));
  // The sign of the scale mirrors the tail: positive at the right edge, negative at the left edge
  // for the player's own message.
  EXPECT_GT(row->msg().trangle().getScaleX(), 0);
  EXPECT_EQ(rgb(row->msg().msg().lab()), (engine::Color3B{0, 255, 0}));

  // The same row, the player's own challenge won with no change of rank.
  row->setData(arenaEntry(kMe, 1, 50, 50));
  EXPECT_EQ(pic(row->bg()), record::kWinBg);
  // The mark's picture is still chosen by the outcome, although with equal ranks the mark itself
  // is hidden.
  EXPECT_EQ(pic(row->resImg(0)), record::kUpMark);
  for (int side = 0; side < 2; ++side) {
    EXPECT_EQ(row->resNum(side).getString(), "无变化");
    EXPECT_EQ(rgb(row->resNum(side)), record::kGrey);
    EXPECT_FALSE(row->resImg(side).isVisible());
    // With no mark beside it, the text takes a different place from the one used for a number.
    EXPECT_EQ(row->resNum(side).getPosition(), engine::Vec2(50, 10));
  }
  EXPECT_EQ(row->replayInfo()->CNickname, "Birch");
  EXPECT_EQ(row->msg().trangle().getPosition(), engine::Vec2(0, 43));
  EXPECT_LT(row->msg().trangle().getScaleX(), 0);  // points left
  EXPECT_EQ(rgb(row->msg().msg().lab()), (engine::Color3B{255, 255, 255}));

  row->setData(arenaEntry(kOther, 2, 9, 12));  // challenged, the challenger lost
  EXPECT_EQ(pic(row->bg()), record::kWinBg);
  for (int side = 0; side < 2; ++side) {
    // From 9 to 12 the difference is negative when taken as before minus after, yet the row shows
    // a plain 3.
    EXPECT_EQ(row->resNum(side).getString(), "3");
    EXPECT_EQ(row->resNum(side).getPosition(), engine::Vec2(record::kAmountX, record::kAmountY));
    EXPECT_TRUE(row->resImg(side).isVisible());
  }
  EXPECT_EQ(rgb(row->resNum(0)), record::kGreen);
  EXPECT_EQ(row->msg().trangle().getPosition(), engine::Vec2(msgPanel::kWidth, 43));
}

// A replay needs two things at once: a log that is not empty and an age below three days. Share
// and replay buttons follow the same condition.
TEST_F(RecordRowTest, ShareAndReplayFollowTheLogAndTheAge) {
  struct Case {
    int64_t age;
    std::string dps;
    bool offered;
  };
  // The first two cases stand on either side of the three-day limit with the same log; the third
  // is only a minute old and fails on its empty log alone.
  const Case cases[] = {
      {2 * 86400 + 23 * 3600, "{}", true},
      {3 * 86400, "{}", false},
      {60, "", false},
  };
  auto row = arenaRecord::create();
  for (const Case& c : cases) {
    row->setData(arenaEntry(kOther, 1, 1, 2, c.age, c.dps));
    EXPECT_EQ(row->share().isVisible(), c.offered) << c.age;
    EXPECT_EQ(row->mv().isVisible(), c.offered) << c.age;
  }
  EXPECT_FALSE(row->checkBtn().isVisible());
  int checks = 0;
  row->setCheckButtonClickEvent([&] { ++checks; });
  row->showCheckButton();
  EXPECT_TRUE(row->checkBtn().isVisible());
  EXPECT_FALSE(row->share().isVisible());
  // The row joins the scene only now, before the first touch; the visibility checks above read a
  // detached row.
  scene->addChild(row);
  tapNode(row->checkBtn());
  EXPECT_EQ(checks, 1);
  // An age of nothing counts from 0: decades, and no replay.
  row->setMvAndShareBtnVisible(true);
  // The expected number of years depends on the fixture's clock, so moving kNow may change this
  // text.
  EXPECT_EQ(row->getTimeFrom(std::nullopt), "56年前");
  EXPECT_FALSE(row->share().isVisible());
}

// Runs the same robbery of 500 coins from both sides. Caption, caption colour, look and signs must
// all swap with the challenger, while the coin picture and the amount colour stay.
TEST_F(RecordRowTest, EscortRobberyFromBothSides) {
  struct Case {
    int64_t chlg;
    bool winLook;
    std::string desc, own, enemy;
    engine::Color3B descColour;
  };
  // With outcome 2 the player as challenger loses: -500 on side 0 and 500 on side 1. With the
  // opponent as challenger the signs and the look turn round.
  const Case cases[] = {
      {kMe, false, "打劫", "-500", "500", {255, 0, 255}},
      {kOther, true, "被劫", "500", "-500", {255, 255, 0}},
      {kMe, false, "打劫", "-500", "500", {255, 0, 255}},  // and back on the same row
  };
  auto row = escortRecord::create();
  for (const Case& c : cases) {
    row->setData(escortEntry(c.chlg, 2, 500));
    EXPECT_EQ(pic(row->bg()), c.winLook ? record::kWinBg : record::kLoseBg) << c.chlg;
    EXPECT_EQ(row->desc().getString(), c.desc);
    EXPECT_EQ(rgb(row->desc()), c.descColour);
    EXPECT_EQ(row->resNum(0).getString(), c.own);
    EXPECT_EQ(row->resNum(1).getString(), c.enemy);
    EXPECT_EQ(rgb(row->resNum(0)), escortRecord::kCyan);
    EXPECT_EQ(pic(row->resImg(0)), escortRecord::kCoin);
    EXPECT_EQ(row->replayInfo()->PvpType, EPVP_Escort);
  }
  // Outcome codes differ from the arena's: for the player's own robbery 0 gives the winning look
  // and 1 the losing one, whereas in the arena 1 is the challenger's win.
  struct Result {
    int rlt;
    bool winLook;
  };
  for (const Result& r : {Result{0, true}, Result{1, false}}) {
    row->setData(escortEntry(kMe, r.rlt, 20));
    EXPECT_EQ(pic(row->bg()), r.winLook ? record::kWinBg : record::kLoseBg) << r.rlt;
  }
  // No coins means no signed number: the words for no change replace it, in grey instead of cyan.
  row->setData(escortEntry(kMe, 0, 0));
  EXPECT_EQ(row->resNum(0).getString(), "无变化");
  EXPECT_EQ(rgb(row->resNum(0)), record::kGrey);
  // Relies on the call just before, whose outcome 0 painted the winning look; another entry in
  // between could change what is kept.
  row->setData(escortEntry(kMe, 7, 20));  // an unknown outcome keeps the look
  EXPECT_EQ(pic(row->bg()), record::kWinBg);
}

TEST_F(RecordRowTest, FreeDuelsPickTheOpponentAndNeverOfferAReplay) {
  // Both players are in the entry under different names, so the name shown reveals which block was
  // read. The score change is 1016 - 1000 = 16, and 7200 seconds make two hours.
  auto duel = [](int64_t chlg, int rlt) {
    return json{{"Log",
                 {{"ChlgID", chlg},
                  {"ChlgMsg", ""},
                  {"PreScore", 1000},
                  {"PostScore", 1016},
                  {"ChlgRlt", rlt},
                  {"EndTime", kNow - 7200}}},
                {"ChaIf", {{"PlayerID", kOther}, {"Nickname", "Oak"}, {"MID", 7}, {"Lvl", 40}}},
                {"BeChaIf", {{"PlayerID", 40004}, {"Nickname", "Elm"}, {"MID", 8}, {"Lvl", 41}}}};
  };
  auto row = freePKRecord::create();
  row->setData(duel(kMe, 1));
  // The player is the challenger, so the opponent is read from BeChaIf; when kOther challenges, it
  // is read from ChaIf.
  EXPECT_EQ(row->enemyName().getString(), "Elm");
  EXPECT_EQ(pic(row->bg()), record::kWinBg);
  EXPECT_EQ(row->resNum(0).getString(), "16");
  EXPECT_EQ(row->time().getString(), "2小时前");
  EXPECT_FALSE(row->msg().msgBg().isVisible());  // no message, no bubble
  EXPECT_FALSE(row->share().isVisible());
  EXPECT_FALSE(row->replayInfo());
  row->setData(duel(kOther, 1));  // not inverted: the challenger's result
  EXPECT_EQ(row->enemyName().getString(), "Oak");
  // The same challenger and outcome give an arena row the losing look; a duel row paints the
  // outcome as it stands.
  EXPECT_EQ(pic(row->bg()), record::kWinBg);
  EXPECT_FALSE(row->share().isVisible());
}

TEST_F(RecordRowTest, NotesHeadsAndTouches) {
  auto row = arenaRecord::create();
  json e = arenaEntry(kOther, 1, 1, 2);
  struct Note {
    int type;
    std::string msg;
    bool bubble;
  };
  // A bubble needs either a known note type, such as 3 with an empty message, or type 0 with some
  // text. Type 999 shows nothing, and the tail is shown or hidden with the bubble.
  for (const Note& n : {Note{3, "", true}, Note{999, "", false}, Note{0, "", false}, Note{0, "hi", true}}) {
    e["LogIf"]["NoteType"] = n.type;
    e["LogIf"]["ChlgMsg"] = n.msg;
    row->setData(e);
    EXPECT_EQ(row->msg().msgBg().isVisible(), n.bubble) << n.type;
    EXPECT_EQ(row->msg().trangle().isVisible(), n.bubble) << n.type;
  }
  e["LogIf"]["NoteType"] = 3;
  row->setData(e);
  // The message is still "hi" from the last loop pass, so this also shows that a known note type
  // wins over the typed text.
  EXPECT_EQ(row->msg().msg().getString(), "这一场，我赢定了。");

  auto head = recordPanel::headIcon::create(false);
  EXPECT_EQ(pic(head->icon()), "res/common/texture/head/actor/1.png");
  EXPECT_TRUE(head->lvlBg().isVisible());
  EXPECT_EQ(head->lv().getString(), "1");
  EXPECT_EQ(head->getContentSize(), engine::Size(90, 90));
  // A head without a level hides the level plate instead of keeping the default 1 on it.
  head->setHead(recordPanel::headIcon::HeadParams{7, std::nullopt});
  EXPECT_EQ(pic(head->icon()), "res/common/texture/head/actor/7.png");
  EXPECT_FALSE(head->lvlBg().isVisible());
  // The argument is the side length of the head, not a factor: 60 turns the 90 by 90 head into 60
  // by 60.
  head->setHeadScale(60);
  EXPECT_EQ(head->getContentSize(), engine::Size(60, 60));
  // The mirrored opponent covers 440 to 530 of the row.
  scene->addChild(row);
  // Measured in world coordinates so that the mirroring is included; the row is given no position
  // of its own.
  const engine::Rect box = worldBox(row->enemyHead());
  EXPECT_NEAR(box.origin.x, 440, 1e-3);
  EXPECT_NEAR(box.size.width, 90, 1e-3);
  EXPECT_EQ(pic(row->enemyHead().icon()), "res/common/texture/head/actor/7.png");
  EXPECT_EQ(row->enemyHead().lv().getString(), "40");
  // The entry holds only the opponent's level 40 and picture 7, so 33 and 5 must come from the
  // player's own data.
  EXPECT_EQ(row->ourHead().lv().getString(), "33");
  EXPECT_EQ(pic(row->ourHead().icon()), "res/common/texture/head/actor/5.png");

  tapNode(row->enemyHead());
  ASSERT_TRUE(PanelShowPlayerInfo::lastOpened());
  EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->PlayerID, kOther);
  EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->bgAlpha, 180);

  tapNode(row->mv());
  // The count is asserted first because the next lines index the first request.
  ASSERT_EQ(BattleM->replayRequests().size(), 1u);
  EXPECT_EQ(BattleM->replayRequests()[0].challengerId, kOther);
  EXPECT_EQ(BattleM->replayRequests()[0].logIdx, kNow - 100);
  EXPECT_EQ(BattleM->replayRequests()[0].pvpType, EPVP_Arean);

  tapNode(row->share());
  ASSERT_EQ(screenLayer->getChildren().size(), 1u);
  // A plain pointer into the layer's children: everything read from the dialog has to come before
  // removeFromParent, which may release it.
  auto* dialog = dynamic_cast<mvSharePlanel*>(screenLayer->getChildren()[0].get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getLocalZOrder(), MAXPRIORITY + 2);
  EXPECT_EQ(dialog->replayInfo(), *row->replayInfo());
  dialog->removeFromParent();
  // The first dialog is already gone, so an empty layer after this tap means that no second one
  // was opened.
  kitHooks().currentScreen = [] { return std::optional<ScreenRef>(); };
  tapNode(row->share());  // no current screen: nothing
  EXPECT_TRUE(screenLayer->getChildren().empty());
}

TEST_F(RecordRowTest, TheNamesAndAmountsStandClearOfBothPortraitsInBothLanguages) {
  // The portraits are drawn over the row: a name or an amount reaching
  // under a frame lost its first or last letters, or its digits' upper half.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  // The player's own name is not part of an entry, so the long one is set before any row is
  // painted.
  Player->init(json{{"ID", kMe}, {"Nickname", "Wolfsbane Thornwick"}, {"MID", 5}, {"Lvl", 33}});
  orv::test::inEachLanguage([&] {
    std::vector<std::shared_ptr<record>> rows;
    // The three sums cover the words for no change, a short number and seven digits. The arena
    // entry gets 120 - coins as its later rank, so its difference equals the same sum.
    for (int64_t coins : {int64_t{0}, int64_t{35}, int64_t{9999999}}) {
      json e = escortEntry(kMe, 2, coins);
      e["BaseIf"]["Nickname"] = "Marrowgale Duskwind";
      auto escort = escortRecord::create();
      escort->setData(e);
      rows.push_back(escort);
      auto arena = arenaRecord::create();
      arena->setData(arenaEntry(kOther, 1, 120, 120 - coins));
      rows.push_back(arena);
    }
    for (const auto& row : rows) {
      // Rows are measured one at a time, after a frame has run with the row in the scene.
      scene->addChild(row);
      frame();
      for (const engine::Node* head : std::initializer_list<const engine::Node*>{&row->ourHead(), &row->enemyHead()}) {
        const engine::Rect face = orv::test::worldBox(*head);
        // Unlike the names-and-heads test above, amounts get no exception for being drawn on top:
        // names and amounts alike are checked against both heads by position only.
        for (const engine::ui::Text* t : {&row->ourName(), &row->enemyName(), &row->resNum(0), &row->resNum(1)})
          EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*t), face))
              << "\"" << t->getString() << "\" of " << row->typeName();
      }
      row->removeFromParent();
    }
  });
}

// Feeds entries of the wrong shape to all three kinds of row. A row must fall back to a plain look
// rather than fail on a field it can't read.
TEST_F(RecordRowTest, HostileEntriesPaintSafely) {
  auto row = arenaRecord::create();
  // The entries go wrong at deeper and deeper levels: no object at all, blocks that are not
  // objects, then proper blocks whose fields have the wrong type or, like 1e300, lie far outside a
  // 64-bit integer.
  const json entries[] = {
      json(nullptr),
      json::array({1, 2}),
      json{{"LogIf", "x"}, {"BaseIf", 3}},
      json{{"LogIf",
            {{"ChlgID", "20002"}, {"ChlgTime", 1e300}, {"DpsData", 5}, {"NoteType", -1}, {"PreRank", 1e30},
             {"PostRank", "x"}, {"ChlgRlt", {1}}}},
           {"BaseIf", {{"PlayerID", -5}, {"Nickname", 1}, {"MID", 1e40}, {"Lvl", "x"}}}},
  };
  // The same row takes all entries in turn, so it must also cope with whatever the previous one
  // left behind.
  for (const json& e : entries) {
    row->setData(e);
    EXPECT_FALSE(row->share().isVisible()) << e.dump();
    EXPECT_EQ(row->resNum(0).getString(), "无变化");
  }
  auto escort = escortRecord::create();
  // Nothing is compared for the escort and duel rows; what is tested is that setData returns for
  // each entry.
  for (const json& e : entries) escort->setData(e);
  auto duel = freePKRecord::create();
  for (const json& e : entries) duel->setData(e);
}

}  // namespace
}  // namespace orv::app
