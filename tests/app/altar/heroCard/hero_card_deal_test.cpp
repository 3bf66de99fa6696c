// The card-flip game's arithmetic: duplicate heroes take the lower free end
// slots, deals and turn replies that cannot be shown are refused, the
// shuffle's hops over a thousand seeds, the grids' corners and the time text.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/uitab/altar/heroCard/HeroCardDeal.h"
#include "app/uitab/altar/heroCard/UIHeroCardController.h"

namespace orv::app::altar {
namespace {

using Json = nlohmann::json;

// Cards are matched in their starting order, and each takes the lowest slot of its hero that no
// earlier card has. With the hero three times, 12 starts as cards 1, 3 and 6 and ends on slots 2,
// 4 and 7, so those cards go to 2, 4 and 7 in that order, while hero 3, card 2, goes to slot 5.
// Slots count from 1.
TEST(HeroCardDeal, DuplicateHeroesTakeTheLowerFreeSlots) {
  struct Case {
    const char* name;
    std::array<int64_t, 9> ini, end;
    std::array<int, 9> slots;
  };
  const Case cases[] = {
      {"all different", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"hero three times", {12, 3, 12, 4, 5, 12, 6, 7, 8}, {5, 12, 6, 12, 3, 7, 12, 8, 4}, {2, 5, 4, 9, 1, 7, 3, 6, 8}},
      {"two pairs", {7, 7, 2, 2, 5, 6, 8, 9, 1}, {2, 7, 1, 9, 8, 6, 5, 2, 7}, {2, 9, 1, 8, 7, 6, 5, 4, 3}},
      {"one hero nine times", {4, 4, 4, 4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4, 4, 4, 4}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(heroCardEndSlots(c.ini, c.end), c.slots);
  }
}

// Each refused case breaks a rule while the rest of the deal stays plausible. In "the hero once
// too often" the end list has only heroes that were dealt, but 12 stands four times and 8 is gone,
// so the counts must be compared and not just membership. "hero 0" uses the same list twice, so
// only the id itself can refuse it.
TEST(HeroCardDeal, OnlyNineHeroesAndTheirPermutationDeal) {
  const Json nine = Json::array({12, 3, 12, 4, 5, 12, 6, 7, 8});
  struct Case {
    const char* name;
    Json ini, end;
    bool deals;
  };
  const Case cases[] = {
      {"a deal", nine, Json::array({5, 12, 6, 12, 3, 7, 12, 8, 4}), true},
      {"eight heroes", Json::array({12, 3, 12, 4, 5, 12, 6, 7}), Json::array({5, 12, 6, 12, 3, 7, 12, 8}), false},
      {"ten at the end", nine, Json::array({5, 12, 6, 12, 3, 7, 12, 8, 4, 9}), false},
      {"another hero at the end", nine, Json::array({5, 12, 6, 12, 3, 7, 12, 8, 9}), false},
      {"the hero once too often", nine, Json::array({5, 12, 6, 12, 3, 7, 12, 12, 4}), false},
      {"a text id", Json::array({12, 3, 12, 4, "5", 12, 6, 7, 8}), nine, false},
      {"a fraction", Json::array({12, 3, 12, 4, 5.5, 12, 6, 7, 8}), nine, false},
      {"a hole", Json::array({12, 3, 12, 4, nullptr, 12, 6, 7, 8}), nine, false},
      {"hero 0", Json::array({12, 3, 12, 4, 0, 12, 6, 7, 8}), Json::array({12, 3, 12, 4, 0, 12, 6, 7, 8}), false},
      {"no end list", nine, Json(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerFieldReader r("deal");
    // A null pointer stands for a field the reply does not have, as in the last case.
    auto deal = readHeroCardDeal(r, c.ini.is_null() ? nullptr : &c.ini, c.end.is_null() ? nullptr : &c.end);
    EXPECT_EQ(deal.has_value(), c.deals);
    // A refusal must also leave a fault in the reader, and an accepted deal must leave none.
    EXPECT_EQ(r.clean(), c.deals) << r.faults();
  }
}

// EIdxNum is a position in EIdxLst counted from 1, not a slot: with {4, 9, 1} and position 2 the
// card just opened is slot 9. It need not be the last of the list.
TEST(HeroCardDeal, ATurnNamesDistinctSlotsAndAPositionAmongThem) {
  struct Case {
    const char* name;
    Json reply;
    int opened;  // 0: refused
  };
  const Case cases[] = {
      {"the first turn", {{"EIdxLst", {4}}, {"EIdxNum", 1}}, 4},
      {"the third of three", {{"EIdxLst", {4, 9, 1}}, {"EIdxNum", 3}}, 1},
      {"the middle one", {{"EIdxLst", {4, 9, 1}}, {"EIdxNum", 2}}, 9},
      {"all nine", {{"EIdxLst", {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {"EIdxNum", 9}}, 9},
      {"a slot twice", {{"EIdxLst", {4, 4}}, {"EIdxNum", 2}}, 0},
      {"slot 0", {{"EIdxLst", {0}}, {"EIdxNum", 1}}, 0},
      {"slot 10", {{"EIdxLst", {10}}, {"EIdxNum", 1}}, 0},
      {"ten slots", {{"EIdxLst", {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}}, {"EIdxNum", 1}}, 0},
      {"position 0", {{"EIdxLst", {4, 9}}, {"EIdxNum", 0}}, 0},
      {"past the end", {{"EIdxLst", {4, 9}}, {"EIdxNum", 3}}, 0},
      {"an empty list", {{"EIdxLst", Json::array()}, {"EIdxNum", 1}}, 0},
      {"no position", {{"EIdxLst", {4}}}, 0},
      {"no list", {{"EIdxNum", 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerFieldReader r("turn");
    auto opened = readOpenedSlots(r, c.reply);
    // Slots start at 1, so 0 can stand for a refused reply without hiding a real slot.
    EXPECT_EQ(opened ? opened->opened : 0, c.opened);
    EXPECT_EQ(r.clean(), c.opened != 0) << r.faults();
  }
}

// hops[k][p] is the slot card k + 1 moves to in pass p. The test replays every pass card by card,
// keeping the slots already taken in this pass and the slot each card stands on.
TEST(HeroCardDeal, HopsAreDistinctInAPassAndLeaveTheCardsSlotWhileOneIsFree) {
  int forced = 0;
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    Random random(seed);
    const ShuffleHops hops = drawShuffleHops(random);
    // Before the first pass card 1 lies on slot 1, card 2 on slot 2 and so on.
    std::array<int, kHeroCards> current{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int p = 0; p < kShuffleHops; ++p) {
      std::set<int> picked;
      for (int k = 0; k < kHeroCards; ++k) {
        const int s = hops[k][p];
        ASSERT_GE(s, 1);
        ASSERT_LE(s, 9);
        bool freeLeft = false;
        // Looks for a slot that is neither taken in this pass nor the card's own. Up to the eighth
        // card at least two slots are untaken, so one always qualifies; only the ninth can be left
        // with nothing but its own slot.
        for (int f = 1; f <= 9; ++f) freeLeft |= !picked.count(f) && f != current[k];
        if (freeLeft) {
          ASSERT_FALSE(picked.count(s)) << "seed " << seed << " pass " << p << " card " << k + 1;
          ASSERT_NE(s, current[k]) << "seed " << seed << " pass " << p << " card " << k + 1;
        } else {
          // For a forced card only the range from 1 to 9 is checked.
          ++forced;
        }
        picked.insert(s);
        // The next pass must leave this new slot, not the one the card started from.
        current[k] = s;
      }
    }
  }
  // The last card of a pass is left only its own slot now and then.
  EXPECT_GT(forced, 0);
  // At most one card in a pass can be forced, so this product would mean that the last card never
  // moved in any pass.
  EXPECT_LT(forced, 1000 * kShuffleHops);
  // The same seed draws the same hops.
  Random a(77), b(77);
  EXPECT_EQ(drawShuffleHops(a), drawShuffleHops(b));
}

// Slots 1, 5 and 9 lie on the diagonal, so they pin both the origin and the steps of each grid.
// Play steps 155 across and 175 down (620 to 775, 455 to 280). Gathered has the same steps,
// shifted by -207 and +40. Spread steps 186 and 210, which is 1.2 times the play grid.
TEST(HeroCardDeal, TheGridsCorners) {
  struct Case {
    int slot;
    engine::Vec2 play, gathered, spread;
  };
  for (const Case& c : {Case{1, {620, 455}, {413, 495}, {486, 525}}, Case{5, {775, 280}, {568, 320}, {672, 315}},
                        Case{9, {930, 105}, {723, 145}, {858, 105}}}) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(playGridPos(c.slot), c.play);
    EXPECT_EQ(gatheredGridPos(c.slot), c.gathered);
    EXPECT_EQ(spreadGridPos(c.slot), c.spread);
  }
}

// Hours are padded to two digits but never wrapped into days: 49 hours and 5 minutes read
// 49:05:00, not 01:05:00, and three digits are allowed.
TEST(HeroCardDeal, TheTimeTextKeepsHoursPastADay) {
  struct Case {
    int64_t left;
    const char* text;
  };
  for (const Case& c : {Case{49 * 3600 + 5 * 60, "49:05:00"}, Case{60, "00:01:00"}, Case{59, "00:00:59"},
                        Case{1, "00:00:01"}, Case{0, "00:00:00"}, Case{100 * 3600 + 3599, "100:59:59"}}) {
    EXPECT_EQ(UIHeroCardController::timeText(c.left), c.text);
  }
}

}  // namespace
}  // namespace orv::app::altar
