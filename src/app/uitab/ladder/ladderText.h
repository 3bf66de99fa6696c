#pragma once
// The texts the duel widgets make from what the server sends: other
// players' names and messages as plain one-line text, and how long ago a
// duel was.
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::app {

// Names longer than this many bytes are no names (the battle loading refuses
// them too); the card shows the id instead.
inline constexpr size_t kLadderMaxNameBytes = 256;
// Characters of a name a card shows.
inline constexpr int kLadderNameChars = 16;

// Foreign text as a widget shows it: line breaks and other control
// characters become blanks, then the text is cut after `limit` characters
// (and passed through the word filter).
std::string ladderPlainText(std::string_view text, int limit);

// A nickname as a card shows it: the id when it is empty or too long.
std::string ladderShownName(std::string_view name, int64_t id);

// A season's standing as a line: "31-40组黄金II级第3名", in English
// "Lv. 31-40, Gold II, No.3"; an empty `levels` or `grade` leaves its part out.
std::string ladderStandingText(std::string_view levels, std::string_view grade, int64_t rank);

// How long ago `then` was at `now` (both server wall-clock seconds): the
// first whole unit that is not 0, years to seconds ("3小时前", in English
// "3 hours ago"); empty when no
// time passed, or when `then` lies ahead.
std::string ladderAgoText(int64_t now, int64_t then);

}  // namespace orv::app
