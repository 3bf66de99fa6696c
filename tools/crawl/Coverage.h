#pragma once
// Which router entries a crawl reached, and what is known of those no tap
// from the main city can reach in this build.
#include <optional>
#include <string>

#include "crawl/ScreenState.h"

namespace orv::crawl {

// The screen an entry's factory opens: "ui" and the entry's name with a
// capital ("dpsResult" opens uiDpsResult).
std::string screenOfEntry(const std::string& entry);

// Whether the entry's screen stands in `s`: some screens open without the
// router (the battle's result screens, the city at the start), and standing
// in a state the taps reached is reaching them.
bool entryShownIn(const std::string& entry, const ScreenState& s);

// Why no player's tap reaches `entry` in this build, when that is known.
std::optional<std::string> whyUnreachable(const std::string& entry);

}  // namespace orv::crawl
