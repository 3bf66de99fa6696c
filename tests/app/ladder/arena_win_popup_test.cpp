// The arena win pop-up on the virtual clock: the cards fly in with the
// challenge's first snapshots, take the after-fight ranks where they meet,
// clash and part; taps do nothing until both have settled. Its cards: the
// small rank number above 999, the rank's reward, the capped streak phrase
// and the peerless hourly fill.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/arena/ArenaEntries.h"
#include "app/battle/BDefine.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/cost/CostM.h"
#include "app/models/arena/ArenaM.h"
#include "app/uitab/arena/playerWin.h"
#include "app/uitab/arena/winWithRankUp.h"
#include "app/uitab/common/KitScene.h"
#include "support/TestData.h"

namespace orv::app::arena_win_popup_test {
namespace {

using Json = nlohmann::json;
using models_test::ModelsFixture;
using Stage = winWithRankUp::Stage;

// Plays a won arena challenge through the pop-up frame by frame, and fills single cards directly.
// wonFight loads the arena model with the ranks before the fight, the win and the after-fight
// ranks, in that order, and then opens the pop-up on the fixture's scene. The pop-up tests then
// advance the clock to a chosen stage and read both cards and the arena model. The card tests skip
// the pop-up and hand a snapshot straight to a playerWin.
class WinPopup : public ModelsFixture {
 protected:
  // Player and CostM are filled once per test; wonFight resets just the arena model, so a test can
  // stage a fight without touching these two.
  WinPopup() {
    Player->init(orv::test::testDataJson("entergame_full.json")["PlayerIf"]);
    CostM->init(Json::object());
  }
  // A won challenge of `self` (rank, streak) against `enemy`; the record
  // after the fight has `after` (rank, streak).
  std::shared_ptr<winWithRankUp> wonFight(std::pair<int64_t, int64_t> self, std::pair<int64_t, int64_t> enemy,
                                          std::pair<int64_t, int64_t> after) {
    // Clearing first keeps an earlier challenge out of this one. The list must be initialised
    // before its front entry can become the current opponent, and the pop-up is opened last
    // because it reads what the earlier calls stored.
    arenaM->clear();
    Json opp = arena_entries::entry(20001, enemy.first, 5400);
    opp["CurWS"] = enemy.second;
    arenaM->init(Json{{"Rank", self.first}, {"CurWS", self.second}, {"ChlgerLst", Json::array({opp})}});
    arenaM->setArenaPower(7000);
    arenaM->setCurChlg(arenaM->getChlgerLst().front());
    arenaM->setIsWin(Json{{"BTRlt", battle::BWIN}});
    // The after-fight pair stays apart from the Rank and CurWS given to init, which lets the cards
    // start on the old values and change later.
    arenaM->setChlgRest(Json{{"Rank", after.first}, {"CurWS", after.second}});
    return showArenaWinPopup(*scene);
  }
  // Gives up after 320 frames, ten seconds at 32 frames a second, so a stuck animation cannot hang
  // the run. It reports nothing when it gives up; a test that depends on the settled stage has to
  // assert it.
  void runUntilSettled(winWithRankUp& p) {
    for (int i = 0; i < 32 * 10 && p.stage() != Stage::Settled; ++i) frame();
  }
  engine::Vec2 centre() const {
    const engine::Size s = screenSize();
    return {s.width / 2, s.height / 2};
  }
  // Joins the five streak labels into one string, so an empty result means that no part of the
  // line has text.
  static std::string streakLine(playerWin& c) {
    std::string out;
    for (int i = 0; i < 5; ++i) out += c.streakPart(i).getString();
    return out;
  }
};

// The winner starts on the worse rank, so the two ranks trade places: 40 becomes 12 for the player
// and 12 becomes 40 for the opponent.
TEST_F(WinPopup, FortyBeatingTwelveFliesInAt40And12AndPartsAt12And40) {
  auto p = wonFight({40, 2}, {12, 5}, {12, 3});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getParent(), scene.get());
  EXPECT_EQ(p->getBackGroundColorOpacity(), winWithRankUp::kBgOpacity);
  playerWin& atk = p->atkPlayer();
  playerWin& def = p->defPlayer();
  EXPECT_EQ(atk.camp(), playerWin::kCampSelf);
  EXPECT_EQ(atk.bg().getTexture().name, playerWin::kSelfBg);
  EXPECT_EQ(def.bg().getTexture().name, playerWin::kEnemyBg);
  // The first view: the snapshots as the challenge began, off both edges.
  EXPECT_EQ(atk.rankLab().getString(), "40");
  EXPECT_EQ(def.rankLab().getString(), "12");
  EXPECT_EQ(atk.name().getString(), "Aster");
  EXPECT_EQ(atk.power().getString(), "7000");
  EXPECT_EQ(def.name().getString(), "P20001");
  EXPECT_EQ(def.streakPart(1).getString(), "5");
  EXPECT_FALSE(atk.vipBg().isVisible());
  // Being left of zero and right of the screen width shows that the cards start on opposite sides,
  // the player's on the left.
  EXPECT_LT(atk.getPositionX(), 0);
  EXPECT_GT(def.getPositionX(), screenSize().width);

  // The last frame before they meet still shows the first ranks.
  runFor(winWithRankUp::kFlyInSeconds - 2.0 / 32);
  EXPECT_EQ(p->stage(), Stage::FlyIn);
  EXPECT_EQ(atk.rankLab().getString(), "40");
  runFor(3.0 / 32);
  // Both cards have reached the centre, hence a count of 2.
  EXPECT_EQ(p->getCenterNum(), 2);
  EXPECT_NE(p->stage(), Stage::FlyIn);
  EXPECT_EQ(atk.rankLab().getString(), "12");
  EXPECT_EQ(atk.streakPart(1).getString(), "3");
  EXPECT_EQ(def.rankLab().getString(), "40");
  // The beaten side loses its streak of 5 and shows no line at all, not a line with a zero.
  EXPECT_EQ(streakLine(def), "");
  ASSERT_TRUE(p->clashArm());

  runUntilSettled(*p);
  ASSERT_EQ(p->stage(), Stage::Settled);
  EXPECT_EQ(p->getPos(), 2);
  EXPECT_FALSE(p->clashArm()->isPlaceholder()) << "the clash's pictures are missing";
  EXPECT_EQ(p->clashArm()->getCurID(), std::optional<std::string>(winWithRankUp::kClashOut));
  // The cards end the same distance from the centre, the player's above it and the opponent's
  // below, and share its x.
  EXPECT_FLOAT_EQ(atk.getPositionY(), centre().y + winWithRankUp::kPartNear);
  EXPECT_FLOAT_EQ(def.getPositionY(), centre().y - winWithRankUp::kPartNear);
  EXPECT_FLOAT_EQ(atk.getPositionX(), centre().x);
  // Moved to the after-fight state exactly once.
  EXPECT_EQ(arenaM->getCurChlg().Rank, 40);
  EXPECT_EQ(arenaM->getCurSelf().Rank, 12);
}

// Rank 40 beating rank 60 gains no place, so both ranks stay. The streaks still change: the
// opponent's 4 vanishes and the player's 0, which showed no line, becomes 1.
TEST_F(WinPopup, BeatingALowerRankOnlyTakesTheOpponentsStreakLine) {
  auto p = wonFight({40, 0}, {60, 4}, {40, 1});
  ASSERT_TRUE(p);
  EXPECT_NE(streakLine(p->defPlayer()), "");
  EXPECT_EQ(streakLine(p->atkPlayer()), "");
  runUntilSettled(*p);
  EXPECT_EQ(p->defPlayer().rankLab().getString(), "60");
  EXPECT_EQ(streakLine(p->defPlayer()), "");
  EXPECT_EQ(p->atkPlayer().rankLab().getString(), "40");
  EXPECT_EQ(p->atkPlayer().streakPart(1).getString(), "1");
}

// Taps once in the fly-in, once just after the cards meet and twice in the parting; the parent
// pointer tells whether the pop-up is still on the scene.
TEST_F(WinPopup, TapsBeforeThePartingEndsDoNothingAndTheFirstTapAfterItCloses) {
  auto p = wonFight({40, 2}, {12, 5}, {12, 3});
  ASSERT_TRUE(p);
  const engine::Vec2 c = centre();
  // During the fly-in, the clash and the parting (to its last frame).
  tap(c.x, c.y);
  EXPECT_EQ(p->getParent(), scene.get());
  runFor(winWithRankUp::kFlyInSeconds + 1.0 / 32);
  tap(c.x, c.y);
  EXPECT_EQ(p->getParent(), scene.get());
  // Stops on the first parting frame, so the wait below is measured from the start of that stage.
  // The frame limit keeps a missed stage from looping forever.
  for (int i = 0; i < 32 * 10 && p->stage() != Stage::Parting; ++i) frame();
  ASSERT_EQ(p->stage(), Stage::Parting);
  // A tap near the corner shows that the area outside the cards does not close the pop-up early
  // either.
  tap(10, 10);
  EXPECT_EQ(p->getParent(), scene.get());
  // The settle time counts as part of the parting: two frames before both spans have run out the
  // stage is still Parting.
  runFor(winWithRankUp::kPartSeconds + winWithRankUp::kSettleSeconds - 2.0 / 32);
  EXPECT_EQ(p->stage(), Stage::Parting);
  tap(c.x, c.y);
  EXPECT_EQ(p->getParent(), scene.get());
  // The touch layout stays visible while taps are ignored and is hidden once the cards settle.
  EXPECT_TRUE(p->touchLayout().isVisible());
  runUntilSettled(*p);
  EXPECT_FALSE(p->touchLayout().isVisible());
  tap(c.x, c.y);
  // The test's own pointer keeps the pop-up alive after it leaves the scene, so its parent can
  // still be read.
  EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(WinPopup, ACardDrawsHighRanksSmallerShowsTheBandsRewardAndCapsTheStreakPhrase) {
  // One snapshot's rank and streak, with the label scale, the three reward amounts and the five
  // streak parts they should give.
  struct Case {
    int64_t rank, streak;
    float scale;
    std::vector<std::string> money;
    std::vector<std::string> line;
  };
  // The expected phrases go through the same language lookup as a translated card would, so the
  // table does not depend on the language in use.
  const std::string open = getLangTxt("该战队在竞技场连胜 "), sep = getLangTxt(" 场,");
  // Rows sit on both sides of each limit. The label shrinks between 999 and 1000, while the reward
  // changes between 1000 and 1001. Streaks 10 and 11 share a phrase but keep their own number.
  // Rank 100000 has no reward, and a streak of 0 or -3 gives no line.
  const Case cases[] = {
      {1500, 0, 0.8f, {"12000", "55", "260"}, {"", "", "", "", ""}},
      {999, 11, 1.0f, {"14000", "55", "300"}, {open, "11", sep, getLangTxt(" 已经超神了!!"), ""}},
      {1000, 1, 0.8f, {"14000", "55", "300"}, {open, "1", sep, getLangTxt(" 拿下了第一滴血!!"), ""}},
      {1001, 10, 0.8f, {"12000", "55", "260"}, {open, "10", sep, getLangTxt(" 已经超神了!!"), ""}},
      {100000, -3, 0.8f, {"", "", ""}, {"", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rank " << c.rank << " streak " << c.streak);
    // A new card for each row keeps text or scale from the previous row from hiding a missing
    // update.
    auto card = playerWin::create(playerWin::kCampSelf);
    card->setRankData(ArenaSnapshot{3, "Aster", 7000, c.rank, c.streak});
    EXPECT_EQ(card->rankLab().getString(), std::to_string(c.rank));
    EXPECT_FLOAT_EQ(card->rankLab().getScale(), c.scale);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(card->money(i).getString(), c.money[static_cast<size_t>(i)]);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(card->streakPart(i).getString(), c.line[static_cast<size_t>(i)]);
    // Starts at 1 because each part is placed against the one before it: its x is that part's x
    // plus its width, leaving no gap.
    for (int i = 1; i < 5; ++i)
      EXPECT_FLOAT_EQ(card->streakPart(i).getPositionX(),
                      card->streakPart(i - 1).getPositionX() + card->streakPart(i - 1).getContentSize().width);
  }
  // The card is no row to open; a ranking entry leaves it as it was.
  auto card = playerWin::create(playerWin::kCampEnemy);
  EXPECT_FALSE(card->isTouchEnabled());
  card->setRankData(ArenaSnapshot{3, "Wren", 10, 12, 0});
  // This entry carries rank 3, so a label still reading 12 proves that the call changed nothing.
  card->setRankData(arena_entries::entry(20001, 3, 10));
  EXPECT_EQ(card->rankLab().getString(), "12");
}

// Fills the same card twice, first with the hourly values and then with the arena ones, so the
// second fill has to undo what the first hid, swapped or added.
TEST_F(WinPopup, ThePeerlessFillShowsOneHourlyValueAndGivesTheArenaFillItsPlateBack) {
  auto card = playerWin::create(playerWin::kCampSelf);
  card->setWsRankData(ArenaSnapshot{3, "Aster", 7000, 12, 2});
  EXPECT_EQ(card->money(0).getString(), "65");  // rank 12's band pays 65 coins an hour
  EXPECT_TRUE(card->moneyIcon(0).isVisible());
  EXPECT_EQ(card->moneyIcon(0).getTexture().name, playerWin::kWushuangIcon);
  EXPECT_FLOAT_EQ(card->moneyIcon(0).getScale(), 0.5f);
  // Just the first slot is used here; the other two amounts and icons are hidden, not merely
  // emptied.
  for (int i = 1; i < 3; ++i) {
    EXPECT_FALSE(card->money(i).isVisible());
    EXPECT_FALSE(card->moneyIcon(i).isVisible());
  }
  // Asserted before use, since the checks below read through the pointer.
  ASSERT_TRUE(card->perHourLab());
  EXPECT_EQ(card->perHourLab()->getString(), getLangTxt("/小时"));
  EXPECT_TRUE(card->perHourLab()->isVisible());
  EXPECT_EQ(card->streakPart(1).getString(), "2");

  // The snapshot is the same as before, so the change from 65 to 50000 comes from the fill and not
  // from the rank.
  card->setRankData(ArenaSnapshot{3, "Aster", 7000, 12, 2});
  EXPECT_FALSE(card->perHourLab()->isVisible());
  EXPECT_EQ(card->money(0).getString(), "50000");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(card->moneyIcon(i).isVisible());
  EXPECT_NE(card->moneyIcon(0).getTexture().name, playerWin::kWushuangIcon);
}

}  // namespace
}  // namespace orv::app::arena_win_popup_test
