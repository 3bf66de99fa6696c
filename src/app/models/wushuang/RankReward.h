#pragma once
// The peerless arena's hourly rank rewards, from the rank reward bands.
#include <cstdint>
#include <string>

namespace orv::app {

// The coins an hour at a rank; 0 when no band holds it.
double peerlessRankCoinsPerHour(int64_t rank);
// The rank's band as text: "（第 6 至第 7 名）" / "No.6 to No.7", a band of one
// rank "（第 1 名）" / "No.1"; "" when no band holds the rank.
std::string peerlessRankBandText(int64_t rank, bool english);
// Whether the build shows these texts in English.
bool rankRewardTextEnglish();

}  // namespace orv::app
