/*
 * Keeps one small file selected, with its whole table in memory as data_. setState picks the slot,
 * works out the file name and loads the table; reads then come from memory, while save, writeData
 * and the account calls change the table and rewrite the store. The account list goes to the
 * secure store as one text, the other slots to a key/value file, with the common slot's secrets
 * diverted to the secure store. A slot must be selected before a write, or the write is refused.
 */
#include "app/GameDataM.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/Log.h"
#include "platform/CJson.h"
#include "platform/FileSystem.h"
#include "platform/JsonFields.h"
#include "platform/KeyValueFile.h"
#include "platform/SecureStore.h"

namespace orv::app {
namespace {

using nlohmann::json;

// For the other slots the callers pass null in place of the id, so an id given with them is
// ignored.
bool slotNeedsPlayer(int slot) {
  return slot == GAMEDATA_SLOT_PLAYER || slot == GAMEDATA_SLOT_PRIVATE_CHAT || slot == GAMEDATA_SLOT_CHAT_RECORD;
}

// A player id as a whole number from 0 up, or nothing.
std::optional<int64_t> playerIdOf(const json& id) {
  if (id.is_number()) return platform::intValue(id, 0, INT64_MAX);
  if (id.is_string()) {
    const auto& s = id.get_ref<const std::string&>();
    if (s.empty()) return std::nullopt;
    // from_chars would accept a leading minus, so the digits are checked first: "-5", "+5" and "
    // 5" are refused. Leading zeros pass, and "007" becomes 7.
    for (char c : s)
      if (c < '0' || c > '9') return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A run of digits too long for 64 bits, such as twenty nines, passes the loop above and is
    // refused here.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

// A short, printable form of a refused id for the log line.
std::string describe(const json& id) {
  // The replace handler keeps dump from throwing on invalid UTF-8. The output is pure ASCII, so
  // the cut at 40 cannot split a character.
  std::string text = id.dump(-1, ' ', true, json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  return text;
}

// setState writes these defaults to disk, while peekDataByKey only reads from them. The keys must
// be upper-case, because lookups upper-case the key they are given.
json playerDefaults(int64_t playerId) {
  return json{{"VIT_AM", true},      {"VIT_PM", true},     {"VIT_FULL", true},     {"SHOP_AM", true},
              {"SHOP_PM", false},    {"SKILL_FULL", false}, {"PVP_ATTACK", false}, {"PVP_ACTIVITE", false},
              {"MUSIC", true},       {"BATTLE", true},      {"EFF", true},          {"PLAYER_ID", playerId},
              {"NEW_STASKS", json::array()}};
}

// Stored entries can be of any JSON type, and get_ref throws on a wrong one, so the type is
// checked first. Names must match exactly, case included.
bool sameUser(const json& entry, std::string_view userName) {
  if (!entry.is_object()) return false;
  auto it = entry.find("userName");
  return it != entry.end() && it->is_string() && it->get_ref<const std::string&>() == userName;
}

}  // namespace

json AccountRecord::toJson() const {
  json j{{"userName", userName}, {"password", password}};
  if (zoneID) j["zoneID"] = *zoneID;
  return j;
}

// Only userName is required. A password that is not text loads as empty, and a zoneID that is not
// an integer as none.
std::optional<AccountRecord> AccountRecord::fromJson(const json& j) {
  if (!j.is_object()) return std::nullopt;
  auto name = j.find("userName");
  if (name == j.end() || !name->is_string()) return std::nullopt;
  AccountRecord r;
  r.userName = name->get<std::string>();
  if (auto pw = j.find("password"); pw != j.end() && pw->is_string()) r.password = pw->get<std::string>();
  if (auto z = j.find("zoneID"); z != j.end() && z->is_number_integer()) r.zoneID = z->get<int64_t>();
  return r;
}

std::optional<std::string> gameDataFileName(int slot, const json& playerId) {
  switch (slot) {
    case GAMEDATA_SLOT_ACCOUNTS: return std::string("IDGameData.txt");
    case GAMEDATA_SLOT_COMMON: return std::string("CommonData.txt");
    case GAMEDATA_SLOT_PLAYER:
    case GAMEDATA_SLOT_PRIVATE_CHAT:
    case GAMEDATA_SLOT_CHAT_RECORD: break;
    default:
      logError("GameDataM: unknown slot %d", slot);
      return std::nullopt;
  }
  auto id = playerIdOf(playerId);
  if (!id) {
    logError("GameDataM: slot %d needs a player id that is a whole number from 0 up, got %s", slot,
             describe(playerId).c_str());
    return std::nullopt;
  }
  const char* suffix = slot == GAMEDATA_SLOT_PLAYER         ? "GameData.txt"
                       : slot == GAMEDATA_SLOT_PRIVATE_CHAT ? "PrivateChatMsg.txt"
                                                            : "chatRecord.txt";
  // The name is printed from the parsed number: both 42 and "042" give "42GameData.txt" in the
  // player slot.
  return std::to_string(*id) + suffix;
}

std::string gameDataKey(std::string_view key) {
  std::string s(key);
  // The cast matters because toupper is undefined for negative char values.
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

const std::vector<std::string>& GameData::commonSecretKeys() {
  static const std::vector<std::string> keys = {"WEIXINQQTOKEN", "WEIXINQQRFTOKEN"};
  return keys;
}

// ownStore_ is declared before secure_, so the store exists when the reference binds to it. Keep
// that order in the header.
GameData::GameData() : ownStore_(std::make_unique<platform::SecureStore>()), secure_(*ownStore_) {}

GameData::GameData(platform::SecureStore& store) : secure_(store) {}

// Defined here because the header only forward-declares SecureStore, and unique_ptr needs the full
// type to delete it.
GameData::~GameData() = default;

void GameData::clearSelection() {
  slot_.reset();
  fileName_.clear();
  path_.clear();
  data_ = json::object();
}

bool GameData::setState(int state, const json& id) {
  clearSelection();
  auto name = gameDataFileName(state, slotNeedsPlayer(state) ? id : json());
  if (!name) return false;
  slot_ = state;
  fileName_ = *name;
  path_ = fs::joinPath(fs::writableDir(), fileName_);

  if (state == GAMEDATA_SLOT_ACCOUNTS) {
    data_ = loadAccounts();
    return true;
  }
  bool noTable = false;
  data_ = loadMap(noTable);
  // noTable is set for every load result but Loaded, a corrupt file included. The id can be
  // dereferenced below because gameDataFileName has already accepted it.
  if (state == GAMEDATA_SLOT_PLAYER && noTable) {
    data_ = playerDefaults(*playerIdOf(id));
    writeCurrent();
  }
  if (state == GAMEDATA_SLOT_COMMON) restoreCommonSecrets();
  return true;
}

json GameData::loadMap(bool& noTable) {
  platform::KeyValueFile file(path_);
  auto result = file.load();
  noTable = result != platform::KeyValueFile::LoadResult::Loaded;
  if (result == platform::KeyValueFile::LoadResult::Corrupt) logError("error");
  return file.values();
}

// Reads the list from the secure store under the bare file name; path_ is not opened for this
// slot. Missing or damaged data gives an empty array, so the account calls can rely on data_ being
// one.
json GameData::loadAccounts() {
  auto stored = secure_.get(secretName({}));
  if (!stored) return json::array();
  auto list = CJson::decode(*stored);
  if (!list || !list->is_array()) {
    logError("error");
    logError("GameDataM: the stored account list is damaged; starting with an empty list");
    return json::array();
  }
  return std::move(*list);
}

// Puts the real secrets in place of the markers after the common file is loaded. A readable value
// in the secure store wins over the file. Otherwise a leftover marker is dropped, so that callers
// don't take it for a token, and anything else counts as a secret still in clear.
void GameData::restoreCommonSecrets() {
  bool foundInClear = false;
  for (const auto& key : commonSecretKeys()) {
    if (auto stored = secure_.get(secretName(key))) {
      if (auto value = CJson::decode(*stored)) {
        data_[key] = std::move(*value);
        continue;
      }
      logError("GameDataM: the stored value of %s is damaged", key.c_str());
    }
    auto it = data_.find(key);
    if (it == data_.end()) continue;
    if (it->is_string() && it->get_ref<const std::string&>() == kSecureMarker) {
      logError("GameDataM: %s is missing from the secure store", key.c_str());
      data_.erase(it);
    } else {
      foundInClear = true;
    }
  }
  // A secret found in the plain file is moved to the secure store at once.
  if (foundInClear) writeCurrent();
}

// Gives "CommonData.txt/WEIXINQQTOKEN" for a token, and the file name alone for the account list.
std::string GameData::secretName(const std::string& key) const {
  return key.empty() ? fileName_ : fileName_ + "/" + key;
}

bool GameData::isSecretKey(const std::string& key) const {
  if (slot_ != GAMEDATA_SLOT_COMMON) return false;
  for (const auto& k : commonSecretKeys())
    if (k == key) return true;
  return false;
}

bool GameData::writeCurrent() {
  if (!slot_) return false;
  return *slot_ == GAMEDATA_SLOT_ACCOUNTS ? persistAccounts() : persistMap();
}

bool GameData::persistAccounts() {
  auto text = CJson::encode(data_);
  if (!text) {
    logError("GameDataM: the account list cannot be encoded; not saved");
    return false;
  }
  if (!secure_.put(secretName({}), *text)) {
    logError("GameDataM: the account list could not be kept in the secure store; it lasts for this run only");
    return false;
  }
  return true;
}

// Builds the file anew from data_ without loading the old one. A secret is put in the secure store
// before the file is saved, and its marker goes into the file even if that put fails, so the clear
// value never falls back to disk.
bool GameData::persistMap() {
  platform::KeyValueFile file(path_);
  bool secretsKept = true;
  for (const auto& [key, value] : data_.items()) {
    if (!isSecretKey(key)) {
      file.set(key, value);
      continue;
    }
    file.set(key, kSecureMarker);
    auto text = CJson::encode(value);
    // Saving any common setting passes through here, so an unchanged secret is not stored again.
    // The test of `text` comes first because a failed encode and a missing entry are both empty
    // and would compare equal.
    if (text && secure_.get(secretName(key)) == text) continue;
    if (!text || !secure_.put(secretName(key), *text)) {
      logError("GameDataM: %s could not be kept in the secure store; it lasts for this run only", key.c_str());
      secretsKept = false;
    }
  }
  // A secret no longer in the table must leave the secure store too, or restoreCommonSecrets would
  // bring it back at the next selection.
  if (slot_ == GAMEDATA_SLOT_COMMON) {
    for (const auto& key : commonSecretKeys())
      if (!data_.contains(key) && secure_.get(secretName(key))) secure_.erase(secretName(key));
  }
  // save() stands first so that the file is written even when a secret could not be kept.
  return file.save() && secretsKept;
}

bool GameData::save(std::string_view key, json value) {
  std::string k = gameDataKey(key);
  if (!slot_) {
    logError("GameDataM.save: no file is selected; %s not saved", k.c_str());
    return false;
  }
  if (*slot_ == GAMEDATA_SLOT_ACCOUNTS) {
    logError("GameDataM.save: the account list takes account records only; %s not saved", k.c_str());
    return false;
  }
  // The new value stays in memory even if the write fails; false then means that it may not
  // outlast this run.
  data_[k] = std::move(value);
  return writeCurrent();
}

std::optional<json> GameData::getDataByKey(std::string_view key) const {
  std::string k = gameDataKey(key);
  // The account list is an array, so a lookup by key finds nothing while that slot is current.
  if (data_.is_object()) {
    auto it = data_.find(k);
    if (it != data_.end()) return *it;
  }
  logInfo("%s not found", k.c_str());
  return std::nullopt;
}

std::optional<json> GameData::peekDataByKey(int state, const json& id, std::string_view key) const {
  const std::string k = gameDataKey(key);
  auto name = gameDataFileName(state, slotNeedsPlayer(state) ? id : json());
  if (!name) return std::nullopt;
  // Names are compared rather than slots, because two players' files share a slot number. This
  // also comes before the secret check, so the tokens can be read while the common file is
  // selected.
  if (slot_ && *name == fileName_) return getDataByKey(k);
  const auto& secrets = commonSecretKeys();
  if (state == GAMEDATA_SLOT_ACCOUNTS ||
      (state == GAMEDATA_SLOT_COMMON && std::find(secrets.begin(), secrets.end(), k) != secrets.end())) {
    logError("GameDataM.peekDataByKey: %s of %s is kept in the secure store; select the file to read it", k.c_str(),
             name->c_str());
    return std::nullopt;
  }
  platform::KeyValueFile file(fs::joinPath(fs::writableDir(), *name));
  const auto result = file.load();
  if (result == platform::KeyValueFile::LoadResult::Corrupt) logError("error");
  // The defaults replace a table that could not be loaded. A loaded table that merely lacks the
  // key still reports it as not found.
  const json table = result != platform::KeyValueFile::LoadResult::Loaded && state == GAMEDATA_SLOT_PLAYER
                         ? playerDefaults(*playerIdOf(id))
                         : file.values();
  auto it = table.find(k);
  if (it != table.end()) return *it;
  logInfo("%s not found", k.c_str());
  return std::nullopt;
}

// Puts the account at the front of the list, replacing an entry of the same name as a whole, so a
// record without zoneID drops the old zone. With a, b, c, d, e stored, saving c gives c, a, b, d,
// e, while saving f drops e and gives f, a, b, c, d. An empty name is ignored.
void GameData::saveIDNode(const AccountRecord& record) {
  if (slot_ != GAMEDATA_SLOT_ACCOUNTS) {
    logError("GameDataM.saveIDNode: the account list is not the selected file");
    return;
  }
  if (record.userName.empty()) return;
  bool repeated = false;
  for (auto it = data_.begin(); it != data_.end(); ++it) {
    if (sameUser(*it, record.userName)) {
      // erase invalidates the iterator, so the loop has to end here.
      data_.erase(it);
      repeated = true;
      break;
    }
  }
  // Room for the new entry: the oldest go (at most five are kept).
  while (!repeated && data_.size() >= kMaxAccounts) data_.erase(data_.size() - 1);
  data_.insert(data_.begin(), record.toJson());
  persistAccounts();
  if (repeated) logInfo("repeat userName :%s", record.userName.c_str());
}

// An unknown name changes nothing and causes no write.
void GameData::delIDNode(std::string_view userName) {
  if (slot_ != GAMEDATA_SLOT_ACCOUNTS) {
    logError("GameDataM.delIDNode: the account list is not the selected file");
    return;
  }
  for (auto it = data_.begin(); it != data_.end(); ++it) {
    if (sameUser(*it, userName)) {
      data_.erase(it);
      persistAccounts();
      return;
    }
  }
}

json GameData::getIDNode() const { return data_; }

// Entries that fromJson refuses are skipped here but stay in data_, and are stored again with the
// next write.
std::vector<AccountRecord> GameData::accounts() const {
  std::vector<AccountRecord> out;
  if (slot_ != GAMEDATA_SLOT_ACCOUNTS) return out;
  for (const auto& entry : data_)
    if (auto r = AccountRecord::fromJson(entry)) out.push_back(std::move(*r));
  return out;
}

bool GameData::writeData(json table) {
  if (!slot_) {
    logError("GameDataM.writeData: no file is selected");
    return false;
  }
  bool wantList = *slot_ == GAMEDATA_SLOT_ACCOUNTS;
  // The account calls need an array and the map slots an object. The check comes before the
  // assignment, so a refused table leaves the current one untouched.
  if (wantList ? !table.is_array() : !table.is_object()) {
    logError("GameDataM.writeData: %s takes a %s; nothing written", fileName_.c_str(), wantList ? "list" : "map");
    return false;
  }
  data_ = std::move(table);
  return writeCurrent();
}

}  // namespace orv::app
