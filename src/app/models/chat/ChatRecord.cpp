/*
 * Keeps the player's own sent texts in memory and mirrors them to a file slot chosen by player id.
 * Each public call on the list goes through ensureLoaded, which reads the file once and fixes the
 * player until onClear. Appending changes the memory first and then rewrites the whole list, so a
 * failed selection costs the saved copy but not the lookup.
 */
#include "app/models/chat/ChatRecord.h"

#include <nlohmann/json.hpp>

#include "app/GameDataM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/chat/ChatText.h"
#include "base/Log.h"

namespace orv::app {

std::string ChatRecordModel::recordKey(int64_t playerId) {
  return gameDataKey(std::to_string(playerId) + "_chat_record");
}

void ChatRecordModel::ensureLoaded() {
  if (loaded_) return;
  // Set before the reading, so a failed or damaged load is not tried again until onClear.
  loaded_ = true;
  data_.clear();
  playerId_ = Player ? Player->getID() : 0;
  if (!GameDataM || !GameDataM->setState(GAMEDATA_SLOT_CHAT_RECORD, playerId_)) {
    logError("chatRecordM: the own-text file cannot be selected; the record starts empty");
    return;
  }
  const nlohmann::json& table = GameDataM->data();
  const auto it = table.find(recordKey(playerId_));
  if (it == table.end()) return;
  if (!it->is_array()) {
    logError("chatRecordM: the own-text list is damaged; it starts empty and is written again at the next line");
    return;
  }
  size_t dropped = 0;
  ServerFieldReader reader("own-text entry");
  for (const auto& entry : *it) {
    if (!entry.is_object()) {
      ++dropped;
      continue;
    }
    const auto idx = reader.whole(entry, "MsgIdx", INT64_MIN, INT64_MAX);
    const auto msgIt = entry.find("Msg");
    std::optional<std::string> msg;
    if (msgIt != entry.end() && msgIt->is_string()) msg = cleanChatText(msgIt->get_ref<const std::string&>(), kMaxChatTextBytes);
    if (!idx.value || !msg) {
      ++dropped;
      continue;
    }
    data_.push_back({*idx.value, std::move(*msg)});
  }
  // The newest entries stand at the end, so the surplus goes from the front: of 53 readable
  // entries the first 3 are erased and counted as dropped.
  if (data_.size() > kMaxRecordNum) {
    dropped += data_.size() - kMaxRecordNum;
    data_.erase(data_.begin(), data_.end() - static_cast<std::ptrdiff_t>(kMaxRecordNum));
  }
  if (dropped) logError("chatRecordM: %zu unreadable or surplus own-text entries left out", dropped);
}

const std::vector<OwnChatText>& ChatRecordModel::records() {
  ensureLoaded();
  return data_;
}

void ChatRecordModel::appendRecord(std::optional<int64_t> msgIdx, const std::string& msg) {
  ensureLoaded();
  if (!msgIdx) return;
  data_.push_back({*msgIdx, msg});
  if (data_.size() > kMaxRecordNum) data_.erase(data_.begin());
  // Selected again before each save, because the private history uses the same GameDataM with
  // another slot.
  if (!GameDataM || !GameDataM->setState(GAMEDATA_SLOT_CHAT_RECORD, playerId_)) {
    logError("chatRecordM: the own-text file cannot be selected; the line is kept in memory only");
    return;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : data_) list.push_back({{"MsgIdx", e.MsgIdx}, {"Msg", e.Msg}});
  GameDataM->save(recordKey(playerId_), std::move(list));
}

std::optional<std::string> ChatRecordModel::getMsgByMsgIdx(std::optional<int64_t> msgIdx) {
  ensureLoaded();
  if (!msgIdx) return std::nullopt;
  // Searched from the front, so when two entries share an index the older one answers.
  for (const auto& e : data_)
    if (e.MsgIdx == *msgIdx) return e.Msg;
  return std::nullopt;
}

// Memory only: the file stays, and the next use loads it again for whoever is the player then.
void ChatRecordModel::onClear() {
  loaded_ = false;
  playerId_ = 0;
  data_.clear();
}

}  // namespace orv::app
