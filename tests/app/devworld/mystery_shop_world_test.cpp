// The development server program's mystery shop on the shipped side-mode
// record (400 gold): buying in both shops with their prices and refusals,
// the dividend, the break-down, paid refreshes that keep the activity
// goods, the challenge of the player guard (free, then paid), its fight
// start and results (a loss, then a win that makes the player the guard),
// the guard team, the monster guard's fight, the records and the control
// path's changes, then the merchant's leaving.
#include <string>
#include <vector>

#include "ShippedFixture.h"
#include "HonestEvidence.h"
#include "WorldStepPlay.h"
#include "platform/FileSystem.h"

namespace orv::app::devworld_test {
namespace mystery_shop_world_test {
namespace {

constexpr int kMsInvalid = 53, kMsGold = 41, kMsChips = 90, kMsHeld = 65, kMsSelf = 81;
constexpr int64_t kMsGuard = 880002;

json msBuy(int idx, int type = 5) { return {{"GridIdx", idx}, {"ShopType", type}}; }
json msBreak(std::vector<std::pair<int, int>> stones) {
  json list = json::array();
  for (auto [id, n] : stones) list.push_back({{"ID", id}, {"Num", n}});
  return {{"Num", list.size()}, {"GoodsLst", list}};
}
// A guard fight's report with the evidence of its start answer.
json msResult(int ret, const json& start) {
  return {{"PvpType", 3}, {"BRet", ret}, {"BMData", devserver::world::test::honestEvidence(3, start)}};
}

TEST(MysteryShopFixtures, NoRecordOffersAReplayTheWorldHoldsNoLogFor) {
  // A record's replay is the log named by its challenger and its time, and
  // a shipped record's time is counted back from the world's clock at entry:
  // no stored log can carry that name, so the record must offer no replay
  // (an empty DpsData), or its replay button answers "could not be
  // downloaded".
  for (const char* file : {"entergame.50505.json", "entergame.77777.json"}) {
    const json rec = shippedFixture(file);
    for (const char* list : {"PubLogs", "PerLogs"})
      for (const auto& row : rec["MShopIf"]["Server"][list])
        EXPECT_EQ(row["LogIf"].value("DpsData", std::string("absent")), "")
            << file << " " << list << " " << row["LogIf"].value("Idx", 0);
  }
}

class MysteryShopWorld : public StepWorld {
 protected:
  void SetUp() override {
    json rec = shippedFixture("entergame.50505.json");
    rec["PlayerIf"]["Gold"] = 400;
    dir.write("fixtures/entergame.30001.json", rec.dump());
    startServer(1);
    logIn(1);
    session = enter(1, &entered);
  }

  json shop() { return record(1)["MShopIf"]; }
};

TEST_F(MysteryShopWorld, TheShopTradesFightsAndRecordsOnItsOwnState) {
  const json none = {{"Ext", 0}};
  // The client's record: 12 and 8 cells, another player guarding, no server notes.
  const json first = entered["MShopIf"];
  EXPECT_EQ(first["ShopIf"]["MShopData"]["ItemInfo"].size(), 12u);
  EXPECT_EQ(first["ShopIf"]["HCShopData"]["ItemInfo"].size(), 8u);
  EXPECT_EQ(first["GdPlayerIf"]["PublicIf"]["GdPID"], kMsGuard);
  EXPECT_EQ(first["GdPlayerIf"]["PublicIf"]["HeroFmt"]["Num"], 4);
  EXPECT_EQ(first["GdPlayerIf"]["BaseIf"]["UnionID"], 77);
  EXPECT_FALSE(first.contains("Server"));
  const json activity8 = first["ShopIf"]["MShopData"]["ItemInfo"][7];
  const json activity11 = first["ShopIf"]["MShopData"]["ItemInfo"][10];

  const json guardEnc = {{"GdPIf", {{"PlayerID", kMsGuard}, {"Nickname", "棘村"}, {"MID", 4}, {"Lvl", 46}}},
                         {"EncCoin", 120000 + 108 + 320},
                         {"EncGold", 60 + 9}};
  const json lost = {{"BRet", 2},
                     {"BeCName", "棘村"},
                     {"BOIf", {{"BRet", 2}, {"MShopIdx", 4}, {"ExRet", 0}, {"GdPlayerIf", json::array()}}}};
  play({
      {"a sold-out cell", "msgid_P_BUYITEM_REQ", msBuy(7), refusedWith(kMsInvalid)},
      {"no thirteenth cell", "msgid_P_BUYITEM_REQ", msBuy(13), refusedWith(kMsInvalid)},
      {"coin goods at the cell's 0.9",
       "msgid_P_BUYITEM_REQ",
       msBuy(2),
       {{"ShopType", 5},
        {"GridIdx", 2},
        {"CurCoin", 500000 - 1080},
        {"CurGold", 400},
        {"CurGoodIf", {{"ID", 14}, {"Num", 1}}}}},
      {"the cell is sold out now", "msgid_P_BUYITEM_REQ", msBuy(2), refusedWith(kMsInvalid)},
      {"gold goods: 3 x 30",
       "msgid_P_BUYITEM_REQ",
       msBuy(4),
       {{"CurGold", 310}, {"CurGoodIf", {{"ID", 30004}, {"Num", 4}}}}},
      {"coin goods: 2 x 2000 x 0.8",
       "msgid_P_BUYITEM_REQ",
       msBuy(5),
       {{"CurCoin", 500000 - 1080 - 3200}, {"CurGoodIf", {{"ID", 12001}, {"Num", 8}}}}},
      {"the guard earns a tenth", "msgid_P_GDENC_REQ", none, guardEnc},
      {"too few hero chips", "msgid_P_BUYITEM_REQ", msBuy(1, 6), refusedWith(kMsChips)},
      {"more stones than held", "msgid_P_BREAK_DOWN_HC_REQ", msBreak({{30003, 4}}), refusedWith(kMsHeld)},
      {"no soul stone", "msgid_P_BREAK_DOWN_HC_REQ", msBreak({{10001, 1}}), refusedWith(kMsInvalid)},
      {"a stone twice", "msgid_P_BREAK_DOWN_HC_REQ", msBreak({{30001, 1}, {30001, 1}}), refusedWith(kMsInvalid)},
      {"three kinds broken down",
       "msgid_P_BREAK_DOWN_HC_REQ",
       msBreak({{30001, 2}, {30002, 1}, {30003, 3}}),
       {{"CurHeroChip", 60 + 6 * 30},
        {"LeftIf",
         json::array({{{"ID", 30001}, {"Num", 10}}, {{"ID", 30002}, {"Num", 4}}, {{"ID", 30003}, {"Num", 0}}})}}},
      {"soul stones for chips: 2 x 90",
       "msgid_P_BUYITEM_REQ",
       msBuy(1, 6),
       {{"ShopType", 6}, {"CurHeroChip", 60}, {"CurGoodIf", {{"ID", 30013}, {"Num", 3}}}}},
      {"the branch's 0.8: 2 x 90 x 0.8 is more than held", "msgid_P_BUYITEM_REQ", msBuy(4, 6), refusedWith(kMsChips)},
      {"a sold-out soul cell", "msgid_P_BUYITEM_REQ", msBuy(3, 6), refusedWith(kMsInvalid)},
      {"the first refresh: 50",
       "msgid_P_REFRMSHOP_REQ",
       {{"ShopType", 5}},
       {{"ShopType", 5}, {"CurGold", 260}, {"Shopif", {{"RefrNum", 1}, {"Num", 12}}}}},
      {"the second: 50", "msgid_P_REFRMSHOP_REQ", {{"ShopType", 5}}, {{"CurGold", 210}, {"Shopif", {{"RefrNum", 2}}}}},
      {"the branch's first: 100",
       "msgid_P_REFRMSHOP_REQ",
       {{"ShopType", 6}},
       {{"ShopType", 6}, {"CurGold", 110}, {"Shopif", {{"RefrNum", 1}, {"Num", 8}}}}},
      {"two fight the guard", "msgid_P_GET_CHLG_PNUM_REQ", none, {{"BtNum", 2}}},
      {"no fight before a challenge",
       "msgid_P_PVPB_REQ",
       {{"EnemyID", kMsGuard}, {"PvpType", 3}},
       refusedWith(kMsInvalid)},
      {"the first challenge is free",
       "msgid_P_CHLGGUARDER_REQ",
       none,
       {{"CurGold", 110}, {"ExType", 0}, {"BtType", 1}}},
      {"only the guard is fought", "msgid_P_PVPB_REQ", {{"EnemyID", 2002}, {"PvpType", 3}}, refusedWith(kMsInvalid)},
      {"the guard's side",
       "msgid_P_PVPB_REQ",
       {{"EnemyID", kMsGuard}, {"PvpType", 3}},
       {{"PvpType", 3}, {"EInfo", {{"PlayerID", kMsGuard}, {"Nickname", "棘村"}}}}},
  });
  play({
      {"a lost fight", "msgid_P_PVPB_RET_REQ", msResult(2, answers["the guard's side"]), lost,
       "msgid_P_MSHOPBTOVER_NTF"},
      {"no result without a fight", "msgid_P_PVPB_RET_REQ", msResult(1, answers["the guard's side"]),
       refusedWith(kMsInvalid), "msgid_P_MSHOPBTOVER_NTF"},
      {"the same term again costs 20",
       "msgid_P_CHLGGUARDER_REQ",
       none,
       {{"CurGold", 90}, {"ExType", 0}, {"BtType", 1}}},
      {"the fight again", "msgid_P_PVPB_REQ", {{"EnemyID", kMsGuard}, {"PvpType", 3}}, {{"PvpType", 3}}},
  });
  play({
      {"a won fight",
       "msgid_P_PVPB_RET_REQ",
       msResult(1, answers["the fight again"]),
       {{"BRet", 1}, {"BOIf", {{"BRet", 1}, {"GdFlag", 1}, {"MShopIdx", 4}, {"ExRet", 0}}}},
       "msgid_P_MSHOPBTOVER_NTF"},
      {"no challenge of oneself", "msgid_P_CHLGGUARDER_REQ", none, refusedWith(kMsSelf)},
      {"the kept activity goods at the guard's 0.6: 2 x 30 x 0.6",
       "msgid_P_BUYITEM_REQ",
       msBuy(8),
       {{"CurGold", 54}, {"CurGoodIf", {{"ID", 30005}, {"Num", 4}}}}},
      {"the player's own dividend",
       "msgid_P_GDENC_REQ",
       none,
       {{"GdPIf", {{"PlayerID", playerOf(1)}}}, {"EncCoin", 0}, {"EncGold", 0}}},
      {"the guard team",
       "msgid_P_FMT_REQ",
       {{"FmtType", 16},
        {"HeroIf",
         {{{"HeroID", 2}, {"HirePID", 0}},
          {{"HeroID", 0}, {"HirePID", 0}},
          {{"HeroID", 1}, {"HirePID", 0}},
          {{"HeroID", 0}, {"HirePID", 0}},
          {{"HeroID", 0}, {"HirePID", 0}},
          {{"HeroID", 0}, {"HirePID", 0}},
          {{"HeroID", 0}, {"HirePID", 0}},
          {{"HeroID", 0}, {"HirePID", 0}},
          {{"HeroID", 0}, {"HirePID", 0}}}}},
       {{"FmtType", 16}}},
      {"a monster result without its challenge", "msgid_P_MSHOPBO_REQ", {{"BRet", 1}}, refusedWith(kMsInvalid)},
      {"the monster team guards",
       nullptr,
       nullptr,
       {{"GdPlayerIf", {{"PublicIf", {{"GdPID", 0}, {"LastGdPID", playerOf(1)}, {"MShopIdx", 6}}}}}},
       "msgid_P_CHGGDPLAYER_NTF",
       {"shop", "30001", "monster"}},
      {"the monster is challenged free", "msgid_P_CHLGGUARDER_REQ", none, {{"CurGold", 54}, {"BtType", 0}}},
      {"the third refresh costs 100, more than held", "msgid_P_REFRMSHOP_REQ", {{"ShopType", 5}}, refusedWith(kMsGold)},
      {"the monster beaten",
       "msgid_P_MSHOPBO_REQ",
       {{"BRet", 1}},
       {{"BeCName", ""}, {"BOIf", {{"BRet", 1}, {"MShopIdx", 6}, {"GdFlag", 1}, {"ExRet", 0}}}}},
      {"a challenger beaten by the guard",
       nullptr,
       nullptr,
       json::object(),
       "msgid_P_NEW_MSHOP_PERLOG_NTF",
       {"shop", "30001", "defend"}},
      {"nobody fights now", nullptr, nullptr, nullptr, nullptr, {"shop", "30001", "challengers", "0"}},
      {"the count follows", "msgid_P_GET_CHLG_PNUM_REQ", none, {{"BtNum", 0}}},
      {"the personal records", "msgid_P_GET_MSHOP_PERLOG_REQ", {{"OpenType", 0}}, json::object()},
      {"the public records", "msgid_P_GET_MSHOP_PUBLOG_REQ", none, json::object()},
  });

  // Refreshes keep unsold activity goods where they stood; the rest is drawn anew.
  const json cells = answers["the first refresh: 50"]["Shopif"]["ItemInfo"];
  ASSERT_EQ(cells.size(), 12u);
  EXPECT_EQ(cells[7], activity8);
  EXPECT_EQ(cells[10], activity11);
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i != 7 && i != 10) {
      EXPECT_EQ(cells[i]["ActvtyFlag"], 0) << i;
    }
  }

  // The won fight's new guard: the player, for the next term, with the term's guard team after.
  const json won = answers["a won fight"]["BOIf"]["GdPlayerIf"][0];
  EXPECT_EQ(won["PublicIf"]["GdPID"], playerOf(1));
  EXPECT_EQ(won["PublicIf"]["LastGdPID"], kMsGuard);
  EXPECT_EQ(won["PublicIf"]["MShopIdx"], 5);
  EXPECT_EQ(answers["the guard's side"]["EInfo"]["HeroIf"].size(), 4u);
  EXPECT_FALSE(answers["the guard's side"]["MInfo"]["HeroIf"].empty());
  const json beaten = answers["the monster beaten"]["BOIf"]["GdPlayerIf"][0]["PublicIf"];
  EXPECT_EQ(beaten["GdPID"], playerOf(1));
  EXPECT_EQ(beaten["MShopIdx"], 7);
  EXPECT_EQ(beaten["HeroFmt"]["HeroLst"], json::parse(R"([{"HeroID": 2, "FmtIdx": 1, "Lvl": 7, "Color": 40, "Star": 3},
                            {"HeroID": 1, "FmtIdx": 3, "Lvl": 6, "Color": 40, "Star": 2}])"));

  // Records, newest first: the fixture's five and eight, then the three fights and the defence.
  const json per = answers["the personal records"]["LogLst"];
  ASSERT_EQ(per.size(), 9u);
  EXPECT_EQ(per[0]["LogIf"]["BeChlgID"], playerOf(1));
  EXPECT_EQ(per[0]["LogIf"]["ChlgRlt"], 0);
  EXPECT_EQ(per[1]["LogIf"]["BeChlgID"], 0);
  EXPECT_EQ(per[1]["LogIf"]["ChlgRlt"], 1);
  EXPECT_EQ(per[2]["BaseIf"]["Nickname"], "棘村");
  EXPECT_EQ(per[3]["LogIf"]["ChlgRlt"], 0);
  EXPECT_GT(per[0]["LogIf"]["Idx"], per[1]["LogIf"]["Idx"]);
  EXPECT_EQ(per[8]["LogIf"]["ChlgID"], playerOf(1));  // the fixture's oldest, the player's id filled in
  const json pub = answers["the public records"]["LogLst"];
  ASSERT_EQ(pub.size(), 12u);
  EXPECT_EQ(pub[2]["ChlgPIf"]["PlayerID"], playerOf(1));
  EXPECT_EQ(pub[2]["BeChlgPIf"]["Nickname"], "棘村");

  // The state keeps it all, and the client's section no server notes.
  const json kept = shop();
  EXPECT_EQ(kept["GdPlayerIf"]["PublicIf"]["GdPID"], playerOf(1));
  EXPECT_EQ(kept["ShopIf"]["MShopData"]["ItemInfo"][7]["SelOutSt"], 0);
  EXPECT_EQ(kept["ShopIf"]["HCShopData"]["RefrNum"], 1);
  EXPECT_FALSE(kept.contains("Server"));
  EXPECT_EQ(held(30001), 10);
  EXPECT_EQ(held(30003), 0);

  // After the stay nothing is sold, a challenge finds the merchant gone, and
  // a fight let in before he left is spoiled.
  std::string out;
  ASSERT_EQ(server->ctl({"shop", "30001", "monster"}, &out), 0) << out;
  play({{"a challenge before he leaves", "msgid_P_CHLGGUARDER_REQ", none, {{"ExType", 0}, {"BtType", 0}}}});
  ASSERT_EQ(server->ctl({"clock", "+1800"}, &out), 0) << out;
  play({
      {"the merchant left: no sale", "msgid_P_BUYITEM_REQ", msBuy(9), refusedWith(kMsInvalid)},
      {"the merchant left: no refresh", "msgid_P_REFRMSHOP_REQ", {{"ShopType", 5}}, refusedWith(kMsInvalid)},
      {"the merchant left: no challenge", "msgid_P_CHLGGUARDER_REQ", none, {{"ExType", 1}, {"CurGold", 54}}},
      {"the merchant left: a spoiled fight", "msgid_P_MSHOPBO_REQ", {{"BRet", 1}}, {{"BOIf", {{"ExRet", 1}}}}},
  });
  EXPECT_NE(server->ctl({"shop", "30001", "challengers", "100"}, &out), 0) << out;
  EXPECT_NE(server->ctl({"shop", "30001", "defend"}, &out), 0) << out;  // the player no longer guards
}

}  // namespace
}  // namespace mystery_shop_world_test
}  // namespace orv::app::devworld_test
