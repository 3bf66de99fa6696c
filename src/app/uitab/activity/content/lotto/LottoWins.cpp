/*
 * Turns raw win records into checked, sorted values for the lotto panel and splits a win into reel
 * digits. Each record of a list goes through readLottoWin, so one bad record is logged and dropped
 * while the others stay.
 */
#include "app/uitab/activity/content/lotto/LottoWins.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/TimeEventM.h"
#include "app/models/activity/ActivityFields.h"
#include "app/uitab/common/text/Utf8Walk.h"
#include "base/Log.h"
#include "base/OwnRandom.h"

namespace orv::app::activityUi {

namespace {

// The first `chars` characters of a UTF-8 text.
std::string lottoFirstChars(const std::string& text, size_t chars) {
  // Counts in bytes, one lead byte at a time: two characters of "a中b" end at byte 1 + 3 = 4. A
  // text cut off inside its last character can push the count past the end, hence the min below.
  size_t at = 0;
  for (size_t n = 0; n < chars && at < text.size(); ++n) at += utf8LeadLength(static_cast<unsigned char>(text[at]));
  return text.substr(0, std::min(at, text.size()));
}

}  // namespace

std::optional<LottoWin> readLottoWin(const nlohmann::json& record) {
  if (!record.is_object()) {
    logError("lotto panel: a win record that is no record is skipped");
    return std::nullopt;
  }
  auto info = record.find("PlayerIf");
  if (info == record.end() || !info->is_object()) {
    logError("lotto panel: a win record without PlayerIf is skipped");
    return std::nullopt;
  }
  const auto id = activityWholeAt(&*info, "PlayerID");
  const auto gold = activityWholeAt(&record, "GetGold", 0, kLottoMaxWin);
  const auto time = activityWholeAt(&record, "GetTime", 0, TimeEvent::kLatestServerSecs);
  if (!id || !gold || !time) {
    // Names only the first unreadable field, in the order id, win, time.
    logError("lotto panel: a win record without a readable %s is skipped", !id     ? "PlayerIf.PlayerID"
                                                                           : !gold ? "GetGold"
                                                                                   : "GetTime");
    return std::nullopt;
  }
  LottoWin win{*id, "", *gold, *time};
  if (auto name = info->find("Nickname"); name != info->end() && name->is_string())
    win.Nickname = lottoFirstChars(name->get<std::string>(), kLottoMaxNickChars);
  return win;
}

// The limit is strict: a win at exactly `after` is left out. A list that is no array gives an
// empty result.
std::vector<LottoWin> lottoWinsNewestFirst(const nlohmann::json& list, std::optional<int64_t> after) {
  std::vector<LottoWin> wins;
  if (!list.is_array()) return wins;
  for (const auto& record : list)
    if (auto win = readLottoWin(record); win && (!after || win->GetTime > *after)) wins.push_back(std::move(*win));
  std::stable_sort(wins.begin(), wins.end(),
                   [](const LottoWin& a, const LottoWin& b) { return a.GetTime > b.GetTime; });
  return wins;
}

// Fills from the units at index 5 upward, so 12345 becomes 0 1 2 3 4 5, and 1234567 keeps 2 3 4 5
// 6 7.
std::array<int, kLottoReelCount> lottoDigits(int64_t win) {
  std::array<int, kLottoReelCount> digits{};
  int64_t rest = std::max<int64_t>(win, 0);
  for (int i = kLottoReelCount - 1; i >= 0; --i) {
    digits[static_cast<size_t>(i)] = static_cast<int>(rest % 10);
    rest /= 10;
  }
  return digits;
}

Random& lottoReelRandom() {
  // One static object serves every caller, and it lasts long enough for the reels, which keep only
  // a pointer to it.
  static OwnRandom r("lottoReels");
  return r.get();
}

}  // namespace orv::app::activityUi
