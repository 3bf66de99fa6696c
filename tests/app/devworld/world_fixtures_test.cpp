// The fixture folder is checked at start against the client's own tables
// and the servers' readers: a fault is one line naming the file and what is
// wrong, the program stops before it listens, and no ready file appears.
#include "ShippedFixture.h"
#include "WorldFixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/props/guideprop.h"
#include "world/FixtureCheck.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

// Creates the SQLite file at `path` and runs `sql` in it, so a case can plant a well-formed
// database of its own. ASSERT_EQ leaves only this function: after a failed open the calling test
// is marked failed but goes on.
void makeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Returns the shipped file as a value, so each case breaks its own copy and no other case sees the
// change.
json fixture(const char* name) {
  return orv::test::shippedFixture(name);
}

// Each case plants one fault in a fresh folder and starts a real server process on it. The process
// must exit with 1, log the expected text in a single line and leave no ready file. A case
// therefore has to hold exactly one fault, or the line logged may be about another.
TEST(WorldFixtures, AFaultIsOneLineNamingTheFileAndTheServerDoesNotStart) {
  struct Case {
    const char* what;
    std::function<void(const orv::test::TempDir&)> plant;
    // Looked for as a substring of the log, so it may stop early: the UserID case ends at "from 1
    // to" and leaves the upper bound open.
    const char* line;
  };
  // Turns a change of the shipped entergame.json into a plant that writes the changed record.
  // `change` is captured by value because the returned lambda runs long after this call has ended;
  // a reference to the parameter would dangle.
  auto withEnter = [](std::function<void(json&)> change) {
    return [change](const orv::test::TempDir& d) {
      json r = fixture("entergame.json");
      change(r);
      d.write("fixtures/entergame.json", r.dump());
    };
  };
  // 100,000 opening brackets and no closing one. The case expects the complaint about depth, so
  // the nesting limit of 64 has to stop the reading before the missing brackets count as a syntax
  // fault.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "[";
  // The numeric indexes are positions in the shipped fixtures, and the expected lines quote ids
  // found there. Whoever reorders or shortens a fixture must adjust both: a non-const json array
  // indexed past its end grows with nulls instead of failing, and the server may then name a
  // different fault.
  const Case cases[] = {
      {"a hero no table has", withEnter([](json& r) { r["HeroLst"]["HeroIf"][38]["ID"] = 39; }),
       "entergame.json: hero 39 has no row in heroprop"},
      {"a hero of a line-up no table has",
       withEnter([](json& r) { r["FmtIf"]["FmtIf"][0]["HeroIf"][0]["HeroID"] = 46; }),
       "entergame.json: hero 46 has no row in heroprop"},
      {"an item no table has", withEnter([](json& r) { r["BagIf"]["GoodsLst"][3]["ID"] = 12006; }),
       "entergame.json: item 12006 has no row in goodsprop"},
      {"a talent no table has", withEnter([](json& r) { r["TalentIf"]["TltSklBag"][1]["ID"] = 16; }),
       "entergame.json: talent 16 has no row in talentskillprop"},
      {"a stage no table has", withEnter([](json& r) {
         // Appended, not edited, so the shipped stages stay as they are. The braces hold one key
         // and value pair, which json reads as the record {"ID": 10199}.
         r["InstIf"]["Elite"]["InstIf"].push_back({{"ID", 10199}});
       }),
       "entergame.json: stage 10199 has no row in instanceprop"},
      {"a tower step the client does not read", withEnter([](json& r) { r["TowerIf"]["LstLyrStat"] = 0; }),
       "entergame.json: TowerIf: LstLyrStat is no whole number from 1 to 6"},
      {"an unknown section", withEnter([](json& r) { r["MailIf"] = json::object(); }),
       "entergame.json: unknown top-level key \"MailIf\""},
      {"a required section missing", withEnter([](json& r) { r.erase("VipIf"); }), "entergame.json: no record VipIf"},
      {"a section of the wrong type", withEnter([](json& r) { r["TaskIf"] = json::array(); }),
       "entergame.json: TaskIf is no record"},
      {"an account's own record with a bad id",
       [](const orv::test::TempDir& d) {
         // The part of the file name between the dots is the account. 12345 has to be in
         // accounts.json for the hero to be the only fault, as the next case shows with an account
         // that is not there.
         json r = fixture("entergame.json");
         r["HeroLst"]["HeroIf"][0]["ID"] = 9999;
         d.write("fixtures/entergame.12345.json", r.dump());
       },
       "entergame.12345.json: hero 9999 has no row in heroprop"},
      {"a record for no account",
       [](const orv::test::TempDir& d) { d.write("fixtures/entergame.nobody.json", fixture("entergame.json").dump()); },
       "entergame.nobody.json: accounts.json has no account nobody"},
      {"an unknown key of the zone list",
       [](const orv::test::TempDir& d) {
         json z = fixture("zones.json");
         z["zone"] = json::array();
         d.write("fixtures/zones.json", z.dump());
       },
       "zones.json: unknown top-level key \"zone\""},
      {"a version value of the wrong type",
       [](const orv::test::TempDir& d) {
         json z = fixture("zones.json");
         z["versions"] = {{"UpdatePackSize", "x"}};
         d.write("fixtures/zones.json", z.dump());
       },
       "zones.json: versions: UpdatePackSize is no whole number"},
      {"an error code among the versions",
       [](const orv::test::TempDir& d) {
         json z = fixture("zones.json");
         // The key itself is refused here: the expected line speaks of an unknown key, not of the
         // text value, unlike the UpdatePackSize case before it.
         z["versions"] = {{"ErrCode", "x"}};
         d.write("fixtures/zones.json", z.dump());
       },
       "zones.json: versions holds unknown key \"ErrCode\""},
      {"a user id whose players overflow",
       [](const orv::test::TempDir& d) {
         json a = fixture("accounts.json");
         // INT64_MAX is still a valid whole number in the file, so it is the range that refuses it
         // and not the type. The line counts accounts from one: index 0 is account 1.
         a["accounts"][0]["UserID"] = INT64_MAX;
         d.write("fixtures/accounts.json", a.dump());
       },
       "accounts.json: account 1: UserID is no whole number from 1 to"},
      {"notices nested 100,000 deep", [deep](const orv::test::TempDir& d) { d.write("fixtures/notices.json", deep); },
       "notices.json nests deeper than 64"},
      {"a notice kind out of range",
       [](const orv::test::TempDir& d) { d.write("fixtures/notices.json", "{\"NoticeType\": 9}"); },
       "notices.json: NoticeType is no whole number from 0 to 3"},
      {"a mail attachment of goods no table has",
       [](const orv::test::TempDir& d) {
         json m = fixture("mail.json");
         m["mails"][7]["MailIf"]["EncIf"]["EncInfo"][0]["Param2"] = 12006;
         d.write("fixtures/mail.json", m.dump());
       },
       "mail.json: mail 8: goods 12006 has no row in the goods table"},
      {"a mail id given twice",
       [](const orv::test::TempDir& d) {
         json m = fixture("mail.json");
         // Mail 5 is already among `mails`; the pushed mail shares one set of ids with that list.
         m["push"]["MailIf"]["BaseIf"]["MailID"] = 5;
         d.write("fixtures/mail.json", m.dump());
       },
       "mail.json: push: mail 5 is given twice"},
      {"an unknown key of the mail fixture",
       [](const orv::test::TempDir& d) { d.write("fixtures/mail.json", R"({"mails": [], "letters": []})"); },
       "mail.json: the key letters is not one the server knows"},
      {"an activity reward of goods no table has",
       [](const orv::test::TempDir& d) {
         json a = fixture("activities.json");
         // Rows[1] is the row the expected line calls row 2, and Activities[1] is the activity
         // with ActID 102.
         a["Activities"][1]["Rows"][1]["EncIf"]["EncInfo"][1]["Param2"] = 12006;
         d.write("fixtures/activities.json", a.dump());
       },
       "activities.json: activity 102 row 2 gives an item the goods table lacks"},
      {"an activity that ends before it starts",
       [](const orv::test::TempDir& d) {
         json a = fixture("activities.json");
         // Equal times are the edge of the rule: an activity must end strictly after it starts, so
         // one of zero length is refused too.
         a["Activities"][0]["EndTime"] = a["Activities"][0]["StartTime"];
         d.write("fixtures/activities.json", a.dump());
       },
       "activities.json: activity 101 has no StartTime before its EndTime within ten years"},
      {"a wanted hero's row that names no source",
       [](const orv::test::TempDir& d) {
         json a = fixture("activities.json");
         // Finds the activity by its ActID, not by position. If none had 105, nothing would be
         // broken, the server would not exit over this case's fault and the case would fail.
         for (json& act : a["Activities"])
           if (act["ActID"] == 105) act["Rows"][1].erase("Target_P2");
         d.write("fixtures/activities.json", a.dump());
       },
       "activities.json: activity 105 row 2 names no Target_P2 source of 1 to 12 for its hero"},
      {"an activity row given twice",
       [](const orv::test::TempDir& d) {
         json a = fixture("activities.json");
         // Takes the Idx of the row before it. 1 is within 1 to 999, so only the repetition is at
         // fault.
         a["Activities"][1]["Rows"][1]["Idx"] = 1;
         d.write("fixtures/activities.json", a.dump());
       },
       "activities.json: activity 102 has a row without an Idx of 1 to 999 of its own"},
      {"an altar record in the older fields", withEnter([](json& r) {
         r["AltarIf"] = {{"CoinFreeNum", 1}};
       }),
       "entergame.json: AltarIf holds unknown key \"CoinFreeNum\""},
      {"altar draws whose ten coin summons hold no blue item",
       [](const orv::test::TempDir& d) {
         json a = fixture("altardraws.json");
         // Replaces the whole list of coin items by one whose colour is below 2, which leaves no
         // item that could meet the blue one the summons need.
         a["coin"]["items"] = {{{"ID", 12001}, {"Num", 1}, {"Weight", 1}}};
         d.write("fixtures/altardraws.json", a.dump());
       },
       "altardraws.json: coin.items holds no item of colour 2 (blue) or better"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orv::test::TempDir dir;
    // The fault must be in the folder before the server object is made, since the process starts
    // with it.
    c.plant(dir);
    DevServerProcess server(dir);
    ASSERT_EQ(server.waitExit(), 1) << server.log();
    const std::string log = server.log();
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    // One newline in the whole log shows that neither a second fault nor any start-up message was
    // written.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_FALSE(fs::readFile(dir.file("ready")));
  }
}

// Two accounts play on one server: the first on the shared entergame.json, the second on a file of
// its own. The names and the gold in their entry answers tell which record each was given.
TEST(WorldFixtures, TheNoticesMayBeAbsentAndAnAccountMayHaveItsOwnRecord) {
  orv::test::TempDir dir;
  json own = fixture("entergame.json");
  own["PlayerIf"]["Gold"] = 777;
  dir.write("fixtures/entergame.30002.json", own.dump());
  // Written together with the own record, because a record whose account is missing from
  // accounts.json stops the server. 30002 in the file name above must stay equal to
  // accountName(2).
  dir.write("fixtures/accounts.json", accountsFixture(2).dump());
  DevServerProcess server(dir);
  // The notices are removed between a stop and a new start, so the start that is tested finds the
  // folder without them.
  server.stop();
  std::filesystem::remove(dir.file("fixtures/notices.json"));
  server.start();
  auto ready = server.waitReady();
  // Checked before `ready` is indexed: operator[] on a missing key would quietly insert an empty
  // value.
  ASSERT_EQ(ready.count("ORVANE_GAME_PORT"), 1u) << server.log();
  const auto logins = orv::test::logInAccounts(ready["ORVANE_USER_CENTER"], ready["ORVANE_CA_FILE"],
                                               {{accountName(1), "pw-1"}, {accountName(2), "pw-2"}});
  ASSERT_EQ(logins.size(), 2u);
  orv::test::GameSessionPeers peers;
  std::vector<std::string> names;
  std::vector<int64_t> gold;
  for (int n = 1; n <= 2; ++n) {
    const size_t s = peers.open(server.gamePort());
    peers.send(s, "msgid_P_ENTERGS_REQ", orv::test::enterGameBody(logins.at(accountName(n)), playerOf(n)));
    ASSERT_TRUE(peers.waitFor([&] { return !peers.framesNamed(s, "msgid_P_ENTERGS_ACK").empty(); }));
    const json ack = json::parse(peers.framesNamed(s, "msgid_P_ENTERGS_ACK")[0].body);
    names.push_back(ack["PlayerIf"]["Nickname"]);
    gold.push_back(ack["PlayerIf"]["Gold"]);
  }
  // The first plays under the name his account names, the second on his own
  // record and under its name.
  EXPECT_EQ(names, (std::vector<std::string>{"P1", "紫菀"}));
  // 150 is the gold of the shared record, 777 the amount planted in the second account's own file.
  EXPECT_EQ(gold, (std::vector<int64_t>{150, 777}));
}

// Calls the fixture check directly, without a server process. The four files written here are
// enough for it to pass.
TEST(WorldFixtures, AnAccountMadeAtRunTimeStartsAsABrandNewTeamAndAFixtureAccountAsItsRecord) {
  orv::test::TempDir dir;
  for (const char* name : {"zones.json", "entergame.json", "newplayer.json"}) dir.write(std::string("fixtures/") + name, fixture(name).dump());
  dir.write("fixtures/accounts.json", accountsFixture(1).dump());
  std::string error;
  auto checked = orv::devserver::checkFixtures(dir.file("fixtures"), error);
  ASSERT_TRUE(checked) << error;
  // The record still bears its own name here. The name from the account, P1 in the test above, is
  // not yet put in by recordFor.
  EXPECT_EQ(checked->recordFor(accountName(1))["PlayerIf"]["Nickname"], "紫菀");
  // A quick registration's account is in no fixture: it names itself first.
  const json& fresh = checked->recordFor("100742");
  EXPECT_EQ(fresh["PlayerIf"]["Nickname"], "");
  EXPECT_EQ(fresh["PlayerIf"]["Lvl"], 1);
  EXPECT_EQ(fresh["PlayerIf"]["Exp"], 0);
  EXPECT_TRUE(fresh["PlayerIf"]["Guide"]["RcdID"].empty());

  // Its record passes the same checks as every other.
  json broken = fixture("newplayer.json");
  // No account in accounts.json uses the new player's record, yet a fault in it fails the whole
  // check, so it is found before anyone registers.
  broken["HeroLst"]["HeroIf"][0]["ID"] = 999;
  dir.write("fixtures/newplayer.json", broken.dump());
  EXPECT_FALSE(orv::devserver::checkFixtures(dir.file("fixtures"), error));
  EXPECT_NE(error.find("newplayer.json"), std::string::npos) << error;
}

// A player who has played has done every tutorial of the script: a guide
// added to the script and missing from such a record would lie over the
// screens that the roads of that player open.
TEST(WorldFixtures, ARecordOfAPlayerWhoHasPlayedHoldsEveryGuide) {
  std::vector<int> script;
  for (const props::GuideRow& g : props::guideprop().rows()) script.push_back(g.ID);
  int played = 0;
  std::error_code ec;
  // With `ec` a folder that cannot be opened gives an empty iteration instead of an exception; the
  // count of played records below then fails the test.
  for (const auto& e : std::filesystem::directory_iterator(orv::test::devserverFixturesDir(), ec)) {
    const std::string name = e.path().filename().string();
    // rfind from position 0 tests for a prefix. It takes in entergame.json and the accounts' own
    // entergame files and leaves out newplayer.json.
    if (name.rfind("entergame", 0) != 0 || e.path().extension() != ".json") continue;
    const json done = fixture(name.c_str())["PlayerIf"]["Guide"]["RcdID"];
    if (done.empty()) continue;  // one who has never played
    ++played;
    for (int id : script) EXPECT_NE(std::find(done.begin(), done.end(), json(id)), done.end()) << name << ": " << id;
  }
  // At least two records must have been compared, or a renamed file or an emptied guide list would
  // let the loop pass without checking anything.
  EXPECT_GT(played, 1);
}

TEST(WorldFixtures, AStateDatabaseItCannotReadIsRefusedAndLeftAsItIs) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> plant;
    const char* line;
  };
  // user_version=7 has to stay above the schema the server itself writes, or that case no longer
  // plants a newer one. The last case sets no version, which SQLite reads as 0, and holds a
  // foreign table.
  const Case cases[] = {
      {"not a database", [](const std::string& p) { std::ofstream(p) << std::string(8192, 'x'); }, "cannot be read"},
      {"a newer schema", [](const std::string& p) { makeDatabase(p, "PRAGMA user_version=7; CREATE TABLE t(x);"); },
       "was written by a newer devserver (schema 7"},
      {"someone else's database", [](const std::string& p) { makeDatabase(p, "CREATE TABLE t(x);"); },
       "is no devserver state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orv::test::TempDir dir;
    // Neither ofstream nor SQLite creates missing folders, so `state` must exist before the plant
    // runs.
    std::filesystem::create_directories(dir.file("state"));
    const std::string db = dir.file("state/world.sqlite3");
    c.plant(db);
    const std::string before = fs::readFile(db).value_or("");
    DevServerProcess server(dir);
    ASSERT_EQ(server.waitExit(), 1) << server.log();
    EXPECT_NE(server.log().find(c.line), std::string::npos) << server.log();
    EXPECT_NE(server.log().find("it is left as it is"), std::string::npos) << server.log();
    // Compares the whole file with what it held before the start, so a single byte rewritten by
    // the refusing server would show.
    EXPECT_EQ(fs::readFile(db).value_or(""), before);
    EXPECT_FALSE(fs::readFile(dir.file("ready")));
  }
}

}  // namespace
}  // namespace orv::app::devworld_test
