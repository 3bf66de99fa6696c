// The equipment display constants: the damage type an item is made for, the
// name colours with their fallback, and texts that keep the language of the
// first load.
#include <gtest/gtest.h>

#include <string>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/equip/EquipTables.h"
#include "app/uitab/heroEquip/heroEquipProp.h"

namespace orv::app::equip_display_constants_test {
namespace {

TEST(EquipDisplayConstants, TheDamageTypeOfAnItem) {
  const auto table = equip_test::equipTableWith({{1025, {{"EpCareerID", 4}}}, {1026, {{"EpCareerID", 2}}}});
  ASSERT_TRUE(table);
  props::ScopedTableStandIn<props::EquipProp> standIn(*table);
  struct Case {
    int64_t id;
    int career;
  };
  for (const Case& c : {Case{1, 1}, Case{25, 2}, Case{9002, 3}, Case{1025, 0}, Case{1026, 2}, Case{9005, 0},
                        Case{501, 0}, Case{9999, 0}, Case{0, 0}})
    EXPECT_EQ(heroEquipProp::getEquipEpCareerID(c.id), c.career) << c.id;
}

TEST(EquipDisplayConstants, NameColoursByGoodsColourWithTheFirstForAnyOther) {
  using engine::Color3B;
  EXPECT_EQ(heroEquipProp::nameColor(0), (Color3B{217, 217, 219}));
  EXPECT_EQ(heroEquipProp::nameColor(1), (Color3B{109, 216, 98}));
  EXPECT_EQ(heroEquipProp::nameColor(4), (Color3B{254, 183, 58}));
  EXPECT_EQ(heroEquipProp::nameColor(5), (Color3B{217, 217, 219}));
  EXPECT_EQ(heroEquipProp::nameColor(-1), (Color3B{217, 217, 219}));
  EXPECT_EQ(heroEquipProp::equipCareerConfig(1)->txt_color, (Color3B{255, 184, 80}));
  EXPECT_EQ(heroEquipProp::equipCareerConfig(2)->txt_color, (Color3B{0, 255, 255}));
  EXPECT_EQ(heroEquipProp::equipCareerConfig(3)->txt_color, (Color3B{255, 255, 0}));
  EXPECT_FALSE(heroEquipProp::equipCareerConfig(0));
  EXPECT_FALSE(heroEquipProp::equipCareerConfig(4));
  EXPECT_FALSE(heroEquipProp::equipType(0));
  EXPECT_FALSE(heroEquipProp::equipType(4));
}

TEST(EquipDisplayConstants, TheTextsKeepTheLanguageOfTheFirstLoad) {
  // The first call of the process loads them (here, or an earlier test's).
  const std::string name = heroEquipProp::equipCareerConfig(3)->name_cn;
  const std::string kind = *heroEquipProp::equipType(1);
  const std::string desc = heroEquipProp::equipCareerConfig(2)->desc_cn;
  EXPECT_TRUE(name == "神圣" || name == "Holy") << name;
  // The description ends as a sentence of the language it was loaded in.
  EXPECT_TRUE(desc.ends_with(name == "神圣" ? "。" : ".")) << desc;
  // Switched to the language they were not loaded in.
  BuildConfig other = config();
  other.ORVANE_LANGUAGE = name == "神圣" ? "en" : "cn";
  ScopedBuildConfig use(other);
  ASSERT_NE(getLangTxt("神圣"), name);
  EXPECT_EQ(heroEquipProp::equipCareerConfig(3)->name_cn, name);
  EXPECT_EQ(*heroEquipProp::equipType(1), kind);
  EXPECT_EQ(heroEquipProp::equipCareerConfig(2)->desc_cn, desc);
}

}  // namespace
}  // namespace orv::app::equip_display_constants_test
