#pragma once
// A notification's JSON text written straight into a buffer, without the
// record toMsgData builds: the battle log writes one for every notification
// of a battle. The text decodes to exactly toMsgData's record.
#include <string>

#include "app/battle/BNotice.h"

namespace orv::app::battle {

// Appends the text to `out`. False when the notification cannot be written
// as JSON (a number that is not finite, text that is not UTF-8, a record
// nested too deeply); `out` then holds a partial text the caller discards.
bool appendNoticeJson(const BNotice& n, std::string& out);
// The same text quoted as the battle log writes it (appendQuoted), in one pass.
bool appendQuotedNoticeJson(const BNotice& n, std::string& out);

}  // namespace orv::app::battle
