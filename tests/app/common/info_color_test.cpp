// The name colour of every item quality, the fallback for any other index,
// and the equipment screens reading the same colours.
#include <gtest/gtest.h>

#include <climits>

#include "app/common/infoColorProp.h"
#include "app/props/goodsprop.h"
#include "app/uitab/heroEquip/heroEquipProp.h"

namespace orv::app {
namespace {

using engine::Color3B;

TEST(InfoColorProp, ANameColourForEveryQualityAndWhiteForAnyOtherIndex) {
  // Indices 1 to 6 have their own rows; 0, 7, negative values and both int limits get the same
  // colour as index 1. The limits would expose an index that is used before its range is checked.
  struct Case {
    int index;
    Color3B colour;
  } cases[] = {
      {1, {217, 217, 219}},  {2, {109, 216, 98}},        {3, {60, 165, 255}},        {4, {232, 79, 226}},
      {5, {254, 183, 58}},   {6, {255, 10, 10}},         {0, {217, 217, 219}},       {7, {217, 217, 219}},
      {-1, {217, 217, 219}}, {INT_MIN, {217, 217, 219}}, {INT_MAX, {217, 217, 219}},
  };
  for (const Case& c : cases) EXPECT_EQ(infoColorProp::getNameColor(c.index), c.colour) << c.index;
}

TEST(InfoColorProp, EveryShippedGoodsColourHasItsOwnColourAndTheEquipmentScreensAgree) {
  // The ASSERTs stop at the first row whose colour lies outside the table, and the trace names
  // that row's ID.
  for (const auto& g : props::goodsprop().rows()) {
    SCOPED_TRACE(g.ID);
    ASSERT_GE(g.Color, 0);
    ASSERT_LT(g.Color, static_cast<int>(infoColorProp::kNameColors.size()));
  }
  // The equipment screens count colours from 0 and getNameColor from 1, so colour 4 there must
  // equal index 5 here.
  for (int colour = 0; colour < 5; ++colour)
    EXPECT_EQ(heroEquipProp::nameColor(colour), infoColorProp::getNameColor(colour + 1)) << colour;
  EXPECT_NE(infoColorProp::getNameColor(6), infoColorProp::getNameColor(1));
}

}  // namespace
}  // namespace orv::app
