// The development server program's mines on the shipped side-mode record:
// the hero offers, the limit of mines, a finished mine's output, opening a
// mine and changing its defence with their refusals, the invitations with
// their freezing time and the fixture's helper who joins, joining an
// invitation (a taken slot, a free one), the search from the target pool
// and the control path's empty search, a rob battle's sides with the
// defender's standing heroes and the control path's refused start, the
// energy purchase, the defence records and their claims, and the defence
// record pushed after entry and by the control path.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "HonestEvidence.h"
#include "WorldStepPlay.h"

namespace orv::app::devworld_test {
namespace mine_world_test {
namespace {

constexpr int kMwInvalid = 53, kMwNoHero = 42, kMwNothing = 49;
constexpr int64_t kMwNpcOwner = 4301, kMwPlayerHelper = 20301, kMwJoiner = 20401, kMwRobber = 20501;
constexpr int64_t kMwInviter = 20601;

// Nine {HeroID, HirePID} slots, the given own heroes first.
json mwTeam(std::vector<int> heroes) {
  json out = json::array();
  for (size_t k = 0; k < 9; ++k) out.push_back({{"HeroID", k < heroes.size() ? heroes[k] : 0}, {"HirePID", 0}});
  return out;
}
json mwRob(int64_t enemy) {
  return {{"PvpType", 8}, {"EnemyID", enemy}, {"P", {{"P1", playerOf(1)}, {"P2", enemy}, {"P3", 1}}}};
}
// The client's report: P4 is its record of both sides' hit points.
// `start` is the battle's start answer, whose sides its evidence shows.
json mwRobReport(int ret, int64_t defender, json monsters, const json& start) {
  const json hpmp = {{"HeroIf", json::array()}, {"MonsterIf", std::move(monsters)}};
  return {{"PvpType", 8},
          {"BRet", ret},
          {"Star", 0},
          {"P", {{"P1", 3}, {"P2", defender}, {"P3", 1}, {"P4", hpmp}}},
          {"BMData", devserver::world::test::honestEvidence(8, start)}};
}
std::vector<int64_t> mwIds(const json& list, const char* key) {
  std::vector<int64_t> out;
  for (const json& e : list) out.push_back(e[key].get<int64_t>());
  return out;
}

class MineWorldProgram : public StepWorld {
 protected:
  void SetUp() override {
    json rec = shippedFixture("entergame.50505.json");
    // The helper joins at once and the defence record comes a second after
    // entry, so that nothing here waits a minute.
    rec["MineIf"]["Server"]["Helper"]["JoinSecs"] = 0;
    rec["MineIf"]["Server"]["NewLog"]["Secs"] = 1;
    dir.write("fixtures/entergame.30001.json", rec.dump());
    startServer(1, DevServerProcess::atNoon());
    logIn(1);
    session = enter(1, &entered);
  }
};

TEST_F(MineWorldProgram, TheMinesAnswerFromTheirStateAndTheFixturesServerRecord) {
  const json none = {{"Ext", 0}};
  // The client's record carries no server record.
  ASSERT_TRUE(entered.contains("MineIf"));
  EXPECT_FALSE(entered["MineIf"].contains("Server"));
  EXPECT_EQ(entered["MineIf"]["MLst"].size(), 2u);
  const int64_t entry = entered["SvrTime"].get<int64_t>();

  // The defence record a second after entry.
  play({{"a defence record after entry",
         nullptr,
         json(),
         {{"NewLog", {{"Idx", 5}, {"PlayerID", kMwRobber}, {"ChlgRlt", 0}, {"IsGetEnergy", 0}}}},
         "msgid_P_NEW_DEFENSE_MLOG_NTF"}});

  play({
      {"three offers", "msgid_P_RECOMMEND_HERO_REQ", none, {{"ReHeroNum", 3}}},
      {"the VIP limit: two mines at VIP 5",
       "msgid_P_MINE_REQ",
       {{"MineType", 1}, {"TimeType", 1}, {"Power", 100}, {"HeroIf", mwTeam({1})}},
       refusedWith(kMwInvalid)},
      {"a running mine pays nothing yet", "msgid_P_RCV_MINE_ENC_REQ", {{"OwnIdx", 2}}, refusedWith(kMwInvalid)},
      {"the ended mine pays CoinEarn of an hour", "msgid_P_RCV_MINE_ENC_REQ", {{"OwnIdx", 1}}, {{"OwnIdx", 1}}},
      {"a hero the player lacks",
       "msgid_P_MINE_REQ",
       {{"MineType", 1}, {"TimeType", 2}, {"Power", 100}, {"HeroIf", mwTeam({999})}},
       refusedWith(kMwNoHero)},
      {"a hero defending the running mine",
       "msgid_P_MINE_REQ",
       {{"MineType", 1}, {"TimeType", 2}, {"Power", 100}, {"HeroIf", mwTeam({5})}},
       refusedWith(kMwInvalid)},
      {"a new gold mine",
       "msgid_P_MINE_REQ",
       {{"MineType", 1}, {"TimeType", 2}, {"Power", 4000}, {"HeroIf", mwTeam({3, 4})}},
       {{"PerMineIf", {{"OwnIdx", 3}, {"MineType", 1}, {"TimeType", 2}, {"HeroFmt", {{"Num", 2}}}}},
        {"MineInfo", {{"MineType", 1}, {"TimeType", 2}, {"MinePNum", 3}}}}},
      {"its new defence",
       "msgid_P_CHANGE_MINE_FMT_REQ",
       {{"OwnIdx", 3}, {"Power", 2000}, {"HeroIf", mwTeam({6})}},
       {{"OwnIdx", 3}, {"HeroFmt", {{"Num", 1}}}}},
      {"a defence of the other mine's hero",
       "msgid_P_CHANGE_MINE_FMT_REQ",
       {{"OwnIdx", 3}, {"Power", 2000}, {"HeroIf", mwTeam({5})}},
       refusedWith(kMwInvalid)},
      {"the union invited: the helper joins",
       "msgid_P_MINE_SH_4_FRIORUN_REQ",
       {{"Type", 1}, {"OwnIdx", 3}},
       {{"MineInfo", {{"MineType", 1}}}},
       "msgid_P_SH_MINE_NTF"},
      {"the union again within the freezing time",
       "msgid_P_MINE_SH_4_FRIORUN_REQ",
       {{"Type", 1}, {"OwnIdx", 3}},
       refusedWith(kMwInvalid)},
      {"the friends", "msgid_P_MINE_SH_4_FRIORUN_REQ", {{"Type", 2}, {"OwnIdx", 3}}, {{"Type", 2}, {"OwnIdx", 3}}},
      {"the mine's shared record", "msgid_P_GET_MINE_INFO_REQ", {{"OwnIdx", 3}}, {{"MineInfo", {{"MinePNum", 3}}}}},
  });
  const json ended = answers["the ended mine pays CoinEarn of an hour"]["EncLst"]["EncInfo"][0];
  EXPECT_EQ(ended["ID"], 1);
  EXPECT_EQ(ended["Param1"], 3000);
  EXPECT_EQ(ended["CurValue"], 500000 + 3000);
  // The offers are the player's own heroes, each once.
  std::set<int64_t> owned;
  for (const json& h : entered["HeroLst"]["HeroIf"]) owned.insert(h["ID"].get<int64_t>());
  const std::vector<int64_t> offered = mwIds(answers["three offers"]["ReHeoLst"], "ReHeroID");
  EXPECT_EQ(std::set<int64_t>(offered.begin(), offered.end()).size(), 3u);
  for (int64_t id : offered) EXPECT_TRUE(owned.count(id)) << id;
  EXPECT_EQ(mwIds(answers["three offers"]["ReHeoLst"], "TimeType"), (std::vector<int64_t>{1, 2, 3}));
  // The mine starts now, with the offer of its duration.
  const json opened = answers["a new gold mine"];
  EXPECT_GE(opened["PerMineIf"]["MStartMT"].get<int64_t>(), entry);
  EXPECT_LE(opened["PerMineIf"]["MStartMT"].get<int64_t>(), entry + 60);
  EXPECT_EQ(opened["MineInfo"]["MinePLst"][0]["ReHeroID"], offered[1]);
  EXPECT_EQ(opened["MineInfo"]["MinePLst"][0]["PlayerIf"]["PlayerID"], playerOf(1));
  // The helper took the first free position; the shared record keeps him.
  EXPECT_EQ(answers["the union invited: the helper joins"]["MineInfo"]["MinePLst"][1]["PlayerIf"]["PlayerID"],
            kMwJoiner);
  EXPECT_EQ(answers["the mine's shared record"]["MineInfo"]["MinePLst"][1]["PlayerIf"]["PlayerID"], kMwJoiner);
  EXPECT_EQ(answers["the mine's shared record"]["MineInfo"]["MinePLst"][2]["PlayerIf"]["PlayerID"], 0);

  // The other mine ends: collected, the player may join an invitation.
  play({
      {"two minutes on", nullptr, json(), json(), nullptr, {"clock", "+2m"}},
      {"the second mine pays", "msgid_P_RCV_MINE_ENC_REQ", {{"OwnIdx", 2}}, {{"OwnIdx", 2}}},
      {"the invitations", "msgid_P_OPEN_HM_REQ", none, {{"Num", 2}}},
      {"a taken slot",
       "msgid_P_HELP_MINE_REQ",
       {{"MasterID", kMwInviter}, {"MasterIdx", 1}, {"Pos", 1}, {"Power", 900}, {"HeroIf", mwTeam({7})}},
       refusedWith(kMwInvalid)},
      {"the free slot",
       "msgid_P_HELP_MINE_REQ",
       {{"MasterID", kMwInviter}, {"MasterIdx", 1}, {"Pos", 2}, {"Power", 900}, {"HeroIf", mwTeam({7})}},
       {{"PerMineIf", {{"OwnIdx", 4}, {"MineType", 1}, {"TimeType", 2}}}}},
  });
  EXPECT_EQ(answers["the invitations"]["MineLst"][0]["MinePLst"][0]["PlayerIf"]["PlayerID"], kMwInviter);
  EXPECT_EQ(answers["the free slot"]["MineInfo"]["MinePLst"][2]["PlayerIf"]["PlayerID"], playerOf(1));

  // The search: the pool's mine for 300 coins (the day's third), then nothing for 500.
  const json robbers = json::array({{{"Idx", 9}, {"MaxHP", 900}, {"CurHP", 0}, {"MP", 0}},
                                    {{"Idx", 10}, {"MaxHP", 900}, {"CurHP", 300}, {"MP", 10}}});
  play({
      {"a search", "msgid_P_SEARCH_ROB_PLAYER_REQ", none, {{"ExtType", 0}, {"HuntNum", 3}, {"CurCoin", 503000 - 300}}},
      {"a search that finds nothing",
       "msgid_P_SEARCH_ROB_PLAYER_REQ",
       none,
       {{"ExtType", 1}, {"HuntNum", 4}, {"CurCoin", 503000 - 800}, {"MineInfo", {{"MinePNum", 0}}}},
       nullptr,
       {"mine", accountName(1), "search-nothing", "on"}},
      {"searches find again", nullptr, json(), json(), nullptr, {"mine", accountName(1), "search-nothing", "off"}},
      {"the owner's team", "msgid_P_MINE_GET_HEROFMT_REQ", {{"Idx", 1}, {"PlayerID", kMwNpcOwner}}, json::object()},
      {"the first battle's sides",
       "msgid_P_PVPB_REQ",
       mwRob(kMwNpcOwner),
       {{"PvpType", 8}, {"EInfo", {{"PlayerID", kMwNpcOwner}, {"Nickname", "黑貂"}}}}},
  });
  play({
      {"a lost battle",
       "msgid_P_PVPB_RET_REQ",
       mwRobReport(0, kMwNpcOwner, robbers, answers["the first battle's sides"]),
       {{"BRet", 0}},
       "msgid_P_MINE_ROB_BT_NTF"},
      {"the second battle's sides", "msgid_P_PVPB_REQ", mwRob(kMwNpcOwner), {{"PvpType", 8}}},
      {"a refused start",
       "msgid_P_PVPB_REQ",
       mwRob(kMwNpcOwner),
       refusedWith(kMwInvalid),
       nullptr,
       {"mine", accountName(1), "rob-start-fails", "on"}},
      {"starts again", nullptr, json(), json(), nullptr, {"mine", accountName(1), "rob-start-fails", "off"}},
      {"the helper's battle",
       "msgid_P_PVPB_REQ",
       mwRob(kMwPlayerHelper),
       {{"EInfo", {{"PlayerID", kMwPlayerHelper}, {"Nickname", "杜松"}}}}},
      {"no reward while defenders stand", "msgid_P_RCV_MINE_ROB_ENC_REQ", none, refusedWith(kMwInvalid)},
  });
  const json found = answers["a search"]["MineInfo"];
  EXPECT_EQ(found["MinePLst"][0]["PlayerIf"]["PlayerID"], kMwNpcOwner);
  EXPECT_EQ(found["MinePLst"][1]["PlayerIf"]["PlayerID"], kMwPlayerHelper);
  EXPECT_EQ(found["MinePLst"][2]["PlayerIf"]["PlayerID"], 0);
  EXPECT_LT(found["MinePLst"][0]["StartMineT"].get<int64_t>(), answers["a search"]["StartBtT"].get<int64_t>());
  EXPECT_EQ(answers["a search that finds nothing"]["StartBtT"], answers["a search"]["StartBtT"]);
  EXPECT_EQ(mwIds(answers["the owner's team"]["HeroFmt"]["HeroLst"], "HeroID"), (std::vector<int64_t>{9, 10}));
  const json first = answers["the first battle's sides"];
  EXPECT_EQ(mwIds(first["EInfo"]["HeroIf"], "ID"), (std::vector<int64_t>{9, 10}));
  EXPECT_EQ(mwIds(first["EInfo"]["HeroIf"], "FmtIdx"), (std::vector<int64_t>{1, 2}));
  EXPECT_FALSE(first["MInfo"]["HeroIf"].empty());
  // Hero 9 fell: only hero 10 stands, with the hit points he kept.
  EXPECT_EQ(mwIds(answers["the second battle's sides"]["EInfo"]["HeroIf"], "ID"), (std::vector<int64_t>{10}));
  EXPECT_EQ(mwIds(answers["the helper's battle"]["EInfo"]["HeroIf"], "ID"), (std::vector<int64_t>{11}));

  // Energy: 12 regenerated to 14 by entry, 2 for the battle, 5 bought for 20.
  play({
      {"energy bought", "msgid_P_BUY_ENERGY_REQ", none, {{"Energy", 14 - 2 + 5}}},
      {"the records", "msgid_P_GET_DEFENSE_MLOG_REQ", none, {{"Num", 5}}},
      {"every held defence claimed", "msgid_P_RCV_ENERGY_REQ", {{"Idx", 0}}, {{"Num", 4}, {"Energy", 17 + 4}}},
      {"nothing left to claim", "msgid_P_RCV_ENERGY_REQ", {{"Idx", 0}}, refusedWith(kMwNothing)},
      {"a defence record from the control path",
       nullptr,
       json(),
       {{"NewLog", {{"Idx", 6}, {"PlayerID", kMwRobber}, {"ChlgRlt", 0}}}},
       "msgid_P_NEW_DEFENSE_MLOG_NTF",
       {"mine", accountName(1), "new-log"}},
      {"its energy alone", "msgid_P_RCV_ENERGY_REQ", {{"Idx", 6}}, {{"Num", 1}}},
      {"the records again", "msgid_P_GET_DEFENSE_MLOG_REQ", none, {{"Num", 6}}},
  });
  // The day's second purchase costs 20 of the diamonds the two mines left.
  const json& paid = answers["the second mine pays"]["EncLst"]["EncInfo"];
  ASSERT_EQ(paid.size(), 2u);
  EXPECT_EQ(answers["energy bought"]["CurGold"], paid[1]["CurValue"].get<int64_t>() - 20);
  for (const json& log : answers["the records again"]["LogLst"])
    EXPECT_EQ(log["IsGetEnergy"], log["ChlgRlt"] == 0 ? 1 : 0) << log.dump();
}

TEST_F(MineWorldProgram, TheControlCommandRefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> args;
  };
  const Case cases[] = {{{"mine", accountName(1)}},
                        {{"mine", accountName(1), "search-nothing", "maybe"}},
                        {{"mine", accountName(1), "dig"}},
                        {{"mine", "39999", "helper"}}};
  for (const Case& c : cases) {
    std::string out;
    EXPECT_NE(server->ctl(c.args, &out), 0) << c.args.size();
  }
}

}  // namespace
}  // namespace mine_world_test
}  // namespace orv::app::devworld_test
