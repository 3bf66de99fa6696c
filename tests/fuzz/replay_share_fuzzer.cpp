// The replay share reader on any chat text. Whatever it accepts holds only
// ids a replay link may carry, and writing the record again (both forms)
// reads back to the same record and comment.
#include <string>

#include "FuzzSupport.h"
#include "app/uitab/common/recordPanel/ReplayInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orv::app;
  if (size > 2 * kMaxShareTextBytes) return 0;
  orv::fuzz::beginInput(size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto share = parseReplayShare(text);
  if (!share) return 0;
  const ReplayInfo& info = share->info;
  FUZZ_CHECK(info.ChalID >= 1 && info.ChalID <= kMaxShareChalID);
  FUZZ_CHECK(info.BLIdx >= 0 && info.BLIdx <= kMaxShareBLIdx);
  FUZZ_CHECK(isReplayPvpType(info.PvpType));
  FUZZ_CHECK(info.CNickname.size() <= kMaxShareNickBytes && info.BNickname.size() <= kMaxShareNickBytes);
  FUZZ_CHECK(!info.extra || info.extra->type == "wushuang" || info.extra->type == "sky");
  for (bool priv : {false, true}) {
    const std::string again = priv ? privateShareText(info, share->comment) : channelShareText(info, share->comment);
    if (again.size() > kMaxShareTextBytes) continue;  // the writer's escapes may lengthen it
    auto back = parseReplayShare(again);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->info == info);
    FUZZ_CHECK(back->comment == share->comment);
    FUZZ_CHECK(back->isPrivate == priv);
  }
  return 0;
}
