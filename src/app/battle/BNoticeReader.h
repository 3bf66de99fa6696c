#pragma once
// The one strict reader of battle-band notification bodies: whatever a body
// came from (the local engine's record, a replay's entry, a watched live
// battle, the duel server's envelope), the battle screen takes it only as
// the typed record of its id. The reader walks the same field lists that
// write the records (BNotice.h), so reading and writing cannot drift apart.
//
// A body is refused whole when a field is missing, unknown, of the wrong
// type or out of range: units 1 to 99999 (0 for "none" where a unit is
// optional: targets, attackers, casters, owners), status ids 1 to 119,
// one-shot effects 1 to 18, hit effect kinds and projectile kinds from 0,
// finite points, at most PosList::kRoom strike points and
// PromptList's room of prompts, and unit states only among the STATE_ names.
#include <optional>
#include <string>

#include "app/battle/BNotice.h"

namespace orv::app::battle {

inline constexpr int kMinNoticeUnit = 1, kMaxNoticeUnit = 99999;
inline constexpr int kMinNoticeStatus = 1, kMaxNoticeStatus = 119;
inline constexpr int kMinOnceEffect = 1, kMaxOnceEffect = 18;
// Params records of status effects: bounded before they reach a view.
inline constexpr std::size_t kMaxNoticeParams = 64;

// The typed notification of `msgId` read from `body`, or nothing with the
// fault as one line (the id has no record, or the body does not read).
std::optional<BNotice> readBNotice(int msgId, const MsgData& body, std::string& fault);

}  // namespace orv::app::battle
