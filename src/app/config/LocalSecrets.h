#pragma once
// Settings that must never be part of the repository: keys, salts, access
// codes and the default password of this machine's builds. They come from one
// JSON object of text values in a local file: the file named by the
// environment variable ORVANE_SECRETS_FILE, or else "secrets.json" in the
// writable directory. res/config/secrets.example.json lists every key.
//
// A missing file, a file that is no such object, or a missing key gives one
// log line naming the key (once per key), and the feature that needs it
// counts as not configured. No value is ever written to the log.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orv::app {

inline constexpr const char* kSecretsFileVariable = "ORVANE_SECRETS_FILE";
inline constexpr const char* kSecretsFileName = "secrets.json";
// A settings file is a few lines; a larger one is refused unread.
inline constexpr size_t kMaxSecretsFileBytes = 64 * 1024;

// The keys this client knows (the example file lists them all).
namespace secret_key {
inline constexpr const char* DefaultPassword = "DefaultPassword";
inline constexpr const char* TesterSkipGuideCode = "TesterSkipGuideCode";
inline constexpr const char* TesterTestServerCode = "TesterTestServerCode";
inline constexpr const char* CrossChannelAppKey = "CrossChannelAppKey";
inline constexpr const char* CrossChannelAppSecret = "CrossChannelAppSecret";
inline constexpr const char* CrossChannelPrivateKey = "CrossChannelPrivateKey";
inline constexpr const char* CrossChannelVerifyUrl = "CrossChannelVerifyUrl";
inline constexpr const char* QuissetSignSalt1 = "QuissetSignSalt1";
inline constexpr const char* QuissetSignSalt2 = "QuissetSignSalt2";
// The player card's moderator tools (tools builds only): the phrases that
// send a mute and an unmute of the shown player.
inline constexpr const char* ModeratorMutePhrase = "ModeratorMutePhrase";
inline constexpr const char* ModeratorUnmutePhrase = "ModeratorUnmutePhrase";
}  // namespace secret_key

// Compares an entry with a secret in a time that depends only on their
// lengths, never on where they first differ.
bool secretEquals(std::string_view entry, std::string_view secret);

class LocalSecrets {
 public:
  // An empty set (every key missing) read from nowhere.
  LocalSecrets() = default;
  // The settings of a file's text; `source` names it in log lines.
  static LocalSecrets fromText(std::string_view text, const std::string& source);
  // The file of ORVANE_SECRETS_FILE (when set and not empty), else
  // <writable dir>/secrets.json.
  static LocalSecrets fromDefaultFile();
  static std::string defaultFilePath();

  // The value, or nothing with one log line per key (the first time).
  std::optional<std::string> get(std::string_view key) const;
  bool has(std::string_view key) const { return values_.count(std::string(key)) > 0; }
  const std::string& source() const { return source_; }

 private:
  std::string source_ = "(no settings file)";
  std::string fault_;  // why nothing could be read, for the missing-key line
  std::map<std::string, std::string, std::less<>> values_;
  mutable std::set<std::string, std::less<>> reported_;
};

// The settings in force, read on first use.
const LocalSecrets& localSecrets();
// Replaces the settings in force for the lifetime of the object (tests).
class ScopedLocalSecrets {
 public:
  explicit ScopedLocalSecrets(LocalSecrets s);
  ~ScopedLocalSecrets();
  ScopedLocalSecrets(const ScopedLocalSecrets&) = delete;
  ScopedLocalSecrets& operator=(const ScopedLocalSecrets&) = delete;

 private:
  std::optional<LocalSecrets> previous_;
};

}  // namespace orv::app
