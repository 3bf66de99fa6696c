/*
 * Reads this machine's private settings from a local JSON file and hands them out by key.
 * localSecrets() loads them on first use into one shared slot, which ScopedLocalSecrets can swap
 * for a while. A failed load still gives an object, with no values and a stored reason, so callers
 * meet a missing file and a missing key in the same way: get() returns nothing.
 */
#include "app/config/LocalSecrets.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace {

std::optional<LocalSecrets>& currentSecrets() {
  static std::optional<LocalSecrets> s;
  return s;
}

}  // namespace

LocalSecrets LocalSecrets::fromText(std::string_view text, const std::string& source) {
  LocalSecrets s;
  s.source_ = source;
  // Exactly 65536 bytes still pass; one more is refused before the parser sees the text.
  if (text.size() > kMaxSecretsFileBytes) {
    s.fault_ = "the file is larger than it may be";
    logError("local settings %s: %zu bytes is more than a settings file may hold; nothing read", source.c_str(),
             text.size());
    return s;
  }
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    s.fault_ = "the file is not a JSON object";
    logError("local settings %s: not a JSON object; nothing read", source.c_str());
    return s;
  }
  for (auto& [key, value] : j.items()) {
    if (!value.is_string()) {
      // Only the key is logged, cut to 64 bytes, so a value of the wrong type does not reach the
      // log.
      logError("local settings %s: %.64s is not a text and is ignored", source.c_str(), key.c_str());
      continue;
    }
    s.values_[key] = value.get<std::string>();
  }
  return s;
}

std::string LocalSecrets::defaultFilePath() {
  if (const char* f = std::getenv(kSecretsFileVariable); f && *f) return f;
  return fs::joinPath(fs::writableDir(), kSecretsFileName);
}

LocalSecrets LocalSecrets::fromDefaultFile() {
  const std::string path = defaultFilePath();
  // An absent file is not logged here; its reason waits in fault_ until get() misses a key.
  if (!fs::isFile(path)) {
    LocalSecrets s;
    s.source_ = path;
    s.fault_ = "the file does not exist";
    return s;
  }
  auto text = fs::readFile(path);
  if (!text) {
    LocalSecrets s;
    s.source_ = path;
    s.fault_ = "the file cannot be read";
    logError("local settings %s: cannot be read", path.c_str());
    return s;
  }
  return fromText(*text, path);
}

std::optional<std::string> LocalSecrets::get(std::string_view key) const {
  if (auto it = values_.find(key); it != values_.end()) return it->second;
  // The insert succeeds only at the first miss of a key, so repeated calls stay quiet. reported_
  // is mutable to let this const method remember it.
  if (reported_.insert(std::string(key)).second) {
    logInfo("local setting %.*s is not set (%s%s%s); what needs it is not configured",
            static_cast<int>(key.size()), key.data(), source_.c_str(), fault_.empty() ? "" : ": ",
            fault_.c_str());
  }
  return std::nullopt;
}

const LocalSecrets& localSecrets() {
  auto& c = currentSecrets();
  if (!c) c = LocalSecrets::fromDefaultFile();
  return *c;
}

// Unlike ScopedBuildConfig, this does not load the file first. If nothing was loaded yet,
// previous_ is empty, and after the scope the next localSecrets() reads the file.
ScopedLocalSecrets::ScopedLocalSecrets(LocalSecrets s) : previous_(std::move(currentSecrets())) { currentSecrets() = std::move(s); }
ScopedLocalSecrets::~ScopedLocalSecrets() { currentSecrets() = std::move(previous_); }

bool secretEquals(std::string_view entry, std::string_view secret) {
  // Every byte of the longer text is looked at, whatever matched before.
  const size_t n = std::max(entry.size(), secret.size());
  // The shorter text is padded with zeros below, so without this flag "abc" would equal "abc"
  // followed by a zero byte.
  unsigned diff = entry.size() == secret.size() ? 0u : 1u;
  for (size_t i = 0; i < n; ++i) {
    const unsigned a = i < entry.size() ? static_cast<unsigned char>(entry[i]) : 0u;
    const unsigned b = i < secret.size() ? static_cast<unsigned char>(secret[i]) : 0u;
    diff |= a ^ b;
  }
  // An empty secret matches nothing, not even an empty entry, so a setting left blank does not
  // open what it guards.
  return diff == 0 && !secret.empty();
}

}  // namespace orv::app
