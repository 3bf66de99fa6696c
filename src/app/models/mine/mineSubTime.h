#pragma once
// The mines' time-left texts. Both give "0" for no time or none left, so a
// label always has a text. Units pass through the text lookup; the rob text
// is written as h:m:s in an English build.
#include <cstdint>
#include <optional>
#include <string>

namespace orv::app {

class mineSubTime {
 public:
  // s + "秒", m + "分" + s + "秒" or h + "小时" + m + "分" + s + "秒" (no
  // leading zeros, the largest unit first present); in English s, m:s or
  // h:m:s.
  std::string getPlunderLeftTime(std::optional<int64_t> seconds) const;
  // h + "小时" + m + "分钟", seconds dropped, in both languages.
  std::string getMineLeftTime(std::optional<int64_t> seconds) const;
};

}  // namespace orv::app
