// The hero card over the real models: the owned display's name, frame,
// stars, real-star mark and red dot; the not-owned display's shard progress
// either side of enough shards; a card shown again for other heroes; the
// pressed overlay; the red dot's event while the card is on the scene; and
// the pre-warm pool handing out cards.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/props/heroprop.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/HeroImg.h"
#include "app/common/MyArm.h"
#include "support/LogCapture.h"

namespace orv::app::roster_test {
namespace {

// Checks one card against what it reads from the roster, the hero table, the bag and the player's
// coins. Most tests first change one of those sources, then call setHeroID, which redraws the
// card, and compare the visible parts with worked values. Two tests redraw through RESONATE_UPDATE
// instead, once for a record in the roster and once for a record the roster does not hold. The
// pool test leaves the fixture's card aside and works on a Cache of its own.
constexpr int kCardOwnedHero = 2;     // table star 2, RealStar 3
constexpr int kCardWaitingHero = 20;  // table star 2: 30 shards to recruit, item 30020

class HeroCard : public RosterFixture {
 protected:
  // Built in a member initialiser, so it runs after the RosterFixture constructor but before
  // SetUp. This shared pointer also keeps the card alive once a test takes it off the scene.
  std::shared_ptr<HeroImg> card = HeroImg::create();
  // A missing image gives an empty name, so the comparison fails with a readable message instead
  // of crashing on a null pointer.
  static std::string pictureOf(const engine::ui::ImageView* v) { return v ? v->getTexture().name : ""; }
  // Takes the block by value and replaces its EquipIf, so the caller gets a new record wearing
  // exactly the given pieces.
  static json wearing(json block, json worn) {
    block["EquipIf"] = std::move(worn);
    return block;
  }
};

// The colour code holds two digits: the tens choose the name's colour and the units become the
// suffix. 43 gives the colour of tier 4 and "+3", 44 gives the same colour and "+4", and 50 gives
// the next tier's colour with no suffix.
TEST_F(HeroCard, AnOwnedHerosNameTakesItsTierColourAndQualityStep) {
  struct Case {
    int colour;
    std::string suffix;
    engine::Color3B name;
  };
  const std::string base = props::heroprop().getProp(kCardOwnedHero)->Name.pick();
  Hero& hero = own(heroBlock(kCardOwnedHero, 10, 3, 25));
  for (const Case& c : {Case{43, "+3", {233, 80, 227}}, Case{50, "", {244, 161, 71}}, Case{10, "", {255, 255, 255}},
                        Case{21, "+1", {99, 239, 61}}, Case{44, "+4", {233, 80, 227}}}) {
    SCOPED_TRACE(c.colour);
    // Changes the owned record in place, so the setHeroID call after it has to read the roster
    // again, although the id is the same each time.
    hero.getData().color = c.colour;
    card->setHeroID(kCardOwnedHero);
    EXPECT_TRUE(card->showsOwned());
    EXPECT_EQ(card->nameLab()->getString(), base + c.suffix);
    const engine::Color4B got = card->nameLab()->getTextColor();
    // The label's colour carries an alpha that the expected value lacks, so only red, green and
    // blue are compared.
    EXPECT_EQ((engine::Color3B{got.r, got.g, got.b}), c.name);
    EXPECT_EQ(pictureOf(card->colorFrame()), "res/common/texture/color/hero/" + std::to_string(c.colour) + ".png");
    EXPECT_EQ(card->lvlLab()->getString(), "25");
    EXPECT_TRUE(card->lvlLab()->isVisible());
    EXPECT_FALSE(card->chipNum()->isVisible());
  }
  // A code outside the known steps gets no suffix, rather than "+9" taken from its last digit.
  EXPECT_EQ(HeroImg::qualitySuffix(99), "");
  EXPECT_EQ(HeroImg::tierColour(75), (engine::Color3B{255, 255, 255}));  // no tier 7: white
}

// Stars beyond five turn the first ones into awakened ones instead of lengthening the column: 7
// shows 5 with 7 - 5 = 2 awakened, and 10 shows 5 with all 5 awakened. A missing star count shows
// one star, while an explicit 0 shows none.
TEST_F(HeroCard, TheStarColumnShowsUpToFiveWithTheAwakenedOnesFirst) {
  struct Case {
    std::optional<int> star;
    int shown, awakened;
  };
  auto column = imgStar::create();
  // One column serves all the cases, and the counts go down as well as up, so stars lit by an
  // earlier case must be hidden or changed back.
  for (const Case& c : {Case{7, 5, 2}, Case{5, 5, 0}, Case{0, 0, 0}, Case{std::nullopt, 1, 0}, Case{10, 5, 5},
                        Case{6, 5, 1}}) {
    SCOPED_TRACE(c.star ? *c.star : -1);
    column->setStar(c.star);
    EXPECT_EQ(column->shown(), c.shown);
    EXPECT_EQ(column->awakened(), c.awakened);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(column->star(i).isVisible(), i <= c.shown) << i;
      EXPECT_EQ(column->star(i).getTexture().name,
                i <= c.awakened ? "res/common/texture/star_1.png" : "res/common/texture/star.png")
          << i;
    }
  }
  // Star 1 at the top, star 5 at the bottom, 26.4 apart.
  EXPECT_NEAR(column->star(1).getPositionY() - column->star(5).getPositionY(), 4 * 26.4, 1e-3);
}

// The cases sit on the borders of the tiers: 0 and 3 use picture 3, 4 uses 4, 5 and 6 use 5, and 7
// and 12 use 6. Pictures 4 and 5 share one position, while 3 and 6 each have their own.
TEST_F(HeroCard, TheRealStarTierPlacesTheMarkAndThePicturesBackground) {
  struct Case {
    int realStar, tier;
    float x, y;
  };
  for (const Case& c : {Case{0, 3, 195, 57}, Case{3, 3, 195, 57}, Case{4, 4, 193, 55}, Case{5, 5, 193, 55},
                        Case{6, 5, 193, 55}, Case{7, 6, 175, 52}, Case{12, 6, 175, 52}}) {
    SCOPED_TRACE(c.realStar);
    card->setHeroRealStar(c.realStar);
    EXPECT_EQ(pictureOf(card->realStarImg()), "res/common/texture/color/hero/" + std::to_string(c.tier) + ".png");
    EXPECT_EQ(pictureOf(&card->picture()->realStarBg()),
              "res/common/texture/color/hero/" + std::to_string(c.tier) + "_1.png");
    EXPECT_EQ(card->realStarImg()->getPosition(), (engine::Vec2{c.x, c.y}));
  }
  // From the table: hero 29 has RealStar 6.
  ASSERT_EQ(props::heroprop().getProp(29)->RealStar, 6);
  card->setHeroID(29);
  EXPECT_EQ(pictureOf(&card->picture()->realStarBg()), "res/common/texture/color/hero/5_1.png");
}

// The fill is the held share of a 240-high picture: 12 of 30 gives 0.4 * 240 = 96, and 29 of 30
// gives 232. At exactly 30 the progress parts disappear and the summon look takes over. The count
// is not capped, so 45 held reads "45/30".
TEST_F(HeroCard, ShardsHeldFillTheGreyPictureFromTheBottomUntilEnoughCallTheHero) {
  struct Case {
    int64_t held;
    std::string count;
    std::optional<float> fillHeight;  // nothing: no progress, the can-summon look
  };
  for (const Case& c : {Case{0, "0/30", 0.0f}, Case{12, "12/30", 96.0f}, Case{29, "29/30", 232.0f},
                        Case{30, "30/30", std::nullopt}, Case{45, "45/30", std::nullopt}}) {
    SCOPED_TRACE(c.held);
    BagM->setGoodsNumByID(30000 + kCardWaitingHero, c.held, false);
    card->setHeroID(kCardWaitingHero);
    EXPECT_FALSE(card->showsOwned());
    EXPECT_EQ(card->chipNum()->getString(), c.count);
    EXPECT_TRUE(card->chipNum()->isVisible());
    EXPECT_FALSE(card->lvlLab()->isVisible());
    EXPECT_TRUE(card->lvlBg()->isVisible());  // the plate stays
    EXPECT_TRUE(card->isGray());
    EXPECT_EQ(card->picture()->hero().getShaderState(), engine::ShaderState::Gray);
    EXPECT_EQ(pictureOf(card->colorFrame()), "res/common/texture/color/hero/10.png");
    EXPECT_EQ(card->nameLab()->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_FALSE(card->marker()->isVisible());
    imgHero* pic = card->picture();
    if (c.fillHeight) {
      ASSERT_TRUE(pic->dimLayer() && pic->fill() && pic->line());
      EXPECT_EQ(pic->dimLayer()->getBackGroundColorOpacity(), 130);
      EXPECT_NEAR(pic->fill()->getContentSize().height, *c.fillHeight, 1e-3);
      EXPECT_TRUE(pic->fill()->isClippingEnabled());
      // The line rides on the top edge of the fill, so its height must equal the fill's, down to 0
      // when no shards are held.
      EXPECT_NEAR(pic->line()->getPositionY(), *c.fillHeight, 1e-3);
      EXPECT_NEAR(pic->line()->getScaleX(), 1.2f, 1e-6);
      EXPECT_EQ(pic->fillPicture()->getShaderState(), engine::ShaderState::Normal);  // the filled part keeps its colours
      EXPECT_FALSE(card->canImg()->isEnabled());
      EXPECT_EQ(pic->callArm(), nullptr);
    } else {
      EXPECT_EQ(pic->dimLayer(), nullptr);
      EXPECT_EQ(pic->fill(), nullptr);
      EXPECT_EQ(pic->line(), nullptr);
      EXPECT_TRUE(card->canImg()->isEnabled());
      ASSERT_NE(pic->callArm(), nullptr);
      // The arm hangs on the card, not on the picture that hands it out, so clearing the picture's
      // children alone would leave it behind.
      EXPECT_EQ(pic->callArm()->getParent(), card.get());
      EXPECT_EQ(pic->callArm()->getLocalZOrder(), 999);
    }
    // The real-star mark keeps its colours on the grey card.
    EXPECT_EQ(card->realStarImg()->getShaderState(), engine::ShaderState::Normal);
  }
  // Shown again and again, a card holds one set of progress parts.
  BagM->setGoodsNumByID(30000 + kCardWaitingHero, 12, false);
  card->setHeroID(kCardWaitingHero);
  card->setHeroID(kCardWaitingHero);
  int arms = 0, fills = 0;
  // The last case left the card with an arm. Going back to 12 shards must remove it from the
  // card's own children, which is where it is looked for.
  for (const auto& ch : card->getChildren()) arms += dynamic_cast<MyArm*>(ch.get()) ? 1 : 0;
  for (const auto& ch : card->picture()->getChildren()) fills += ch.get() == card->picture()->fill() ? 1 : 0;
  EXPECT_EQ(arms, 0);
  EXPECT_EQ(fills, 1);
}

// Takes one card from owned to summonable and back. The two looks use different parts, so whatever
// one turns on, such as grey shading, arm, shard count, level or red dot, the other has to turn
// off.
TEST_F(HeroCard, ACardShownForAnotherHeroSetsEveryPartAnew) {
  own(wearing(heroBlock(kCardOwnedHero, 32, 3, 30), {{{"ID", 49}, {"Pos", 3}}}));  // strengthened for the coin held
  card->setHeroID(kCardOwnedHero);
  EXPECT_TRUE(card->marker()->isVisible());

  BagM->setGoodsNumByID(30000 + kCardWaitingHero, 45, false);
  card->setHeroID(kCardWaitingHero);
  EXPECT_FALSE(card->marker()->isVisible());
  EXPECT_FALSE(card->lvlLab()->isVisible());
  EXPECT_TRUE(card->isGray());
  EXPECT_EQ(card->id(), kCardWaitingHero);
  // The hero is not owned, so the stars come from the table (2). Back on the owned hero below,
  // they come from its record (3).
  EXPECT_EQ(card->shownStars(), 2);
  EXPECT_FALSE(card->getResonateFlag());
  EXPECT_FALSE(card->getNextAwakenEnable());

  card->setHeroID(kCardOwnedHero);
  EXPECT_FALSE(card->isGray());
  EXPECT_EQ(card->picture()->hero().getShaderState(), engine::ShaderState::Normal);
  EXPECT_TRUE(card->lvlLab()->isVisible());
  EXPECT_EQ(card->picture()->dimLayer(), nullptr);
  EXPECT_EQ(card->picture()->callArm(), nullptr);
  EXPECT_FALSE(card->canImg()->isEnabled());
  EXPECT_FALSE(card->chipNum()->isVisible());
  EXPECT_TRUE(card->marker()->isVisible());
  EXPECT_EQ(card->shownStars(), 3);

  // An id neither the roster nor the table knows leaves the card as it was.
  ASSERT_EQ(props::heroprop().getProp(39), nullptr);
  test::LogCapture logs;
  const std::string name = card->nameLab()->getString();
  // The lookup has to fail before anything is written: id, name and owned look all stay those of
  // hero 2, and the log names the id that was refused.
  card->setHeroID(39);
  EXPECT_EQ(card->id(), kCardOwnedHero);
  EXPECT_EQ(card->nameLab()->getString(), name);
  EXPECT_TRUE(card->showsOwned());
  EXPECT_TRUE(logs.contains("hero 39"));
}

// The number counts slots, not pieces. A single held piece counts once for each slot it could go
// into: one 51 and one 1025 make 4, and a single 28045 makes 2 for the two worn slots.
TEST_F(HeroCard, EverySlotThatCanTakeOrStrengthenAPieceCountsTowardsTheRedDot) {
  // Hero 2 (career kind 3) at level 30 with the player's level 30 and 1000 coins.
  struct Case {
    const char* what;
    json worn;
    std::vector<std::pair<int, int64_t>> held;
    int todo;
  };
  BagM->init({{"Num", 0}, {"GoodsLst", json::array()}});  // the compose plan of an entered player
  // Both pieces are at level 30, the same as the player, so neither can be strengthened. Cases
  // built on this list therefore count only what the bag adds.
  const json capped = {{{"ID", 49}, {"Pos", 3}, {"Lvl", 30}}, {{"ID", 49}, {"Pos", 4}, {"Lvl", 30}}};
  for (const Case& c : std::vector<Case>{
           {"one worn slot to strengthen (6)", {{{"ID", 49}, {"Pos", 3}}}, {}, 1},
           {"worn slots at the team level (7)", capped, {}, 0},
           {"nothing worn nor held (1)", json::array(), {}, 0},
           {"better weapons held (4) and an accessory for the empty slots (3)", capped, {{51, 1}, {1025, 1}}, 4},
           {"a better weapon to compose in each worn slot (5)", capped, {{28045, 1}}, 2},
           {"an empty slot's composition counts too (5)", json::array(), {{49, 1}, {28045, 1}}, 2},
       }) {
    SCOPED_TRACE(c.what);
    // The bag lives through the whole loop, so each item a case may hold is set back to zero
    // first. Otherwise a piece from an earlier case would raise the next count.
    for (int id : {49, 51, 1025, 28045}) BagM->setGoodsNumByID(id, 0, false);
    own(wearing(heroBlock(kCardOwnedHero, 20, 2, 30), c.worn));
    for (auto [id, n] : c.held) BagM->setGoodsNumByID(id, n, false);
    card->setHeroID(kCardOwnedHero);
    EXPECT_EQ(card->haveHeroTodo(), c.todo);
    EXPECT_EQ(card->marker()->isVisible(), c.todo > 0);
    EXPECT_TRUE(card->equip()->isEnabled());
  }
}

// The argument has three states: true shows the overlay, false hides it, and no value leaves it as
// it is. The first call, made with no value, already creates the overlay, hidden.
TEST_F(HeroCard, ThePressedOverlayFollowsTrueAndFalseOnly) {
  card->setTouched(std::nullopt);
  ASSERT_NE(card->touchImg(), nullptr);
  EXPECT_FALSE(card->touchImg()->isVisible());
  EXPECT_EQ(card->touchImg()->getOpacity(), 125);
  EXPECT_EQ(card->touchImg()->getContentSize(), engine::Size(215, 240));
  EXPECT_EQ(card->touchImg()->getLocalZOrder(), 10);
  card->setTouched(true);
  EXPECT_TRUE(card->touchImg()->isVisible());
  card->setTouched(std::nullopt);
  EXPECT_TRUE(card->touchImg()->isVisible());
  card->setTouched(false);
  EXPECT_FALSE(card->touchImg()->isVisible());
  card->setTouched(std::nullopt);
  EXPECT_FALSE(card->touchImg()->isVisible());
}

TEST_F(HeroCard, TheRedDotComesBackOnTheResonanceEventUntilTheCardLeavesTheScene) {
  own(wearing(heroBlock(kCardOwnedHero, 20, 2, 30), {{{"ID", 49}, {"Pos", 3}}}));
  card->setHeroID(kCardOwnedHero);
  // Hides the dot without changing what caused it, so the next event brings it back while the worn
  // piece can still be strengthened.
  card->setMarkerUndisable();
  EXPECT_FALSE(card->marker()->isVisible());
  ObjNotificationM->postEvent(RESONATE_UPDATE);
  EXPECT_TRUE(card->marker()->isVisible());

  // The event reads the roster's record again: without coins nothing is strengthened.
  Player->setCoin(0);
  ObjNotificationM->postEvent(RESONATE_UPDATE);
  EXPECT_FALSE(card->marker()->isVisible());

  // Once on the scene and taken away, the card hears nothing more.
  Player->setCoin(1000);
  // Counted while the card still listens, so that exactly one listener fewer is expected after the
  // removal.
  const size_t before = ObjNotificationM->listenerCount(RESONATE_UPDATE);
  scene->addChild(card);
  frame(0);
  card->removeFromParent();
  EXPECT_EQ(ObjNotificationM->listenerCount(RESONATE_UPDATE), before - 1);
  // With 1000 coins again, a card that still listened would show its dot. Staying hidden therefore
  // proves that the event did not reach it.
  ObjNotificationM->postEvent(RESONATE_UPDATE);
  EXPECT_FALSE(card->marker()->isVisible());
  // Its next populate call refreshes it.
  card->setHeroID(kCardOwnedHero);
  EXPECT_TRUE(card->marker()->isVisible());
}

// The roster's hero 2 has 3 stars and wears nothing, while the outside record has 2 stars and a
// piece to strengthen. A card that looked the hero up by id on the event would change to 3 stars,
// so the values checked at the end tell the two sources apart.
TEST_F(HeroCard, AnOutsideRecordKeepsItsOwnDotOnTheEvent) {
  // The star-up result's "before" card: a record the roster does not hold.
  own(heroBlock(kCardOwnedHero, 20, 3, 30));
  auto before = Hero::create(wearing(heroBlock(kCardOwnedHero, 20, 2, 30), {{{"ID", 49}, {"Pos", 3}}}),
                             HeroOptions{false, false});
  ASSERT_TRUE(before);
  card->setHeroData(*before);
  EXPECT_EQ(card->shownStars(), 2);
  EXPECT_TRUE(card->marker()->isVisible());
  card->setMarkerUndisable();
  // The card must not depend on the record after this point: the event below still has to find the
  // dot's state and the stars.
  before.reset();  // the panel may drop its record first
  ObjNotificationM->postEvent(RESONATE_UPDATE);
  EXPECT_TRUE(card->marker()->isVisible());
  EXPECT_EQ(card->shownStars(), 2);
}

// Cards are numbered from 1. Asking for card 3 leaves four in the pool, one ahead of the request,
// as long as the limit allows it.
TEST_F(HeroCard, ThePoolBuildsAheadWithinItsLimitAndAFreshCardServesPastIt) {
  Cache cache;
  cache.init(props::heroprop().rowCount());
  auto third = cache.getHeroImg(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(cache.heroCards(), 4u);
  int taps = 0;
  third->addTouchEventListener(
      engine::ui::Widget::TouchEventListener([&taps](engine::ui::Widget&, engine::ui::TouchEventType) { ++taps; }));
  // Leaves the card in a used state, with a foreign handler and touch switched off. Handing it out
  // again must undo both and still leave a handler in place.
  third->setTouchEnabled(false);
  auto again = cache.getHeroImg(3);
  EXPECT_EQ(again, third);
  EXPECT_TRUE(again->isTouchEnabled());
  ASSERT_TRUE(again->hasTouchHandler());
  again->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(taps, 0);  // the previous user's handler is gone
  EXPECT_NE(dynamic_cast<HeroImg*>(again.get()), nullptr);

  // With a limit of 2, card 3 gets nothing from the pool, and heroImgOrFresh makes one that the
  // pool does not count. Card 2 is within the limit, so both calls return the same pooled card.
  cache.init(2);
  EXPECT_EQ(cache.getHeroImg(3), nullptr);
  auto fresh = cache.heroImgOrFresh(3);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(cache.heroCards(), 2u);  // not pooled
  EXPECT_TRUE(fresh->isTouchEnabled());
  EXPECT_TRUE(fresh->hasTouchHandler());
  EXPECT_EQ(cache.heroImgOrFresh(2), cache.getHeroImg(2));
  fresh->setHeroID(kCardWaitingHero);
  EXPECT_EQ(fresh->id(), kCardWaitingHero);
}

}  // namespace
}  // namespace orv::app::roster_test
