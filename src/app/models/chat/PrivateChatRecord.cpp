/*
 * Holds the private messages by peer and mirrors them to the player's history file, one key for
 * each peer. The first use loads the file, drops what is unreadable, expired or surplus, and
 * writes the pruned table back. Later changes are made in memory first and then saved, either as
 * one peer's entry or as the whole table when a peer has gone. Each peer stored here has at least
 * one message, which the code that compares last messages depends on.
 */
#include "app/models/chat/PrivateChatRecord.h"

#include <algorithm>
#include <cmath>

#include "app/GameDataM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/chat/ChatText.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace orv::app {
namespace {

// A peer key of the file: decimal digits of a whole positive id.
std::optional<int64_t> peerIdOfKey(const std::string& key) {
  // Eighteen digits reach at most 999999999999999999, which fits in int64_t, so the sum below
  // cannot overflow; a 19-digit key could.
  if (key.empty() || key.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Both ids, the time and a text that is not empty after cleaning are required. The type is not: a
// missing or bad MType reads as 0.
std::optional<StoredPrivateMsg> readStoredMsg(const nlohmann::json& m, ServerFieldReader& reader) {
  if (!m.is_object()) return std::nullopt;
  const auto send = reader.whole(m, "SendPID", 0, INT64_MAX);
  const auto rece = reader.whole(m, "RecePID", 0, INT64_MAX);
  const auto sendT = reader.whole(m, "SendT", INT64_MIN / 2, INT64_MAX / 2);
  const auto type = reader.whole(m, "MType", 0, 1);
  const auto it = m.find("Msg");
  if (!send.value || !rece.value || !sendT.value || it == m.end() || !it->is_string()) return std::nullopt;
  auto text = cleanChatText(it->get_ref<const std::string&>(), kMaxChatTextBytes);
  if (!text || text->empty()) return std::nullopt;
  return StoredPrivateMsg{*send.value, *rece.value, std::move(*text), *sendT.value,
                          static_cast<int>(type.valueOr(0))};
}

}  // namespace

// Called before each group of file accesses, since the own-text record switches the same GameDataM
// to its own slot.
bool PrivateChatRecordModel::select() {
  if (GameDataM && GameDataM->setState(GAMEDATA_SLOT_PRIVATE_CHAT, playerId_)) return true;
  logError("PrivateChatRecordM: the private history file cannot be selected");
  return false;
}

nlohmann::json PrivateChatRecordModel::toJson(const PrivatePeerRecord& peer) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& m : peer.MsgLst)
    list.push_back({{"SendPID", m.SendPID}, {"RecePID", m.RecePID}, {"Msg", m.Msg}, {"SendT", m.SendT}, {"MType", m.MType}});
  return {{"PlayerIf", peer.PlayerIf}, {"MsgLst", std::move(list)}};
}

void PrivateChatRecordModel::ensureLoaded() {
  if (loaded_) return;
  // Set first, so a failed selection leaves an empty history that is not loaded again until
  // onClear.
  loaded_ = true;
  data_.clear();
  playerId_ = Player ? Player->getID() : 0;
  if (!select()) return;
  const nlohmann::json table = GameDataM->data();
  // The cutoff uses the device clock in whole seconds. A message sent exactly at the cutoff is
  // kept.
  const auto oldest = static_cast<int64_t>(std::floor(orv::clock().deviceSeconds())) - kMemoryTimes;
  size_t unreadable = 0, expired = 0;
  ServerFieldReader reader("stored private message");
  if (table.is_object()) {
    for (const auto& [key, entry] : table.items()) {
      const auto id = peerIdOfKey(key);
      const nlohmann::json* list = entry.is_object() && entry.contains("MsgLst") ? &entry["MsgLst"] : nullptr;
      if (!id || !list || !list->is_array()) {
        ++unreadable;
        continue;
      }
      PrivatePeerRecord peer;
      if (auto pIt = entry.find("PlayerIf"); pIt != entry.end() && pIt->is_object()) peer.PlayerIf = *pIt;
      for (const auto& m : *list) {
        auto msg = readStoredMsg(m, reader);
        if (!msg) ++unreadable;
        else if (msg->SendT < oldest) ++expired;
        else peer.MsgLst.push_back(std::move(*msg));
      }
      if (peer.MsgLst.size() > kMaxRecordNum) {
        unreadable += peer.MsgLst.size() - kMaxRecordNum;
        // Erases from the front, where the earliest appended messages stand.
        peer.MsgLst.erase(peer.MsgLst.begin(), peer.MsgLst.end() - static_cast<std::ptrdiff_t>(kMaxRecordNum));
      }
      // A peer whose messages were all dropped is left out, so back() can be called on every list
      // kept in data_.
      if (!peer.MsgLst.empty()) data_[*id] = std::move(peer);
    }
  }
  if (data_.size() > kMaxPeers) {
    // Keep the peers talked to most recently.
    std::vector<std::pair<int64_t, int64_t>> byLast;
    for (const auto& [id, peer] : data_) byLast.emplace_back(peer.MsgLst.back().SendT, id);
    // Pairs sort by time, then by id, so the peers silent the longest come first and the lower id
    // goes first on a tie. With 3 peers too many, the first 3 are erased.
    std::sort(byLast.begin(), byLast.end());
    const size_t surplus = data_.size() - kMaxPeers;
    for (size_t i = 0; i < surplus; ++i) data_.erase(byLast[i].second);
    unreadable += surplus;
  }
  if (unreadable) logError("PrivateChatRecordM: %zu unreadable or surplus stored messages and peers left out", unreadable);
  if (expired) logInfo("PrivateChatRecordM: %zu stored messages older than 48 days dropped", expired);
  // The pruned table replaces the file.
  nlohmann::json pruned = nlohmann::json::object();
  for (const auto& [id, peer] : data_) pruned[std::to_string(id)] = toJson(peer);
  GameDataM->writeData(std::move(pruned));
}

// Gives the live map, not a copy. A change made through it is not saved by itself, and a peer must
// not be left with an empty MsgLst.
std::map<int64_t, PrivatePeerRecord>& PrivateChatRecordModel::getRecords() {
  ensureLoaded();
  return data_;
}

// Returns a copy; an unknown peer gives an empty record and is not added to the map.
PrivatePeerRecord PrivateChatRecordModel::getRecordByFriendID(int64_t peerId) {
  ensureLoaded();
  const auto it = data_.find(peerId);
  return it == data_.end() ? PrivatePeerRecord{} : it->second;
}

// Adds one message at the end of the peer's list and saves it. A missing peer or sender id or an
// empty text adds nothing, though the history is still loaded.
void PrivateChatRecordModel::appendRecord(std::optional<int64_t> peerId, std::optional<int64_t> sendPID,
                                          int64_t recePID, const std::string& msg, int64_t sendT,
                                          const nlohmann::json& playerIf, int mType) {
  ensureLoaded();
  if (!peerId || !sendPID || msg.empty()) return;
  bool evicted = false;
  if (!data_.count(*peerId) && data_.size() >= kMaxPeers) {
    // A new peer beyond the cap takes the place of the one talked to longest ago.
    auto stalest = std::min_element(data_.begin(), data_.end(), [](const auto& a, const auto& b) {
      return a.second.MsgLst.back().SendT < b.second.MsgLst.back().SendT;
    });
    data_.erase(stalest);
    evicted = true;
  }
  // Creates the entry for a new peer, so it comes after the eviction; the message pushed below
  // fills its list at once.
  PrivatePeerRecord& peer = data_[*peerId];
  // The newest details replace the old ones, and a value that is no object clears them.
  peer.PlayerIf = playerIf.is_object() ? playerIf : nlohmann::json::object();
  peer.MsgLst.push_back({*sendPID, recePID, msg, sendT, mType});
  if (peer.MsgLst.size() > kMaxRecordNum) peer.MsgLst.erase(peer.MsgLst.begin());
  // When the selection fails, the message stays in memory and is not written now.
  if (!select()) return;
  // Saving one key would leave the evicted peer's entry in the file, so the whole table is written
  // then. Otherwise the changed peer's entry is enough.
  if (evicted) {
    nlohmann::json whole = nlohmann::json::object();
    for (const auto& [id, p] : data_) whole[std::to_string(id)] = toJson(p);
    GameDataM->writeData(std::move(whole));
  } else {
    GameDataM->save(std::to_string(*peerId), toJson(peer));
  }
}

// The file is rewritten just when the peer was there and the slot can be selected. The callback
// runs either way, even for an unknown peer, and after the erase, so it finds the record already
// gone.
void PrivateChatRecordModel::delRecordByFriendID(int64_t peerId) {
  ensureLoaded();
  if (data_.erase(peerId) && select()) {
    nlohmann::json whole = nlohmann::json::object();
    for (const auto& [id, p] : data_) whole[std::to_string(id)] = toJson(p);
    GameDataM->writeData(std::move(whole));
  }
  if (onPeerDeleted) onPeerDeleted(peerId);
}

// Forgets the memory and leaves the file as it is; the next use reads the player's id anew.
void PrivateChatRecordModel::onClear() {
  loaded_ = false;
  playerId_ = 0;
  data_.clear();
}

}  // namespace orv::app
