// The list and row bases on the leaderboard screen against a loopback game
// server: the request and its reply, rows built 4, then 4, then 20, then the
// rest at most 40 a frame, a board shown again keeping its step count, the
// own row (first listing counts), lists refused whole or thinned of rows
// without a player, and what a row shows and opens.
#include "app/rankList/RankListHost.h"

#include <string>
#include <vector>

#include "app/common/LangM.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/rankList/hpTop10/HpTopList.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/TextBMFont.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::hptop_list_test {
namespace {

using Json = nlohmann::json;
// The own-row test finds the player by this id, so it has to equal the id the fixture's player
// has.
constexpr int64_t kHpTopMe = 9001;

// The union id decides whether there is a union: with the default of 0 a name passed along is not
// shown.
Json hpTopPlayer(int64_t id, int vip = 2, int64_t unionId = 0, const std::string& unionName = "") {
  return {{"PlayerID", id},
          {"MID", 3},
          {"Lvl", 40},
          {"VipLvl", vip},
          {"Nickname", "P" + std::to_string(id)},
          {"UnionID", unionId},
          {"UnionNi", unionName}};
}
// `n` rows of players 20001.. with falling power.
Json hpTopRows(int n) {
  Json lst = Json::array();
  // Row k is player 20000 + k with power 100000 - k, so row 1 has 99999 and the list is already in
  // falling order.
  for (int k = 1; k <= n; ++k) lst.push_back({{"PlayerIf", hpTopPlayer(20000 + k)}, {"Power", 100000 - k}});
  return lst;
}
Json hpTopReply(Json lst) { return {{"ErrCode", 0}, {"RankLst", std::move(lst)}}; }

class HpTopListTest : public ranklist_host::RankListFixture {
 protected:
  // The plain base list is registered in place of the arena board, so these tests exercise the
  // base without a subclass's changes. It has to be registered before the screen opens and builds
  // its boards.
  HpTopListTest() {
    registry.set(RankBoardKind::Arena, [] { return std::make_unique<HpTopList>(); });
  }
  // The screen opened on a top-10 board (key 1, class 1), answered with `reply`.
  HpTopList& openBoard(const Json& reply) {
    // The answer is set up first because opening the screen sends the request.
    peer.answer("msgid_P_GET_HPTOP10_REQ", "msgid_P_GET_HPTOP10_ACK", reply.dump());
    open(false, std::nullopt, UIRankListController::kCategories, &registry);
    served("msgid_P_GET_HPTOP10_REQ");
    // The cast is checked with EXPECT, since ASSERT cannot be used in a function that returns a
    // value. The reference is to the screen's own board and ends with that screen.
    auto* b = dynamic_cast<HpTopList*>(screen->board(1, 1));
    EXPECT_NE(b, nullptr);
    return *b;
  }
  // The places are read back from the labels, so a row built twice, missing or out of order shows
  // up in the comparison.
  static std::vector<int> ranksShown(const HpTopList& b) {
    std::vector<int> out;
    for (const auto& row : b.rankPanel()) out.push_back(std::stoi(row->rankLab()->getString()));
    return out;
  }
  static std::vector<int> upTo(size_t n) {
    std::vector<int> out;
    for (size_t k = 1; k <= n; ++k) out.push_back(static_cast<int>(k));
    return out;
  }
};

TEST_F(HpTopListTest, AsksWithItsOwnRequestAndListsTheReplyOnTheContentPanel) {
  HpTopList& b = openBoard(hpTopReply(hpTopRows(3)));
  const auto sent = bodies("msgid_P_GET_HPTOP10_REQ");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Json({{"Ext", 0}}));
  ASSERT_NE(b.lst(), nullptr);
  EXPECT_EQ(b.lst()->getParent(), screen->contentPanel().get());
  EXPECT_FLOAT_EQ(b.lst()->getContentSize().width, HpTopList::kListW);
  EXPECT_FLOAT_EQ(b.lst()->getContentSize().height, HpTopList::kListH);
  EXPECT_EQ(ranksShown(b), upTo(3));
  // The reply is the board's: not listed, so nothing of the player's own.
  EXPECT_FALSE(b.rank());
  EXPECT_FALSE(b.power());
}

TEST_F(HpTopListTest, ABoardThatRanksNoOneSaysSoInsideItsListUntilARowComes) {
  // The line is measured and wrapped with real fonts here, as the checks on its size and on cut
  // text would otherwise mean little.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    // Frames from the language before are dropped so that the next opening is matched against its
    // own request.
    peer.clearFrames();
    HpTopList& b = openBoard(hpTopReply(Json::array()));
    ASSERT_NE(b.lst(), nullptr);
    ASSERT_TRUE(b.emptyNote().shown());
    const engine::ui::Text* line = b.emptyNote().line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), getLangTxt(HpTopList::kEmptyText));
    EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*line), orv::test::worldBox(*b.lst()))) << line->getString();
    // Three dots would mean that the text was cut to fit, which a translation longer than the list
    // could cause.
    for (const std::string& l : line->getLines()) EXPECT_EQ(l.find("..."), std::string::npos) << l;
    b.onReply(hpTopReply(hpTopRows(2)));
    EXPECT_EQ(ranksShown(b), upTo(2));
    EXPECT_FALSE(b.emptyNote().shown());
    // A board left for another keeps no line over that board's rows.
    b.onReply(hpTopReply(Json::array()));
    EXPECT_TRUE(b.emptyNote().shown());
    // Clearing the items must hide the note as well, even though the board still has an empty
    // list.
    b.removeAllItems();
    EXPECT_FALSE(b.emptyNote().shown());
    ScenesM->destroyCCSUI(ui->getRealName());
    ui = nullptr;
  });
}

TEST_F(HpTopListTest, RowsComeFourThenFourThenTwentyThenTheRest) {
  struct Case {
    int rows;
    std::vector<size_t> afterEachScroll;  // [0]: at the reply
    bool listening;                       // after the reply
  };
  // With 30 rows the steps give 4, then 4 + 4 = 8, then 8 + 20 = 28, and the last adds the 2 that
  // are left. Lists of up to 4 rows are complete at the reply, so the board never listens for
  // scrolling.
  const Case cases[] = {
      {0, {0, 0}, false},
      {4, {4, 4}, false},
      {5, {4, 5, 5}, true},
      {30, {4, 8, 28, 30, 30}, true},
  };
  HpTopList& b = openBoard(hpTopReply(Json::array()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    // Each case gets a new list because a board keeps its step count, which would make later cases
    // start at a larger step.
    HpTopList fresh;
    fresh.init(*screen, nullptr);
    fresh.onReply(hpTopReply(hpTopRows(c.rows)));
    EXPECT_EQ(fresh.isPaging(), c.listening);
    // Bouncing is off as long as more rows are to come and is switched on again once the list is
    // complete.
    EXPECT_EQ(fresh.lst()->isBounceEnabled(), !c.listening);
    // The list view holds one item, a layout that contains all the rows, and it is there even when
    // no row is.
    ASSERT_EQ(fresh.lst()->getItemCount(), 1u);
    for (size_t step = 0; step < c.afterEachScroll.size(); ++step) {
      SCOPED_TRACE(step);
      // Step 0 checks the state left by the reply itself, so scrolling starts with step 1.
      if (step > 0) scrollToBottom(*fresh.lst());
      const size_t rows = c.afterEachScroll[step];
      EXPECT_EQ(fresh.idx(), rows);
      EXPECT_EQ(ranksShown(fresh), upTo(rows));
      EXPECT_FLOAT_EQ(fresh.lvLayout()->getContentSize().height, rows * HpTopItem::kHeight);
    }
    // This reports the end of step loading, so a list that fitted into the first four rows never
    // reports it, although it is complete.
    EXPECT_EQ(fresh.finishLoad(), c.listening);
    EXPECT_TRUE(fresh.lst()->isBounceEnabled());
    EXPECT_FALSE(fresh.isPaging());
    fresh.onExit();
  }
  EXPECT_EQ(b.idx(), 0u);
}

TEST_F(HpTopListTest, ShownAgainStartsWithFourAndGoesOnFromItsStep) {
  HpTopList& b = openBoard(hpTopReply(hpTopRows(30)));
  scrollToBottom(*b.lst());
  ASSERT_EQ(b.idx(), 8u);
  b.onExit();
  b.removeAllItems();
  EXPECT_EQ(b.lst()->getItemCount(), 0u);
  // After the exit and the clearing, a scroll must not bring rows back.
  scrollToBottom(*b.lst());
  EXPECT_EQ(b.idx(), 0u);
  b.setPanelData();
  EXPECT_EQ(b.idx(), 4u);
  scrollToBottom(*b.lst());
  // The step count survived the exit: one scroll had been made before, so this one is step 2 and
  // adds 20 to the 4 rows, giving 24. A count started anew would have given 8.
  EXPECT_EQ(b.pageNum(), 2u);
  EXPECT_EQ(b.idx(), 24u);
  EXPECT_EQ(ranksShown(b), upTo(24));
}

TEST_F(HpTopListTest, TenThousandRowsBuildFortyAFrameAfterTheThirdStep) {
  // Too long for one frame of the wire: the reply is handed over as the handler would.
  HpTopList& b = openBoard(hpTopReply(Json::array()));
  b.onReply(hpTopReply(hpTopRows(10000)));
  scrollToBottom(*b.lst());
  scrollToBottom(*b.lst());
  ASSERT_EQ(b.idx(), 28u);
  scrollToBottom(*b.lst());
  // The first 40 rows of the last step are built within the scroll itself, 28 + 40 = 68; the later
  // ones follow frame by frame.
  EXPECT_EQ(b.idx(), 68u);
  EXPECT_TRUE(b.isFrameLoading());
  // The step has begun but its rows are still coming, so the load does not count as finished.
  EXPECT_FALSE(b.finishLoad());
  // Another scroll to the bottom meanwhile builds nothing more at once.
  scrollToBottom(*b.lst());
  EXPECT_EQ(b.idx(), 68u);
  size_t before = b.idx();
  for (int f = 0; f < 3; ++f) {
    frame(1.0 / 24);
    EXPECT_LE(b.idx() - before, HpTopList::kRowsPerFrame);
    EXPECT_GT(b.idx(), before);
    before = b.idx();
  }
  // The 9932 rows left after the scroll need 249 frames at 40 each. The limit of 400 makes a
  // stalled load fail the test instead of hanging it.
  for (int f = 0; f < 400 && !b.finishLoad(); ++f) frame(1.0 / 24);
  EXPECT_EQ(b.idx(), 10000u);
  EXPECT_TRUE(b.finishLoad());
  EXPECT_FALSE(b.isFrameLoading());
  EXPECT_TRUE(b.lst()->isBounceEnabled());
  EXPECT_FLOAT_EQ(b.lvLayout()->getContentSize().height, 10000 * HpTopItem::kHeight);
  EXPECT_EQ(b.rankPanel().back()->rankLab()->getString(), "10000");
}

TEST_F(HpTopListTest, OnlyTheRowsInAndNearTheViewAreDrawn) {
  HpTopList& b = openBoard(hpTopReply(hpTopRows(30)));
  // Three scrolls bring the rows to 8, 28 and 30, so all of them exist and only their visibility
  // is in question.
  for (int i = 0; i < 3; ++i) scrollToBottom(*b.lst());
  ASSERT_EQ(b.idx(), 30u);
  auto shown = [&] {
    std::vector<int> out;
    for (const auto& row : b.rankPanel())
      if (row->isVisible()) out.push_back(std::stoi(row->rankLab()->getString()));
    return out;
  };
  b.lst()->jumpToTop();
  // A frame is run after the jump so that the rows' visibility has caught up with the new
  // position.
  frame(1.0 / 24);
  // 380 high: rows 1 to 4 in view, two more below.
  EXPECT_EQ(shown(), upTo(6));
  b.lst()->jumpToBottom();
  frame(1.0 / 24);
  const std::vector<int> bottom = shown();
  ASSERT_FALSE(bottom.empty());
  EXPECT_EQ(bottom.back(), 30);
  EXPECT_LE(bottom.size(), 8u);
  EXPECT_GE(bottom.front(), 22);
}

TEST_F(HpTopListTest, LeavingTheBoardStopsStepLoadingMidway) {
  HpTopList& b = openBoard(hpTopReply(hpTopRows(1000)));
  for (int i = 0; i < 3; ++i) scrollToBottom(*b.lst());
  ASSERT_TRUE(b.isFrameLoading());
  const size_t built = b.idx();
  // At this point 68 of 1000 rows are built. Leaving must cancel the frame-by-frame loading, or
  // the five frames below would add up to 200 more.
  b.onExit();
  for (int f = 0; f < 5; ++f) frame(1.0 / 24);
  scrollToBottom(*b.lst());
  EXPECT_EQ(b.idx(), built);
  EXPECT_FALSE(b.isFrameLoading());
  EXPECT_FALSE(b.isPaging());
}

TEST_F(HpTopListTest, BadListsAreRefusedWholeAndRowsWithoutAPlayerSkipped) {
  HpTopList& b = openBoard(hpTopReply(hpTopRows(6)));
  ASSERT_EQ(b.ranklst()->size(), 6u);
  struct Case {
    const char* what;
    Json reply;
    size_t kept;
  };
  Json holes = hpTopRows(3);
  // The three bad entries are one without PlayerIf, one whose PlayerIf is a string and one that is
  // a bare number. Only these are dropped, so 3 of the 6 remain.
  holes.insert(holes.begin() + 1, Json{{"Power", 5}});
  holes.push_back(Json{{"PlayerIf", "x"}, {"Power", 1}});
  holes.push_back(Json(7));
  // The order matters: the first two replies are refused whole and must leave the 6 rows listed
  // before. Thinning a list replaces it, and a reply with no list at all empties it. 10001 rows
  // are one too many, as 10000 are accepted above.
  const Case cases[] = {
      {"over the limit", hpTopReply(hpTopRows(10001)), 6},
      {"not a list", {{"ErrCode", 0}, {"RankLst", {{"a", 1}}}}, 6},
      {"rows without a player", hpTopReply(holes), 3},
      {"no list", {{"ErrCode", 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.onReply(c.reply);
    ASSERT_TRUE(b.ranklst());
    EXPECT_EQ(b.ranklst()->size(), c.kept);
    EXPECT_EQ(b.idx(), std::min<size_t>(c.kept, 4));
  }
}

TEST_F(HpTopListTest, TheOwnRowIsTheFirstListingOfThePlayer) {
  struct Case {
    const char* what;
    std::vector<int64_t> ids;
    std::optional<int64_t> rank, power;
  };
  // Power is 100000 less the place, so place 2 has 99998 and place 3 has 99997. The player listed
  // at places 2 and 4 takes the first.
  const Case cases[] = {
      {"listed twice", {20001, kHpTopMe, 20003, kHpTopMe}, 2, 99998},
      {"listed last", {20001, 20002, kHpTopMe}, 3, 99997},
      {"not listed", {20001, 20002}, std::nullopt, std::nullopt},
  };
  HpTopList& b = openBoard(hpTopReply(Json::array()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json lst = Json::array();
    for (size_t k = 0; k < c.ids.size(); ++k)
      lst.push_back({{"PlayerIf", hpTopPlayer(c.ids[k])}, {"Power", 100000 - static_cast<int64_t>(k) - 1}});
    // The same board takes each reply in turn, so the last case also shows that an earlier rank
    // and power are cleared.
    b.onReply(hpTopReply(lst));
    EXPECT_EQ(b.rank(), c.rank);
    EXPECT_EQ(b.power(), c.power);
  }
}

TEST_F(HpTopListTest, ARowShowsThePlayerItsPlaceAndItsUnion) {
  Json lst = Json::array();
  lst.push_back({{"PlayerIf", hpTopPlayer(20001, 0, 0, "ignored")}, {"Power", 900}});
  // The fraction is cut off, not rounded: 800.7 is shown as 800.
  lst.push_back({{"PlayerIf", hpTopPlayer(20002, 7, 55, "Lanterns")}, {"Power", 800.7}});
  lst.push_back({{"PlayerIf", hpTopPlayer(20003)}, {"Power", 700}});
  lst.push_back({{"PlayerIf", hpTopPlayer(20004)}, {"Power", 600}});
  HpTopList& b = openBoard(hpTopReply(lst));
  lst.push_back({{"PlayerIf", hpTopPlayer(20005)}, {"Power", 500}});
  b.onReply(hpTopReply(lst));
  // The fifth row is beyond the first step of four, so it needs one scroll.
  scrollToBottom(*b.lst());
  ASSERT_EQ(b.idx(), 5u);
  const auto& rows = b.rankPanel();
  // The first three places have plates of their own, and the fourth and later share one.
  const char* plates[] = {"bg_32", "bg_33", "bg_34", "bg_35", "bg_35"};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(rows[i]->bgTexture().find(plates[i]), std::string::npos);
    EXPECT_FLOAT_EQ(rows[i]->getContentSize().width, HpTopItem::kWidth);
    EXPECT_FLOAT_EQ(rows[i]->getContentSize().height, HpTopItem::kHeight);
  }
  // VIP 0 has no badge; a union of 0 reads 未加入 in white, a union its name in green.
  EXPECT_FALSE(rows[0]->vipBg()->isVisible());
  EXPECT_EQ(rows[0]->unionLab()->getString(), getLangTxt("未加入"));
  EXPECT_EQ(rows[0]->unionLab()->getTextColor().g, 255);
  EXPECT_EQ(rows[0]->unionLab()->getTextColor().r, 255);
  EXPECT_TRUE(rows[1]->vipBg()->isVisible());
  EXPECT_EQ(rows[1]->vipLab()->getString(), "7");
  EXPECT_EQ(rows[1]->unionLab()->getString(), "Lanterns");
  EXPECT_EQ(rows[1]->unionLab()->getTextColor().r, 99);
  EXPECT_EQ(rows[1]->name()->getString(), "P20002");
  EXPECT_EQ(rows[1]->powerLab()->getString(), "800");
  EXPECT_EQ(rows[1]->powerTitleLab()->getString(), getLangTxt("战力") + ": ");
  ASSERT_TRUE(rows[1]->icon()->params());
  EXPECT_EQ(rows[1]->icon()->params()->lvl, "40");
}

TEST_F(HpTopListTest, ATapOpensThePlayerInfoWithTheRowsSourceRecord) {
  Json lst = hpTopRows(2);
  // The second row is made the player's own, which must open the same window as any other row.
  lst[1]["PlayerIf"]["PlayerID"] = kHpTopMe;
  HpTopList& b = openBoard(hpTopReply(lst));
  // The record of the last window is shared, so it is cleared before each tap; otherwise an old
  // one could pass for the new.
  PanelShowPlayerInfo::lastOpened().reset();
  HpTopItem& own = *b.rankPanel()[1];
  own.simulateTouch(engine::ui::TouchEventType::Began);
  // Pressing down alone opens nothing; the window comes with the release.
  EXPECT_FALSE(PanelShowPlayerInfo::lastOpened());
  own.simulateTouch(engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(PanelShowPlayerInfo::lastOpened());
  EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->PlayerID, kHpTopMe);
  EXPECT_FALSE(PanelShowPlayerInfo::lastOpened()->fromTarData);

  struct Case {
    const char* what;
    std::string itemType;
    std::optional<Json> itemData;
    std::optional<Json> source;
  };
  // HeroInfo is JSON kept as text, and it must reach the window unparsed.
  const Json dmgRow = {{"MaxDmg", 4400}, {"HeroInfo", "{\"Power\":12}"}};
  // The damage record is passed on whole with a type added, and it wins over the invasion type
  // when both are set. Without HeroInfo there is no source, yet the window still opens for the
  // player.
  const Case cases[] = {
      {"invasion", "evil", std::nullopt, Json{{"type", "evil"}, {"KillNum", 12}}},
      {"chapter damage", "", dmgRow, Json{{"type", "DmgRankLst"}, {"MaxDmg", 4400}, {"HeroInfo", "{\"Power\":12}"}}},
      {"both: the damage wins", "evil", dmgRow,
       Json{{"type", "DmgRankLst"}, {"MaxDmg", 4400}, {"HeroInfo", "{\"Power\":12}"}}},
      {"damage without its line-up", "", Json{{"MaxDmg", 1}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One row is reused for all the cases, so its three fields are set each time to leave nothing
    // from the case before.
    HpTopItem& row = *b.rankPanel()[0];
    row.itemType = c.itemType;
    row.KillNum = 12;
    row.itemData = c.itemData;
    PanelShowPlayerInfo::lastOpened().reset();
    row.simulateTouch(engine::ui::TouchEventType::Ended);
    ASSERT_TRUE(PanelShowPlayerInfo::lastOpened());
    EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->PlayerID, 20001);
    EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->fromTarData, c.source);
  }
}

TEST_F(HpTopListTest, SortOrdersByPowerHighestFirst) {
  // The row without Power must go last, and 9.5 must compare as a number beside the integers.
  std::vector<Json> rows = {{{"Power", 3}}, {{"Power", 9.5}}, {{"x", 1}}, {{"Power", 7}}};
  HpTopList::sort(rows);
  std::vector<Json> powers;
  // A missing Power is read as null, so that row's place can be compared too.
  for (auto& r : rows) powers.push_back(r.value("Power", Json()));
  EXPECT_EQ(powers, (std::vector<Json>{9.5, 7, 3, Json()}));
}

}  // namespace
}  // namespace orv::app::hptop_list_test
