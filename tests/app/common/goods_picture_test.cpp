// The picture number of an ordinary item: the picture table's, else its own id.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/data/GetNormalGoodsShowID.h"

namespace orv::app {
namespace {

TEST(GoodsPicture, ScrollsShareOnePictureAndOtherItemsShowTheirOwn) {
  const std::pair<int64_t, int64_t> cases[] = {
      {28001, 28001}, {28002, 28001}, {28166, 28001}, {28167, 28167}, {1, 1},
      {24002, 24002}, {77777, 77777}, {0, 0},         {int64_t{1} << 40, int64_t{1} << 40}};
  for (const auto& [id, picture] : cases) EXPECT_EQ(getNorGoodsSID(id), picture) << id;
}

}  // namespace
}  // namespace orv::app
