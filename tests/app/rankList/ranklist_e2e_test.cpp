// The leaderboard against the built server as "23456" ("Marigold"), one
// server for the file's roads. The router's "top" key opens the screen on
// the arena board; the hero key shows the total power and the best hero of
// the world's players with the player's own place and power, and a
// best-hero row opens the hero's read-only detail; the union board
// without a union reads "未上榜" and no value, and a row opens the union
// view; the guards' board lists him second with his coins and diamonds;
// the invasion board lists him third; the world boss, closed at his
// zone's level, asks nothing and leaves "未上榜". Recharge mode shows
// "公会" alone without a union and "成员" beside it in a union with a
// recharge total; union mode shows one chapter's damage board. Pictures:
// the total power, the union board with its view, the damage board.
// The arena key's series boards: the peerless rank board with his rank and
// its hourly reward beside the peerless icon, the peerless points board with
// him last, and the sky board of the zone he plays in (4), each row's share
// of the zone's score to two places.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/common/CustomRadioButton.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/rankList/KeyList.h"
#include "app/uitab/rankList/UIRankListController.h"
#include "app/uitab/rankList/hero/BestHeroItem.h"
#include "app/uitab/rankList/hpTop10/HpTopList.h"
#include "app/uitab/rankList/privateShop/shopWeekRank.h"
#include "app/uitab/rankList/sky/skyRankItem.h"
#include "app/uitab/rankList/union/UnionInfoController.h"
#include "app/uitab/rankList/union/UnionRankItem.h"
#include "app/uitab/rankList/wushuang/WushuangRankList.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"
#include "support/ChineseText.h"
#include "support/LatinWord.h"

namespace orv::app::ranklist_e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kAccount = "23456";
constexpr int64_t kHomeUnion = 8801;
constexpr size_t kBoardRows = 60;
constexpr const char* kUnlisted = "未上榜";

class RankListRoad : public SharedServerRoad<RankListRoad> {
 public:
  // The shipped series world for the series boards, without its timed peer,
  // whose series against the player would break into the boards.
  static void writeFixtures(orv::test::TempDir& dir) {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/series.json");
    Json f = text ? Json::parse(*text, nullptr, false) : Json();
    ASSERT_TRUE(f.is_object()) << "the shipped series world does not read";
    f.erase("peer");
    dir.write("fixtures/series.json", f.dump(1));
  }

 protected:
  RankListRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity(kAccount));
  }

  static UIRankListController* rankScreen() {
    auto ui = screen(UIRankListController::kName);
    return ui ? dynamic_cast<UIRankListController*>(ui->controllerPtr().get()) : nullptr;
  }
  // The board shown as a list on the list base, or none.
  static HpTopList* shownList(UIRankListController& c) { return dynamic_cast<HpTopList*>(c.curRankLst()); }
  // Frames until the shown list on the list base has its reply and its bottom line.
  bool replied(UIRankListController& c) {
    return until([&] {
      HpTopList* l = shownList(c);
      return l && l->ranklst() && c.bottomVisible();
    });
  }
  void rest(double secs) { runFor(secs); }
  // Taps the class button of entry `classId` as the player does; it ends selected.
  void tapClass(UIRankListController& c, int classId) {
    ASSERT_TRUE(c.classButtons());
    const auto& order = c.classOfButton();
    const auto at = std::find(order.begin(), order.end(), classId);
    ASSERT_NE(at, order.end()) << "no button for class " << classId;
    CustomRadioButton& b = *c.classButtons()->buttons().at(static_cast<size_t>(at - order.begin()));
    tapNode(b);
    ASSERT_TRUE(until([&] { return c.classId() == classId; })) << "class " << classId << " did not open";
    EXPECT_TRUE(b.isSelected());
  }

  ShotKeeper shots{*director, "ranklist-road-shots"};
};

TEST_F(RankListRoad, TheTopKeyOpensTheArenaThenTheHeroBoardsWithTheOwnPlaceAndTheBestHerosDetail) {
  MenuM->clickMenu("top");
  ASSERT_TRUE(until([] { return rankScreen() != nullptr; }));
  UIRankListController& c = *rankScreen();
  EXPECT_EQ(c.id(), 1);
  EXPECT_EQ(c.classId(), 1);
  ASSERT_TRUE(c.keyList());
  EXPECT_EQ(c.keyList()->selectedID(), 1);
  EXPECT_EQ(c.kindOf(1, 1), RankBoardKind::Arena);
  // The arena board: the player's own arena place (his record's 40th) at the bottom.
  ASSERT_TRUE(until([&] { return c.bottomVisible() && c.rankText() != kUnlisted; }));
  EXPECT_EQ(c.rankText(), "40");

  // Total power: the world's players (he alone here), his row's power as the value.
  c.onKey(2);
  ASSERT_TRUE(replied(c));
  HpTopList* all = shownList(c);
  ASSERT_EQ(all->ranklst()->size(), 1u);
  EXPECT_EQ((*all->ranklst())[0]["PlayerIf"]["PlayerID"], 23456);
  EXPECT_EQ(all->rank(), std::optional<int64_t>(1));
  EXPECT_EQ(c.rankText(), "1");
  EXPECT_EQ(c.powerText(), std::to_string((*all->ranklst())[0]["Power"].get<int64_t>()));
  EXPECT_GT((*all->ranklst())[0]["Power"].get<int64_t>(), 0);
  EXPECT_EQ(all->idx(), 1u);
  rest(0.3);
  EXPECT_GT(shots.keep("ranklist_total_power.png", engine::Rect(180, 60, 776, 520)), 8u);

  // Best hero: his strongest hero at his place.
  c.onClass(2);
  ASSERT_TRUE(replied(c));
  HpTopList* best = shownList(c);
  ASSERT_NE(best, all);
  EXPECT_EQ(best->rank(), std::optional<int64_t>(1));
  EXPECT_EQ(c.rankText(), "1");

  // A best-hero row opens the hero's read-only detail above the leaderboard.
  ASSERT_GE(best->rankPanel().size(), 1u);
  auto* row = dynamic_cast<BestHeroItem*>(best->rankPanel()[0].get());
  ASSERT_TRUE(row);
  rest(0.3);
  tapNode(*row);
  ASSERT_TRUE(until([] { return screen(UIHeroAttrController::kScreenName) != nullptr; })) << "the detail did not open";
  ScenesM->destroyCCSUI(ScenesM->realNamesOf(UIHeroAttrController::kScreenName).back());
  rest(0.2);

  // Back to the total power: the kept board, its rows rebuilt without a request.
  c.onClass(1);
  EXPECT_EQ(shownList(c), all);
  EXPECT_EQ(all->idx(), 1u);
  EXPECT_EQ(c.rankText(), "1");

  c.doExit();
  EXPECT_TRUE(until([] { return rankScreen() == nullptr; }));
}

TEST_F(RankListRoad, GuardsUnionsInvasionAndTheClosedWorldBossWithTheirBottomLines) {
  MenuM->clickMenu("top");
  ASSERT_TRUE(until([] { return rankScreen() != nullptr; }));
  UIRankListController& c = *rankScreen();

  // Guard earnings: second, with his coins and diamonds in the strip.
  c.onKey(3);
  ASSERT_TRUE(until([&] {
    auto* g = dynamic_cast<shopWeekRank*>(c.curRankLst());
    return g && g->ranklst() && c.bottomVisible();
  }));
  auto* guards = dynamic_cast<shopWeekRank*>(c.curRankLst());
  ASSERT_EQ(guards->ranklst()->size(), kBoardRows);
  EXPECT_EQ(guards->ownRank(), 2);
  EXPECT_EQ(c.rankText(), "2");
  const Json& own = (*guards->ranklst())[1];
  EXPECT_EQ(c.moneyStrip(), std::make_optional(std::make_pair(std::to_string(own["LJCoin"].get<int64_t>()),
                                                              std::to_string(own["LJGold"].get<int64_t>()))));

  // Unions: the player is in none, so his line reads unlisted without a value.
  c.onKey(4);
  ASSERT_TRUE(until([&] {
    HpTopList* l = shownList(c);
    return l && l->ranklst();
  }));
  HpTopList* unions = shownList(c);
  EXPECT_EQ(unions->ranklst()->size(), kBoardRows);
  rest(0.3);
  EXPECT_EQ(c.rankText(), kUnlisted);
  EXPECT_EQ(c.powerText(), "");
  // A union row opens the union view with that union's name.
  ASSERT_GE(unions->rankPanel().size(), 3u);
  auto* third = dynamic_cast<UnionRankItem*>(unions->rankPanel()[2].get());
  ASSERT_TRUE(third);
  tapNode(*third);
  ASSERT_TRUE(until([&] { return third->unionInfo() && third->unionInfo()->isOpen(); }));
  ASSERT_TRUE(third->unionInfo()->nameLab());
  // The world's name of the union, in the world's (Chinese) language alone.
  const std::string unionName = (*unions->ranklst())[2]["UnionName"].get<std::string>();
  EXPECT_EQ(third->unionInfo()->nameLab()->getString(), unionName);
  EXPECT_EQ(orv::test::latinWord(unionName), "");
  EXPECT_TRUE(orv::test::hasChineseText(unionName)) << unionName;
  rest(0.6);
  EXPECT_GT(shots.keep("ranklist_unions.png", engine::Rect(180, 60, 776, 520)), 8u);
  third->unionInfo()->close();
  rest(0.5);

  // Invasion: third, with his seals.
  c.onKey(5);
  ASSERT_TRUE(replied(c));
  EXPECT_EQ(c.rankText(), "3");
  EXPECT_EQ(c.powerText(), std::to_string((*shownList(c)->ranklst())[2]["KillNum"].get<int64_t>()));

  // The world boss is closed at his zone's level: no request, unlisted, no value.
  c.onKey(6);
  rest(1.0);
  ASSERT_TRUE(c.curRankLst());
  if (HpTopList* boss = shownList(c)) {
    EXPECT_FALSE(boss->ranklst());
  }
  EXPECT_EQ(c.rankText(), kUnlisted);
  EXPECT_EQ(c.powerText(), "");
  c.doExit();
}

TEST_F(RankListRoad, RechargeModeShowsTheMembersKeyOnlyInAUnionWithARechargeTotal) {
  // No union: only "公会".
  MenuM->clickLjrgRank();
  ASSERT_TRUE(until([] { return rankScreen() != nullptr; }));
  {
    UIRankListController& c = *rankScreen();
    ASSERT_TRUE(c.keyList());
    EXPECT_EQ(c.keyList()->keyTitle(1), "公会");
    ASSERT_TRUE(c.keyList()->key(1) && c.keyList()->key(2) && c.keyList()->key(3));
    EXPECT_TRUE(c.keyList()->key(1)->isVisible());
    EXPECT_FALSE(c.keyList()->key(2)->isVisible());
    EXPECT_FALSE(c.keyList()->key(3)->isVisible());
    ASSERT_TRUE(replied(c));
    EXPECT_EQ(c.rankText(), kUnlisted);
    c.doExit();
    ASSERT_TRUE(until([] { return rankScreen() == nullptr; }));
  }

  // In the union of the server's member board, with a recharge total.
  ASSERT_TRUE(UnionM);
  UnionM->setPerIf(Json{{"UnionID", kHomeUnion}});
  UnionM->setUnionIf(
      Json{{"UnionID", kHomeUnion}, {"UnionName", "Lantern Hall"}, {"LJRecGold", 4321}, {"WeLiveness", 90}});
  MenuM->clickLjrgRank();
  ASSERT_TRUE(until([] { return rankScreen() != nullptr; }));
  UIRankListController& c = *rankScreen();
  EXPECT_TRUE(c.keyList()->key(1)->isVisible());
  EXPECT_TRUE(c.keyList()->key(2)->isVisible());
  EXPECT_EQ(c.keyList()->keyTitle(2), "成员");
  EXPECT_FALSE(c.keyList()->key(3)->isVisible());
  // The union board lists his union second.
  ASSERT_TRUE(replied(c));
  EXPECT_EQ(c.rankText(), "2");
  // The members by their recharge, sorted here; his place is the sorted one.
  c.onKey(2);
  ASSERT_TRUE(replied(c));
  const auto& members = *shownList(c)->ranklst();
  ASSERT_EQ(members.size(), kBoardRows);
  for (size_t i = 1; i < members.size(); ++i)
    EXPECT_LE(members[i]["LJRecGold"].get<int64_t>(), members[i - 1]["LJRecGold"].get<int64_t>());
  ASSERT_TRUE(shownList(c)->rank());
  const size_t own = static_cast<size_t>(*shownList(c)->rank());
  EXPECT_EQ(members.at(own - 1)["PlayerIf"]["PlayerID"], 23456);
  EXPECT_EQ(c.rankText(), std::to_string(own));
  c.doExit();
}

TEST_F(RankListRoad, UnionModeShowsOneChaptersDamageBoard) {
  struct ChapterCase {
    int chapter;
    std::string rank;
  };
  for (const ChapterCase& k : {ChapterCase{1, "4"}, ChapterCase{2, kUnlisted}}) {
    SCOPED_TRACE(k.chapter);
    MenuM->clickUnionRank(k.chapter);
    ASSERT_TRUE(until([] { return rankScreen() != nullptr; }));
    UIRankListController& c = *rankScreen();
    EXPECT_TRUE(c.isFromUnion());
    EXPECT_EQ(c.kindOf(c.id(), c.classId()), RankBoardKind::Dmg);
    EXPECT_FALSE(c.keyList() && c.keyList()->key(1) && c.keyList()->key(1)->isVisible());
    ASSERT_TRUE(replied(c));
    EXPECT_EQ(c.rankText(), k.rank);
    const auto& rows = *shownList(c)->ranklst();
    EXPECT_EQ(c.powerText(), k.chapter == 1 ? std::to_string(rows[3]["MaxDmg"].get<int64_t>()) : "0");
    if (k.chapter == 1) {
      rest(0.3);
      EXPECT_GT(shots.keep("ranklist_chapter_damage.png", engine::Rect(180, 60, 776, 520)), 8u);
    }
    c.doExit();
    ASSERT_TRUE(until([] { return rankScreen() == nullptr; }));
  }
}

TEST_F(RankListRoad, TheArenaKeysSeriesBoardsShowTheOwnRankRewardPointsAndSkyShare) {
  MenuM->clickMenu("top");
  ASSERT_TRUE(until([] { return rankScreen() != nullptr; }));
  UIRankListController& c = *rankScreen();
  ASSERT_EQ(c.id(), 1);
  rest(0.5);  // the screen's opening

  // Peerless rank: the server's 30 opponents and him, by rank; he is 21st,
  // and rank 21 pays 60 coins an hour.
  ASSERT_NO_FATAL_FAILURE(tapClass(c, 2));
  EXPECT_EQ(c.kindOf(1, 2), RankBoardKind::WushuangRank);
  ASSERT_TRUE(replied(c));
  ASSERT_TRUE(dynamic_cast<WushuangRankList*>(c.curRankLst()));
  EXPECT_EQ(shownList(c)->ranklst()->size(), 31u);
  EXPECT_EQ(c.rankText(), "21");
  EXPECT_EQ(c.rewardStrip(), std::optional<std::string>("60/小时"));
  EXPECT_EQ(c.powerText(), "");

  // Peerless points: highest first; his 260 is the least, so he is last.
  ASSERT_NO_FATAL_FAILURE(tapClass(c, 3));
  ASSERT_TRUE(replied(c));
  HpTopList* points = shownList(c);
  ASSERT_EQ(points->ranklst()->size(), 31u);
  EXPECT_EQ(c.rankText(), "31");
  EXPECT_EQ(c.powerText(), "260");
  EXPECT_FALSE(c.rewardStrip());
  ASSERT_FALSE(points->rankPanel().empty());
  ASSERT_TRUE(points->rankPanel()[0]->powerLab());
  EXPECT_EQ(points->rankPanel()[0]->powerLab()->getString(), "880");

  // Sky: the nine players of zone 4, the zone his account plays in, by score
  // (23700 in all). He keeps his own sky rank, 24, and 2000 of 23700
  // (8.4388 %); the fifth row's 2660 is 11.2236 %.
  ASSERT_NO_FATAL_FAILURE(tapClass(c, 4));
  EXPECT_EQ(c.kindOf(1, 4), RankBoardKind::Sky);
  ASSERT_TRUE(replied(c));
  HpTopList* sky = shownList(c);
  ASSERT_EQ(sky->ranklst()->size(), 9u);
  EXPECT_EQ(c.rankText(), "24");
  EXPECT_EQ(c.powerText(), "8.44%");
  EXPECT_FALSE(c.rewardStrip());
  // Scrolled to the bottom: the other five rows.
  for (int step = 0; step < 3 && !sky->nextPage(); ++step) {
  }
  ASSERT_EQ(sky->rankPanel().size(), 9u);
  struct SkyRowCase {
    size_t row;
    const char* share;
    const char* score;
  };
  for (const SkyRowCase& k : {SkyRowCase{4, "11.22%", "2660"}, SkyRowCase{8, "8.44%", "2000"}}) {
    SCOPED_TRACE(k.row);
    auto* item = dynamic_cast<skyRankItem*>(sky->rankPanel()[k.row].get());
    ASSERT_TRUE(item && item->powerLab() && item->scoreLab());
    EXPECT_EQ(item->powerLab()->getString(), k.share);
    EXPECT_EQ(item->scoreLab()->getString(), k.score);
  }

  rest(0.3);
  EXPECT_GT(shots.keep("ranklist_sky_share.png", engine::Rect(180, 60, 776, 520)), 8u);

  // Back to the peerless rank: the kept board with its figures.
  ASSERT_NO_FATAL_FAILURE(tapClass(c, 2));
  EXPECT_EQ(c.rankText(), "21");
  EXPECT_EQ(c.rewardStrip(), std::optional<std::string>("60/小时"));
  c.doExit();
  EXPECT_TRUE(until([] { return rankScreen() == nullptr; }));
}

}  // namespace
}  // namespace orv::app::ranklist_e2e
