#pragma once
// Finds sound files (the writable copy before the shipped one) and reports a
// file that cannot be played once, not on every attempt: a missing button
// sound would otherwise flood the log.
#include <optional>
#include <set>
#include <string>

namespace orv::engine {

class SoundFiles {
 public:
  // The full path of an existing file, or nothing (logged once per name).
  std::optional<std::string> resolve(const std::string& name);
  // Logs once per name that an existing file could not be played.
  void reportUnplayable(const std::string& name, const std::string& reason);

 private:
  std::set<std::string> reported_;
};

}  // namespace orv::engine
