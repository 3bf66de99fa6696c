// The free-duel model: truce entries dropped from whole lists with the count
// lowered, records shared between the list and their holders, refresh and
// sync replies in their order, bad lists refused whole, the hall sections of
// the opening, both sides of the invitation, a duel's result, and the tier
// look shared by every view.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "app/common/LadderTierLook.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/ladder/ladderM.h"
#include "app/uitab/common/pvp/SectionGradePanel.h"
#include "support/LogCapture.h"

namespace orv::app::models_test::ladder_model {
namespace {

using Json = nlohmann::json;

// Hero i gets HeroID 101 + i and level 30 + i, so heroes(2) yields 101 at level 30 and 102 at
// level 31, the values the getFmtID check spells out. With n of 0, HeroLst is still an empty
// array, not null, and so passes as an empty line-up.
Json heroes(int n) {
  Json lst = Json::array();
  for (int i = 0; i < n; ++i) lst.push_back({{"HeroID", 101 + i}, {"Lvl", 30 + i}, {"Star", 2}, {"Color", 4}});
  return {{"Num", n}, {"HeroLst", lst}};
}

// Builds a record that reads completely; tests make bad ones by erasing a key from the result. The
// score is a Json rather than an integer so that a caller can pass nullptr for a missing score.
// State 1 reads as Available, 0 as Truce and 2 as Fighting.
Json duel(int64_t id, int state = 1, Json score = 1230, int nHeroes = 2) {
  return {{"PlayerIf",
           {{"BaseIf",
             {{"PlayerID", id},
              {"MID", 7},
              {"Nickname", "Duelist" + std::to_string(id)},
              {"Lvl", 40},
              {"Score", score},
              {"Rank", 12}}},
            {"DefPower", 8800},
            {"HeroFmt", heroes(nHeroes)}}},
          {"LadRank", 5},
          {"State", state}};
}

// Gives all entries the same state. Lists that mix states are put together by hand from duel().
Json listOf(std::initializer_list<int64_t> ids, int state = 1) {
  Json lst = Json::array();
  for (int64_t id : ids) lst.push_back(duel(id, state));
  return lst;
}

// showNum is passed on its own rather than taken from the length of enemies, so a test can send a
// count that disagrees with the list. The player's own record is 10001 here.
Json opening(Json enemies, int64_t showNum) {
  return {{"ErrCode", 0}, {"ShowNum", showNum}, {"OLNum", 57}, {"MyIf", duel(10001)}, {"EnemyIf", std::move(enemies)}};
}

// Keeps the list order, so comparing against it checks the sequence of entries as well as which
// ones are present.
std::vector<int64_t> listedIds() {
  std::vector<int64_t> out;
  for (const LadderPlayerPtr& p : ladderM->getEnemyLst()) out.push_back(p->getID());
  return out;
}

class LadderModelTest : public ModelsFixture {
 protected:
  // The invitation test depends on the player loaded here: an invitation from 10001 has to be
  // recognised as coming from himself.
  LadderModelTest() { Player->init(orv::test::testDataJson("entergame_full.json")["PlayerIf"]); }
};

// The cases run on one model without a clear() between them, so each opening must fully replace
// the one before. The count falls by the number of entries dropped: 5 with two in truce gives 3,
// while 2 with three in truce would give -1 and stops at 0.
TEST_F(LadderModelTest, TheOpeningDropsTruceEntriesAndLowersTheCount) {
  struct Case {
    const char* what;
    std::vector<int> states;
    int64_t showNum;
    std::vector<int64_t> ids;
    int64_t shown;
  };
  const Case cases[] = {
      {"the first two in truce", {0, 0, 1, 2, 3}, 5, {20003, 20004, 20005}, 3},
      {"none in truce", {1, 2, 3}, 3, {20001, 20002, 20003}, 3},
      {"all in truce, the count never below 0", {0, 0, 0}, 2, {}, 0},
      {"an unknown state is kept", {7, 1}, 2, {20001, 20002}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json lst = Json::array();
    // Ids follow position, so the expected ids tell which entries survived: states {0, 0, 1, 2, 3}
    // drop 20001 and 20002 and keep 20003 to 20005.
    for (std::size_t i = 0; i < c.states.size(); ++i) lst.push_back(duel(20001 + static_cast<int64_t>(i), c.states[i]));
    ASSERT_TRUE(ladderM->init(opening(lst, c.showNum)));
    EXPECT_EQ(listedIds(), c.ids);
    EXPECT_EQ(ladderM->getData().showNum, c.shown);
    EXPECT_EQ(ladderM->getData().enemyIf.size(), c.ids.size());
    EXPECT_EQ(ladderM->getData().olNum, std::optional<int64_t>(57));
    ASSERT_NE(ladderM->getMyObj(), nullptr);
    EXPECT_EQ(ladderM->getMyObj()->getID(), 10001);
  }
  // The model still holds the last case here, states {7, 1}, so the front entry has the unknown
  // state. Its decoded state is empty, the raw 7 is kept beside it, and it cannot be invited.
  // Adding a case after that one would break these checks.
  const LadderPlayerData& odd = ladderM->getEnemyLst().front()->getData();
  EXPECT_EQ(odd.state, std::nullopt);
  EXPECT_EQ(odd.rawState, std::optional<int64_t>(7));
  EXPECT_FALSE(ladderM->getEnemyLst().front()->canInvite());
  EXPECT_TRUE(ladderM->getEnemyLst().back()->canInvite());
}

TEST_F(LadderModelTest, ARecordReadsItsFieldsAndRecordsWithoutTheirPartsAreLeftOut) {
  orv::test::LogCapture logs;
  Json noHeroes = duel(20002);
  noHeroes["PlayerIf"].erase("HeroFmt");
  Json noBase = duel(20003);
  noBase["PlayerIf"].erase("BaseIf");
  Json noPlayer = duel(20004);
  noPlayer.erase("PlayerIf");
  // Three odd values in one record: a null score, no heroes and a 300-character name. None of them
  // costs the record its place in the list, unlike the missing sections above.
  Json longName = duel(20005, 1, nullptr, 0);
  longName["PlayerIf"]["BaseIf"]["Nickname"] = std::string(300, 'x');
  Json many = duel(20006, 2, -40, 12);
  ASSERT_TRUE(ladderM->init(opening(Json::array({duel(20001), noHeroes, noBase, noPlayer, longName, many}), 6)));
  // Of the six entries, 20002, 20003 and 20004 each lack a required section and are skipped one by
  // one; the rest of the list still loads in its order.
  EXPECT_EQ(listedIds(), (std::vector<int64_t>{20001, 20005, 20006}));
  EXPECT_TRUE(logs.contains("HeroFmt"));
  EXPECT_TRUE(logs.contains("BaseIf"));
  EXPECT_TRUE(logs.contains("PlayerIf"));

  const LadderPlayerData& d = ladderM->getEnemyLst()[0]->getData();
  EXPECT_EQ(d.nickname, "Duelist20001");
  EXPECT_EQ(d.mid, 7);
  EXPECT_EQ(d.lvl, 40);
  EXPECT_EQ(d.ladScore, std::optional<int64_t>(1230));
  EXPECT_EQ(d.pkRank, 12);
  EXPECT_EQ(d.power, 8800);
  EXPECT_EQ(d.ladRank, 5);
  EXPECT_EQ(d.state, LadderState::Available);
  EXPECT_EQ(ladderM->getEnemyLst()[0]->getFmtID(),
            (Json::array({{{"id", 101}, {"lvl", 30}, {"star", 2}, {"color", 4}},
                          {{"id", 102}, {"lvl", 31}, {"star", 2}, {"color", 4}}})));
  // duel() sends no guild, and guildName comes out as an empty string rather than being left out.
  EXPECT_EQ(ladderM->getEnemyLst()[0]->loadingTagerData(),
            (Json{{"guildName", ""}, {"id", 20001}, {"mid", 7}, {"nickname", "Duelist20001"}}));
  // An empty line-up, a missing score and a name too long to show.
  const ladderPlayer& empty = *ladderM->getEnemyLst()[1];
  EXPECT_EQ(empty.getFmtID(), Json::array());
  EXPECT_EQ(empty.getData().ladScore, std::nullopt);
  EXPECT_EQ(empty.getData().nickname, "");
  // A line-up longer than any player fields is cut; a negative score is kept as read.
  const ladderPlayer& crowded = *ladderM->getEnemyLst()[2];
  // Twelve heroes were sent. The cut takes them off the end, so the first one is still 101.
  EXPECT_EQ(crowded.fmt().size(), ladderPlayer::kMaxHeroes);
  EXPECT_EQ(crowded.fmt().front().id, 101);
  EXPECT_EQ(crowded.getData().ladScore, std::optional<int64_t>(-40));
  EXPECT_EQ(crowded.getData().state, LadderState::Fighting);
}

TEST_F(LadderModelTest, RecordsAreSharedAndAFreshRecordChangesThemInPlace) {
  ASSERT_TRUE(ladderM->init(opening(listOf({20001, 20002}), 2)));
  // Holds the record the way a view's card would. The checks below read through this pointer and
  // never fetch the entry again, so they fail if a refresh swaps the object instead of changing
  // it.
  LadderPlayerPtr card = ladderM->getEnemyLst()[1];
  EXPECT_EQ(ladderM->findEnemy(20002), card);
  // State 0 is truce. A single refreshed record keeps its place in the list with that state,
  // whereas a truce entry arriving in a whole list is dropped.
  Json fresh = duel(20002, 0, 1300, 1);
  LadderPlayerPtr refreshed = ladderM->refreshEnemy(fresh);
  EXPECT_EQ(refreshed, card);
  EXPECT_EQ(card->getData().ladScore, std::optional<int64_t>(1300));
  EXPECT_EQ(card->getData().state, LadderState::Truce);
  EXPECT_EQ(card->fmt().size(), 1u);
  // Nobody listed, or a record that does not read: nothing changes.
  EXPECT_EQ(ladderM->refreshEnemy(duel(29999)), nullptr);
  // The score of 1500 is readable although the record is not. If fields were written before the
  // whole record had been checked, the card would show 1500 instead of 1300.
  Json broken = duel(20002, 1, 1500);
  broken["PlayerIf"].erase("HeroFmt");
  EXPECT_EQ(ladderM->refreshEnemy(broken), nullptr);
  EXPECT_EQ(card->getData().ladScore, std::optional<int64_t>(1300));
}

TEST_F(LadderModelTest, ARefreshReplacesTheWholeListAndABadListIsRefusedWhole) {
  orv::test::LogCapture logs;
  ASSERT_TRUE(ladderM->init(opening(listOf({20001, 20002, 20003, 20004}), 4)));
  // Keeping this pointer holds the old object alive, so the new object for 20001 cannot be
  // allocated at the same address and upset the inequality check below.
  LadderPlayerPtr old = ladderM->getEnemyLst()[0];
  ladderM->applyRefresh({{"ShowNum", 2}, {"EnemyIf", listOf({20001, 20009})}, {"OLNum", 60}});
  EXPECT_EQ(listedIds(), (std::vector<int64_t>{20001, 20009}));
  EXPECT_NE(ladderM->getEnemyLst()[0], old);  // the objects are new
  EXPECT_EQ(ladderM->getData().showNum, 2);
  EXPECT_EQ(ladderM->getData().olNum, std::optional<int64_t>(60));

  // 101 entries, one above the limit of 100. Removing the first one further down leaves exactly
  // 100, which tests the limit from both sides.
  Json big = Json::array();
  for (int i = 0; i < 101; ++i) big.push_back(duel(30000 + i));
  for (const Json& bad : {Json{{"ShowNum", 101}, {"EnemyIf", big}}, Json{{"ShowNum", 1}, {"EnemyIf", "many"}}}) {
    ladderM->applyRefresh(bad);
    EXPECT_EQ(listedIds(), (std::vector<int64_t>{20001, 20009}));
    EXPECT_EQ(ladderM->getData().showNum, 2);
  }
  EXPECT_TRUE(logs.contains("more than 100"));
  // The opening is held to the same limit as a refresh, and a refused opening leaves the earlier
  // list standing.
  EXPECT_FALSE(ladderM->init(opening(big, 101)));
  EXPECT_EQ(listedIds(), (std::vector<int64_t>{20001, 20009}));
  // A hundred entries are taken; an empty refresh empties the list.
  big.erase(big.begin());
  ladderM->applyRefresh({{"ShowNum", 100}, {"EnemyIf", big}});
  EXPECT_EQ(ladderM->getEnemyLst().size(), 100u);
  ladderM->applyRefresh({{"ShowNum", 0}, {"EnemyIf", Json::array()}, {"OLNum", 3}});
  EXPECT_TRUE(ladderM->getEnemyLst().empty());
  EXPECT_EQ(ladderM->getData().showNum, 0);
}

// The count rises by the newcomers really added, not by NewNum: 3 held, NewNum 2 and 20002 already
// listed gives 4. With NewNum 5 but two entries sent, it is 3 + 2 = 5.
TEST_F(LadderModelTest, ASyncAppliesTheCountTheListAndTheNewcomersInItsOrder) {
  struct Case {
    const char* what;
    Json reply;
    std::vector<int64_t> ids;
    int64_t shown;
    int64_t online;
  };
  Json big = Json::array();
  for (int i = 0; i < 101; ++i) big.push_back(duel(30000 + i));
  // Replies without EnemyIf carry ShowNum 0, and that zero must not reset the count. In the case
  // with a new list, the three entries lose 20005 to truce, giving 2, and the newcomer 20008
  // brings the count back to 3. When a list is refused, the online count of the same reply is
  // still taken.
  const Case cases[] = {
      {"one newcomer of two is listed already",
       {{"OLNum", 61}, {"ShowNum", 0}, {"NewNum", 2}, {"NewIf", listOf({20002, 20007})}},
       {20001, 20002, 20003, 20007},
       4,
       61},
      {"nothing new: the online count alone",
       {{"OLNum", 62}, {"ShowNum", 0}, {"NewNum", 0}},
       {20001, 20002, 20003},
       3,
       62},
      {"a new list, then a newcomer in truce taken as it comes",
       {{"OLNum", 63},
        {"ShowNum", 3},
        {"EnemyIf", Json::array({duel(20004), duel(20005, 0), duel(20006)})},
        {"NewNum", 1},
        {"NewIf", listOf({20008}, 0)}},
       {20004, 20006, 20008},
       3,
       63},
      {"a count above the entries held means the entries",
       {{"OLNum", 64}, {"ShowNum", 0}, {"NewNum", 5}, {"NewIf", listOf({20010, 20011})}},
       {20001, 20002, 20003, 20010, 20011},
       5,
       64},
      {"a newcomer list over a hundred is refused",
       {{"OLNum", 65}, {"ShowNum", 0}, {"NewNum", 101}, {"NewIf", big}},
       {20001, 20002, 20003},
       3,
       65},
      {"a whole list over a hundred is refused with its count",
       {{"OLNum", 66}, {"ShowNum", 101}, {"EnemyIf", big}},
       {20001, 20002, 20003},
       3,
       66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the model back to three entries and a count of 3, the base that the expected numbers of
    // each case start from.
    ASSERT_TRUE(ladderM->init(opening(listOf({20001, 20002, 20003}), 3)));
    ladderM->applySync(c.reply);
    EXPECT_EQ(listedIds(), c.ids);
    EXPECT_EQ(ladderM->getData().showNum, c.shown);
    EXPECT_EQ(ladderM->getData().olNum, std::optional<int64_t>(c.online));
  }
}

TEST_F(LadderModelTest, TheOpeningTakesItsErrorsAndTheHallSections) {
  ASSERT_TRUE(ladderM->init(opening(listOf({20001}), 1)));
  // Apart from its error code this opening is complete, so a list read before the code was checked
  // would show up as 20002 and 20003 below.
  Json failed = opening(listOf({20002, 20003}), 2);
  failed["ErrCode"] = 12;
  EXPECT_FALSE(ladderM->init(failed));
  Json noSelf = opening(listOf({20002}), 1);
  noSelf.erase("MyIf");
  EXPECT_FALSE(ladderM->init(noSelf));
  EXPECT_EQ(listedIds(), (std::vector<int64_t>{20001}));
  // Absent sections answer empty records.
  EXPECT_EQ(ladderM->getLadderIf(), LadderIfRecord{});
  EXPECT_EQ(ladderM->getLadderRank(), LadderRankRecord{});
  EXPECT_EQ(ladderM->getKing(), std::nullopt);
  EXPECT_EQ(ladderM->getData().seasonST, std::nullopt);

  Json hall = opening(listOf({20001}), 1);
  hall["LadderIf"] = {{"SeasonID", 3},    {"Score", 1230}, {"ScoreChg", -15}, {"WinSum", 8}, {"FirstJoinT", 1767000000},
                      {"TopScore", 1300}, {"CurWs", 2},    {"TopWs", 5}};
  // Grade 0 is stored as it came; gradeOrFirst() turns it into 1 for callers that need a grade.
  hall["LadderRank"] = {{"SeasonID", 3}, {"Score", 1230}, {"Rank", 40}, {"LvlGroup", 4}, {"Section", 2}, {"Grade", 0}};
  // A field of the wrong type is left empty on its own: Gold is text and the third value is
  // absent, yet Coin still reads 5000.
  hall["LadderEnc"] = {{"Coin", 5000}, {"Gold", "lots"}};
  hall["King"] = {
      {"PlayerIf", {{"PlayerID", 20050}, {"MID", 4}, {"Nickname", "Harrow"}, {"Lvl", 60}, {"UnionNi", "Ash"}}}};
  // Without MID and Lvl the record is still accepted, with those two left empty. An empty UnionNi
  // reads as no guild, not as an empty name.
  hall["God"] = {{"PlayerIf", {{"PlayerID", 20051}, {"Nickname", "Quill"}, {"UnionNi", ""}}}};
  hall["SeasonST"] = 1766000000;
  hall["SameOLNum"] = 12;
  // A negative cooldown is treated as absent.
  hall["MailCD"] = -5;
  ASSERT_TRUE(ladderM->init(hall));
  EXPECT_EQ(ladderM->getLadderIf(), (LadderIfRecord{3, 1230, -15, 8, 1767000000, 1300, 2, 5}));
  EXPECT_EQ(ladderM->getLadderRank(), (LadderRankRecord{3, 1230, 40, 4, 2, 0}));
  EXPECT_EQ(ladderM->getLadderRank().gradeOrFirst(), 1);
  EXPECT_EQ(ladderM->getLadderEnc(), (LadderEncRecord{5000, std::nullopt, std::nullopt}));
  EXPECT_EQ(ladderM->getKing(), (LadderFeaturedPlayer{20050, 4, 60, "Harrow", "Ash"}));
  EXPECT_EQ(ladderM->getGod(), (LadderFeaturedPlayer{20051, std::nullopt, std::nullopt, "Quill", std::nullopt}));
  EXPECT_EQ(ladderM->getData().seasonST, std::optional<int64_t>(1766000000));
  EXPECT_EQ(ladderM->getData().sameOlNum, std::optional<int64_t>(12));
  EXPECT_EQ(ladderM->getData().mailCD, std::nullopt);
  EXPECT_TRUE(ladderM->getData().roomIdx.is_null());

  ladderM->clear();
  EXPECT_TRUE(ladderM->getEnemyLst().empty());
  EXPECT_EQ(ladderM->getMyObj(), nullptr);
  EXPECT_EQ(ladderM->getLadderIf(), LadderIfRecord{});
  EXPECT_EQ(ladderM->getKing(), std::nullopt);
  EXPECT_EQ(ladderM->getData().showNum, 0);
}

TEST_F(LadderModelTest, AnInvitationNamesItsInviterAndBadOnesKeepTheLast) {
  orv::test::LogCapture logs;
  ASSERT_TRUE(ladderM->setEnemyObj({{"ChalIf", duel(7001)}}));
  ASSERT_NE(ladderM->getEnemyObj(), nullptr);
  EXPECT_EQ(ladderM->getEnemyObj()->getID(), 7001);
  EXPECT_EQ(ladderM->getEnemyObj()->getFmtID().size(), 2u);
  Json noHeroes = duel(7003);
  noHeroes["PlayerIf"].erase("HeroFmt");
  // Each entry fails in a different way: the player's own id, no ChalIf, a ChalIf that is text, a
  // record without heroes, and a reply that is not an object. After each one, 7001 must still be
  // the inviter.
  const Json bad[] = {
      Json{{"ChalIf", duel(10001)}},  // the player himself
      Json::object(),
      Json{{"ChalIf", "Rook"}},
      Json{{"ChalIf", noHeroes}},
      Json("not a record"),
  };
  for (const Json& b : bad) {
    SCOPED_TRACE(b.dump());
    EXPECT_FALSE(ladderM->setEnemyObj(b));
    EXPECT_EQ(ladderM->getEnemyObj()->getID(), 7001);
  }
  EXPECT_TRUE(logs.contains("himself"));
  EXPECT_TRUE(logs.contains("no ChalIf"));
  // A later invitation replaces the inviter.
  ASSERT_TRUE(ladderM->setEnemyObj({{"ChalIf", duel(7002)}}));
  EXPECT_EQ(ladderM->getEnemyObj()->getID(), 7002);
}

TEST_F(LadderModelTest, ADuelResultUpdatesTheOwnRecordTheInvitedCopyAndAListedCard) {
  ASSERT_TRUE(ladderM->init(opening(listOf({20001, 20002}), 2)));
  ladderM->setInvited(*ladderM->findEnemy(20002));
  LadderPlayerPtr invited = ladderM->getInvited();
  EXPECT_NE(invited, ladderM->findEnemy(20002));  // a copy, not the card's record
  // The flag passed with the result tells which side this player was on. With true he is the
  // inviter, so ChallIf updates his own record and BeChallIf goes to the invited copy and to the
  // listed card with the same id.
  const Json result = {{"BTRlt", 1}, {"ChallIf", duel(10001, 1, 1245)}, {"BeChallIf", duel(20002, 1, 1215)}};

  LadderDuelResult r = ladderM->applyDuelResult(result, true);
  EXPECT_TRUE(r.ownUpdated);
  EXPECT_EQ(ladderM->getMyObj()->getData().ladScore, std::optional<int64_t>(1245));
  EXPECT_EQ(r.invited, invited);
  EXPECT_EQ(invited->getData().ladScore, std::optional<int64_t>(1215));
  EXPECT_EQ(r.listed, ladderM->findEnemy(20002));
  EXPECT_EQ(ladderM->findEnemy(20002)->getData().ladScore, std::optional<int64_t>(1215));

  // The cards were replaced during the duel: the copy is still refreshed, no card is.
  ladderM->applyRefresh({{"ShowNum", 1}, {"EnemyIf", listOf({20005})}});
  // Id 20002 is no longer listed, so the result has no card to report, and 20005 keeps the 1230 it
  // arrived with.
  r = ladderM->applyDuelResult({{"ChallIf", duel(10001, 1, 1260)}, {"BeChallIf", duel(20002, 1, 1200)}}, true);
  EXPECT_EQ(r.invited, invited);
  EXPECT_EQ(invited->getData().ladScore, std::optional<int64_t>(1200));
  EXPECT_EQ(r.listed, nullptr);
  EXPECT_EQ(ladderM->findEnemy(20005)->getData().ladScore, std::optional<int64_t>(1230));

  // The invited side takes its own record from BeChallIf and touches no card.
  r = ladderM->applyDuelResult({{"ChallIf", duel(20005, 1, 1400)}, {"BeChallIf", duel(10001, 1, 1250)}}, false);
  EXPECT_TRUE(r.ownUpdated);
  EXPECT_EQ(ladderM->getMyObj()->getData().ladScore, std::optional<int64_t>(1250));
  // The opponent in ChallIf has the id of a listed card and a score of 1400, so the unchanged 1230
  // proves that the invited side leaves the list alone.
  EXPECT_EQ(ladderM->findEnemy(20005)->getData().ladScore, std::optional<int64_t>(1230));

  // Records that do not read keep the own record.
  Json broken = duel(10001, 1, 1999);
  broken["PlayerIf"].erase("BaseIf");
  r = ladderM->applyDuelResult({{"ChallIf", broken}, {"BeChallIf", "x"}}, true);
  EXPECT_FALSE(r.ownUpdated);
  EXPECT_EQ(r.invited, nullptr);
  EXPECT_EQ(ladderM->getMyObj()->getData().ladScore, std::optional<int64_t>(1250));
}

TEST(LadderTierLook, EveryViewDrawsATierByScoreAndPlace) {
  struct Case {
    std::optional<int64_t> score;
    int64_t place;
    const char* animation;  // "" for no look
    engine::Color3B color;
  };
  // The pair 1669 and 1670 marks a tier boundary. At the top tier the place matters as well: at
  // 2000, place 1 gives tab_31 and place 4 gives tab_30. Place 0 also gets tab_30, so it counts as
  // unplaced and not as better than first.
  const Case cases[] = {
      {0, 0, "tab_26", {255, 138, 4}},
      {1230, 9, "tab_27", {205, 205, 205}},
      {1669, 1, "tab_28", {255, 240, 0}},
      {1670, 2, "tab_29", {236, 192, 255}},
      {2000, 1, "tab_31", {255, 0, 0}},
      {50000, 3, "tab_31", {255, 0, 0}},
      {2000, 4, "tab_30", {0, 235, 255}},
      {2500, 0, "tab_30", {0, 235, 255}},
      {-1, 1, "", {}},
      {std::nullopt, 1, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score.value_or(-999) * 100 + c.place);
    const auto look = ladderTierLookOf(c.score, c.place);
    ASSERT_EQ(look.has_value(), *c.animation != '\0');
    // Also guards the lines below: the case without a score has no look, so *c.score is not
    // reached while it is empty.
    if (!look) continue;
    EXPECT_EQ(look->animation, c.animation);
    EXPECT_EQ(look->color, c.color);
    EXPECT_EQ(look->tier, props::ladderrankprop().getDesc(*c.score));
  }
  // The section emblem and the grade panel agree with the tier look.
  for (int section = 1; section <= 5; ++section)
    for (int rank : {0, 1, 3, 4, 10}) {
      // Packs both loop values into one number: section 4 with rank 10 is traced as 410.
      SCOPED_TRACE(section * 100 + rank);
      const auto emblem = ladderSectionEmblem(section, rank);
      ASSERT_TRUE(emblem.has_value());
      EXPECT_EQ(*emblem, SectionGradePanel::getGradeImgName(section, rank));
      // Looks up the section's own score threshold through getProp and runs it through the tier
      // look, so the emblem and the score-based look cannot drift apart unnoticed.
      EXPECT_EQ(*emblem, ladderTierLook(*props::ladderrankprop().getProp(section), rank)->animation);
    }
  // Sections run from 1 to 5; the numbers just outside that range give no emblem.
  EXPECT_EQ(ladderSectionEmblem(0, 1), std::nullopt);
  EXPECT_EQ(ladderSectionEmblem(6, 1), std::nullopt);
}

}  // namespace
}  // namespace orv::app::models_test::ladder_model
