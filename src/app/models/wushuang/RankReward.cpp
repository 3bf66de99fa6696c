#include "app/models/wushuang/RankReward.h"

#include "app/config/BuildConfig.h"

namespace orv::app {

// The bands arrive with their table; until then no band holds a rank.
double peerlessRankCoinsPerHour(int64_t rank) {
  (void)rank;
  return 0;
}

std::string peerlessRankBandText(int64_t rank, bool english) {
  (void)rank;
  (void)english;
  return {};
}

bool rankRewardTextEnglish() { return config().ORVANE_LANGUAGE == "en"; }

}  // namespace orv::app
