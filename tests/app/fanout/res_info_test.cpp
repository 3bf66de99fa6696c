// A resource as lists and tooltips show it: the goods id standing for it,
// its texts, and the player's amount read afresh on every call.
#include <gtest/gtest.h>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/StringM.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/goods/ResInfo.h"
#include "support/TestData.h"

namespace orv::app::models_test {
namespace {

class ResInfoTest : public ModelsFixture {
 protected:
  ResInfoTest() { Player->init(orv::test::testDataJson("entergame_full.json")["PlayerIf"]); }
};

TEST_F(ResInfoTest, KindsGiveTheirGoodsIdTextsAndTheAmountHeldNow) {
  Player->setCoin(999, false);
  std::optional<ResInfo> coin = resInfoOfKind(ERK_Coin);
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->goodsId, 23001);
  EXPECT_EQ(coin->name, getLangTxt("金币"));
  EXPECT_FALSE(coin->desc.empty());
  EXPECT_EQ(coin->hasNum, 999);
  EXPECT_EQ(coin->hasNumText(), "999");

  // A purchase since: the next reading shows the new amount.
  Player->setCoin(1234567, false);
  coin = resInfoOfKind(ERK_Coin);
  EXPECT_EQ(coin->hasNum, 1234567);
  EXPECT_EQ(coin->hasNumText(), StringM::to_ten_thousand(int64_t{1234567}));

  Player->setGold(12345, false);
  EXPECT_EQ(resInfoOfKind(ERK_Gold)->hasNumText(), "12,345");

  // A kind with an empty row, and kinds without one.
  std::optional<ResInfo> skill = resInfoOfKind(ERK_SkillP);
  ASSERT_TRUE(skill);
  EXPECT_EQ(skill->goodsId, std::nullopt);
  EXPECT_TRUE(skill->name.empty());
  for (int kind : {ERK_Item, ERK_Hero, ERK_PlunderEnergy}) EXPECT_FALSE(resInfoOfKind(kind)) << kind;

  EXPECT_EQ(resKindOfGoods(23002), ERK_Gold);
  EXPECT_EQ(resKindOfGoods(23013), ERK_SkyCoin);
  EXPECT_EQ(resKindOfGoods(1), std::nullopt);
  EXPECT_EQ(resKindOfGoods(0), std::nullopt);
}

}  // namespace
}  // namespace orv::app::models_test
