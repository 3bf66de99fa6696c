// The goods record and its kinds, and unworn equipment, read from the
// shipped tables.
#include <gtest/gtest.h>

#include "app/models/BagM.h"
#include "app/models/goods/Equip.h"
#include "app/models/goods/Goods.h"
#include "app/models/instance/InsM.h"
#include "app/props/compsubitemprop.h"
#include "support/CampaignProgress.h"

namespace orv::app {
namespace {

// The source hands over instance ids in no order. Open instances come first, then the rest, and
// each part ascends: 3 and 10001 are open here and 12 is not, so 12 ends up last although it is
// smaller than 10001.
TEST(GoodsRecord, DropInstancesOpenOnesFirstEachAscending) {
  CampaignModel ins;
  // The model is a local installed by its address, so it has to be uninstalled before the test
  // returns. The last check also relies on its being gone.
  InsM.install(&ins);
  ins.init(orv::test::campaignInstIf(7));  // chapter 1 cleared: 3 held, the first elite stage next, 12 not reached
  // 20000 itself is left out along with 30001, so the upper bound is exclusive. The hook is a
  // global setting, which is why it goes back to null before the test moves on.
  setDropInstancesSource([](int64_t id) { return id == 1 ? std::vector<int>{12, 10001, 3, 20000, 30001} : std::vector<int>{}; });
  EXPECT_EQ(Equip(1).getScore(), (std::vector<int>{3, 10001, 12}));  // elite end and above dropped
  EXPECT_TRUE(Equip(2).getScore().empty());
  setDropInstancesSource(nullptr);
  InsM.uninstall(&ins);
  // Without a campaign nothing is open; order stays ascending.
  setDropInstancesSource([](int64_t) { return std::vector<int>{9, 3}; });
  EXPECT_EQ(Goods(1).getScore(), (std::vector<int>{3, 9}));
  setDropInstancesSource(nullptr);
}

TEST(GoodsRecord, IconPathsAndPictureNumbers) {
  struct Case {
    int64_t id;
    const char* path;
    int64_t dest;
  };
  for (const Case& c : {Case{30001, "res/common/texture/head/actor/1.png", 1},
                        Case{32001, "res/common/texture/head/goods/1037.jpg", 1037},
                        Case{33999, "res/common/texture/head/goods/0.jpg", 0},  // a shard without a row
                        Case{1, "res/common/texture/head/goods/1.jpg", 1}}) {
    // Two fresh records per id, because the picture number must come out the same whether or not
    // the path was asked for first. With a single record the second question could lean on what
    // the first one had worked out.
    Goods before(c.id), after(c.id);
    EXPECT_EQ(before.getIconDestID(), c.dest) << c.id;  // asked before the path
    EXPECT_EQ(after.getIconPath(), c.path) << c.id;
    EXPECT_EQ(after.getIconDestID(), c.dest) << c.id;
  }
  Chip rowless(33999);
  EXPECT_EQ(rowless.getDestID(), 0);
  EXPECT_EQ(rowless.getCostCoin(), 0);
  EXPECT_FALSE(rowless.getNeedNum().has_value());
  EXPECT_EQ(Goods(99999).getFrameIconPath(), "res/common/texture/color/goods/0.png");
  EXPECT_EQ(Goods(2).getFrameIconPath(), "res/common/texture/color/goods/1.png");
}

TEST(GoodsRecord, RecordFieldsComeFromTheCatalogueRow) {
  Goods g(1);
  EXPECT_EQ(g.getKindID(), 1);
  EXPECT_EQ(g.getBuyCoin(), 180);
  EXPECT_EQ(g.getShellCoin(), 36);
  EXPECT_EQ(g.getDonateRept(), 1);
  EXPECT_EQ(g.getProvenance(), "1");
  EXPECT_EQ(g.getUseLvl(), 1);
  // An id without a row still makes a usable record. Its kind is 0, but its colour is an empty
  // optional rather than 0, so callers must test it before use; the frame path falls back to
  // picture 0 by itself.
  Goods unknown(99999);
  EXPECT_EQ(unknown.getKindID(), 0);
  EXPECT_FALSE(unknown.getColor().has_value());
  EXPECT_EQ(unknown.getGoodsProp(), nullptr);
}

TEST(GoodsKinds, FactoryPicksTheClassOfTheKind) {
  struct Case {
    int64_t id;
    bool (*is)(const Goods&);
  };
  // The lambdas capture nothing and so convert to plain function pointers. A dynamic_cast also
  // accepts subclasses, so a row proves that the object is at least of that class.
  for (const Case& c : std::vector<Case>{
           {1, [](const Goods& g) { return dynamic_cast<const Equip*>(&g) != nullptr; }},
           {10001, [](const Goods& g) { return dynamic_cast<const Gemstone*>(&g) != nullptr; }},
           {12001, [](const Goods& g) { return dynamic_cast<const Consumables*>(&g) != nullptr; }},
           {38001, [](const Goods& g) { return dynamic_cast<const Consumables*>(&g) != nullptr; }},
           {24002, [](const Goods& g) { return dynamic_cast<const Material*>(&g) != nullptr; }},
           {28001, [](const Goods& g) { return dynamic_cast<const ScroallMaterial*>(&g) != nullptr; }},
           {30001, [](const Goods& g) { return dynamic_cast<const HeroChip*>(&g) != nullptr; }},
           {32001, [](const Goods& g) { return dynamic_cast<const Chip*>(&g) != nullptr; }},
           {65001, [](const Goods& g) { return dynamic_cast<const OtherGoods*>(&g) != nullptr; }},
           {99999, [](const Goods& g) { return dynamic_cast<const OtherGoods*>(&g) != nullptr; }},
       }) {
    auto obj = Bag::newObj(c.id);
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(c.is(*obj)) << c.id;
  }
}

TEST(GoodsKinds, ShardsRecipesAndGems) {
  ScroallMaterial scroll(28001);
  EXPECT_EQ(scroll.getChips(), 34001);
  EXPECT_EQ(scroll.getChipNeedNum(), 3);
  EXPECT_EQ(scroll.getTargetID(), 2);
  EXPECT_EQ(scroll.getColor(), 1);  // the colour of item 2
  // A scroll borrows colour and power from the item it helps to make: 137 is the power of item 2,
  // checked again in the equipment test below.
  EXPECT_EQ(scroll.getPower(), 137);
  EXPECT_EQ(scroll.getFrameIconPath(), "res/common/texture/color/goods/4.png");  // its own colour
  ScroallMaterial unused(29999);  // the input of nothing
  EXPECT_EQ(unused.getTargetID(), 0);
  EXPECT_EQ(unused.getColor(), 0);
  EXPECT_EQ(unused.getPower(), 0);

  EXPECT_EQ(Equip(1037).getChipNeedNum(), 10);
  EXPECT_EQ(Equip(1037).getChips(), 32001);
  EXPECT_EQ(Equip(1).getChips(), 0);
  EXPECT_EQ(Equip(1).getChipNeedNum(), 0);
  EXPECT_TRUE(Equip(1).getComChildLst().empty());
  EXPECT_EQ(Equip(1).getComTagerLst(), (std::vector<int>{2}));
  // The recipe maps item id to count. Item 2 takes one item 1 and one scroll 28001, which agrees
  // with item 1 listing 2 as its target and with the scroll's own target.
  EXPECT_EQ(Equip(2).getConChildLst(), (std::map<int, int>{{1, 1}, {28001, 1}}));

  EXPECT_EQ(Gemstone(10001).getPower(), 100);
  EXPECT_EQ(Gemstone(10011).getPower(), 80);
  const GemComposition up = Gemstone(10001).getComLst();
  EXPECT_EQ(up.DestID, 10002);
  EXPECT_EQ(up.CostCoin, props::compsubitemprop().getCompNeedCoin(10002));
  EXPECT_EQ(up.Item1Num, 3);
  // The top gem of a line makes nothing.
  const GemComposition top = Gemstone(10009).getComLst();
  EXPECT_EQ(top.DestID, 0);
  EXPECT_EQ(top.CostCoin, 0);
  EXPECT_EQ(top.Item1ID, 10009);
  EXPECT_EQ(top.Item1Num, 3);

  HeroChip shard(30001);
  EXPECT_EQ(shard.getHeroId(), 1);
  ASSERT_NE(shard.getHeroProp(), nullptr);
  EXPECT_EQ(shard.getStarProp().ClipNum, 10);
  EXPECT_EQ(HeroChip(31999).getStarProp().ClipNum, 0);  // no hero: all zeros
}

TEST(EquipItem, PowerHolesFitAndStrengthening) {
  Equip one(1), two(2);
  // The sum is 50 + 37.5 = 87.5, and the power is the whole number below it.
  EXPECT_EQ(one.getPower(), 87);  // 10 x 5 + 150 x 0.25
  EXPECT_EQ(one.getBasePower(), 87);
  EXPECT_EQ(two.getPower(), 137);
  EXPECT_EQ(one.getInlayHole(), 0);  // colour 0
  EXPECT_EQ(two.getInlayHole(), 1);
  EXPECT_EQ(one.getInlayGemNum(), 0);
  EXPECT_EQ(one.getNameEN(), "Sword");

  struct Level {
    int lvl;
    props::AttrAmounts want;
  };
  // Strengthening grows in a straight line: 0.4 and 4 per level make 2 and 20 at level 5. Level 0
  // and levels outside the range up to 90 give an empty map, not zero amounts.
  for (const Level& c : {Level{0, {}}, Level{1, {{12, 0.4}, {11, 4}}}, Level{5, {{12, 2}, {11, 20}}},
                         Level{90, {{12, 36}, {11, 360}}}, Level{91, {}}, Level{-1, {}}}) {
    const props::AttrAmounts got = one._getStrenAttr(c.lvl);
    // Equal sizes together with the lookup of each wanted id rule out surplus attributes. The
    // amounts are floating point, hence the tolerance.
    ASSERT_EQ(got.size(), c.want.size()) << c.lvl;
    for (const auto& [id, v] : c.want) EXPECT_NEAR(got.at(id), v, 1e-9) << c.lvl << " attr " << id;
  }
  EXPECT_EQ(one.getNextStrenAttrVal(), one._getStrenAttr(1));

  EXPECT_TRUE(Equip(1).checkFitCareerID(1));
  EXPECT_FALSE(Equip(1).checkFitCareerID(3));
  EXPECT_TRUE(Equip(501).checkFitCareerID(3));   // "1,2,3,7"
  EXPECT_TRUE(Equip(501).checkFitCareerID(7));
  EXPECT_FALSE(Equip(501).checkFitCareerID(4));
  EXPECT_TRUE(Equip(1037).checkFitCareerID(9));  // "0"
  EXPECT_TRUE(fitsCareerKind("0", 4));
  // Careers are compared as whole numbers, so 1 is not found inside "11", while "0" stands for
  // every career.
  EXPECT_FALSE(fitsCareerKind("11", 1));

  EXPECT_EQ(Equip(1).getStrenMaxLvl(), 90);
  EXPECT_EQ(Equip(9001).getStrenMaxLvl(), 0);  // no strengthening rows
  // Attaching worn attributes moves the running power, not the base.
  one.attrIDHandle(12, 10);
  // Ten more of attribute 12 at weight 5 add 50 to the running power: 87.5 becomes 137.5, shown as
  // 137. Taking the same amount off again must lead back to 87.
  EXPECT_EQ(one.getPower(), 137);
  EXPECT_EQ(one.getBasePower(), 87);
  one.attrIDHandle(12, -10);
  EXPECT_EQ(one.getPower(), 87);
}

}  // namespace
}  // namespace orv::app
