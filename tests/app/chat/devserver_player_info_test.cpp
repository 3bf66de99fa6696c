// The development server's player card, in process: the profiles of a
// stored player, the scripted private peer, a world-line sender, a player
// of the friends fixture and the opponents of the modes' fixtures, an
// unknown player refused, and the moderator requests answered only by a
// world started for a tools build.
#include <gtest/gtest.h>

#include <vector>

#include "app/devworld/InProcessWorld.h"
#include "support/GameSessionPeers.h"
#include "support/TempDir.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

// Starts an in-process world on scripted services and asks it, through a player's session, for
// player cards and moderator actions. playerInfoServices supplies the admission rule, the seeded
// record and two fixtures; PlayerInfoWorld turns them into a running world, and a test may add
// fixtures before it starts one. The world has to be started before a player enters, and the
// session that entering returns carries the requests. The expected figures are those written into
// the fixtures, so a value changed there has to be changed in the checks too.
WorldServices playerInfoServices() {
  WorldServices services;
  // The account is built from the PlayerID, so player 8 gets acct8. A request without the field
  // falls back to id 0 and acct0.
  services.admit = [](const json& r) {
    return Admission{0, "acct" + std::to_string(r.value("PlayerID", int64_t{0})), r.value("PlayerID", int64_t{0})};
  };
  // The nickname carries the account, which lets a card prove that it was made from the right
  // player's record.
  services.seedRecord = [](const std::string& account) {
    return json{{"PlayerIf", {{"Nickname", "N-" + account}, {"Lvl", 12}, {"MID", 3}, {"VipLvl", 2}}}};
  };
  // The sender of the world line has a name and no level or MID, while the peer has all three.
  // greetSecs is a whole day here; the private chat tests use 0 to get the greeting after entry.
  services.fixtures["chat"] = json{
      {"world", {{"intervalSecs", 15}, {"lines", json::array({{{"PlayerID", 9001}, {"Name", "Rook"}, {"Text", "hi"}}})}}},
      {"peer",
       {{"PlayerID", 900100}, {"Name", "Wren"}, {"Lvl", 24}, {"MID", 10036}, {"greetSecs", 86400}, {"greeting", "Hi"},
        {"replies", json::array({"Ok"})}}}};
  // The fixture is flat, but the card nests the nickname and union under BaseIf and keeps DefPower
  // outside it; the checks below follow that mapping.
  services.fixtures["friends"] = json{
      {"players", json::array({{{"PlayerID", 900201}, {"Nickname", "Bramble"}, {"MID", 10036}, {"Lvl", 32},
                                {"VipLvl", 3}, {"Rank", 57}, {"UnionNi", "Oak"}, {"DefPower", 18250},
                                {"HeroLst", json::array({{{"HeroID", 2}, {"Lvl", 30}, {"Star", 3}, {"Color", 4}}})}}})}};
  return services;
}

class PlayerInfoWorld : public test::InProcessWorldBase {
 protected:
  void start(bool tools) {
    WorldConfig config;
    config.moderatorTools = tools;
    startWorld(playerInfoServices(), addAllHandlers, config);
  }
};

TEST_F(PlayerInfoWorld, AnswersTheProfilesOfTheWorldsPlayersAndRefusesAnUnknownOne) {
  start(false);
  // The session of player 8 is not kept: player 7 asks, so the card is of somebody other than the
  // asker.
  enter(8);
  const size_t s = enter(7);
  json stored = ask(s, "msgid_P_GET_PLAYER_REQ", {{"PlayerID", 8}});
  ASSERT_EQ(stored["ErrCode"], 0);
  EXPECT_EQ(stored["PlayerIf"]["BaseIf"]["Nickname"], "N-acct8");
  EXPECT_EQ(stored["PlayerIf"]["BaseIf"]["Lvl"], 12);
  EXPECT_EQ(stored["PlayerIf"]["BaseIf"]["VipLvl"], 2);
  json peer = ask(s, "msgid_P_GET_PLAYER_REQ", {{"PlayerID", 900100}});
  ASSERT_EQ(peer["ErrCode"], 0);
  EXPECT_EQ(peer["PlayerIf"]["BaseIf"]["Nickname"], "Wren");
  EXPECT_EQ(peer["PlayerIf"]["BaseIf"]["Lvl"], 24);
  // The peer's fixture lists no heroes, so this line-up has to come from the server itself.
  EXPECT_FALSE(peer["PlayerIf"]["HeroFmt"]["HeroLst"].empty());
  // The same player always shows the same figures.
  EXPECT_EQ(ask(s, "msgid_P_GET_PLAYER_REQ", {{"PlayerID", 900100}}), peer);
  EXPECT_EQ(ask(s, "msgid_P_GET_PLAYER_REQ", {{"PlayerID", 9001}})["PlayerIf"]["BaseIf"]["Nickname"], "Rook");
  // A scripted player of the friends fixture shows its own figures and line-up.
  json scripted = ask(s, "msgid_P_GET_PLAYER_REQ", {{"PlayerID", 900201}});
  ASSERT_EQ(scripted["ErrCode"], 0);
  EXPECT_EQ(scripted["PlayerIf"]["BaseIf"]["Nickname"], "Bramble");
  EXPECT_EQ(scripted["PlayerIf"]["BaseIf"]["UnionNi"], "Oak");
  EXPECT_EQ(scripted["PlayerIf"]["DefPower"], 18250);
  EXPECT_EQ(scripted["PlayerIf"]["HeroFmt"]["HeroLst"].size(), 1u);
  // An id that no source knows is refused, and so is a known player's id sent as text: "8" is not
  // taken for 8.
  EXPECT_NE(ask(s, "msgid_P_GET_PLAYER_REQ", {{"PlayerID", 424242}})["ErrCode"], 0);
  EXPECT_NE(ask(s, "msgid_P_GET_PLAYER_REQ", {{"PlayerID", "8"}})["ErrCode"], 0);
}

// One hero as the modes' fixtures write it, with its id under ID where the card answers HeroID.
// Only the id and the place vary, since the checks look at nothing else of a hero.
json heroBlock(int64_t heroId, int64_t fmtIdx) {
  return {{"ID", heroId}, {"Lvl", 30}, {"Color", 20}, {"Star", 3}, {"FmtIdx", fmtIdx}};
}

TEST_F(PlayerInfoWorld, AnswersTheCardsOfTheOpponentsTheModesSetAgainstThePlayer) {
  WorldServices services = playerInfoServices();
  // The heroes are listed against their places: 7 stands at place 2 and 3 at place 1, so the card
  // has to answer 3, 7.
  services.fixtures["arena"] = json{{"opponents", json::array({{{"PlayerID", 20012}, {"Nickname", "Thistle"},
                                                                {"Lvl", 50}, {"Rank", 12}, {"MID", 7}, {"VipLvl", 3},
                                                                {"DefPower", 2514},
                                                                {"HeroIf", json::array({heroBlock(7, 2), heroBlock(3, 1)})}}})}};
  // Player 20012 returns here with a score alone. Its card joins two fixtures: name, rank and
  // power from the arena, 1444 from the ladder.
  services.fixtures["ladder"] = json{{"records", json::array({{{"PlayerID", 30001}, {"Nickname", "Morrow"},
                                                               {"Lvl", 35}, {"Score", 1310}, {"DefPower", 4680},
                                                               {"HeroIf", json::array({heroBlock(3, 1)})}},
                                                              {{"PlayerID", 20012}, {"Score", 1444}}})}};
  // Two line-ups with a power for each. The card shows the first of both: 7888, and heroes 24
  // (place 1) and 20 (place 6). Neither 5916 nor hero 38 may appear.
  services.fixtures["series"] = json{
      {"peerless",
       {{"opponents", json::array({{{"PlayerID", 31001}, {"Nickname", "Alder"}, {"Lvl", 49}, {"DefPower", json::array({7888, 5916})},
                                    {"HeroFmt", json::array({json::array({heroBlock(20, 6), heroBlock(24, 1)}),
                                                             json::array({heroBlock(38, 1)})})}}})}}}};
  // An id and a nickname alone test the defaults: rank and score 0, a level of at least 1, no
  // DefPower and an empty line-up.
  services.fixtures["towerDefenders"] = json{{"teams", json::array({{{"PlayerID", 30101}, {"Nickname", "Fennel"}}})}};
  startWorld(services, addAllHandlers, WorldConfig{});
  const size_t s = enter(7);
  struct Case {
    int64_t id;
    const char* nickname;
    // A power of -1 means that the card must not hold DefPower at all, which is not the same as
    // showing 0.
    int64_t rank, score, power;
    std::vector<int64_t> heroes;  // in their places' order
  };
  for (const Case& c : {Case{20012, "Thistle", 12, 1444, 2514, {3, 7}}, Case{30001, "Morrow", 0, 1310, 4680, {3}},
                        Case{31001, "Alder", 0, 0, 7888, {24, 20}}, Case{30101, "Fennel", 0, 0, -1, {}}}) {
    SCOPED_TRACE(c.id);
    json card = ask(s, "msgid_P_GET_PLAYER_REQ", {{"PlayerID", c.id}});
    ASSERT_EQ(card["ErrCode"], 0);
    const json& base = card["PlayerIf"]["BaseIf"];
    EXPECT_EQ(base["PlayerID"], c.id);
    EXPECT_EQ(base["Nickname"], c.nickname);
    EXPECT_EQ(base["Rank"], c.rank);
    EXPECT_EQ(base["Score"], c.score);
    EXPECT_GE(base["Lvl"].get<int64_t>(), 1);
    if (c.power < 0)
      EXPECT_FALSE(card["PlayerIf"].contains("DefPower"));
    else
      EXPECT_EQ(card["PlayerIf"]["DefPower"], c.power);
    std::vector<int64_t> heroes;
    for (const json& h : card["PlayerIf"]["HeroFmt"]["HeroLst"]) heroes.push_back(h["HeroID"].get<int64_t>());
    EXPECT_EQ(heroes, c.heroes);
  }
}

TEST_F(PlayerInfoWorld, TheModeratorRequestsAreAnsweredOnlyInAToolsWorld) {
  start(true);
  const size_t s = enter(7);
  // The whole body is compared, so an additional field in the answer fails the check as well.
  EXPECT_EQ(ask(s, "msgid_P_SILENCE_REQ", {{"PlayerID", 900100}, {"SilFlag", 1}}), (json{{"ErrCode", 0}, {"SilFlag", 1}}));
  EXPECT_EQ(ask(s, "msgid_P_SILENCE_REQ", {{"PlayerID", 900100}, {"SilFlag", 0}})["SilFlag"], 0);
  EXPECT_NE(ask(s, "msgid_P_SILENCE_REQ", {{"PlayerID", 424242}, {"SilFlag", 1}})["ErrCode"], 0);
  // OpFlag 0 removes a word and 1 adds one, as the card's word editor sends them. The removal
  // succeeds although this test never added the word.
  EXPECT_EQ(ask(s, "msgid_P_ADWORD_FILTER_REQ", {{"Msg", "spam"}, {"OpFlag", 0}}), (json{{"ErrCode", 0}, {"OpFlag", 0}}));
  EXPECT_NE(ask(s, "msgid_P_ADWORD_FILTER_REQ", {{"Msg", ""}, {"OpFlag", 1}})["ErrCode"], 0);
}

TEST_F(PlayerInfoWorld, APlayerWorldHasNoModeratorRequests) {
  start(false);
  const size_t s = enter(7);
  // The tools world answers this same request for the same peer with 0, so the refusal comes from
  // the configuration and not from the player asked about.
  EXPECT_NE(ask(s, "msgid_P_SILENCE_REQ", {{"PlayerID", 900100}, {"SilFlag", 1}})["ErrCode"], 0);
}

}  // namespace
}  // namespace orv::devserver::world
