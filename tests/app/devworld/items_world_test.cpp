// The development server's item family against the built server: selling
// at the goods table's price, stamina packs, and boxes opened by the box
// fixture, with the refusals that change nothing.
#include "WorldFixture.h"
#include "app/props/goodsprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

// Returns the amount of the first entry with the id, or 0 when the bag has none, so an item used
// up reads as 0.
int64_t countIn(const json& record, int id) {
  for (const json& e : record["BagIf"]["GoodsLst"])
    if (e["ID"] == id) return e["Num"].get<int64_t>();
  return 0;
}

class ItemsWorld : public WorldFixture {
 protected:
  // Prepares the account's files before the server starts. The coins are set to 1000 so that tests
  // can state exact sums, while the rest of the shipped record is kept.
  void SetUp() override {
    json own = json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
    own["PlayerIf"]["Coin"] = 1000;
    dir.write("fixtures/entergame." + accountName(1) + ".json", own.dump());
    // An empty box list written to the test's directory stands in for the shipped one, so no box
    // has contents.
    if (!withBoxes) dir.write("fixtures/boxes.json", R"({"boxes": []})");
    startServer(1);
    logIn(1);
    s = enter(1, &entry);
  }

  bool withBoxes = true;
  json entry;
  size_t s = 0;
};

class ItemsWorldNoBoxes : public ItemsWorld {
 protected:
  // Set in the constructor because `SetUp` reads the flag, and the test framework runs that after
  // construction.
  ItemsWorldNoBoxes() { withBoxes = false; }
};

TEST_F(ItemsWorld, SellingPaysTheTablesPriceAndLeavesTheRest) {
  const int64_t held = countIn(entry, 24002);
  ASSERT_GE(held, 2);
  // The price is read from the goods table, so a change there does not break the test.
  const int price = props::goodsprop().rowOf(24002)->SellCoin;
  json ack = ask(s, "msgid_P_SELLITEM_REQ", {{"Num", 1}, {"GoodsLst", {{{"ID", 24002}, {"Num", 2}}}}});
  EXPECT_EQ(ack["ErrCode"], 0);
  EXPECT_EQ(ack["CurCoin"], 1000 + 2 * price);
  EXPECT_EQ(ack["LeftIf"], (json{{{"ID", 24002}, {"Num", held - 2}}}));
  EXPECT_EQ(countIn(record(), 24002), held - 2);

  // Asks for `held` when only held - 2 are left. Neither the bag nor the coins may move, so a
  // partial sale would fail too.
  ack = ask(s, "msgid_P_SELLITEM_REQ", {{"Num", 1}, {"GoodsLst", {{{"ID", 24002}, {"Num", held}}}}});
  EXPECT_NE(ack["ErrCode"], 0);
  EXPECT_EQ(countIn(record(), 24002), held - 2);
  EXPECT_EQ(record()["PlayerIf"]["Coin"], 1000 + 2 * price);
}

TEST_F(ItemsWorld, AStaminaPackAddsItsStaminaAsTheNewTotal) {
  const int64_t packs = countIn(entry, 16001);
  ASSERT_GE(packs, 1);
  const int64_t vit = entry["PlayerIf"]["VitIf"]["CurVit"].get<int64_t>();
  // The gain also comes from the goods table, and the answer must give the new total, not the
  // gain.
  const auto gain = static_cast<int64_t>(props::goodsprop().rowOf(16001)->Param1Val);
  json ack = ask(s, "msgid_P_USEVIT_REQ", {{"ID", 16001}, {"Num", 1}});
  EXPECT_EQ(ack["ErrCode"], 0);
  EXPECT_EQ(ack["LeftIf"], (json{{"ID", 16001}, {"Num", packs - 1}}));
  EXPECT_EQ(ack["Enc"]["ID"], 3);
  EXPECT_EQ(ack["Enc"]["CurValue"], vit + gain);
  EXPECT_NE(ask(s, "msgid_P_USEVIT_REQ", {{"ID", 24002}, {"Num", 1}})["ErrCode"], 0);  // no stamina pack
}

TEST_F(ItemsWorld, BoxesGiveTheirContentsTimesTheCount) {
  const int64_t boxes = countIn(entry, 20001), emblems = countIn(entry, 24002);
  ASSERT_GE(boxes, 2);
  json ack = ask(s, "msgid_P_OPENBOX_REQ", {{"ID", 20001}, {"OpenNum", 2}});
  ASSERT_EQ(ack["ErrCode"], 0) << ack.dump();
  EXPECT_EQ(ack["LeftIf"], (json{{"ID", 20001}, {"Num", boxes - 2}}));
  const json& enc = ack["EncLst"]["EncInfo"];
  ASSERT_EQ(enc.size(), 2u);
  EXPECT_EQ(enc[0]["ID"], 1);
  // 1000 coins at the start plus 1000 from two boxes, that is 500 a box; the emblems likewise rise
  // by 2 x 3 = 6.
  EXPECT_EQ(enc[0]["CurValue"], 1000 + 1000);
  EXPECT_EQ(enc[1]["ID"], 4);
  EXPECT_EQ(enc[1]["Param2"], 24002);
  EXPECT_EQ(enc[1]["CurValue"], emblems + 6);
  EXPECT_EQ(countIn(record(), 24002), emblems + 6);

  // Two boxes are gone, so the first count is now two too many, and none may be opened for it.
  EXPECT_NE(ask(s, "msgid_P_OPENBOX_REQ", {{"ID", 20001}, {"OpenNum", boxes}})["ErrCode"], 0);  // too many
  EXPECT_EQ(countIn(record(), 20001), boxes - 2);
}

TEST_F(ItemsWorld, ExperienceBooksRaiseAHeroUpToThePlayersLevel) {
  const int64_t books = countIn(entry, 12001);
  ASSERT_GE(books, 2);
  // Stays null if the record lacks hero 1, which the assertion after the loop catches before his
  // level is read.
  json hero1;
  for (const json& h : entry["HeroLst"]["HeroIf"])
    if (h["ID"] == 1) hero1 = h;
  ASSERT_FALSE(hero1.is_null());
  json ack = ask(s, "msgid_P_USEEXP_REQ", {{"Num", 2}, {"ID", 12001}, {"HeroID", 1}});
  ASSERT_EQ(ack["ErrCode"], 0) << ack.dump();
  EXPECT_EQ(ack["LeftIf"], (json{{"ID", 12001}, {"Num", books - 2}}));
  EXPECT_EQ(ack["HeroIf"]["HeroID"], 1);
  const int64_t lvl = ack["HeroIf"]["Lvl"].get<int64_t>();
  EXPECT_GE(lvl, hero1["Lvl"].get<int64_t>());
  // The bound is the player's level but not less than 10, so a player below level 10 does not make
  // the check too strict.
  EXPECT_LE(lvl, std::max<int64_t>(10, entry["PlayerIf"]["Lvl"].get<int64_t>()));
  EXPECT_NE(ask(s, "msgid_P_USEEXP_REQ", {{"Num", 1}, {"ID", 12001}, {"HeroID", 999}})["ErrCode"], 0);
  // Two books were used above, so asking for the first count exceeds what is left.
  EXPECT_NE(ask(s, "msgid_P_USEEXP_REQ", {{"Num", books}, {"ID", 12001}, {"HeroID", 1}})["ErrCode"], 0);
}

TEST_F(ItemsWorldNoBoxes, ABoxTheFixtureLacksDoesNotOpen) {
  const int64_t boxes = countIn(entry, 20001);
  // The box is in the bag, so the refusal comes from its absence in the fixture, and the box is
  // not used up.
  EXPECT_EQ(ask(s, "msgid_P_OPENBOX_REQ", {{"ID", 20001}, {"OpenNum", 1}})["ErrCode"], 47);
  EXPECT_EQ(countIn(record(), 20001), boxes);
}

}  // namespace
}  // namespace orv::app::devworld_test
