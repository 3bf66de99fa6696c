// The development server's equipment family against the built server, on
// the equipment player's record: putting an item on an empty slot, taking a
// strengthened item with gems off with its refund, replacing the worn item
// with its level and gems carried over, and the refusals that change nothing.
#include "EquipmentPlayerWorld.h"
#include "app/props/strensubitemprop.h"

namespace orv::app::devworld_test {
namespace {

// Each test builds its starting state by editing the record own before start(), sends its requests
// on session s, and then checks both the answer and the server's record. Refusals are tested last
// or on their own, against a record read just before them, so even a partial change shows as a
// difference.
class EquipmentWorld : public EquipmentPlayerWorld {
 protected:
  json hero() { return heroOf(kHero); }
  // Gives the slot's entry, or a null json when nothing is worn there. The hero is kept in a local
  // because the loop walks a reference into it, which a temporary would not outlive.
  json worn(int pos) {
    const json h = hero();
    for (const json& e : h["EquipIf"])
      if (e["Pos"] == pos) return e;
    return nullptr;
  }
};

TEST_F(EquipmentWorld, ADressedItemLeavesTheBagAndRefusalsChangeNothing) {
  start();
  json ack = ask(s, "msgid_P_HERO_DRESS_REQ", {{"HeroID", kHero}, {"EqpID", 1025}, {"DressPos", 1}});
  // A success may leave ErrCode out, so a missing code counts as 0.
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(worn(1), (json{{"ID", 1025}, {"Pos", 1}, {"Lvl", 0}, {"InlayGem", {0, 0, 0, 0}}}));
  EXPECT_EQ(held(1025), 0);

  struct Refusal {
    const char* what;
    json body;
    int code;
  };
  // Taken after the successful dressing, so the comparison at the end covers the refusals alone.
  const json before = record();
  // Item 1025 has left the bag by now, yet only the first case answers 47. The codes 53 and 42 of
  // the others show that the slot and the hero are judged before the bag.
  for (const Refusal& r : std::vector<Refusal>{
           {"an item no longer held", {{"HeroID", kHero}, {"EqpID", 1025}, {"DressPos", 2}}, 47},
           {"a worn slot", {{"HeroID", kHero}, {"EqpID", 1025}, {"DressPos", 3}}, 53},
           {"a hero the player lacks", {{"HeroID", 39}, {"EqpID", 1025}, {"DressPos", 2}}, 42},
       }) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(ask(s, "msgid_P_HERO_DRESS_REQ", r.body)["ErrCode"], r.code);
  }
  EXPECT_EQ(record(), before);
}

TEST_F(EquipmentWorld, AUseLevelAboveTheHerosOrAnotherSubKindIsRefused) {
  own["BagIf"]["GoodsLst"].push_back({{"ID", 1026}, {"Num", 1}});  // use level 10
  own["BagIf"]["GoodsLst"].push_back({{"ID", 3}, {"Num", 1}});     // a weapon
  // One level short of item 1026's use level of 10. The loop needs a reference, since a copy would
  // leave own unchanged.
  for (json& h : own["HeroLst"]["HeroIf"])
    if (h["ID"] == kHero) h["Lvl"] = 9;
  own["BagIf"]["Num"] = own["BagIf"]["GoodsLst"].size();
  start();
  EXPECT_EQ(ask(s, "msgid_P_HERO_DRESS_REQ", {{"HeroID", kHero}, {"EqpID", 1026}, {"DressPos", 1}})["ErrCode"], 52);
  EXPECT_EQ(ask(s, "msgid_P_HERO_DRESS_REQ", {{"HeroID", kHero}, {"EqpID", 3}, {"DressPos", 1}})["ErrCode"], 53);
  EXPECT_EQ(ask(s, "msgid_P_REPLACE_EQP_REQ", {{"HeroID", kHero}, {"DressPos", 3}, {"NewID", 3}})["ErrCode"], 52);
  EXPECT_EQ(held(1026), 1);
  EXPECT_EQ(worn(3)["ID"], 1);
}

TEST_F(EquipmentWorld, TakingOffReturnsTheItemItsGemsItsStonesAndItsCoin) {
  start();
  const auto& table = props::strensubitemprop();
  const int64_t before = coin();
  json ack = ask(s, "msgid_P_HERO_UNDRESS_REQ", {{"HeroID", kHero}, {"DressPos", 5}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  const int64_t refund = table.getBackToPlayerCoin(503, 25);
  // With a refund of 0 the coin checks below would pass even if nothing were paid.
  ASSERT_GT(refund, 0);
  EXPECT_EQ(ack["CurIf"]["CurCoin"], before + refund);
  EXPECT_EQ(coin(), before + refund);
  EXPECT_EQ(worn(5), nullptr);
  EXPECT_EQ(held(503), 1);
  EXPECT_EQ(held(10021), 1);
  EXPECT_EQ(held(10031), 1);
  // Compares totals, not gains, so it relies on the bag holding none of these stones beforehand.
  for (const auto& [stone, n] : table.getStrenSubItems(503, 25)) EXPECT_EQ(held(stone), n) << stone;
  EXPECT_EQ(held(26101), 5);  // five levels of the band from 20

  // Level 18 of item 1 spent no stones: the coin alone comes back.
  ack = ask(s, "msgid_P_HERO_UNDRESS_REQ", {{"HeroID", kHero}, {"DressPos", 3}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  // Both refunds add up on the same purse, so the second answer includes the first.
  EXPECT_EQ(ack["CurIf"]["CurCoin"], before + refund + table.getBackToPlayerCoin(1, 18));
  EXPECT_EQ(held(26001), 40);

  const json after = record();
  EXPECT_EQ(ask(s, "msgid_P_HERO_UNDRESS_REQ", {{"HeroID", kHero}, {"DressPos", 5}})["ErrCode"], 36);
  EXPECT_EQ(ask(s, "msgid_P_HERO_UNDRESS_REQ", {{"HeroID", 39}, {"DressPos", 5}})["ErrCode"], 42);
  EXPECT_EQ(record(), after);
}

TEST_F(EquipmentWorld, AReplacementCarriesTheLevelAndTheGemsThatFitItsHoles) {
  // The armour 501 (white: no holes) for the armour 503 with two gems.
  own["BagIf"]["GoodsLst"].push_back({{"ID", 502}, {"Num", 1}});  // green: one hole
  own["BagIf"]["Num"] = own["BagIf"]["GoodsLst"].size();
  start();
  const int64_t before = coin();
  json ack = ask(s, "msgid_P_REPLACE_EQP_REQ", {{"HeroID", kHero}, {"DressPos", 5}, {"NewID", 502}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  // The level stays at 25 and the first gem keeps the only hole; the second gem, 10031, goes back
  // to the bag.
  const json entry = {{"ID", 502}, {"Pos", 5}, {"Lvl", 25}, {"InlayGem", {10021, 0, 0, 0}}};
  EXPECT_EQ(ack["CurIf"]["CurCoin"], before);
  EXPECT_EQ(ack["CurIf"]["HEIf"]["EqpLst"], json::array({entry}));
  // The answer lists new totals of the goods that changed, with 0 for the one used up. Arrays
  // compare in order, so the sequence matters too.
  EXPECT_EQ(ack["CurIf"]["GoodsLst"],
            (json{{{"ID", 502}, {"Num", 0}}, {{"ID", 503}, {"Num", 1}}, {{"ID", 10031}, {"Num", 1}}}));
  EXPECT_EQ(worn(5), entry);
  EXPECT_EQ(held(503), 1);
  EXPECT_EQ(held(502), 0);
  EXPECT_EQ(held(10031), 1);
  EXPECT_EQ(held(26101), 0);  // a replacement returns no stones
  EXPECT_EQ(coin(), before);

  const json after = record();
  // 502 is now worn and no longer in the bag, hence 47. Slot 2 is empty, so there is nothing to
  // replace and the answer is 36.
  EXPECT_EQ(ask(s, "msgid_P_REPLACE_EQP_REQ", {{"HeroID", kHero}, {"DressPos", 5}, {"NewID", 502}})["ErrCode"], 47);
  EXPECT_EQ(ask(s, "msgid_P_REPLACE_EQP_REQ", {{"HeroID", kHero}, {"DressPos", 2}, {"NewID", 1025}})["ErrCode"], 36);
  EXPECT_EQ(record(), after);
}

}  // namespace
}  // namespace orv::app::devworld_test
