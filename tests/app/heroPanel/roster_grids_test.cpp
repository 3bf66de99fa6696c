// The roster's card grids: their entries and geometry, the progressive
// building, the taps (detail screen on the full owned list, the recruit
// hook, the not-open toast, the catalogue and then the ways to obtain), the
// refreshes while covered and while building, the tutorial targets and the
// card pool.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/guide/GuideM.h"
#include "app/heroPanel/RosterScreenFixture.h"
#include "app/models/heroData.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "app/uitab/heroPanel/heroLayoutView/NotOwnedRosterGrid.h"
#include "app/uitab/heroPanel/heroLayoutView/UIHeroView.h"
#include "app/uitab/heroPanel/heroLayoutView/UIHeroViewType.h"

namespace orv::app::roster_test {
namespace {

// Shortcuts to the two grids of a tab and checks on their cards. Tab 1 holds every hero, tab 2 the
// strength heroes and tab 3 the intelligence heroes.
class RosterGrids : public RosterScreenFixture {
 protected:
  // The cast is unchecked: the roster must be open and the tab must exist.
  OwnedRosterGrid& owned(int tab = 1) { return *static_cast<OwnedRosterGrid*>(roster()->ownedGrid(tab)); }
  NotOwnedRosterGrid& waiting(int tab = 1) { return *static_cast<NotOwnedRosterGrid*>(roster()->notOwnedGrid(tab)); }
  // Counts from 1, as act() and the HeroBase_ names do, and gives 0 for a hero the grid lacks. In
  // {9, 5, 4} hero 5 is at 2, and its card is cards()[1].
  static int indexOf(const RosterGrid& g, int heroId) {
    for (size_t i = 0; i < g.entries().size(); ++i)
      if (g.entries()[i].heroId == heroId) return static_cast<int>(i) + 1;
    return 0;
  }
  // Read straight from the hero data, so it gives the expected order without going through the
  // grid.
  static std::vector<int> waitingIds() {
    std::vector<int> ids;
    for (const props::HeroRow& r : heroData().getNot()) ids.push_back(r.ID);
    return ids;
  }
  // Looks at the direct children of the layer, not deeper, and compares the type by its name.
  size_t popupsOf(const char* type) const {
    size_t n = 0;
    for (const auto& c : ui->getLayer()->getChildren()) n += std::string(c->typeName()) == type ? 1 : 0;
    return n;
  }
  // The ids of the grid's cards as they are drawn: each card's hero.
  void expectEveryCardOnce(const RosterGrid& g) {
    // Compares the entries with the card list and with the cards really attached, then makes sure
    // no card stands for two entries, which a wrongly reused pool card would do.
    EXPECT_EQ(g.cards().size(), g.entries().size());
    EXPECT_EQ(cardChildren(g), g.entries().size());
    std::set<const HeroImg*> distinct;
    for (const auto& c : g.cards()) distinct.insert(c.get());
    EXPECT_EQ(distinct.size(), g.cards().size());
  }
};

// With nothing owned and no shards, the owned grid keeps its width of 715 but has no height, so
// the waiting grid holds the whole table.
TEST_F(RosterGrids, WithoutHeroesOrShardsTheOwnedGridIsFlatAndEveryHeroWaitsBelowTheDivider) {
  ASSERT_NE(open(), nullptr);
  build();
  EXPECT_TRUE(owned().entries().empty());
  EXPECT_FLOAT_EQ(owned().getContentSize().height, 0);
  EXPECT_FLOAT_EQ(owned().getContentSize().width, 715);
  const RosterGrid& w = waiting();
  EXPECT_EQ(idsOf(w), waitingIds());
  ASSERT_EQ(w.entries().size(), props::heroprop().rows().size());
  expectEveryCardOnce(w);
  // Fifteen rows of 265 and 50 for the divider make 4025. The divider takes the top 50, the first
  // row sits at 4025 - 300 = 3725, and the fifth card, second in the second row, at 3460.
  const float height = 265 * 15 + 50;
  EXPECT_FLOAT_EQ(w.getContentSize().height, height);
  ASSERT_NE(w.divider(), nullptr);
  EXPECT_EQ(w.divider()->getPosition(), (engine::Vec2{20, height - 50}));
  EXPECT_EQ(w.cards()[0]->getPosition(), (engine::Vec2{10, height - 300}));
  EXPECT_EQ(w.cards()[4]->getPosition(), (engine::Vec2{245, height - 300 - 265}));
  EXPECT_TRUE(w.initHeroImgOk());
}

// Seven cards at three to a row need three rows, and 3 * 265 = 795.
TEST_F(RosterGrids, SevenOwnedHeroesMakeThreeRowsWithTheSeventhCardAloneAtTheLeft) {
  ownHeroes({1, 2, 3, 4, 5, 6, 7});
  ASSERT_NE(open(), nullptr);
  build();
  const RosterGrid& g = owned();
  EXPECT_EQ(idsOf(g), (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));  // by level
  EXPECT_FLOAT_EQ(g.getContentSize().height, 795);
  expectEveryCardOnce(g);
  // Columns are 235 apart from x = 10. The top row lies at 795 - 265 + 15 = 545 and the next ones
  // 265 lower, at 280 and 15.
  const engine::Vec2 expected[] = {{10, 545}, {245, 545}, {480, 545}, {10, 280}, {245, 280}, {480, 280}, {10, 15}};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(g.cards()[i]->getPosition(), expected[i]) << i;
  // The seventh card shows hero 1 (its name with the quality step).
  EXPECT_EQ(g.cards()[6]->id(), 1);
  // A match at position 0 means the text starts with the name, whatever follows it.
  EXPECT_EQ(g.cards()[6]->nameLab()->getString().rfind(HeroM->getHeroById(1)->getName(), 0), 0u);
}

// Hero 3 is owned and every other hero has its shards, so all of them belong to the owned grid and
// nobody is left to wait.
TEST_F(RosterGrids, WhenEveryWaitingHeroIsRecruitableTheyLeadInWalkOrderAndTheWaitingGridIsOnlyItsDivider) {
  ownHeroes({3});
  for (const props::HeroRow& r : props::heroprop().rows())
    if (r.ID != 3) shardsFor(r.ID);
  ASSERT_NE(open(), nullptr);
  build();
  const RosterGrid& w = waiting();
  EXPECT_TRUE(w.entries().empty());
  // The height of the divider alone, which therefore sits at 50 - 50 = 0.
  EXPECT_FLOAT_EQ(w.getContentSize().height, 50);
  EXPECT_EQ(w.divider()->getPosition(), (engine::Vec2{20, 0}));
  const std::vector<int> ids = idsOf(owned());
  ASSERT_EQ(ids.size(), props::heroprop().rows().size());
  EXPECT_EQ(ids.back(), 3);
  // The last place is left out of the check because it is hero 3, the owned one, which comes after
  // the recruitable heroes whatever its id.
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end() - 1));  // the walk: ascending id
  EXPECT_EQ(owned().canNum(), ids.size() - 1);
}

// On the first tab the owned grid makes three cards at once and three more per tick: 3, 6, 9 and
// then the last, 10. The waiting grid begins with none and makes one per tick.
TEST_F(RosterGrids, CardsComeAFewAtOnceThenAFewEachTick) {
  ownHeroes({1, 2, 3, 4, 5, 6, 7, 10, 16, 19});  // strength: 1, 2, 3, 4, 10, 16, 19
  ASSERT_NE(open(), nullptr);
  RosterGrid& all = owned();
  RosterGrid& w = waiting();
  EXPECT_EQ(all.cards().size(), 3u);
  EXPECT_EQ(w.cards().size(), 0u);
  EXPECT_TRUE(all.building());
  // Frames half a tick off the ticks, so that each frame holds one tick.
  frame(0.015);
  EXPECT_EQ(all.cards().size(), 6u);
  EXPECT_EQ(w.cards().size(), 1u);
  frame(0.01);
  EXPECT_EQ(all.cards().size(), 9u);
  frame(0.01);
  EXPECT_EQ(all.cards().size(), 10u);
  EXPECT_FALSE(all.building());
  // Three ticks at one card each; this grid has far more heroes than that and goes on building.
  EXPECT_EQ(w.cards().size(), 3u);
  EXPECT_TRUE(w.building());

  // A tab chosen later makes six cards straight away, so of its seven heroes one is left for the
  // first tick.
  roster()->tabs()->select(2);
  RosterGrid& strength = owned(2);
  EXPECT_EQ(idsOf(strength), (std::vector<int>{19, 16, 10, 4, 3, 2, 1}));
  EXPECT_EQ(strength.cards().size(), 6u);  // six at once
  EXPECT_TRUE(strength.building());        // finished at the first tick
  frame(0.015);
  EXPECT_FALSE(strength.building());
  RosterGrid& strengthWaiting = waiting(2);
  EXPECT_EQ(strengthWaiting.cards().size(), 1u);
  build();
  expectEveryCardOnce(strengthWaiting);
  for (const RosterGridEntry& e : strengthWaiting.entries()) EXPECT_EQ(e.row.CareerID, 1) << e.heroId;
}

// The position handed to the detail screen is a place in the full owned list, not in the tab's
// grid. Hero 2 is third on the strength tab but fourth among all owned, because hero 5 is not a
// strength hero.
TEST_F(RosterGrids, AnOwnedCardOfAnAttributeTabOpensTheDetailScreenOnThatHeroOverTheFullOwnedList) {
  ownHeroes({1, 2, 3, 4, 5});
  GuidCondIDM->setCanInlayObj(InlayTarget{3, 1, 1, 1});  // hero 3 leads the owned list
  ASSERT_NE(open(), nullptr);
  roster()->tabs()->select(2);
  build();
  const RosterGrid& strength = owned(2);
  ASSERT_EQ(idsOf(strength), (std::vector<int>{3, 4, 2, 1}));
  tapNode(*strength.cards()[2]);
  frame(0);
  UIHeroAttrController* d = detail();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->heroObj()->getData().id, 2);
  EXPECT_EQ(d->key(), 4);  // 3, 5, 4, 2, 1
  ASSERT_EQ(d->heroList().size(), 5u);
  EXPECT_EQ(d->heroList().front().id, 3);
  // Stepping on from place 4 reaches hero 1, the last of the five.
  d->nextHero();
  EXPECT_EQ(d->heroObj()->getData().id, 1);
  ScenesM->destroyCCSUI(screen(UIHeroAttrController::kScreenName)->getRealName());
  frame(0);

  // On the all tab the place after the recruitable cards is the list place.
  GuidCondIDM->setCanInlayObj(std::nullopt);
  shardsFor(9);
  roster()->tabs()->select(1);
  ObjNotificationM->postEvent(HERO_ATTR_CLOSE);  // fresh lists for every grid
  frame(0);
  ASSERT_EQ(idsOf(owned()), (std::vector<int>{9, 5, 4, 3, 2, 1}));
  // The third card is hero 4. One recruitable card stands before the owned ones, so its place in
  // the owned list is 3 - 1 = 2.
  EXPECT_TRUE(owned().act(3));
  frame(0);
  ASSERT_NE(detail(), nullptr);
  EXPECT_EQ(detail()->heroObj()->getData().id, 4);
  EXPECT_EQ(detail()->key(), 2);
}

// A recruitable card hands its hero to recruitHook instead of opening a screen. The tests use
// shardsFor to make a hero recruitable.
TEST_F(RosterGrids, ARecruitableCardAsksForTheRecruitAndOpensNoDetailScreen) {
  ownHeroes({1});
  shardsFor(9);   // intelligence, table star 1
  shardsFor(20);  // intelligence, table star 2
  ASSERT_NE(open(), nullptr);
  std::vector<int> asked;
  roster()->recruitHook = [&asked](int id) { asked.push_back(id); };
  build();
  ASSERT_EQ(idsOf(owned()), (std::vector<int>{9, 20, 1}));
  tapNode(*owned().cards()[0]);
  frame(0);
  EXPECT_EQ(asked, (std::vector<int>{9}));
  EXPECT_EQ(detail(), nullptr);
  // An attribute tab asks too, but tells a tutorial step nothing was done.
  roster()->tabs()->select(3);
  build();
  ASSERT_EQ(idsOf(owned(3)), (std::vector<int>{9, 20}));
  // The hook is called in both cases, and only the value returned differs: false from the
  // attribute tab, true from the first tab. That is why hero 20 stands twice in the list below.
  EXPECT_FALSE(owned(3).act(2));
  EXPECT_TRUE(owned().act(2));
  EXPECT_EQ(asked, (std::vector<int>{9, 20, 20}));
  EXPECT_EQ(detail(), nullptr);
  // Without a hook set by anyone the default only logs.
  roster()->recruitHook = nullptr;
  EXPECT_TRUE(owned().act(1));
}

TEST_F(RosterGrids, AHeroNotYetOpenGivesItsToastAndOpensNothing) {
  const std::optional<props::HeroProp> table = heroTableWith({{20, 20, {{"OpenFlag", 0}}}});
  ASSERT_TRUE(table);
  // Set before the roster opens, so that the lists are made with hero 20 not open, and kept until
  // the end of the test.
  props::ScopedTableStandIn<props::HeroProp> standIn(*table);
  ASSERT_NE(open(), nullptr);
  build();
  const int at = indexOf(waiting(), 20);
  ASSERT_GT(at, 0);
  EXPECT_EQ(at, static_cast<int>(waiting().entries().size()));  // unopened heroes wait last
  // Empties the record, so the check at the end counts only the sounds of this tap.
  sounds();
  waiting().act(at);
  frame(0);
  EXPECT_EQ(toasts(), (std::vector<std::string>{getLangTxt(NotOwnedRosterGrid::kNotOpenText)}));
  // The catalogue is not even created, as opposed to being created and left closed.
  EXPECT_EQ(waiting().heroDetail(), nullptr);
  EXPECT_EQ(count(sounds(), NotOwnedRosterGrid::kOpenSound), 0u);
}

// The first tab opens the catalogue with a sound. An attribute tab opens it without one as long as
// its cards come from the first build; after a refresh the same tap opens the ways to obtain the
// hero's shards, with the sound.
TEST_F(RosterGrids, AWaitingCardOpensTheCatalogueAndOnAnAttributeTabTheWaysToObtainAfterItsFirstRefresh) {
  ASSERT_NE(open(), nullptr);
  build();
  sounds();
  waiting().act(1);
  frame(0);
  ASSERT_NE(waiting().heroDetail(), nullptr);
  EXPECT_TRUE(waiting().heroDetail()->isOpen());
  EXPECT_EQ(waiting().heroDetail()->herolst().size(), 1u);
  EXPECT_EQ(sounds(), (std::vector<std::string>{NotOwnedRosterGrid::kOpenSound}));
  // Closed again so that the checks on the next tab do not meet an open catalogue.
  waiting().heroDetail()->doExit();

  roster()->tabs()->select(2);
  build();
  sounds();
  NotOwnedRosterGrid& strength = waiting(2);
  strength.act(1);
  frame(0);
  ASSERT_NE(strength.heroDetail(), nullptr);
  EXPECT_TRUE(strength.heroDetail()->isOpen());
  EXPECT_TRUE(sounds().empty());  // the first build's cards open it quietly
  strength.heroDetail()->doExit();
  EXPECT_EQ(popupsOf("UIGoodsSource"), 0u);

  BagM->setGoodsNumByID(30001, 3, false);  // any shard refreshes the grid
  frame(0);
  EXPECT_TRUE(strength.rebound());
  // Read after the refresh, because the entries may have been made anew.
  const int hero = strength.entries()[0].heroId;
  strength.act(1);
  frame(0);
  EXPECT_EQ(popupsOf("UIGoodsSource"), 1u);
  EXPECT_EQ(sounds(), (std::vector<std::string>{NotOwnedRosterGrid::kOpenSound}));
  // The catalogue may be absent or merely closed; the first half of the test keeps an absent one
  // from being used.
  EXPECT_FALSE(strength.heroDetail() && strength.heroDetail()->isOpen());
  for (const auto& c : ui->getLayer()->getChildren())
    if (auto* source = dynamic_cast<UIGoodsSource*>(c.get())) {
      // The popup is about the shard item of the tapped hero, not about the hero id.
      EXPECT_EQ(source->propId(), props::heroprop().getProp(hero)->ClipItemID);
    }
}

// Hero 9 is an intelligence hero, so its move has to show on the first tab and on tab 3, though
// the detail screen covers both.
TEST_F(RosterGrids, ShardsThatArriveWhileTheRosterIsCoveredMoveTheHeroToTheTopOfTheOwnedGrid) {
  ownHeroes({1, 2});
  ASSERT_NE(open(), nullptr);
  roster()->tabs()->select(3);
  build();
  ASSERT_TRUE(owned().act(1));
  frame(0);
  ASSERT_NE(detail(), nullptr);  // the roster lies beneath it now
  // Makes sure hero 9 was waiting before, or the checks for its absence below would prove nothing.
  ASSERT_GT(indexOf(waiting(), 9), 0);
  shardsFor(9);
  frame(0);
  EXPECT_EQ(indexOf(waiting(), 9), 0);
  EXPECT_EQ(indexOf(waiting(3), 9), 0);
  EXPECT_EQ(idsOf(owned()), (std::vector<int>{9, 2, 1}));
  EXPECT_EQ(idsOf(owned(3)), (std::vector<int>{9}));
  std::vector<int> stillWaiting;
  for (const props::HeroRow& r : roster()->lists()->getNot()) stillWaiting.push_back(r.ID);
  EXPECT_EQ(std::count(stillWaiting.begin(), stillWaiting.end(), 9), 0);  // the screen took fresh lists
  // After a move both grids of both tabs must still have one card per entry, and the waiting grids
  // the height that fits their new count.
  for (int tab : {1, 3}) {
    expectEveryCardOnce(owned(tab));
    expectEveryCardOnce(waiting(tab));
    EXPECT_FLOAT_EQ(waiting(tab).getContentSize().height, waiting(tab).heightFor(waiting(tab).entries().size()));
  }
  // Heroes 9, 2 and 1 fill a single row.
  EXPECT_FLOAT_EQ(owned().getContentSize().height, 265);
}

// A refresh that comes while cards are still being made is put off, and several of them are
// carried out as one.
TEST_F(RosterGrids, ARefreshDuringTheBuildIsCarriedOutOnceWhenTheLastCardIsMade) {
  record({NOTICE_VISIBLE});
  ownHeroes({1, 2, 3, 4, 5, 6, 7});
  ASSERT_NE(open(), nullptr);
  ASSERT_TRUE(owned().building());
  ASSERT_TRUE(waiting().building());
  // The shards and the two events ask for a refresh three times in all, while both grids are
  // building.
  shardsFor(9);
  ObjNotificationM->postEvent(CHIP_TO_SUMMON_HERO);
  ObjNotificationM->postEvent(CHIP_TO_SUMMON_HERO);
  EXPECT_EQ(idsOf(owned()).front(), 7);  // nothing changes while building
  EXPECT_GT(indexOf(waiting(), 9), 0);
  // Drops what was posted so far, so that the notices counted below come from the reset alone.
  posted.clear();
  build();
  EXPECT_EQ(idsOf(owned()), (std::vector<int>{9, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(indexOf(waiting(), 9), 0);
  expectEveryCardOnce(owned());
  expectEveryCardOnce(waiting());
  EXPECT_TRUE(owned().hasReset());
  // One reset, so one hero-marker notice: a hero can be recruited.
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].name, std::string(NOTICE_VISIBLE));
  // A missing tag reads as -1 and fails the check.
  EXPECT_EQ(posted[0].payload.value("tag", -1), 1);
}

// Without a hero to inlay, the inlay name falls on card one. With one, that hero leads the list
// and its card takes the name. The HeroBase_ names go by place, so HeroBase_3 is the third card.
TEST_F(RosterGrids, TheTutorialFindsCardOneOrTheFittingTargetAndTheHeroJustRecruited) {
  ownHeroes({1, 2, 3});
  ASSERT_NE(open(), nullptr);
  build();
  // Gives null when no node goes by that name, so an absent target can be compared like a present
  // one.
  auto target = [](const char* name) -> const engine::Node* {
    auto t = GuideM->getGuideTarget(name);
    return t ? t->node.get() : nullptr;
  };
  EXPECT_EQ(target(UIHeroView::kInlayGuide), owned().cards()[0].get());
  EXPECT_EQ(target("HeroBase_3"), owned().cards()[2].get());
  EXPECT_EQ(target(UIHeroView::kNewHeroGuide), nullptr);
  // The tutorial's tap on a card is the card's own.
  EXPECT_EQ(GuideM->forwardGuideTouch("HeroBase_2", engine::ui::TouchEventType::Ended), std::optional<bool>(true));
  frame(0);
  ASSERT_NE(detail(), nullptr);
  EXPECT_EQ(detail()->heroObj()->getData().id, 2);
  ScenesM->destroyCCSUI(screen(UIHeroAttrController::kScreenName)->getRealName());
  frame(0);

  GuidCondIDM->setCanInlayObj(InlayTarget{2, 1, 1, 1});
  HeroM->addHero(heroBlock(9, 10, 1, 1));
  // The event carries the id of the hero just recruited, and the grid needs it to know which card
  // takes the new-hero name.
  ObjNotificationM->postEvent(CHIP_TO_SUMMON_HERO, EventData{{"heroID", 9}});
  frame(0);
  ASSERT_EQ(idsOf(owned()), (std::vector<int>{2, 3, 1, 9}));
  EXPECT_EQ(target(UIHeroView::kInlayGuide), owned().cards()[0].get());
  EXPECT_EQ(target(UIHeroView::kNewHeroGuide), owned().cards()[3].get());
  // The id goes back to 0 once the card is named, so a later refresh does not name it again.
  EXPECT_EQ(static_cast<UIHeroView&>(owned()).newHeroID(), 0);  // given once
}

// Heroes 9 and 3 cost 1000 coins, hero 5 30000: with 1000 coins the rule
// takes the last affordable one of the recruitable list (hero 3); the
// artifact target is the hero the condition found. Each name is given once
// and the tutorial's remembered hero is then cleared.
TEST_F(RosterGrids, TheTutorialsRecruitAndArtifactHeroesNameTheirCardsAndAreThenCleared) {
  // Heroes 2 and 4 both have an artifact, so the name can go to hero 4 only by the id set in the
  // condition.
  own(withArtifact(heroBlock(2, 21, 2, 40), 10, resGrids(0, 0, 0)));
  own(withArtifact(heroBlock(4, 21, 2, 35), 10, resGrids(0, 0, 0)));
  for (int id : {3, 5, 9}) shardsFor(id);
  Player->setCoin(1000, false);
  GuidCondIDM->setCanCallHeroID(9);  // an older check's hero: the roster applies the rule itself
  GuidCondIDM->setCanRefineHeroID(4);
  ASSERT_NE(open(), nullptr);
  build();
  auto target = [](const char* name) -> const engine::Node* {
    auto t = GuideM->getGuideTarget(name);
    return t ? t->node.get() : nullptr;
  };
  const std::vector<int> ids = idsOf(owned());
  ASSERT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3), (std::vector<int>{3, 5, 9}));  // recruitable, walk order
  EXPECT_EQ(target(UIHeroView::kCanCallGuide), owned().cards()[0].get());
  // indexOf counts from 1 and the cards from 0, hence the - 1.
  EXPECT_EQ(target(UIHeroView::kArtifactGuide), owned().cards()[static_cast<size_t>(indexOf(owned(), 4) - 1)].get());
  // Checked after the names were given: each remembered hero is dropped once its card has been
  // named.
  EXPECT_EQ(GuidCondIDM->getCanCallHeroID(), std::nullopt);
  EXPECT_EQ(GuidCondIDM->getCanRefineHeroID(), std::nullopt);
}

// One coin below the 30000 that hero 5 costs, and an owned hero without an artifact, so neither
// name has a card to go to.
TEST_F(RosterGrids, WithoutAffordableRecruitOrArtifactTargetNoCardTakesTheirNames) {
  own(heroBlock(2, 21, 2, 40));
  shardsFor(5);
  Player->setCoin(29999, false);
  GuidCondIDM->setCanCallHeroID(5);
  ASSERT_NE(open(), nullptr);
  build();
  EXPECT_FALSE(GuideM->getGuideTarget(UIHeroView::kCanCallGuide));
  EXPECT_FALSE(GuideM->getGuideTarget(UIHeroView::kArtifactGuide));
  EXPECT_EQ(GuidCondIDM->getCanCallHeroID(), 5);  // not given, so kept
}

// After the first build heroImgIdx is 1, so the next card the grid needs is number 2 of the pool.
// Hero 9 makes the list one longer, and the second card must be that very object.
TEST_F(RosterGrids, CardsAfterTheFirstBuildComeFromThePoolAndPastItsLimitAreMadeFresh) {
  ownHeroes({1});
  ASSERT_NE(open(), nullptr);
  build();
  auto& all = static_cast<UIHeroView&>(owned());
  ASSERT_EQ(all.heroImgIdx(), 1);
  const engine::ui::WidgetPtr pooled = CacheM->getHeroImg(2);
  ASSERT_TRUE(pooled);
  shardsFor(9);
  frame(0);
  ASSERT_EQ(idsOf(all), (std::vector<int>{9, 1}));
  EXPECT_EQ(all.cards()[1].get(), pooled.get());
  expectEveryCardOnce(all);

  // The list grows to three with hero 20, one more than the pool holds, so the missing card has to
  // be created instead of coming back null.
  CacheM->init(2);  // a pool of two cards only
  shardsFor(20);
  frame(0);
  ASSERT_EQ(idsOf(all), (std::vector<int>{9, 20, 1}));
  expectEveryCardOnce(all);
  for (const auto& c : all.cards()) EXPECT_NE(c, nullptr);
}

}  // namespace
}  // namespace orv::app::roster_test
