// The mine defence-record list against a loopback game server, the answers
// reaching it through the mine model: five records then two more on top, a
// first answer of thirty or more, a full list refreshed in place, the energy
// button of each kind of record and its claims (one, all, refused), the age
// that hides replay and share, the robber's message, records whose robber
// does not read, and events after the list is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/MineEvents.h"
#include "app/mine/MineRecordsHost.h"
#include "app/models/mine/MineRequests.h"
#include "app/props/minebaseprop.h"
#include "app/props/sysnotemsg.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::mine_records_test {
namespace {

using Json = nlohmann::json;
using mineUi::mineRecord;
using mineUi::mineRecordScreen;

class mineRecordScreenTest : public mine_records_host::MineRecordsFixture {};

TEST_F(mineRecordScreenTest, FiveRecordsNewestOnTopThenTwoNewAttacksGoOnTopOfTheSameRows) {
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_TRUE(list->rows().empty());  // the quiet fetch at the city came before the list
  // Times shuffled: the list sorts them, newest first.
  std::vector<Json> logs = {log(1, 5001, 500), log(2, 5002, 100), log(3, 5003, 900), log(4, 5004, 300),
                            log(5, 5005, 700)};
  ASSERT_NO_FATAL_FAILURE(fetchWith(logs));
  EXPECT_EQ(bodies(kLogReq).back(), (Json{{"Ext", 0}}));
  EXPECT_EQ(names(), (std::vector<std::string>{"R2", "R4", "R1", "R5", "R3"}));
  EXPECT_EQ(list->shownCount(), 5u);
  EXPECT_EQ(list->list()->getItemCount(), 5u);
  const std::vector<std::shared_ptr<mineRecord>> before = list->rows();

  logs.push_back(log(6, 5006, 20));
  logs.push_back(log(7, 5007, 10));
  ASSERT_NO_FATAL_FAILURE(fetchWith(logs));
  EXPECT_EQ(names(), (std::vector<std::string>{"R7", "R6", "R2", "R4", "R1", "R5", "R3"}));
  EXPECT_EQ(list->shownCount(), 7u);
  // The five rows below are the same rows, not made again.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), list->rows().begin() + 2));
  // An answer with no more records than shown changes nothing.
  ASSERT_NO_FATAL_FAILURE(fetchWith({log(1, 5001, 500)}));
  EXPECT_EQ(list->rows().size(), 7u);
  EXPECT_FALSE(list->emptyHintShown());
}

TEST_F(mineRecordScreenTest, AFirstAnswerOfThirtyOrMoreShowsTheThirtyNewestAndAFullListRefreshesInPlace) {
  struct Case {
    const char* what;
    int records;
  };
  ASSERT_NO_FATAL_FAILURE(open());
  for (const Case c : {Case{"exactly thirty", 30}, Case{"thirty-five", 35}}) {
    SCOPED_TRACE(c.what);
    // A fresh list for each case: the first answer it sees is this one.
    list->removeFromParent();
    list = mineRecordScreen::create(host);
    host->getLayer()->addChild(list);
    std::vector<Json> logs;
    for (int k = 1; k <= c.records; ++k) logs.push_back(log(k, 5000 + k, 1000 - 10 * k));  // k newer than k - 1
    std::reverse(logs.begin(), logs.end());
    ASSERT_NO_FATAL_FAILURE(fetchWith(logs));
    ASSERT_EQ(list->rows().size(), mineRecordScreen::kMaxRows);
    EXPECT_EQ(list->shownCount(), mineRecordScreen::kMaxRows);
    EXPECT_EQ(names().front(), "R" + std::to_string(c.records));
    EXPECT_EQ(names().back(), "R" + std::to_string(c.records - 29));
    // A newer attack: the same thirty rows show the thirty newest.
    const std::vector<std::shared_ptr<mineRecord>> rows = list->rows();
    logs.push_back(log(100, 5100, 1));
    ASSERT_NO_FATAL_FAILURE(fetchWith(logs));
    EXPECT_EQ(list->rows(), rows);
    EXPECT_EQ(names().front(), "R100");
    EXPECT_EQ(names()[1], "R" + std::to_string(c.records));
    EXPECT_EQ(names().back(), "R" + std::to_string(c.records - 28));
  }
}

TEST_F(mineRecordScreenTest, OnlyAHeldUnclaimedDefenceOffersItsEnergyAndAClaimHidesOnlyTheClaimedButtons) {
  ASSERT_NO_FATAL_FAILURE(open());
  // Held, held and claimed, lost, held: four rows; a record without a robbing player gets none.
  ASSERT_NO_FATAL_FAILURE(
      fetchWith({log(1, 5001, 40), log(2, 5002, 30, 0, 1), log(3, 5003, 20, 1), log(4, 5004, 10), log(5, 0, 5)}));
  ASSERT_EQ(names(), (std::vector<std::string>{"R4", "R3", "R2", "R1"}));
  auto shown = [&] {
    std::vector<bool> out;
    for (const auto& r : list->rows()) out.push_back(r->energyButtonShown());
    return out;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
  const std::string plus = "+ " + std::to_string(props::minebaseprop().getProp().GetEnergyPerLog);
  EXPECT_EQ(list->rows()[0]->energyText().getString(), plus);
  // The replay and share buttons stand clear of the energy button under
  // them: a press between them could otherwise be for either.
  {
    auto& row = *list->rows()[0];
    const engine::Rect energy = orv::test::worldBox(row.energyButton());
    EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(row.share()), energy));
    EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(row.mv()), energy));
  }

  // The row's button claims its own record.
  peer.answer(kClaimReq, kClaimAck,
              Json{{"ErrCode", 0},
                   {"Num", 1},
                   {"Energy", 11},
                   {"LstRefreT", serverNow()},
                   {"NERCD", 65535},
                   {"LogLst", {log(4, 5004, 10, 0, 1)}}}
                  .dump());
  tapNode(list->rows()[0]->energyButton());
  ASSERT_TRUE(until([&] { return count(MINE_GET_ENERGY) == 1; }));
  EXPECT_EQ(bodies(kClaimReq), (std::vector<Json>{Json{{"Idx", 4}}}));
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));

  // A refused claim of all leaves the buttons.
  peer.answer(kClaimReq, kClaimAck, Json{{"ErrCode", 49}}.dump());
  mineReq::sendRcvEnergy(0);
  ASSERT_TRUE(until([&] { return prompts.size() == 1; }));
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));

  // Claim-all: every claimed record loses its button wherever it stands.
  peer.answer(kClaimReq, kClaimAck,
              Json{{"ErrCode", 0},
                   {"Num", 1},
                   {"Energy", 12},
                   {"LstRefreT", serverNow()},
                   {"NERCD", 65535},
                   {"LogLst", {log(1, 5001, 40, 0, 1)}}}
                  .dump());
  mineReq::sendRcvEnergy(0);
  ASSERT_TRUE(until([&] { return count(MINE_GET_ENERGY) == 2; }));
  EXPECT_EQ(bodies(kClaimReq).back(), (Json{{"Idx", 0}}));
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(mineRecordScreenTest, RecordsThreeDaysOldOrMoreOfferNeitherReplayNorShare) {
  ASSERT_NO_FATAL_FAILURE(open());
  constexpr int64_t kDay = 86400;
  ASSERT_NO_FATAL_FAILURE(
      fetchWith({log(1, 5001, 7 * kDay), log(2, 5002, 3 * kDay), log(3, 5003, 3 * kDay - 60), log(4, 5004, 60)}));
  ASSERT_EQ(names(), (std::vector<std::string>{"R4", "R3", "R2", "R1"}));
  const bool offered[] = {true, true, false, false};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->rows()[i]->mv().isVisible(), offered[i]);
    EXPECT_EQ(list->rows()[i]->share().isVisible(), offered[i]);
    EXPECT_FALSE(list->rows()[i]->time().getString().empty());
  }
  // The replay names the robber, the attack's time and the rob's battle kind.
  const auto& info = list->rows()[0]->replayInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->ChalID, 5004);
  EXPECT_EQ(info->BLIdx, serverNow(-60));
  EXPECT_EQ(info->PvpType, 8);
  EXPECT_EQ(info->CNickname, "R4");
}

TEST_F(mineRecordScreenTest, TheRowShowsTheRobbersOwnMessageOrTheTemplateHeChose) {
  ASSERT_NO_FATAL_FAILURE(open());
  Json own = log(1, 5001, 20);
  Json chosen = log(2, 5002, 10);
  chosen["NoteType"] = 3;
  ASSERT_NO_FATAL_FAILURE(fetchWith({own, chosen}));
  ASSERT_EQ(list->rows().size(), 2u);
  EXPECT_EQ(list->rows()[0]->msg().msg().getString(), props::sysnotemsg().noteText(3).value_or("?"));
  EXPECT_EQ(list->rows()[1]->msg().msg().getString(), "m1");
  EXPECT_EQ(list->rows()[1]->desc().getString(), getLangTxt("VS"));
  EXPECT_EQ(list->rows()[1]->ourName().getString(), "Aster");
  EXPECT_FALSE(list->rows()[1]->encBg(0).isVisible());
  EXPECT_FALSE(list->rows()[1]->encBg(1).isVisible());
  // A held defence paints the player's side as the winner.
  EXPECT_EQ(list->rows()[1]->bg().getTexture().name, mineRecord::kWinBg);
  EXPECT_EQ(list->rows()[1]->ourLogo().getTexture().name, mineRecord::kWinLogo);
}

TEST_F(mineRecordScreenTest, ARobberRecordThatIsNoJsonRecordGivesAnEmptyHiddenRowAndTheOthersStay) {
  ASSERT_NO_FATAL_FAILURE(open());
  struct Case {
    const char* what;
    Json chlgPIf;
  };
  const Case cases[] = {{"not JSON", "{Nickname: Rook"}, {"a list", "[1, 2]"}, {"empty", ""}, {"a number", 7}};
  int64_t idx = 10;
  std::vector<Json> logs = {log(1, 5001, 1000)};
  for (const Case& c : cases) {
    ++idx;
    Json bad = log(idx, 5000 + idx, 100 - idx);
    bad["ChlgPIf"] = c.chlgPIf;
    logs.push_back(bad);
  }
  orv::test::LogCapture capture;
  ASSERT_NO_FATAL_FAILURE(fetchWith(logs));
  ASSERT_EQ(list->rows().size(), 5u);
  for (size_t i = 0; i + 1 < list->rows().size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const auto& row = list->rows()[i];
    EXPECT_TRUE(row->empty());
    EXPECT_FALSE(row->isVisible());
    EXPECT_EQ(row->getContentSize().height, 0);
    EXPECT_FALSE(row->energyButtonShown());
  }
  EXPECT_FALSE(list->rows().back()->empty());
  EXPECT_TRUE(capture.contains("names its robber in no JSON record"));
}

TEST_F(mineRecordScreenTest, AnAnswerWithoutARowShowsTheHintAndEventsAfterTheListIsGoneChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_FALSE(list->emptyHintShown());  // no answer yet
  ASSERT_NO_FATAL_FAILURE(fetchWith({log(1, 0, 10)}));
  EXPECT_TRUE(list->emptyHintShown());
  ASSERT_NO_FATAL_FAILURE(fetchWith({log(1, 0, 10), log(2, 5002, 5)}));
  EXPECT_FALSE(list->emptyHintShown());

  const size_t listening = ObjNotificationM->listenerCount(MINE_DEF_RECORD);
  std::weak_ptr<mineRecordScreen> gone = list;
  list->removeFromParent();
  list.reset();
  frame();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(ObjNotificationM->listenerCount(MINE_DEF_RECORD), listening - 1);
  ObjNotificationM->postEvent(MINE_DEF_RECORD, answerOf({log(3, 5003, 1)}));
  ObjNotificationM->postEvent(MINE_GET_ENERGY, Json{{"Num", 1}, {"LogLst", {log(2, 5002, 5)}}});
}

}  // namespace
}  // namespace orv::app::mine_records_test
