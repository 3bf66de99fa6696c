// The line-up screen's editing operations: the automatic arrangement by
// position type and hate, placing and removing with and without the
// player's own arrangement, moves and swaps, and the manual flag at load.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/GameplayConstants.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/union/UnionM.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/fmt/lineupSortHero.h"

namespace orv::app::lineup_editing_test {
namespace {

using Slots = std::map<int, int>;  // slot -> own hero id
constexpr int64_t kMe = 9001;      // the mail fixture's player
// An id different from kMe marks a slot's hero as hired: the slot record pairs owner and hero id,
// so the same hero id under two owners is two different entries.
constexpr int64_t kLender = 7001;

// Heroes of the shipped table by position type (equal hate within a type).
constexpr int kFront[] = {1, 4, 10, 16, 19};
constexpr int kMiddle[] = {2, 3, 13, 21, 23};
constexpr int kBack[] = {5, 6, 7, 8, 9};

LineUp lineUpOf(const Slots& slots) {
  LineUp l;
  for (const auto& [k, hero] : slots) l.set(k, SlotRecord{kMe, hero});
  return l;
}

// Drops the owner id, so a hired hero and an own hero with the same id look alike here. Tests
// where the owner matters compare the slot records instead.
Slots slotsOf(const LineUp& l) {
  Slots out;
  for (int k = 1; k <= kLineUpSlots; ++k)
    if (const SlotRecord* r = l.slot(k).record()) out[k] = r->HeroID;
  return out;
}

struct SortCase {
  const char* name;
  Slots in;
  Slots out;
};

class LineupSort : public models_test::ScreenFixture {};

TEST_F(LineupSort, HeroesTakeTheirTypesPatternInSlotOrderAndMoveOnFromATakenSlot) {
  // Each type has slots that depend on how many of it there are: one front hero takes 2, two take
  // 1 and 3, three take 1 to 3. In "four front, one middle" the fourth front hero goes on to 6,
  // the slot a lone middle hero would get, so the middle hero lands on 7.
  const SortCase cases[] = {
      {"one of each",
       {{9, kFront[0]}, {1, kMiddle[0]}, {4, kBack[0]}},
       {{2, kFront[0]}, {6, kMiddle[0]}, {7, kBack[0]}}},
      {"four front, one middle",
       {{1, kMiddle[0]}, {2, kFront[0]}, {3, kFront[1]}, {5, kFront[2]}, {9, kFront[3]}},
       {{1, kFront[0]}, {2, kFront[1]}, {3, kFront[2]}, {6, kFront[3]}, {7, kMiddle[0]}}},
      {"five back",
       {{1, kBack[0]}, {2, kBack[1]}, {3, kBack[2]}, {5, kBack[3]}, {6, kBack[4]}},
       {{4, kBack[0]}, {5, kBack[1]}, {7, kBack[2]}, {8, kBack[3]}, {9, kBack[4]}}},
      {"two middle, three back",
       {{1, kBack[0]}, {2, kMiddle[0]}, {3, kBack[1]}, {4, kMiddle[1]}, {5, kBack[2]}},
       {{4, kMiddle[0]}, {6, kMiddle[1]}, {7, kBack[0]}, {8, kBack[1]}, {9, kBack[2]}}},
      {"four middle, one back",
       {{1, kBack[0]}, {2, kMiddle[0]}, {3, kMiddle[1]}, {4, kMiddle[2]}, {5, kMiddle[3]}},
       {{4, kMiddle[0]}, {5, kMiddle[1]}, {6, kMiddle[2]}, {7, kMiddle[3]}, {8, kBack[0]}}},
      {"empty", {}, {}},
  };
  for (const SortCase& c : cases) {
    LineUp l = lineUpOf(c.in);
    LineUp& back = lineupSortHero::Fmt(l);
    // Fmt arranges the line-up in place and returns the same object, so callers holding a
    // reference see the new order.
    EXPECT_EQ(&back, &l) << c.name;
    EXPECT_EQ(slotsOf(l), c.out) << c.name;
  }
}

TEST_F(LineupSort, HigherHateStandsFirstAndHiredHeroesSortByTheirHeroId) {
  const auto table = roster_test::heroTableWith(
      {{kFront[0], kFront[0], {{"InitHateValue", 500}}}, {kFront[1], kFront[1], {{"InitHateValue", 800}}}});
  ASSERT_TRUE(table);
  props::ScopedTableStandIn<props::HeroProp> in(*table);
  LineUp l;
  // Hero 1 enters in the earlier slot, so slot order alone would put it first. The hate of 800
  // against 500 must win and send it to 3, behind the hired hero 4.
  l.set(1, SlotRecord{kMe, kFront[0]});
  l.set(5, SlotRecord{kLender, kFront[1]});
  lineupSortHero::Fmt(l);
  EXPECT_EQ(l.slot(1), (FmtSlot{SlotRecord{kLender, kFront[1]}}));
  EXPECT_EQ(l.slot(3), (FmtSlot{SlotRecord{kMe, kFront[0]}}));
}

TEST_F(LineupSort, OfTwoMiddleHeroesTheHigherHateStandsInFourAndTheOtherInSix) {
  const auto table = roster_test::heroTableWith(
      {{kMiddle[0], kMiddle[0], {{"InitHateValue", 500}}}, {kMiddle[1], kMiddle[1], {{"InitHateValue", 800}}}});
  ASSERT_TRUE(table);
  props::ScopedTableStandIn<props::HeroProp> in(*table);
  // The weaker hero again has the earlier slot, so a sort that ignored hate would give 4 to hero 2
  // and fail.
  LineUp l = lineUpOf({{1, kMiddle[0]}, {2, kMiddle[1]}});
  lineupSortHero::Fmt(l);
  EXPECT_EQ(slotsOf(l), (Slots{{4, kMiddle[1]}, {6, kMiddle[0]}}));
}

class LineupEditing : public models_test::ScreenFixture {
 protected:
  LineupEditing() {
    models_test::ready::readyRoster({1, 2, 4, 5, 6, 7, 8, 10});
    LINEUP_DEF.install(&def);
  }
  // The installed pointer refers to a member of this fixture, so it has to be withdrawn before the
  // record is destroyed.
  ~LineupEditing() override { LINEUP_DEF.uninstall(&def); }
  std::shared_ptr<inSideLineup> model(const Slots& saved = {}) {
    // The saved line-up must be in FmtM before the model is created, because creation loads it and
    // sets the manual flag from it.
    FmtM->setNormal(lineUpOf(saved));
    OutSideLineupParams p;
    p.fmtTyp = LINEUP_TYPE_INS;
    auto m = inSideLineup::create(std::move(p));
    def.FMT = m;
    return m;
  }
  static FmtSlot own(int hero) { return SlotRecord{kMe, hero}; }
  LineupDefRecord def;
};

TEST_F(LineupEditing, AutomaticPlacementReArrangesAndAnswersTheHerosNewSlot) {
  auto m = model();
  EXPECT_EQ(m->addHero(own(1)), 2);
  // Hero 4 takes the first free slot (1), so it leads its equal-hate group.
  EXPECT_EQ(m->addHero(own(4)), 1);
  // With equal hate the slot order decides: hero 4 on 1 comes before hero 1 on 2, and the pair
  // then spreads to 1 and 3.
  EXPECT_EQ(slotsOf(m->getFmt()), (Slots{{1, 4}, {3, 1}}));
  EXPECT_EQ(m->addHero(own(5)), 7);
  // The slot left is answered; the rest re-arranges.
  EXPECT_EQ(m->rmvHero(own(4)), 1);
  EXPECT_EQ(slotsOf(m->getFmt()), (Slots{{2, 1}, {7, 5}}));
  // Removing a hero who is not in the line-up answers 0, which is no slot, while getIdx answers
  // nullopt for the same situation.
  EXPECT_EQ(m->rmvHero(own(10)), 0);
  EXPECT_EQ(m->rmvHero(SlotRecord{kLender, 1}), 0) << "another owner's hero 1 is not ours";
  EXPECT_EQ(m->getIdx(own(5)), 7);
  EXPECT_EQ(m->getIdx(own(4)), std::nullopt);
}

TEST_F(LineupEditing, ManualPlacementSearchesByPositionTypeAndMovesNothingElse) {
  auto m = model();
  // Set after model(), since creating the model overwrites the flag.
  setLineupManual(true);
  EXPECT_EQ(m->addHero(own(5)), 7);
  EXPECT_EQ(m->addHero(own(6)), 8);
  EXPECT_EQ(m->addHero(own(7)), 9);
  EXPECT_EQ(m->addHero(own(8)), 4) << "back line full: the middle";
  EXPECT_EQ(m->addHero(own(2)), 5);
  EXPECT_EQ(m->rmvHero(own(6)), 8);
  EXPECT_EQ(slotsOf(m->getFmt()), (Slots{{4, 8}, {5, 2}, {7, 5}, {9, 7}}));
  // By hand a front hero takes the first free front slot, 1; the automatic arrangement would put a
  // lone front hero on 2.
  EXPECT_EQ(m->addHero(own(1)), 1);
}

TEST_F(LineupEditing, AMoveTakesAnEmptySlotAndASwapTradesPlaces) {
  auto m = model({{2, 1}, {6, 2}});
  m->exchangeHero(2, 9);
  EXPECT_EQ(slotsOf(m->getFmt()), (Slots{{6, 2}, {9, 1}}));
  m->exchangeHero(6, 9);
  EXPECT_EQ(slotsOf(m->getFmt()), (Slots{{6, 1}, {9, 2}}));
  // Slots 0 and 10 lie outside the grid's 1 to 9, so both calls must leave the line-up as it was.
  m->exchangeHero(0, 6);
  m->exchangeHero(6, 10);
  EXPECT_EQ(slotsOf(m->getFmt()), (Slots{{6, 1}, {9, 2}}));
}

TEST_F(LineupEditing, TheSavedLineUpCountsAsArrangedByHandWhenItsArrangementDiffers) {
  // Only slots filled both in the saved line-up and in its automatic arrangement are compared.
  // Heroes 5 and 1 on 2 and 7 would be arranged the other way round, so both slots differ and the
  // flag is set.
  const std::pair<Slots, bool> cases[] = {
      {{{2, 1}, {6, 2}}, false},
      {{{1, 1}}, false},  // slot 2 is empty on one side: nothing to compare
      {{{1, 4}, {2, 1}}, false},
      {{{1, 1}, {2, 4}}, false},
      {{{1, 1}, {3, 4}}, false},
      {{{2, 5}, {7, 1}}, true},
      {{}, false},
  };
  for (const auto& [saved, manual] : cases) {
    // Starts from the opposite value, so a flag that creation left untouched would fail the check.
    setLineupManual(!manual);
    model(saved);
    EXPECT_EQ(lineupManual(), manual) << ::testing::PrintToString(saved);
  }
}

TEST_F(LineupEditing, PowerCountsAHiredHeroOnlyWhereItStaysInTheSavedLineUp) {
  UnionM->setAllMcryIf(nlohmann::json::array({{{"PlayerID", kLender}, {"HeroID", 9}, {"Power", 1234.5}}}));
  auto m = model({{2, 1}});
  // Written straight into the line-up after loading, so the hired heroes are in the model but not
  // in the saved line-up, and nothing re-arranges.
  m->getFmt().set(4, SlotRecord{kLender, 9});
  m->getFmt().set(5, SlotRecord{kLender + 1, 11});  // no union record: 0
  const double own = static_cast<double>(HeroM->getHeroById(1)->getPower());
  struct Case {
    std::optional<int> mode, btn;
    double power;
  };
  // Only the inside mode together with the back button leaves out the hired hero's 1234.5, as he
  // is not in the saved line-up; the tower mode counts him with the same button.
  const Case cases[] = {
      {std::nullopt, std::nullopt, own + 1234.5},
      {LINEUP_TYPE_INS, BTN_TYP_NEXT, own + 1234.5},
      {LINEUP_TYPE_INS, BTN_TYP_BACK, own},
      {LINEUP_TYPE_CLIMBTOWER, BTN_TYP_BACK, own + 1234.5},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(m->getPower(c.mode, c.btn), c.power) << c.mode.value_or(0) << " " << c.btn.value_or(0);
  // Hired heroes are listed by owner, with or without a union record; the player's own hero 1 is
  // left out.
  EXPECT_EQ(m->hiredHeroes(), (std::vector<SlotRecord>{{kLender, 9}, {kLender + 1, 11}}));
}

}  // namespace
}  // namespace orv::app::lineup_editing_test
