#pragma once
// The one door to the small local files in the writable directory: the
// account list, the per-player settings, the device's common settings and the
// chat histories. One file is current at a time; a caller selects its slot
// right before it reads or writes, and every write rewrites the whole file.
//
// Secrets never reach a plain file: the account list (passwords included)
// lives whole in the secure store, and the channel tokens of the common
// settings are kept there too, with only a marker left under their key in
// CommonData.txt. Callers see the same records either way.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ServiceRef.h"

namespace orv::platform {
class SecureStore;
}

namespace orv::app {

// The slots (the `state` of setState) and their files.
inline constexpr int GAMEDATA_SLOT_ACCOUNTS = 1;      // "IDGameData.txt", device
inline constexpr int GAMEDATA_SLOT_PLAYER = 2;        // <id>"GameData.txt"
inline constexpr int GAMEDATA_SLOT_PRIVATE_CHAT = 4;  // <id>"PrivateChatMsg.txt"
inline constexpr int GAMEDATA_SLOT_COMMON = 5;        // "CommonData.txt", device
inline constexpr int GAMEDATA_SLOT_CHAT_RECORD = 7;   // <id>"chatRecord.txt"

// The account list keeps the most recent accounts first, at most this many.
inline constexpr size_t kMaxAccounts = 5;

// One entry of the account list.
struct AccountRecord {
  std::string userName;  // account name or bound e-mail
  std::string password;
  std::optional<int64_t> zoneID;  // the zone chosen with it

  nlohmann::json toJson() const;
  // Nothing for an entry without a text userName.
  static std::optional<AccountRecord> fromJson(const nlohmann::json& j);
};

// The file name of a slot. The player id must be a whole number from 0 up
// (a number, or a text of decimal digits) and is written in decimal; anything
// else, a missing id for a per-player slot, or an unknown slot gives nothing
// with a log line, so no outside text ever becomes part of a path.
std::optional<std::string> gameDataFileName(int slot, const nlohmann::json& playerId = nullptr);

// Key names are compared upper-cased (ASCII).
std::string gameDataKey(std::string_view key);

class GameData {
 public:
  // Value left in CommonData.txt under a key whose value is in the secure store.
  static constexpr const char* kSecureMarker = "(kept in the secure store)";
  // Upper-cased keys of the common settings that are secrets.
  static const std::vector<std::string>& commonSecretKeys();

  // Uses a secure store of its own in the writable directory.
  GameData();
  // Shares a secure store that outlives this object.
  explicit GameData(platform::SecureStore& store);
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // Makes the slot's file current and loads it; the previous current file is
  // forgotten without being written. A per-player file that cannot be read is
  // started with the defaults and written at once. A refused selection (bad
  // slot or id) leaves no file current, so later writes cannot land in the
  // previously selected file. Returns whether a file is current.
  bool setState(int state, const nlohmann::json& id = nullptr);

  // Stores the value under the upper-cased key and rewrites the whole current
  // file. False (logged) without a current map file, or when it cannot be written.
  bool save(std::string_view key, nlohmann::json value);
  // The value under the upper-cased key; nothing with the line "<KEY> not found".
  std::optional<nlohmann::json> getDataByKey(std::string_view key) const;
  // The same read from a slot's file without making it current, for readers
  // of a setting that must not move the selection under a feature that
  // selected its own file. The current file is read as it stands; another is
  // read from disk, and a per-player settings file not written yet reads as
  // its defaults (nothing is created). The account list and the secret keys
  // of the common settings are not read this way (nothing, with a log line).
  std::optional<nlohmann::json> peekDataByKey(int state, const nlohmann::json& id, std::string_view key) const;

  // Account list operations; the account-list slot must be current.
  void saveIDNode(const AccountRecord& record);
  void delIDNode(std::string_view userName);
  // A deep copy of the whole current table (the account list with slot 1).
  nlohmann::json getIDNode() const;
  // The readable entries of the account list when it is current.
  std::vector<AccountRecord> accounts() const;

  // The current table, and a whole replacement written through the current
  // store (the chat records copy the table, edit it and write it back).
  const nlohmann::json& data() const { return data_; }
  bool writeData(nlohmann::json table);

  std::optional<int> currentSlot() const { return slot_; }
  // The current file's name, for logs and tests.
  const std::string& currentFileName() const { return fileName_; }

 private:
  void clearSelection();
  bool writeCurrent();
  nlohmann::json loadAccounts();
  nlohmann::json loadMap(bool& unreadable);
  void restoreCommonSecrets();
  bool persistAccounts();
  bool persistMap();
  std::string secretName(const std::string& key) const;
  bool isSecretKey(const std::string& key) const;

  std::unique_ptr<platform::SecureStore> ownStore_;
  platform::SecureStore& secure_;
  std::optional<int> slot_;
  std::string fileName_;
  std::string path_;
  nlohmann::json data_ = nlohmann::json::object();
};

inline ServiceRef<GameData> GameDataM{"GameDataM"};

}  // namespace orv::app
