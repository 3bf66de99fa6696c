#pragma once
// The lotto's win records as the panel reads them (checked, since they come
// from the server and from other players' draws), the split of a win into
// the six reel digits, and the reels' own random sequence.
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/Random.h"

namespace orv::app::activityUi {

inline constexpr int kLottoReelCount = 6;
// The largest win a record may carry; above it the record is refused.
inline constexpr int64_t kLottoMaxWin = 1'000'000'000'000'000;
// A longer nickname is cut to this many characters.
inline constexpr size_t kLottoMaxNickChars = 24;

struct LottoWin {
  int64_t PlayerID = 0;
  std::string Nickname;
  int64_t GetGold = 0;
  int64_t GetTime = 0;
};

// A record {PlayerIf {PlayerID, Nickname}, GetGold, GetTime}; nothing (with
// a log line naming what is wrong) when it lacks a readable winner, win or
// time. A nickname that is no text reads as the empty text.
std::optional<LottoWin> readLottoWin(const nlohmann::json& record);
// The readable records of `list`, newest first (equal times keep their
// order); with `after`, only those drawn later than it.
std::vector<LottoWin> lottoWinsNewestFirst(const nlohmann::json& list, std::optional<int64_t> after = std::nullopt);
// The lowest six decimal digits of `win`, most significant first (reel 1 to
// reel 6); a negative win gives zeros.
std::array<int, kLottoReelCount> lottoDigits(int64_t win);

// The reels' random sequence, seeded from the device clock once (tests seed it).
Random& lottoReelRandom();

}  // namespace orv::app::activityUi
