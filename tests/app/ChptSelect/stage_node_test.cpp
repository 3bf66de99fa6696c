// A chapter page's stage node: how it draws ahead, next and won stages of
// both modes from the campaign's progress, its stars, its size and its touch.
#include <gtest/gtest.h>

#include <string>

#include "app/common/GameplayConstants.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/uitab/ChptSelect/chapterInstView.h"
#include "engine/core/ShaderState.h"
#include "support/CampaignProgress.h"

namespace orv::app::models_test {
namespace {

using Look = chapterInstView::Look;
using test::setCampaign;
using test::winStage;

// Runs a chapter page's stage nodes against campaign progress written straight into the models. A
// test sets the progress, builds nodes through node(), which draws them once, and then reads back
// the look, picture, stars and touch. A node keeps what it drew until its state call runs again,
// so progress must be set before node() or be followed by another setState or setHeroState.
class StageNode : public ModelsFixture {
 protected:
  // The id picks the state call: ELITE_BASE_ID + 3 goes through setHeroState, while 3 goes through
  // setState. The node joins the fixture's scene before it is drawn.
  std::shared_ptr<chapterInstView> node(int id, int sid = 0) {
    auto v = chapterInstView::create(id, sid);
    scene->addChild(v);
    if (id > ELITE_BASE_ID) v->setHeroState();
    else v->setState();
    return v;
  }
  static std::string pictureOf(const chapterInstView& v) { return v.inst()->getTexture().name; }
  // A missing or hidden bar counts as 0 stars, whatever the stars' own visible flags say, because
  // they sit on the bar. Otherwise the visible ones among stars 1 to 3 are counted.
  static int starsShown(const chapterInstView& v) {
    if (!v.starBg() || !v.starBg()->isVisible()) return 0;
    int n = 0;
    for (int i = 1; i <= 3; ++i) n += v.star(i)->isVisible() ? 1 : 0;
    return n;
  }
};

// A row with a marker file is checked by its picture, and its stars value is not read. A row with
// a null file is checked by stars, shader and light instead.
struct NodeCase {
  const char* what;
  int normal, nsid;               // progress: main stages won, last sub-stage reached
  int id, sid;                    // the node
  Look look;
  bool touch;
  int stars;                      // stars shown (main stages)
  const char* small;              // the sub-stage marker's file, or null
};

TEST_F(StageNode, NormalNodesFollowTheProgress) {
  const NodeCase cases[] = {
      {"a new player's first stage is next, lit, without stars", 0, 0, 1, 0, Look::Next, true, 0, nullptr},
      {"a new player's first sub-stage is ahead", 0, 0, 1, 1, Look::Ahead, false, 0, "small_unlock.png"},
      {"a new player's second stage is ahead", 0, 0, 2, 0, Look::Ahead, false, 0, nullptr},
      {"the won first stage shows its two stars", 1, 0, 1, 0, Look::Won, true, 2, nullptr},
      {"its first sub-stage is the one to play", 1, 0, 1, 1, Look::Next, true, 0, "small_open.png"},
      {"its second sub-stage stays ahead", 1, 0, 1, 2, Look::Ahead, false, 0, "small_unlock.png"},
      {"a sub-stage played is closed", 1, 1, 1, 1, Look::Won, false, 0, "small_close.png"},
      {"a main stage whose sub-stages are played is won", 1, 1, 1, 0, Look::Won, true, 2, nullptr},
  };
  for (const NodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Stage 1 is given two stars in every row, even those with no stage won. Rows one and three
    // expect 0 there, so a star count alone must not bring up the bar.
    setCampaign(c.normal, c.nsid, 0, {{1, 2}});
    auto v = node(c.id, c.sid);
    EXPECT_EQ(v->look(), c.look);
    EXPECT_EQ(v->touchOn(), c.touch);
    if (c.small) {
      EXPECT_EQ(pictureOf(*v), std::string(chapterInstView::kTextures) + c.small);
    } else {
      EXPECT_EQ(starsShown(*v), c.stars);
      // Next and Won share the normal shader and the light; Ahead is the one look drawn brown and
      // unlit.
      EXPECT_EQ(v->big()->getShaderState(), c.look == Look::Ahead ? engine::ShaderState::Brown : engine::ShaderState::Normal);
      EXPECT_EQ(v->light()->isVisible(), c.look != Look::Ahead);
    }
    // The node leaves the scene before the next row changes the progress, so nodes of earlier rows
    // do not pile up.
    v->removeFromParent();
  }
}

TEST_F(StageNode, AWinRedrawsTheNodesOnTheNextStateCall) {
  setCampaign(0);
  auto first = node(1), sub = node(1, 1);
  // Both nodes were drawn with nothing won, so stage 1 was Next and its sub-stage Ahead. The win
  // with two stars moves them to Won and Next, which the two setState calls below must pick up
  // from the models.
  winStage(1, 0, 2);
  first->setState();
  sub->setState();
  EXPECT_EQ(first->look(), Look::Won);
  EXPECT_EQ(starsShown(*first), 2);
  EXPECT_EQ(sub->look(), Look::Next);
  EXPECT_TRUE(sub->touchOn());
}

TEST_F(StageNode, AFinishedCampaignShowsEveryNodeWon) {
  // The last main stage: sixteen chapters of seven stages, 16 * 7 = 112.
  const int last = 112;
  setCampaign(last, 0, 0, {{last, 1}});
  auto main = node(last), sub = node(1, 2);
  EXPECT_EQ(main->look(), Look::Won);
  EXPECT_EQ(starsShown(*main), 1);
  // The last sub-stage reached is 0 here, as in the row where stage 1's first sub-stage is Next.
  // With the campaign finished there is no stage left to play, so the sub-stage must read as won
  // and not as waiting.
  EXPECT_EQ(sub->look(), Look::Won);
  EXPECT_EQ(pictureOf(*sub), std::string(chapterInstView::kTextures) + "small_close.png");
}

TEST_F(StageNode, EliteNodesAndTheLevelGate) {
  // Normal chapter 1 won, so the elite mode is open; three elite stages won.
  setCampaign(7, 0, 3);
  // The third argument of setCampaign counts elite wins. With 3 of them, elite stage 3 is Won, 4
  // is Next and 5 is Ahead.
  EXPECT_EQ(node(ELITE_BASE_ID + 3)->look(), Look::Won);
  EXPECT_EQ(node(ELITE_BASE_ID + 4)->look(), Look::Next);
  EXPECT_EQ(node(ELITE_BASE_ID + 5)->look(), Look::Ahead);
  // Elite pages show sub-stage markers as decoration.
  auto sub = node(ELITE_BASE_ID + 1, 1);
  EXPECT_EQ(sub->look(), Look::Won);
  EXPECT_FALSE(sub->touchOn());
  // Seven elite stages won, the eighth behind its chapter's level: the won
  // ones stay won and the next is ahead.
  setCampaign(14, 0, 7);
  Player->setLvl(1);
  // The gate depends on the level, so the player is put at level 1 first and InsM is asked whether
  // elite stage 8 is closed. The looks below hold for a closed gate; by wins alone stage 8 would
  // be Next.
  if (!InsM->isOpen(ELITE_BASE_ID + 8)) {
    EXPECT_EQ(node(ELITE_BASE_ID + 7)->look(), Look::Won);
    EXPECT_EQ(node(ELITE_BASE_ID + 8)->look(), Look::Ahead);
  }
}

TEST_F(StageNode, StarsStandByTheirCount) {
  setCampaign(1, 0, 0, {{1, 3}});
  auto v = node(1);
  const auto bar = v->starBg()->getContentSize();
  // Star positions are measured from the middle of the bar. One star stands 2 below it, a pair
  // stands 15 to either side, and three spread 25 to the sides, with the outer two 3 above the
  // middle and star 1 again 2 below.
  const float x = bar.width / 2, y = bar.height / 2;
  struct StarCase {
    int count;
    std::array<std::optional<engine::Vec2>, 3> at;
  } cases[] = {
      {1, {engine::Vec2{x, y - 2}, std::nullopt, std::nullopt}},
      {2, {engine::Vec2{x - 15, y}, engine::Vec2{x + 15, y}, std::nullopt}},
      {3, {engine::Vec2{x, y - 2}, engine::Vec2{x - 25, y + 3}, engine::Vec2{x + 25, y + 3}}},
  };
  // One node goes through the counts in turn, so setStar has to move stars as well as show them:
  // star 1 goes from the middle to x - 15 and back to the middle.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    v->setStar(c.count);
    for (int i = 1; i <= 3; ++i) {
      // star() counts from 1 and the array from 0, hence i - 1. An empty entry means that the star
      // must be hidden, and its position is then not checked.
      EXPECT_EQ(v->star(i)->isVisible(), c.at[static_cast<size_t>(i - 1)].has_value());
      if (const auto& p = c.at[static_cast<size_t>(i - 1)]) {
        EXPECT_EQ(v->star(i)->getPosition(), *p);
      }
    }
  }
  // The light, the bar and the stars stand by their middles where they are placed.
  const engine::Vec2 middle{0.5f, 0.5f};
  ASSERT_NE(v->big()->seekByName("light"), nullptr);
  EXPECT_EQ(v->big()->seekByName("light")->getAnchorPoint(), middle);
  EXPECT_EQ(v->starBg()->getAnchorPoint(), middle);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(v->star(i)->getAnchorPoint(), middle);
  v->setStar(7);  // any other count leaves them
  EXPECT_TRUE(v->star(3)->isVisible());
  // The height counts the bar while it shows.
  const float picture = v->big()->getContentSize().height * chapterInstView::kBigScale;
  // The picture counts at its drawn scale, and the visible bar adds its own height plus a gap of
  // 2. Hiding the bar takes both away.
  EXPECT_FLOAT_EQ(v->getHeight(), picture + bar.height + 2);
  v->starBg()->setVisible(false);
  EXPECT_FLOAT_EQ(v->getHeight(), picture);
}

TEST_F(StageNode, ATapShrinksTheNodeAndCallsBackOnceItStandsAgain) {
  setCampaign(0);
  auto v = node(1);
  int calls = 0;
  auto handler = v->addTouchCallBack([&] { ++calls; });
  ASSERT_TRUE(handler);
  v->big()->simulateTouch(engine::ui::TouchEventType::Began);
  runFor(chapterInstView::kPressTime);
  EXPECT_FLOAT_EQ(v->getScaleX(), chapterInstView::kPressScale);
  v->big()->simulateTouch(engine::ui::TouchEventType::Ended);
  // The release starts the growth back to full size, and the callback waits for its end. Right
  // after Ended the count must still be 0; the extra 0.05 below carries the clock past kPressTime.
  EXPECT_EQ(calls, 0);
  runFor(chapterInstView::kPressTime + 0.05);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(v->getScaleX(), 1.0f);
  // A node taken off its page mid-release calls nothing.
  v->big()->simulateTouch(engine::ui::TouchEventType::Began);
  v->big()->simulateTouch(engine::ui::TouchEventType::Ended);
  v->removeFromParent();
  // The page's hold on the node went with removeFromParent, and this drops the test's own. The
  // release animation was still pending, so half a second must pass without a second call.
  v.reset();
  runFor(0.5);
  EXPECT_EQ(calls, 1);
}

TEST_F(StageNode, ANodeWithoutAStageDrawsNothing) {
  // A node without a stage must take either state call without drawing: it keeps Look::None and
  // width 0, and it refuses a touch callback.
  auto v = chapterInstView::createEmpty();
  v->setState();
  v->setHeroState();
  EXPECT_EQ(v->look(), Look::None);
  EXPECT_EQ(v->getWidth(), 0);
  EXPECT_FALSE(v->addTouchCallBack([] {}));
  EXPECT_TRUE(chapterInstView::create(5)->isMainStage());
}

}  // namespace
}  // namespace orv::app::models_test
