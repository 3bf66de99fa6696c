// The escort roads: geometry from the panel's width, the choice of road and
// slot (backward from the caravan's progress, then forward), placement and
// the one move per (re)computation that arrives on time, arrivals (others
// leave, the own waits at the end), whole refreshes and additions, and
// caravan records that do not read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/escort/EscortRoadsHost.h"
#include "app/models/escort/EscortModel.h"
#include "app/common/MyArm.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/uitab/escort/playerList/roadClock.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/DrawnInks.h"
#include "support/InEachLanguage.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::escort_roads_test {
namespace {

using escort_roads_host::EscortRoadsHost;
using escortUi::EscortPlayerList;
using Json = nlohmann::json;

class EscortPlayerListRoads : public EscortRoadsHost {};

TEST_F(EscortPlayerListRoads, APanel1136WideGives21SlotsOnRoads1056Long) {
  EscortPlayerList& r = makeRoads();
  EXPECT_EQ(r.slotCount(), 21);
  EXPECT_FLOAT_EQ(r.roadWidth(), 1056);
  EXPECT_FLOAT_EQ(EscortPlayerList::slotX(21), 1000);
  const float ys[] = {430, 316.6667f, 203.3333f, 90};
  const float scales[] = {0.85f, 0.95f, 1.05f, 1.15f};
  for (int road = 1; road <= 4; ++road) {
    EXPECT_NEAR(EscortPlayerList::roadY(road), ys[road - 1], 1e-3) << road;
    EXPECT_NEAR(EscortPlayerList::roadScale(road), scales[road - 1], 1e-6) << road;
    EXPECT_EQ(r.freeSlots(road), 21);
    EXPECT_NEAR(r.roadNode(road)->getPositionX(), 40, 1e-6);
  }
}

TEST_F(EscortPlayerListRoads, HalfWayTakesSlot12ThenTheBackwardPassGoesDownToTheFirstClearSlot) {
  EscortPlayerList& r = makeRoads();
  Json half = halfWay(100);
  EXPECT_EQ(r.targetSlot(*escortUi::readRoadCaravan(half)), 12);
  r.updatePlayer(list({half}), 1);
  ASSERT_NE(item(100), nullptr);
  EXPECT_EQ(item(100)->getRoadIdx(), 1);
  EXPECT_EQ(item(100)->getRoadPosIdx(), 12);
  // A slot's caravan starts at the slot's x, not at its time position.
  EXPECT_FLOAT_EQ(item(100)->startX(), EscortPlayerList::slotX(12));
  // A later journey aiming at slot 12 too goes back past the slots where its
  // wagon would stand on the first one's, 11 to 9, and takes 8.
  Json later = caravan(101, 5, 1000, 2000);
  EXPECT_EQ(r.targetSlot(*escortUi::readRoadCaravan(later)), 12);
  r.updatePlayer(list({later}), 1);
  ASSERT_NE(item(101), nullptr);
  EXPECT_EQ(item(101)->getRoadPosIdx(), 8);
  // One arriving with the first finds no slot that does not meet it at the
  // road's end, backward or forward, and waits for a later list.
  r.updatePlayer(list({halfWay(102)}), 1);
  EXPECT_EQ(item(102), nullptr);
  EXPECT_EQ(r.legendCount(), 2);
}

TEST_F(EscortPlayerListRoads, FreshAndFutureCaravansTakeTheForwardPassFrom2) {
  struct Case {
    const char* label;
    int64_t ago;
  } cases[] = {{"just started", 0}, {"starts in 100 s", -100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EscortPlayerList& r = makeRoads();
    r.updatePlayer(list({caravan(300, 5, c.ago, 1000)}), 1);
    // A quicker one goes ahead of it: the first slot far enough in front, 6.
    r.updatePlayer(list({caravan(301, 5, c.ago, 500)}), 1);
    // One of the first's journey would be on its heels all the way.
    r.updatePlayer(list({caravan(302, 5, c.ago, 1000)}), 1);
    ASSERT_NE(item(300), nullptr);
    ASSERT_NE(item(301), nullptr);
    EXPECT_EQ(item(300)->getRoadPosIdx(), 2);
    EXPECT_EQ(item(301)->getRoadPosIdx(), 6);
    EXPECT_EQ(item(302), nullptr);
    roads->onExit();
  }
}

TEST_F(EscortPlayerListRoads, TheLastSlotIsReachedOnlyBackwardAndStartsAtItsTimePosition) {
  EscortPlayerList& r = makeRoads();
  // A fresh legend with no clear slot is not shown: not on the last slot,
  // which the forward pass never takes, and never on the lower roads.
  r.updatePlayer(list({caravan(400, 5, 0, 1000)}), 1);
  r.updatePlayer(list({caravan(410, 5, 0, 1000)}), 1);
  ASSERT_NE(item(400), nullptr);
  EXPECT_EQ(item(410), nullptr);
  EXPECT_FALSE(r.slotTaken(1, 21));
  for (int road = 2; road <= 4; ++road) EXPECT_TRUE(r.roadItems(road).empty());

  // A caravan near its end targets slot 21 and takes it backward (21 and 20 free on a fresh road 1).
  roads->onExit();
  EscortPlayerList& r2 = makeRoads();
  r2.updatePlayer(list({caravan(420, 5, 900, 1000)}), 1);
  ASSERT_NE(item(420), nullptr);
  EXPECT_EQ(item(420)->getRoadPosIdx(), 21);
  EXPECT_NEAR(item(420)->startX(), 1056 * 0.9, 0.01);
  EXPECT_NEAR(item(420)->getItemX(), 1056 * 0.9, 0.01);
}

TEST_F(EscortPlayerListRoads, LowerRoadsAreTriedByFreeSlotsMostFirst) {
  EscortPlayerList& r = makeRoads();
  // Nine caravans of grade 1, started 200 s apart, fill the lower roads in
  // turn; then road 3 gives two back and road 4 one: free slots 18, 20 and 19.
  std::vector<int64_t> byRoad[5];
  for (int i = 0; i < 9; ++i) {
    r.updatePlayer(list({caravan(500 + i, 1, 200 * i, 1800)}), 1);
    ASSERT_NE(item(500 + i), nullptr);
    byRoad[item(500 + i)->getRoadIdx()].push_back(500 + i);
  }
  ASSERT_EQ(byRoad[3].size(), 3u);
  ASSERT_EQ(byRoad[4].size(), 3u);
  r.removePlayer(byRoad[3][0]);
  r.removePlayer(byRoad[3][1]);
  r.removePlayer(byRoad[4][0]);
  EXPECT_EQ(r.freeSlots(2), 18);
  EXPECT_EQ(r.freeSlots(3), 20);
  EXPECT_EQ(r.freeSlots(4), 19);
  EXPECT_EQ(r.candidateRoads(*escortUi::readRoadCaravan(caravan(600, 2, 0, 1000))), (std::vector<int>{3, 4, 2}));
  EXPECT_EQ(r.candidateRoads(*escortUi::readRoadCaravan(caravan(601, 5, 0, 1000))), (std::vector<int>{1}));
  r.updatePlayer(list({caravan(600, 2, 0, 1000)}), 1);
  ASSERT_NE(item(600), nullptr);
  EXPECT_EQ(item(600)->getRoadIdx(), 3);
  // A removal frees the slot and a removal of nobody does nothing.
  r.removePlayer(123456);
  EXPECT_EQ(r.shownCount(), 7);
}

TEST_F(EscortPlayerListRoads, ACaravanGlidesInOneMoveAndArrivesOnTime) {
  EscortPlayerList& r = makeRoads();
  r.updatePlayer(list({halfWay(700)}), 1);
  auto* c = item(700);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->moving());
  EXPECT_DOUBLE_EQ(c->moveSeconds(), 500);
  EXPECT_EQ(c->endTime() - c->startTime(), 500);
  runFor(499.5, 0.5);
  ASSERT_NE(item(700), nullptr);
  EXPECT_LT(item(700)->getItemX(), r.roadWidth());
  EXPECT_GT(item(700)->getItemX(), r.roadWidth() - 3);
  EXPECT_NE(item(700)->picture(), nullptr);
  runFor(1, 0.5);
  EXPECT_EQ(item(700), nullptr);
  EXPECT_FALSE(r.slotTaken(1, 12));
}

TEST_F(EscortPlayerListRoads, ARecomputationJumpsToWhereTheClockSays) {
  EscortPlayerList& r = makeRoads();
  r.updatePlayer(list({halfWay(710)}), 1);
  auto* c = item(710);
  ASSERT_NE(c, nullptr);
  const float x0 = c->startX();
  // 250 s away (the background): the clock jumps, no frame runs.
  TimeEventM->syncSevTime(serverNow(250));
  r.reComputeAll();
  EXPECT_NEAR(c->getItemX(), x0 + (r.roadWidth() - x0) * 250 / 500, 0.01);
  EXPECT_DOUBLE_EQ(c->moveSeconds(), 250);
  EXPECT_TRUE(c->moving());
  TimeEventM->syncSevTime(serverNow(300));
  r.reComputeAll();
  EXPECT_EQ(item(710), nullptr);
}

TEST_F(EscortPlayerListRoads, ArrivedCaravansLeaveButTheOwnWaitsAtTheEnd) {
  struct Case {
    const char* label;
    int64_t owner;
    int64_t ago, travel;
    bool shown;
  } cases[] = {
      {"another's, arrived", 800, 1000, 600, false},
      {"another's, no travel time", 801, 10, 0, false},
      {"another's, negative travel time", 802, 10, -5, false},
      {"own, arrived", kMe, 1000, 600, true},
      {"own, no travel time", kMe, 10, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EscortPlayerList& r = makeRoads();
    r.updatePlayer(list({caravan(c.owner, 3, c.ago, c.travel)}), 1);
    EXPECT_EQ(r.shownCount(), c.shown ? 1 : 0);
    EXPECT_EQ(r.hasSelf(), c.shown);
    if (c.shown) {
      ASSERT_NE(item(c.owner), nullptr);
      EXPECT_TRUE(item(c.owner)->arrived());
      EXPECT_FALSE(item(c.owner)->moving());
      EXPECT_FLOAT_EQ(item(c.owner)->getItemX(), r.roadWidth());
      EXPECT_EQ(EscortM->getSelfStartEsctT(), serverNow(-c.ago));
      EXPECT_EQ(EscortM->getSelfEscortT(), c.travel);
      runFor(2);
      EXPECT_NE(item(c.owner), nullptr);
    }
    int free = 0;
    for (int road = 1; road <= 4; ++road) free += r.freeSlots(road);
    EXPECT_EQ(free, 4 * 21 - (c.shown ? 1 : 0));
    roads->onExit();
  }
}

TEST_F(EscortPlayerListRoads, WholeRefreshesKeepThenDropTheShownCaravans) {
  EscortPlayerList& r = makeRoads();
  r.updatePlayer(list({caravan(kMe, 2, 100, 1800), caravan(901, 3, 100, 1800), caravan(902, 5, 100, 1800)}),
                 std::nullopt);
  ASSERT_EQ(r.shownCount(), 3);
  auto* kept = item(901);
  // The first whole list keeps what it holds and the own caravan, drops the rest.
  r.updatePlayer(list({caravan(901, 3, 100, 1800), caravan(903, 1, 50, 1800)}), 0);
  EXPECT_EQ(item(901), kept);
  EXPECT_NE(item(kMe), nullptr);
  EXPECT_EQ(item(902), nullptr);
  EXPECT_NE(item(903), nullptr);
  EXPECT_EQ(r.shownCount(), 3);
  // Every later one ("换一批") drops everything, the own caravan included.
  r.updatePlayer(list({caravan(904, 5, 50, 1800)}), 0);
  EXPECT_EQ(r.shownCount(), 1);
  EXPECT_FALSE(r.hasSelf());
  EXPECT_NE(item(904), nullptr);
  // The own comes back only with a list that holds it.
  r.updatePlayer(list({caravan(kMe, 2, 100, 1800), caravan(904, 5, 50, 1800)}), 0);
  EXPECT_TRUE(r.hasSelf());
  EXPECT_EQ(r.legendCount(), static_cast<int>(r.roadItems(1).size()));
  EXPECT_EQ(r.legendCount(), 1);
}

TEST_F(EscortPlayerListRoads, TheLegendCountIsTheTopRoadsAndTheNewestOtherStartIsTheGuidesTarget) {
  EscortPlayerList& r = makeRoads();
  Json lst = escort_records::escortCaravans(20, 3, 1000);
  lst.push_back(caravan(kMe, 1, 1, 1800));  // the own never becomes the target
  r.updatePlayer(lst, 0);
  // The others, 83 s apart, are more than the lower roads hold clear of each
  // other: those left wait; the own takes its road first of all.
  EXPECT_GE(r.shownCount(), 12);
  EXPECT_TRUE(r.hasSelf());
  EXPECT_EQ(r.legendCount(), 3);
  EXPECT_EQ(r.legendCount(), static_cast<int>(r.roadItems(1).size()));
  EXPECT_EQ(r.latestOwner(), 1000);
  int guides = 0;
  for (int road = 1; road <= 4; ++road)
    for (const auto& it : r.roadItems(road)) guides += it->isGuide() ? 1 : 0;
  EXPECT_EQ(guides, 1);
  EXPECT_TRUE(item(1000)->isGuide());
  for (int road = 2; road <= 4; ++road)
    for (const auto& it : r.roadItems(road)) EXPECT_NE(it->caravan().EscortKind, 5);
}

TEST_F(EscortPlayerListRoads, RecordsThatDoNotReadAreNotPlacedAndARepeatedOwnerIsIgnored) {
  EscortPlayerList& r = makeRoads();
  Json noId = caravan(1, 2, 100, 1800);
  noId.erase("PlayerID");
  Json zeroId = caravan(0, 2, 100, 1800);
  Json grade0 = caravan(1101, 0, 100, 1800);
  Json grade6 = caravan(1102, 6, 100, 1800);
  Json textStart = caravan(1103, 2, 100, 1800);
  textStart["StartEsctT"] = "yesterday";
  Json fracStart = caravan(1104, 2, 100, 1800);
  fracStart["StartEsctT"] = serverNow(-100) + 0.5;
  Json textTravel = caravan(1105, 2, 100, 1800);
  textTravel["EscortT"] = "long";
  Json first = caravan(1106, 2, 100, 1800);
  Json again = caravan(1106, 5, 10, 1800);
  r.updatePlayer(Json::array({noId, zeroId, grade0, grade6, textStart, fracStart, textTravel, 42, first}), 1);
  EXPECT_EQ(r.shownCount(), 1);
  ASSERT_NE(item(1106), nullptr);
  r.updatePlayer(list({again}), 1);
  EXPECT_EQ(r.shownCount(), 1);
  EXPECT_EQ(item(1106)->caravan().EscortKind, 2);
  // A list that is no list changes nothing, even as a whole refresh.
  r.updatePlayer(Json{{"PlayerID", 5}}, 0);
  EXPECT_EQ(r.shownCount(), 1);
}

// The names on a road that are drawn over one another.
std::vector<std::string> namesOverNames(const EscortPlayerList& r, int road) {
  std::vector<std::string> out;
  const auto& items = r.roadItems(road);
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) {
      const engine::Rect a = orv::test::worldBox(*items[i]->nameLabel());
      const engine::Rect b = orv::test::worldBox(*items[j]->nameLabel());
      const engine::Rect x = a.intersection(b);
      if (x.size.width > 0 && x.size.height > 0)
        out.push_back(items[i]->caravan().Nickname + " over " + items[j]->caravan().Nickname);
    }
  return out;
}

Json named(Json record, const char* name) {
  record["Nickname"] = name;
  return record;
}

TEST_F(EscortPlayerListRoads, NamesOfCaravansSideBySideOrCatchingUpNeverStandOnEachOther) {
  struct Case {
    const char* what;
    std::vector<const char*> names;
  };
  const Case cases[] = {
      {"letters", {"Rosalind", "Dunmore", "Elowen", "Kestrel", "Gideon", "Ingrid"}},
      {"Chinese", {"苏轻寒", "欧阳长风", "林晚", "慕容流云", "白露", "司马青衫"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EscortPlayerList& r = makeRoads();
    // Side by side: legendary caravans on journeys of their own, each one
    // 300 s longer and started 150 s before the last.
    for (size_t i = 0; i < c.names.size(); ++i) {
      const auto k = static_cast<int64_t>(i);
      r.updatePlayer(list({named(caravan(1300 + k, 5, 400 + 150 * k, 1000 + 300 * k), c.names[i])}), 1);
    }
    ASSERT_GE(r.legendCount(), 3);
    runFor(0.5, 0.1);
    EXPECT_EQ(namesOverNames(r, EscortPlayerList::kLegendRoad), std::vector<std::string>{});

    // Catching up: a fresh quick caravan would catch up with one half-way
    // through a long journey, so it does not start behind that one: on its
    // road it starts far enough ahead and draws away.
    r.updatePlayer(list({named(caravan(1400, 1, 500, 1000), c.names[0])}), 1);
    r.updatePlayer(list({caravan(1401, 1, 450, 1000)}), 1);
    r.updatePlayer(list({caravan(1402, 1, 400, 1000)}), 1);
    r.updatePlayer(list({named(caravan(1403, 2, 0, 200), c.names[1])}), 1);
    ASSERT_NE(item(1400), nullptr);
    if (item(1403) && item(1403)->getRoadIdx() == item(1400)->getRoadIdx()) {
      EXPECT_GT(item(1403)->getItemX(), item(1400)->getItemX());
    }
    for (int step = 0; step < 190; ++step) {
      runFor(1, 0.25);
      for (int road = 1; road <= 4; ++road)
        EXPECT_EQ(namesOverNames(r, road), std::vector<std::string>{}) << "at " << step + 1 << " s";
    }
    r.onExit();
    roads.reset();
  }
}

// What a caravan's picture draws, in world space.
engine::Rect drawnBox(const engine::Armature& a) {
  const engine::Rect b = a.getBonesBoundingBox();
  const engine::Vec2 lo = a.convertToWorldSpace({b.minX(), b.minY()});
  const engine::Vec2 hi = a.convertToWorldSpace({b.maxX(), b.maxY()});
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A list of twenty caravans of every grade: each one shown rolls along (its armature's moving
// sequence plays), stands with its bottom on its road (a legendary one 20
// lower), and its name stands over it: above the wagon's middle and no
// higher than its top by more than its tier's lift.
TEST_F(EscortPlayerListRoads, EveryCaravanRollsOnItsRoadUnderItsName) {
  orv::test::LogCapture logs;
  EscortPlayerList& r = makeRoads();
  r.updatePlayer(escort_records::escortCaravans(20, 3, 700), 0);
  runFor(0.5, 0.1);
  ASSERT_GE(r.shownCount(), 12);
  for (int road = 1; road <= 4; ++road)
    for (const auto& it : r.roadItems(road)) {
      SCOPED_TRACE(it->caravan().Nickname);
      MyArm* arm = it->picture();
      ASSERT_NE(arm, nullptr);
      EXPECT_EQ(arm->getAnimation().getCurrentMovementID(), EscortViewProp::kCaravanMovement);
      EXPECT_TRUE(arm->getAnimation().isPlaying());
      const engine::Rect wagon = drawnBox(*arm);
      const float roadY = it->convertToWorldSpace({it->getContentSize().width / 2, 0}).y;
      const float drop = it->caravan().EscortKind == EscortViewProp::kLastGrade ? 20 : 0;
      EXPECT_NEAR(wagon.minY(), roadY - drop, 1.5f);
      const engine::Rect name = orv::test::worldBox(*it->nameLabel());
      // A tier is a name room higher: the name and its plate's padding.
      const float lift =
          static_cast<float>(it->nameTier()) * (name.size.height + escortUi::EscortPlayerListItem::kPlatePadH);
      const float nameMidX = name.minX() + name.size.width / 2;
      EXPECT_GE(nameMidX, wagon.minX());
      EXPECT_LE(nameMidX, wagon.maxX());
      EXPECT_GE(name.minY(), wagon.minY() + wagon.size.height / 2);
      EXPECT_LE(name.minY(), wagon.maxY() + lift + 1);
    }
  EXPECT_FALSE(logs.contains("has no movement"));
}

// Two pictures standing on each other by more than the rim a finger can
// tell apart, each way.
bool standOnEachOther(const engine::Rect& a, const engine::Rect& b) {
  const engine::Rect x = a.intersection(b);
  return x.size.width >= 5 && x.size.height >= 5;
}

// A screen's worth of caravans of every grade, started minutes apart on one
// journey's time, then others on journeys of their own: from the list's
// arrival until the last leaves, no two wagons of a road stand on each other
// and no two names, so that a tap picks the caravan it lands on.
TEST_F(EscortPlayerListRoads, NoTwoCaravansOfARoadStandOnEachOtherUntilTheyLeave) {
  EscortPlayerList& r = makeRoads();
  Json lst = escort_records::escortCaravans(20, 3, 700);
  for (int i = 0; i < 8; ++i) lst.push_back(caravan(800 + i, 1 + i % 5, 30 * i, 600 + 150 * i));
  r.updatePlayer(lst, 0);
  runFor(0.5, 0.1);
  const int shown = r.shownCount();
  EXPECT_GE(shown, 12) << "the roads still show a screen's worth";
  std::vector<std::string> faults;
  for (int step = 0; step <= 400 && r.shownCount() > 0; ++step) {
    for (int road = 1; road <= 4; ++road) {
      const auto& items = r.roadItems(road);
      for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
          const auto &a = *items[i], &b = *items[j];
          const std::string pair = a.caravan().Nickname + " and " + b.caravan().Nickname + " at " +
                                   std::to_string(step * 5) + " s";
          if (a.picture() && b.picture() && standOnEachOther(drawnBox(*a.picture()), drawnBox(*b.picture())))
            faults.push_back("wagons of " + pair);
          if (standOnEachOther(orv::test::worldBox(*a.nameLabel()), orv::test::worldBox(*b.nameLabel())))
            faults.push_back("names of " + pair);
        }
    }
    if (faults.size() > 8) break;
    runFor(5, 0.5);
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

// The player's own caravan, set out on roads with no room left, is shown
// all the same: the caravans in its way leave its road, and it stands on none.
TEST_F(EscortPlayerListRoads, TheOwnCaravanSetOutOnFullRoadsTakesARoadAndTheOthersInItsWayLeave) {
  EscortPlayerList& r = makeRoads();
  r.updatePlayer(escort_records::escortCaravans(20, 3, 700), 0);
  const int before = r.shownCount();
  r.updatePlayer(list({caravan(kMe, 2, 0, 1800)}), 1);
  ASSERT_TRUE(r.hasSelf());
  const escortUi::EscortPlayerListItem* own = item(kMe);
  ASSERT_NE(own, nullptr);
  EXPECT_LE(r.shownCount(), before);
  runFor(0.5, 0.1);
  for (const auto& other : r.roadItems(own->getRoadIdx())) {
    if (other.get() == own || !other->picture() || !own->picture()) continue;
    EXPECT_FALSE(standOnEachOther(drawnBox(*own->picture()), drawnBox(*other->picture())))
        << other->caravan().Nickname;
    EXPECT_TRUE(escortUi::keepClear(own->path(escortUi::escortNow()), other->path(escortUi::escortNow()),
                                    escortUi::escortNow(), 100))
        << other->caravan().Nickname;
  }
}

// The box a name stands in: the nearest sized widget above it that holds the
// point it is placed at.
engine::Rect holderBox(const engine::Node& label) {
  const engine::Vec2 at = label.convertToWorldSpace(
      {label.getAnchorPoint().x * label.getContentSize().width, label.getAnchorPoint().y * label.getContentSize().height});
  for (const engine::Node* p = label.getParent(); p; p = p->getParent()) {
    if (!dynamic_cast<const engine::ui::Widget*>(p) || p->getContentSize().width <= 0 ||
        p->getContentSize().height <= 0)
      continue;
    const engine::Rect box = orv::test::worldBox(*p);
    if (box.contains(at)) return box;
  }
  return {};
}

// Drawn with the shipped fonts and outline, each owner's name keeps its
// letters inside the box it stands in (its touch area's room), up and
// down as well as sideways, on every road, the own caravan's too, with
// capitals, descenders and Chinese names, in both languages.
TEST_F(EscortPlayerListRoads, EachNamesLettersStayInsideItsRoomInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    EscortPlayerList& r = makeRoads();
    r.updatePlayer(list({named(caravan(kMe, 3, 100, 1800), "Quenby"), named(caravan(1501, 5, 200, 1800), "Oswin"),
                         named(caravan(1502, 1, 300, 1800), "Doran"), named(caravan(1503, 2, 400, 1800), "艾洛温"),
                         named(caravan(1504, 4, 500, 1800), "奥斯温"), named(caravan(1505, 1, 900, 1800), "Jory"),
                         named(caravan(1506, 5, 1200, 1800), "欧阳长风")}),
                   0);
    runFor(0.5, 0.1);
    const auto inks = orv::test::drawnInks([&] { frame(); });
    int read = 0;
    for (int road = 1; road <= 4; ++road)
      for (const auto& it : r.roadItems(road)) {
        SCOPED_TRACE(it->caravan().Nickname);
        const auto mine = orv::test::inksUnder(inks, *it->nameLabel());
        ASSERT_EQ(mine.size(), 1u);
        ++read;
        const engine::Rect room = holderBox(*it->nameLabel());
        const engine::Rect& ink = mine[0].ink;
        EXPECT_GE(ink.minY(), room.minY());
        EXPECT_LE(ink.maxY(), room.maxY());
        EXPECT_GE(ink.minX(), room.minX());
        EXPECT_LE(ink.maxX(), room.maxX());
      }
    EXPECT_EQ(read, 7);
    r.onExit();
    roads.reset();
  });
}

TEST_F(EscortPlayerListRoads, NoMoveOrLoadReachesARemovedCaravan) {
  EscortPlayerList& r = makeRoads();
  r.updatePlayer(list({halfWay(1200), halfWay(1201, 1)}), 1);
  ASSERT_NE(item(1200), nullptr);
  auto held = std::static_pointer_cast<escortUi::EscortPlayerListItem>(item(1200)->shared_from_this());
  ASSERT_NE(held, nullptr);
  r.removePlayer(1200);
  r.onExit();
  EXPECT_EQ(r.shownCount(), 0);
  runFor(600, 0.5);
  EXPECT_EQ(held->picture(), nullptr);
  EXPECT_FALSE(held->moving());
  EXPECT_EQ(held->getParent(), nullptr);
}

}  // namespace
}  // namespace orv::app::escort_roads_test
