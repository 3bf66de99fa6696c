// The hero boards against a loopback game server: the total-power board's
// own row and value (empty list, listed, listed twice, rows without their
// player, a list too long refused whole), and the best-hero board's rows
// (the plain name in its colour's tint, an unknown hero, the own hero kept
// in the standing record) and its read-only hero detail.
#include "app/rankList/BoardsFixture.h"

#include "app/props/heroprop.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/rankList/hero/AllHpList.h"
#include "app/uitab/rankList/hero/BestHeroItem.h"
#include "app/uitab/rankList/hero/BestHeroList.h"

namespace orv::app::boards_hero_test {
namespace {

using boards_fixture::boardPlayer;
using boards_fixture::boardRow;
using boards_fixture::boardRows;
using Json = nlohmann::json;

// This key holds two boards: class 1 ranks total power and class 2 ranks best heroes.
constexpr int kHeroKey = 2;

// The two show helpers differ in what they expect. showAllHp works on a screen the test has
// already opened, while showBest opens its own, so calling openBoards before showBest would open a
// second one.
class HeroBoards : public boards_fixture::BoardsFixture {
 protected:
  // Needs openBoards first, because it drives the current ctrl. Selecting the key lands on class
  // 1, which sends the total-power request.
  AllHpList& showAllHp(const Json& body) {
    answered("msgid_P_GET_ALLHP_REQ", "msgid_P_GET_ALLHP_ACK", body, [&] { ctrl->onKey(kHeroKey); });
    AllHpList* b = boardAs<AllHpList>(kHeroKey, 1);
    EXPECT_NE(b, nullptr);
    return *b;
  }
  BestHeroList& showBest(const Json& body) {
    openBoards();
    // The way to class 2 leads through class 1, which sends its own request as soon as the key is
    // chosen. An empty list answers it, so that only the best-hero reply brings rows.
    peer.answer("msgid_P_GET_ALLHP_REQ", "msgid_P_GET_ALLHP_ACK", reply("RankLst", Json::array()).dump());
    ctrl->onKey(kHeroKey);
    pumpReplies();
    answered("msgid_P_GET_BESTHERO_REQ", "msgid_P_GET_BESTHERO_ACK", body, [&] { ctrl->onClass(2); });
    BestHeroList* b = boardAs<BestHeroList>(kHeroKey, 2);
    EXPECT_NE(b, nullptr);
    return *b;
  }
  // The owner is put in union 8801, so the row's union label has a known text, U8801, to compare.
  static Json heroRow(int64_t owner, int heroId, int color, int64_t power) {
    return {{"PlayerIf", boardPlayer(owner, 8801)},
            {"HeroIf", {{"HeroID", heroId}, {"Star", 3}, {"Color", color}, {"Lvl", 40}}},
            {"Power", power}};
  }
};

// Runs the reply variants one after another on a freshly opened screen. The board's own rank and
// power are compared, and then the rank and power kept in RankM, which outlives the screen.
TEST_F(HeroBoards, TheTotalPowerBoardFindsTheFirstOwnRowAndSkipsRowsWithoutTheirPlayer) {
  struct Case {
    const char* what;
    // A function and not a ready list, because the own player's ID is known only once the fixture
    // has connected.
    std::function<Json(int64_t me)> rows;
    size_t shown;
    std::optional<int64_t> rank, power;
  };
  // boardRows starts at 1000 and falls by 10, so index 2 is rank 3 with power 980, and index 1 is
  // rank 2 with 990. Five or six listed rows still give 4 shown, since the board first builds four
  // row widgets.
  const Case cases[] = {
      {"an empty list", [](int64_t) { return Json::array(); }, 0, std::nullopt, std::nullopt},
      {"not listed", [](int64_t) { return boardRows(6, "Power"); }, 4, std::nullopt, std::nullopt},
      {"listed third",
       [](int64_t me) {
         Json l = boardRows(5, "Power");
         l[2]["PlayerIf"]["PlayerID"] = me;
         return l;
       },
       4, 3, 980},
      {"listed twice: the first row counts",
       [](int64_t me) {
         Json l = boardRows(6, "Power");
         l[1]["PlayerIf"]["PlayerID"] = me;
         l[4]["PlayerIf"]["PlayerID"] = me;
         return l;
       },
       4, 2, 990},
      {"rows without their player are skipped",
       [](int64_t me) {
         // The second entry has no PlayerIf and the third has a number there, so both drop out.
         // The own row is fourth in the reply but second among the kept rows, hence rank 2 with
         // power 30.
         Json l = Json::array(
             {boardRow(30001, "Power", 50), Json{{"Power", 40}}, Json{{"PlayerIf", 7}}, boardRow(me, "Power", 30)});
         return l;
       },
       2, 2, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openBoards();
    AllHpList& b = showAllHp(reply("RankLst", c.rows(me)));
    EXPECT_EQ(b.rankPanel().size(), c.shown);
    EXPECT_EQ(b.rank(), c.rank);
    EXPECT_EQ(b.power(), c.power);
    const RankPowerInfo& entry = RankM->getAllHpInfo();
    EXPECT_EQ(entry.rank, c.rank);
    // For an unlisted player only the empty rank is required of the standing record; the power
    // stored there is left unchecked.
    if (c.power) {
      EXPECT_EQ(entry.power, c.power);
    }
    // The rank shown is the row's position.
    for (size_t i = 0; i < b.rankPanel().size(); ++i) EXPECT_EQ(ranksShown(b)[i], std::to_string(i + 1));
    // The next case opens a screen under the same name, so this one goes first. Resetting ui also
    // keeps the fixture's destructor from destroying the same screen again.
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    pumpReplies();
  }
}

TEST_F(HeroBoards, AListOverTenThousandRowsIsRefusedWholeAndTheBoardKeepsItsRows) {
  openBoards();
  Json first = boardRows(5, "Power");
  first[0]["PlayerIf"]["PlayerID"] = me;
  AllHpList& b = showAllHp(reply("RankLst", first));
  ASSERT_EQ(b.ranklst()->size(), 5u);
  // Refused by its length alone, before any row is read.
  Json huge = Json::array();
  // One entry above the limit of ten thousand. The entries are bare numbers without a player, so a
  // board that took them in could not still show its five earlier rows and own rank 1.
  for (int k = 0; k < 10001; ++k) huge.push_back(k);
  // Calling sendMsg directly repeats the request on the board already shown, without the leaving
  // and showing again that a key change would bring.
  answered("msgid_P_GET_ALLHP_REQ", "msgid_P_GET_ALLHP_ACK", reply("RankLst", huge), [&] { b.sendMsg(std::nullopt); });
  EXPECT_EQ(b.ranklst()->size(), 5u);
  EXPECT_EQ(b.rank(), 1);
  EXPECT_EQ(RankM->getAllHpInfo().rank, 1);
  // A refused reply leaves the board alone too.
  answered("msgid_P_GET_ALLHP_REQ", "msgid_P_GET_ALLHP_ACK", Json{{"ErrCode", 12}}, [&] { b.sendMsg(std::nullopt); });
  EXPECT_EQ(b.ranklst()->size(), 5u);
  // ranklst holds the five rows of data, while rankPanel holds the four row widgets built so far;
  // neither may change on a refusal.
  EXPECT_EQ(b.rankPanel().size(), 4u);
}

TEST_F(HeroBoards, BestHeroRowsShowThePlainNameInTheTintOfTheColourAndKeepTheOwnHero) {
  // The expected names come from the hero table itself, so the test depends on hero 2 being in it
  // but not on how it is called.
  const props::HeroRow* two = props::heroprop().getProp(2);
  ASSERT_NE(two, nullptr);
  // The own player is placed third with power 700, which gives the rank 3, power 700 and hero 2
  // checked at the end. Hero 9999 stands for one the table lacks.
  Json rows = Json::array(
      {heroRow(30001, 2, 23, 900), heroRow(30002, 9999, 60, 800), heroRow(me, 2, 35, 700), heroRow(30003, 2, 75, 600)});
  BestHeroList& b = showBest(reply("RankLst", rows));
  ASSERT_EQ(b.rankPanel().size(), 4u);
  struct Case {
    size_t row;
    std::string name;
    engine::Color4B tint;
  };
  // The tier is the colour's tens: 23 gives 2 and 35 gives 3. 75 gives 7, above the highest tint,
  // and falls back to 6.
  const Case cases[] = {
      {0, two->Name.pick(), {99, 239, 61, 255}},  // colour 23: tier 2, no plus mark
      {1, "", {255, 255, 255, 255}},              // a hero the table does not hold
      {2, two->Name.pick(), {0, 255, 255, 255}},  // colour 35: tier 3
      {3, two->Name.pick(), {255, 10, 10, 255}},  // tier 7 takes tier 6's tint
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    auto* row = dynamic_cast<BestHeroItem*>(b.rankPanel()[c.row].get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name()->getString(), c.name);
    // A row without a name has no visible text to tint, so its colour is not compared.
    if (!c.name.empty()) {
      EXPECT_EQ(row->name()->getTextColor(), c.tint);
    }
    // The owners do have VIP level 2 from boardPlayer's default, so the missing badge belongs to
    // this kind of row and not to the data.
    EXPECT_EQ(row->vipBg(), nullptr);
    EXPECT_EQ(row->unionLab()->getString(), "U8801");
  }
  EXPECT_EQ(dynamic_cast<BestHeroItem*>(b.rankPanel()[2].get())->ownerLab()->getString(), "P" + std::to_string(me));
  EXPECT_EQ(b.rank(), 3);
  EXPECT_EQ(b.heroId(), 2);
  const RankBestHeroInfo& entry = RankM->getBestHeroInfo();
  EXPECT_EQ(entry.rank, 3);
  EXPECT_EQ(entry.power, 700);
  EXPECT_EQ(entry.id, 2);
}

// The tap only sends a request; the detail screen opens when the reply brings the hero. That is
// why the same row can be tapped twice with different outcomes.
TEST_F(HeroBoards, ABestHeroRowOpensTheHerosReadOnlyDetailAndARefusalOpensNothing) {
  BestHeroList& b = showBest(reply("RankLst", Json::array({heroRow(30001, 2, 30, 900)})));
  ASSERT_EQ(b.rankPanel().size(), 1u);
  auto& row = *b.rankPanel()[0];
  const Json hero{{"ID", 2},
                  {"Color", 30},
                  {"Star", 3},
                  {"Lvl", 40},
                  {"Exp", 0},
                  {"SelSkill", 1},
                  {"SkillLvl", {3, 1, 1, 1}},
                  {"FmtIdx", 0},
                  {"EquipIf", Json::array()},
                  {"ArtifactLvl", 1},
                  {"ResHeroInfo", Json::array()}};
  answered("msgid_P_GET_BESTHERO_INFO_REQ", "msgid_P_GET_BESTHERO_INFO_ACK",
           Json{{"ErrCode", 0}, {"PlayerID", 30001}, {"HeroIf", hero}}, [&] { tapRow(row); });
  ASSERT_EQ(bodiesOf("msgid_P_GET_BESTHERO_INFO_REQ").size(), 1u);
  // The request pairs the row's owner with the row's hero, since the detail belongs to that
  // player's copy of hero 2.
  EXPECT_EQ(bodiesOf("msgid_P_GET_BESTHERO_INFO_REQ")[0], (Json{{"PlayerID", 30001}, {"HeroID", 2}}));
  auto names = ScenesM->realNamesOf(UIHeroAttrController::kScreenName);
  ASSERT_EQ(names.size(), 1u);
  auto* detail = dynamic_cast<UIHeroAttrController*>(ScenesM->screenOf(names[0])->controllerPtr().get());
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(detail->readOnly());
  // The first detail must be gone before the second tap, or the closing check for no open detail
  // would find this one.
  ScenesM->destroyCCSUI(names[0]);
  pumpReplies();

  // Refused: nothing opens.
  answered("msgid_P_GET_BESTHERO_INFO_REQ", "msgid_P_GET_BESTHERO_INFO_ACK", Json{{"ErrCode", 53}},
           [&] { tapRow(row); });
  // A second request proves that the second tap did register, so the absence of a detail screen
  // comes from the refusal and not from a missed tap.
  EXPECT_EQ(bodiesOf("msgid_P_GET_BESTHERO_INFO_REQ").size(), 2u);
  EXPECT_TRUE(ScenesM->realNamesOf(UIHeroAttrController::kScreenName).empty());
}

}  // namespace
}  // namespace orv::app::boards_hero_test
