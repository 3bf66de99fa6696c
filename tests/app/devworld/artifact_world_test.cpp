// The development server's artifact family against the built server, on the
// artifact player's record (hero 19 at five stars with its artifact at 9,
// partner 29 at seven stars): refining and breaking down artifacts, grid
// unlocks and the resonance star ceiling, awakening, the refined attributes'
// rolls and saves, each refusal leaving the record as it was, and the
// state kept over a restart and a second entry.
#include <functional>

#include "WorldFixture.h"
#include "app/models/HeroBlock.h"
#include "app/props/artifactupgradeprop.h"
#include "app/props/herostarprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

constexpr int kHero = 19, kPartner = 29;
constexpr int kUnlockStone = 38001, kRune = 38011, kShards = 30019;  // hero 19's shards

// A test edits the in-memory record `own` through ownHero() and setHeld(), then calls start(),
// which writes it out as the fixture the server plays from. After that the server holds its own
// state, so later edits to `own` reach nothing and checks go through record(), heroOf(), held() or
// the answers.
class ArtifactWorld : public WorldFixture {
 protected:
  // Loads the record and starts no server, which leaves each test room to change it before its own
  // call of start().
  void SetUp() override {
    own = json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.70707.json"));
  }
  // Returns a reference into `own`, so an assignment to the result changes the record that start()
  // writes. An id the record lacks throws, so a mistyped hero cannot pass as a silent edit.
  json& ownHero(int id) {
    for (json& h : own["HeroLst"]["HeroIf"])
      if (h["ID"] == id) return h;
    throw std::runtime_error("no hero " + std::to_string(id));
  }
  // Rebuilds the goods list without the id and then appends it with the new count, so an id is
  // never listed twice. A count of 0 leaves the item out altogether, and Num is kept equal to the
  // length of the list.
  void setHeld(int id, int64_t n) {
    json goods = json::array();
    for (const json& e : own["BagIf"]["GoodsLst"])
      if (e["ID"] != id) goods.push_back(e);
    if (n > 0) goods.push_back({{"ID", id}, {"Num", n}});
    own["BagIf"]["GoodsLst"] = goods;
    own["BagIf"]["Num"] = goods.size();
  }
  // The fixture files have to be written before startServer(). Every account gets the same copy of
  // the record, but only the first one enters here, and its session is kept in `s`.
  void start(int accounts = 1) {
    for (int n = 1; n <= accounts; ++n) dir.write("fixtures/entergame." + accountName(n) + ".json", own.dump());
    startServer(accounts);
    logIn(accounts);
    s = enter(1);
  }
  // Each refusal answers its code and leaves the record exactly as it was.
  struct Refusal {
    const char* what;
    const char* request;
    json body;
    int code;
  };
  // The requests go out in order on session `s`, and the record is compared once, after the last
  // of them. A failure of that comparison therefore points to the batch, while a wrong code is
  // traced to its case by name.
  void expectRefused(const std::vector<Refusal>& refusals) {
    const json before = record();
    for (const Refusal& r : refusals) {
      SCOPED_TRACE(r.what);
      EXPECT_EQ(ask(s, r.request, r.body)["ErrCode"], r.code);
    }
    EXPECT_EQ(record(), before);
  }
  int64_t player(const char* key) { return record()["PlayerIf"][key].get<int64_t>(); }

  json own;
  size_t s = 0;
};

TEST_F(ArtifactWorld, TheFixtureIsWhatTheScreensStartFrom) {
  // Starts from the unedited record. The sums in the later tests rest on these numbers, such as 40
  // unlock stones less 2 for a grid, so a changed fixture shows up here first.
  start();
  EXPECT_EQ(player("MagicStone"), 20000);
  EXPECT_EQ(player("BSoul"), 500);
  EXPECT_EQ(player("Gold"), 200);
  EXPECT_EQ(held(kUnlockStone), 40);
  EXPECT_EQ(held(kRune), 100);
  EXPECT_EQ(held(kShards), 300);
  const json h = heroOf(kHero);
  EXPECT_EQ(h["Color"], 40);
  EXPECT_EQ(h["Star"], 5);
  EXPECT_EQ(h["Lvl"], 30);
  EXPECT_EQ(h["ArtifactLvl"], 9);
  EXPECT_EQ(h["ResHeroInfo"].size(), 4u);
  const json p = heroOf(kPartner);
  EXPECT_EQ(p["Star"], 7);
  EXPECT_EQ(p["Color"], 41);
  EXPECT_EQ(p["Lvl"], 30);

  // The client's own reader of a hero block finds the artifact and its grids.
  const std::optional<HeroBlock> block = readHeroBlock(h);
  // Both optionals must be filled before the lines below look into the block.
  ASSERT_TRUE(block && block->artifact);
  EXPECT_EQ(block->artifact->form, ArtifactBlock::Form::GridRecords);
  EXPECT_EQ(block->artifact->ArtifactLvl, 9);
  // Grid 1 is unlocked and carries its partner's two stars and artifact level 1, the same values
  // the grid test expects in the server's answer.
  EXPECT_EQ(block->artifact->ResGridInfo[0], (ResGridRecord{1, 2, 1}));
  EXPECT_EQ(block->artifact->ResGridInfo[1].UnlockFlag, 0);
  EXPECT_EQ(block->Star, 5);
}

TEST_F(ArtifactWorld, ARefineTakesTheNextLevelsStonesAndStopsAtTheHeroLevelTheTopAndTheStones) {
  // Hero 2's artifact stands at 90 while the hero is only level 30. The refusal below expects 89
  // and not 52, so the top level has to be checked before the hero's own level.
  ownHero(2)["Lvl"] = 30;
  ownHero(2)["ArtifactLvl"] = 90;
  ownHero(3)["Lvl"] = 30;
  ownHero(3)["ArtifactLvl"] = 30;
  own["PlayerIf"]["MagicStone"] = 280 + 499;  // level 10, then one short of level 11
  start();
  json ack = ask(s, "msgid_P_ARTIFACT_UPGRADE_REQ", {{"HeroID", kHero}});
  // An answer without an ErrCode counts as success, hence the default of 0.
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["ArtifactLvl"], 10);
  EXPECT_EQ(ack["MagicStone"], 499);
  EXPECT_EQ(heroOf(kHero)["ArtifactLvl"], 10);
  EXPECT_EQ(player("MagicStone"), 499);
  // Ties the 499 stones left to the client's table: they are one short only while level 11 costs
  // 500. If the table changes, the test stops here and not at a puzzling refusal code.
  ASSERT_EQ(props::artifactupgradeprop().getProp(11)->NeedMagicStone, 500);
  expectRefused({
      {"one stone short", "msgid_P_ARTIFACT_UPGRADE_REQ", {{"HeroID", kHero}}, 90},
      {"at the top level", "msgid_P_ARTIFACT_UPGRADE_REQ", {{"HeroID", 2}}, 89},
      {"at the hero's own level", "msgid_P_ARTIFACT_UPGRADE_REQ", {{"HeroID", 3}}, 52},
      {"a hero below the artifact's open level", "msgid_P_ARTIFACT_UPGRADE_REQ", {{"HeroID", 1}}, 52},
      {"a hero the player lacks", "msgid_P_ARTIFACT_UPGRADE_REQ", {{"HeroID", 39}}, 42},
  });
}

TEST_F(ArtifactWorld, ABreakDownReturnsItsShareOfStonesAndUnlockStonesForItsDiamonds) {
  // `h` refers into `own`, so these edits must come before start(). Index 1 of ResHeroInfo is grid
  // 2; grid 1 is already unlocked in the fixture.
  json& h = ownHero(kHero);
  h["ArtifactLvl"] = 30;
  h["ArtifactStar"] = 1;
  h["ResHeroInfo"][1]["UnlockFlag"] = 1;  // grids 1 and 2 unlocked
  start();
  json ack = ask(s, "msgid_P_BREAK_DOWN_ARTIFACT_REQ", {{"HeroID", kHero}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  // 16650 stones spent on 30 levels, 80 % back; 1 + 2 for the grids and 10
  // for the ceiling step, 80 % rounded up.
  EXPECT_EQ(ack["ArtifactLvl"], 0);
  EXPECT_EQ(ack["MagicStone"], 20000 + 13320);
  // The break-down costs 50 diamonds: 200 - 50 = 150.
  EXPECT_EQ(ack["CurGold"], 150);
  // CurValue is the number held afterwards, not the gain. 1 + 2 + 10 = 13 stones were spent, 80 %
  // of that is 10.4, rounded up to 11, and 40 + 11 = 51.
  EXPECT_EQ(ack["EncLst"], (json{{"EncNum", 1}, {"EncInfo", {{{"ID", 4}, {"CurValue", 51}, {"Param2", kUnlockStone}, {"Param3", 0}}}}}));
  const json after = heroOf(kHero);
  EXPECT_EQ(after["ArtifactLvl"], 0);
  EXPECT_EQ(after["ArtifactStar"], 0);
  for (const json& g : after["ResHeroInfo"]) EXPECT_EQ(g, (json{{"UnlockFlag", 0}, {"Star", 0}, {"ArtLvl", 0}}));
  EXPECT_EQ(held(kUnlockStone), 51);
  EXPECT_EQ(player("Gold"), 150);
  // 150 diamonds are left, enough for another break-down, so the refusal comes from the level and
  // not from the price.
  expectRefused({{"an artifact at level 0", "msgid_P_BREAK_DOWN_ARTIFACT_REQ", {{"HeroID", kHero}}, 53}});
}

TEST_F(ArtifactWorld, ABreakDownOneDiamondShortIsRefused) {
  // One below the price of 50. The artifact is at level 9, so nothing but the diamonds stands in
  // the way.
  own["PlayerIf"]["Gold"] = 49;
  start();
  expectRefused({{"49 diamonds", "msgid_P_BREAK_DOWN_ARTIFACT_REQ", {{"HeroID", kHero}}, 41}});
}

TEST_F(ArtifactWorld, AGridUnlocksAtItsLevelWithItsPartnerAndTheGridsFollowThePartner) {
  // Hero 17's artifact is put well above grid 1's needs, so that the missing partner, removed
  // below, is what the refusal answers.
  ownHero(17)["Lvl"] = 30;
  ownHero(17)["ArtifactLvl"] = 30;
  own["HeroLst"]["HeroIf"].erase(std::find_if(own["HeroLst"]["HeroIf"].begin(), own["HeroLst"]["HeroIf"].end(),
                                              [](const json& h) { return h["ID"] == 8; }));  // hero 17's grid 1 partner
  start();
  expectRefused({
      {"grid 2 at artifact level 9", "msgid_P_UNLOCK_RESONANCE_GRID_REQ", {{"HeroID", kHero}, {"ResGrid", 2}}, 52},
      {"grid 1 unlocked already", "msgid_P_UNLOCK_RESONANCE_GRID_REQ", {{"HeroID", kHero}, {"ResGrid", 1}}, 53},
      {"a partner the player lacks", "msgid_P_UNLOCK_RESONANCE_GRID_REQ", {{"HeroID", 17}, {"ResGrid", 1}}, 42},
  });
  // Takes the artifact from 9 to 10, the level at which grid 2 opens; the same unlock was refused
  // just before at 9.
  ASSERT_EQ(ask(s, "msgid_P_ARTIFACT_UPGRADE_REQ", {{"HeroID", kHero}}).value("ErrCode", 0), 0);
  json ack = ask(s, "msgid_P_UNLOCK_RESONANCE_GRID_REQ", {{"HeroID", kHero}, {"ResGrid", 2}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["LeftIf"], (json{{"ID", kUnlockStone}, {"Num", 38}}));
  // An unlocked grid shows its partner's star and artifact level: grid 2 reads 7 and 9 from hero
  // 29. Locked grids read 0 in every field, whoever their partner is.
  const json grids = {{{"UnlockFlag", 1}, {"Star", 2}, {"ArtLvl", 1}},
                      {{"UnlockFlag", 1}, {"Star", 7}, {"ArtLvl", 9}},
                      {{"UnlockFlag", 0}, {"Star", 0}, {"ArtLvl", 0}},
                      {{"UnlockFlag", 0}, {"Star", 0}, {"ArtLvl", 0}}};
  EXPECT_EQ(ack["ResHeroInfo"], grids);
  EXPECT_EQ(heroOf(kHero)["ResHeroInfo"], grids);
  EXPECT_EQ(held(kUnlockStone), 38);

  // The partner's refine shows in the grid's record.
  ack = ask(s, "msgid_P_ARTIFACT_UPGRADE_REQ", {{"HeroID", kPartner}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["ArtifactLvl"], 10);
  EXPECT_EQ(heroOf(kHero)["ResHeroInfo"][1]["ArtLvl"], 10);
  expectRefused({{"grid 3 at artifact level 10", "msgid_P_UNLOCK_RESONANCE_GRID_REQ", {{"HeroID", kHero}, {"ResGrid", 3}}, 52}});
}

TEST_F(ArtifactWorld, AGridOutsideOneToFourIsMalformedAndClosesTheSession) {
  start();
  // The session's end writes the time it was online (the online gift counts
  // it); the malformed request changes nothing else.
  auto withoutOnlineTime = [](json rec) {
    if (rec.contains("OLBagIf") && rec["OLBagIf"].is_object())
      for (const char* key : {"OnLineT", "LstLoginT"}) rec["OLBagIf"].erase(key);
    return rec;
  };
  const json before = withoutOnlineTime(record());
  // Sent without ask(), because no answer comes back to be returned.
  peers.send(s, "msgid_P_UNLOCK_RESONANCE_GRID_REQ", json{{"HeroID", kHero}, {"ResGrid", 5}}.dump());
  // The record is read again only after the session has closed, since closing it writes to the
  // record too.
  EXPECT_TRUE(peers.waitFor([&] { return peers.closedByPeer(s); }));
  EXPECT_TRUE(peers.framesWithId(s, idOf("msgid_P_UNLOCK_RESONANCE_GRID_ACK")).empty());
  EXPECT_EQ(withoutOnlineTime(record()), before);
}

TEST_F(ArtifactWorld, TheCeilingRisesWhileAPartnerStandsAboveItAndForItsStones) {
  ownHero(2)["ArtifactStar"] = 5;
  // Enough for two steps and one stone over: 26 - 10 = 16, then 16 - 15 = 1. The third step
  // expects 53 and not 65, so the partner's stars are checked before the stones.
  setHeld(kUnlockStone, 26);
  start();
  json ack = ask(s, "msgid_P_ARTIFACT_STAR_REQ", {{"HeroID", kHero}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["ArtifactStar"], 1);
  EXPECT_EQ(ack["Enc"], (json{{"ID", 4}, {"CurValue", 16}, {"Param2", kUnlockStone}, {"Param3", 0}}));
  ack = ask(s, "msgid_P_ARTIFACT_STAR_REQ", {{"HeroID", kHero}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["ArtifactStar"], 2);
  EXPECT_EQ(held(kUnlockStone), 1);
  EXPECT_EQ(heroOf(kHero)["ArtifactStar"], 2);
  expectRefused({
      {"partner 29's seven stars all count", "msgid_P_ARTIFACT_STAR_REQ", {{"HeroID", kHero}}, 53},
      {"the ceiling at 5", "msgid_P_ARTIFACT_STAR_REQ", {{"HeroID", 2}}, 89},
  });
}

TEST_F(ArtifactWorld, TheCeilingShortOfItsStonesIsRefused) {
  // Only the stones differ from the previous test's first step, which succeeds with 26 held.
  setHeld(kUnlockStone, 9);
  start();
  expectRefused({{"9 of 10 stones", "msgid_P_ARTIFACT_STAR_REQ", {{"HeroID", kHero}}, 65}});
}

TEST_F(ArtifactWorld, AnAwakeningTakesItsShardsAndRunesAndNeedsItsColour) {
  ownHero(2)["Star"] = 10;
  start();
  // The costs are read from the client's star table, so the expected remainders follow the table
  // and not fixed numbers.
  const auto* six = props::herostarprop().getProp(kHero, 6);
  ASSERT_TRUE(six);
  json ack = ask(s, "msgid_P_HERO_AWAKEN_REQ", {{"ID", kHero}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  EXPECT_EQ(ack["HeroIf"]["Star"], 6);
  EXPECT_EQ(ack["ClipNum"], 300 - six->ClipNum);
  EXPECT_EQ(ack["RuneNum"], 100 - six->AwakenCostRune);
  EXPECT_EQ(heroOf(kHero)["Star"], 6);
  EXPECT_EQ(held(kShards), 300 - six->ClipNum);
  EXPECT_EQ(held(kRune), 100 - six->AwakenCostRune);
  // Hero 19 is now at star 6 with colour 40, one colour short of star 7. Partner 29 already has
  // colour 41, so its refusal comes from the shards.
  expectRefused({
      {"star 7 asks for colour 41", "msgid_P_HERO_AWAKEN_REQ", {{"ID", kHero}}, 67},
      {"partner 29 has none of its shards", "msgid_P_HERO_AWAKEN_REQ", {{"ID", kPartner}}, 65},
      {"a hero at star 10", "msgid_P_HERO_AWAKEN_REQ", {{"ID", 2}}, 89},
      {"a hero below five stars", "msgid_P_HERO_AWAKEN_REQ", {{"ID", 3}}, 53},
      {"a hero the player lacks", "msgid_P_HERO_AWAKEN_REQ", {{"ID", 39}}, 42},
  });
}

TEST_F(ArtifactWorld, ARollStaysWithinItsStepAndTheCapUntilASaveKeepsIt) {
  // Pays for exactly six rolls at 50 each, the most the loop below makes.
  own["PlayerIf"]["BSoul"] = 50 * 6;
  // Kept and rolled values start equal, so there is nothing to save yet. At 700 the cap binds
  // before the step does: a step of 70 would reach 770, but the roll may not pass 708.
  ownHero(kPartner)["WForza"] = ownHero(kPartner)["LWForza"] = 700;  // 8 below the cap of star 7
  start();
  const auto* seven = props::herostarprop().getProp(kPartner, 7);
  ASSERT_TRUE(seven);
  expectRefused({
      {"a hero at five stars", "msgid_P_WASH_REQ", {{"ID", kHero}}, 53},
      {"nothing to save", "msgid_P_WASH_SAVE_REQ", {{"ID", kPartner}}, 53},
  });
  json last;
  bool pending = false;
  for (int roll = 1; roll <= 6 && !pending; ++roll) {
    json ack = ask(s, "msgid_P_WASH_REQ", {{"ID", kPartner}});
    ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
    EXPECT_EQ(ack["CurBSoul"], 300 - 50 * roll);
    EXPECT_EQ(ack["HeroIf"]["BSoul"], 50 * roll);
    const json& h = ack["HeroIf"];
    struct Attr {
      const char *kept, *rolled;
      double cap;
      int64_t from;
    };
    // `from` is the kept value and stays the same over the rolls, because a roll is measured from
    // what was last saved and not from the roll before it.
    for (const Attr& a : {Attr{"WForza", "LWForza", seven->AwakenForzaMax, 700},
                          Attr{"WAgility", "LWAgility", seven->AwakenAgilityMax, 0},
                          Attr{"WWit", "LWWit", seven->AwakenWitMax, 0}}) {
      EXPECT_EQ(h[a.kept], a.from) << a.kept;  // kept until a save
      const int64_t rolled = h[a.rolled].get<int64_t>(), cap = static_cast<int64_t>(a.cap);
      // A roll may fall by a twentieth of the cap, at least 1, but not below 0. With a cap of 708
      // and 700 kept, that is 700 - 35 = 665.
      EXPECT_GE(rolled, std::max<int64_t>(a.from - std::max<int64_t>(cap / 20, 1), 0)) << a.rolled;
      EXPECT_LE(rolled, std::min<int64_t>(a.from + cap / 10, cap)) << a.rolled;
      // A roll may land on the kept values, which leaves nothing to save, so the loop goes on
      // until at least one attribute differs.
      pending = pending || rolled != a.from;
    }
    last = h;
  }
  ASSERT_TRUE(pending) << "six rolls all equal to the kept values";
  EXPECT_EQ(heroOf(kPartner)["LWAgility"], last["LWAgility"]);
  json ack = ask(s, "msgid_P_WASH_SAVE_REQ", {{"ID", kPartner}});
  ASSERT_EQ(ack.value("ErrCode", 0), 0) << ack.dump();
  // A save copies the rolled values to the kept ones and leaves the rolled ones in place. The two
  // are then equal, which is why a second save is refused.
  for (const char* k : {"Forza", "Agility", "Wit"}) {
    EXPECT_EQ(ack["HeroIf"][std::string("W") + k], last[std::string("LW") + k]) << k;
    EXPECT_EQ(ack["HeroIf"][std::string("LW") + k], last[std::string("LW") + k]) << k;
    EXPECT_EQ(heroOf(kPartner)[std::string("W") + k], last[std::string("LW") + k]) << k;
  }
  expectRefused({{"the roll is kept", "msgid_P_WASH_SAVE_REQ", {{"ID", kPartner}}, 53}});
}

TEST_F(ArtifactWorld, ThePlayersRollsAreTheirOwnSequenceAndTheStateOutlivesARestart) {
  start(2);
  // Taken before the refine, so that it can be compared whole with the first roll of a fresh
  // world, where the artifact is back at 9.
  const json first = ask(s, "msgid_P_WASH_REQ", {{"ID", kPartner}})["HeroIf"];
  ASSERT_TRUE(first.is_object());
  ASSERT_EQ(ask(s, "msgid_P_ARTIFACT_UPGRADE_REQ", {{"HeroID", kHero}}).value("ErrCode", 0), 0);

  // A second entry after a restart finds what the requests left.
  server->stop();
  // Started without --fresh, so the world keeps its state. The port and the logins are fetched
  // anew for the new process.
  server->start();
  ready = server->waitReady();
  port = server->gamePort();
  logIn(2);
  json entered;
  s = enter(1, &entered);
  for (const json& h : entered["HeroLst"]["HeroIf"]) {
    if (h["ID"] == kHero) {
      EXPECT_EQ(h["ArtifactLvl"], 10);
    }
    if (h["ID"] == kPartner) {
      EXPECT_EQ(h["LWForza"], first["LWForza"]);
    }
  }
  EXPECT_EQ(entered["PlayerIf"]["MagicStone"], 20000 - 280);
  EXPECT_EQ(entered["PlayerIf"]["BSoul"], 450);

  // The world's own random source is new on each start; a player's rolls
  // are not: a fresh world gives each player the same first roll again,
  // whoever rolls first.
  const size_t other = enter(2);
  // Player 2's first roll, made after player 1's. Below, the fresh world lets player 2 roll first,
  // so equal results show that neither sequence depends on the order of the players.
  const json otherFirst = ask(other, "msgid_P_WASH_REQ", {{"ID", kPartner}})["HeroIf"];
  ASSERT_TRUE(otherFirst.is_object());
  server->stop();
  // Drops the stored state, so both accounts begin again from the fixture and their next roll is
  // once more their first.
  server->start({"--fresh"});
  ready = server->waitReady();
  port = server->gamePort();
  logIn(2);
  const size_t second = enter(2);
  EXPECT_EQ(ask(second, "msgid_P_WASH_REQ", {{"ID", kPartner}})["HeroIf"], otherFirst);
  s = enter(1);
  EXPECT_EQ(ask(s, "msgid_P_WASH_REQ", {{"ID", kPartner}})["HeroIf"], first);
}

}  // namespace
}  // namespace orv::app::devworld_test
