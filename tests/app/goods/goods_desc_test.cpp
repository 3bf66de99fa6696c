// Item description blocks and type names.
#include <gtest/gtest.h>

#include "app/common/LangM.h"
#include "app/models/goods/Goods.h"
#include "app/props/attrkindprop.h"
#include "app/props/goodsprop.h"
#include "app/uitab/bag/goodsInfo/GoodsDesc.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

std::string attrName(int id) { return props::attrkindprop().getProp(id)->Desc.pick(); }
std::string desc2(int id) { return props::goodsprop().rowOf(id)->Desc2.pick(); }

TEST(GoodsDescription, BlocksByRange) {
  struct Case {
    int64_t id;
    std::string block;
  };
  for (const Case& c : std::vector<Case>{
           // Attribute 11 comes before 12 whatever the slot order; five lines in all.
           {1, attrName(11) + " +150\n" + attrName(12) + " +10\n  \n  \n  \n"},
           {10001, attrName(12) + " +20  \n  \n  \n  \n"},
           {24002, desc2(24002) + "\n\n\n"},       // an emblem: three line feeds
           {26001, desc2(26001) + "\n\n\n\n"},     // a strengthening material: four
           {28001, desc2(28001) + "\n\n\n\n"},     // a scroll: four
           {20001, desc2(20001) + "\n\n"},         // a box: two
           {12001, desc2(12001) + "\n\n\n\n"},     // an experience book: four
           {38001, desc2(38001) + "\n\n\n\n"},     // an artifact unlock stone: four
           {30001, desc2(30001)},                  // a shard: as it stands
           {65001, ""},                            // miscellaneous: nothing
       }) {
    ASSERT_NE(GoodsDesc().setGood(c.id), nullptr) << c.id;
    EXPECT_EQ(GoodsDesc().getGoodDesc(), c.block) << c.id;
  }
  EXPECT_EQ(GoodsDesc().setGood(1)->getGoodDesc2(), props::goodsprop().rowOf(1)->Desc.pick());
  orv::test::LogCapture log;
  EXPECT_EQ(GoodsDesc().setGood(std::shared_ptr<Goods>()), nullptr);
  EXPECT_TRUE(log.contains("GoodsDesc:setGood data is nil"));
  EXPECT_EQ(GoodsDesc().getGoodDesc(), "");
}

TEST(GoodsDescription, TypeNamesAndClasses) {
  struct Case {
    int64_t id;
    const char* name;
    std::optional<int> typeClass;
  };
  for (const Case& c : {Case{1, "武器", 1}, Case{501, "防具", 1}, Case{1001, "饰品", 1}, Case{10001, "宝石", 2},
                        Case{12001, "消耗品", 3}, Case{30001, "灵魂石", 4}, Case{32001, "碎片", 4}, Case{36001, "碎片", 4},
                        Case{24002, "徽记", 5}, Case{26001, "强化材料", 5}, Case{28001, "卷轴", 5},
                        Case{38001, "消耗品", std::nullopt}}) {
    auto t = getTypeNameByID(c.id);
    ASSERT_TRUE(t.has_value()) << c.id;
    EXPECT_EQ(t->name, getLangTxt(c.name)) << c.id;
    EXPECT_EQ(t->typeClass, c.typeClass) << c.id;
  }
  EXPECT_FALSE(getTypeNameByID(65001).has_value());
  EXPECT_EQ(getTypeNameByID(9999)->name, "");  // no equipment row: the class alone
  EXPECT_EQ(getTypeNameByID(9999)->typeClass, 1);
}

}  // namespace
}  // namespace orv::app
