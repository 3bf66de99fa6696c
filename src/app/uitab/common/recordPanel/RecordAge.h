#pragma once
// How long ago a record was, as the record rows show it: the largest whole
// unit that is not zero ("3天前", "2小时前"), except that within the first
// months the days are shown up to 30. Replays of records three days old or
// more are no longer offered.
#include <cstdint>
#include <string>

namespace orv::app {

struct RecordAge {
  std::string text;     // "" when no time has passed
  bool tooOld = false;  // three days or more: share and replay hide
};

// From `then` to `now`, both server wall-clock seconds.
RecordAge recordAgeBetween(int64_t now, int64_t then);

}  // namespace orv::app
