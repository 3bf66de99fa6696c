// The campaign line-up the pre-battle screen opens with: heroes hired from
// other players leave it; with own heroes left the server is told once with
// zeros in their slots and the model keeps the cleaned line-up on the
// acknowledgement; a line-up of hired heroes only is emptied locally.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/common/GameplayConstants.h"
#include "ReadyTestSupport.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/uitab/battleReadyNew/campaignLineUp.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

constexpr const char* kFmtReq = "msgid_P_FMT_REQ";
constexpr const char* kFmtAck = "msgid_P_FMT_ACK";

class CampaignLineUp : public ScreenFixture {
 protected:
  CampaignLineUp() {
    HeroM->init(Json::array({Json{{"ID", 7}, {"Color", 10}, {"Star", 1}, {"Lvl", 5}, {"Exp", 0},
                                  {"SkillLvl", {1, 0, 0, 0}}}}));
  }
  void saved(Json slots) {
    FmtM->init({{"FmtNum", 1}, {"FmtIf", Json::array({{{"FmtType", FMT_NORMAL_INS}, {"HeroIf", std::move(slots)}}})}});
  }
};

TEST_F(CampaignLineUp, TheHiredHeroesLeaveAndOneSaveCarriesZerosInTheirSlots) {
  connect();
  saved(ready::nineSlots({ready::readySlot(7), ready::readySlot(12, 5555), ready::readySlot(0), ready::readySlot(3, 6666)}));
  peer.answer(kFmtReq, kFmtAck, R"({"ErrCode":0,"FmtType":1})");
  const LineUp shown = cleanCampaignLineUp(&owner);
  EXPECT_EQ(shown.slot(1), FmtSlot(SlotRecord{9001, 7}));
  EXPECT_TRUE(shown.slot(2).empty());
  EXPECT_TRUE(shown.slot(4).empty());
  ASSERT_TRUE(until([&] { return FmtM->getNormal() == shown; }));
  const auto sent = bodies(kFmtReq);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["FmtType"], FMT_NORMAL_INS);
  EXPECT_EQ(sent[0]["HeroIf"], ready::nineSlots({ready::readySlot(7)}));
  EXPECT_EQ(sent[0]["Power"], FmtM->getFmtPower(shown));
  // Opened again, nothing is left to clean and nothing is sent.
  EXPECT_EQ(cleanCampaignLineUp(&owner), shown);
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(bodies(kFmtReq).size(), 1u);
}

TEST_F(CampaignLineUp, HiredHeroesOnlyAreEmptiedLocallyAndAnErrorKeepsTheStoredLineUp) {
  connect();
  saved(ready::nineSlots({ready::readySlot(12, 5555), ready::readySlot(3, 6666)}));
  EXPECT_TRUE(cleanCampaignLineUp(&owner).allEmpty());
  EXPECT_TRUE(FmtM->getNormal().allEmpty());
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies(kFmtReq).empty());

  saved(ready::nineSlots({ready::readySlot(7), ready::readySlot(12, 5555)}));
  const LineUp before = FmtM->getNormal();
  peer.answer(kFmtReq, kFmtAck, R"({"ErrCode":12})");
  const LineUp shown = cleanCampaignLineUp(&owner);
  EXPECT_TRUE(shown.slot(2).empty());
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts.front(), 12);
  EXPECT_EQ(FmtM->getNormal(), before);
}

TEST_F(CampaignLineUp, BeforeThePlayerRecordNothingCountsAsHired) {
  int emptied = -1;
  LineUp l;
  l.set(1, FmtSlot(SlotRecord{5555, 12}));
  EXPECT_EQ(withoutHiredHeroes(l, 0, emptied), l);
  EXPECT_EQ(emptied, 0);
  EXPECT_TRUE(withoutHiredHeroes(l, 9001, emptied).allEmpty());
  EXPECT_EQ(emptied, 1);
}

}  // namespace
}  // namespace orv::app::models_test
