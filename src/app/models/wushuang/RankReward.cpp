#include "app/models/wushuang/RankReward.h"

#include "app/config/BuildConfig.h"
#include "app/props/alarenarankenc.h"

namespace orv::app {

namespace {

constexpr int64_t kSecondsPerHour = 3600;

const props::AlArenaRankEncRow* peerlessBandOf(int64_t rank) { return props::alarenarankenc().bandOf(rank); }

}  // namespace

double peerlessRankCoinsPerHour(int64_t rank) {
  const auto* band = peerlessBandOf(rank);
  if (!band) return 0;
  return static_cast<double>(band->encAlCoin(rank, kSecondsPerHour).value_or(0));
}

std::string peerlessRankBandText(int64_t rank, bool english) {
  const auto* band = peerlessBandOf(rank);
  if (!band) return {};
  const std::string lo = std::to_string(band->MinRank), hi = std::to_string(band->MaxRank);
  if (band->MinRank == band->MaxRank) return english ? "No." + lo : "（第 " + lo + " 名）";
  return english ? "No." + lo + " to No." + hi : "（第 " + lo + " 至第 " + hi + " 名）";
}

bool rankRewardTextEnglish() { return config().ORVANE_LANGUAGE == "en"; }

}  // namespace orv::app
