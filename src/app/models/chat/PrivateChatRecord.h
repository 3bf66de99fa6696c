#pragma once
// The private history: the last 15 private messages exchanged with each peer
// over the last 48 days (device clock), with the peer's player block, in the
// player's "PrivateChatMsg.txt". The chat service records every private
// message it files and rebuilds its private list from here at each start.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

// One stored private message.
struct StoredPrivateMsg {
  int64_t SendPID = 0;
  int64_t RecePID = 0;
  std::string Msg;
  int64_t SendT = 0;  // seconds
  int MType = 0;
};

// One stored peer: its player block as last recorded and its messages, oldest first.
struct PrivatePeerRecord {
  nlohmann::json PlayerIf = nlohmann::json::object();
  std::vector<StoredPrivateMsg> MsgLst;
};

class PrivateChatRecordModel : public SectionModel {
 public:
  static constexpr std::size_t kMaxRecordNum = 15;           // messages per peer
  static constexpr std::size_t kMaxPeers = 200;              // peers kept
  static constexpr int64_t kMemoryTimes = 4'147'200;         // 48 days, in seconds

  PrivateChatRecordModel() : SectionModel("PrivateChatRecordM") {}

  // Records one message with a peer; nothing without a peer or a sender, or
  // with an empty text. Saves that peer's entry in the player's file.
  void appendRecord(std::optional<int64_t> peerId, std::optional<int64_t> sendPID, int64_t recePID,
                    const std::string& msg, int64_t sendT, const nlohmann::json& playerIf, int mType);
  // Every stored peer by id; the chat service walks it once per start and
  // may drop peers from it (in memory only).
  std::map<int64_t, PrivatePeerRecord>& getRecords();
  // The peer's entry, or an empty record.
  PrivatePeerRecord getRecordByFriendID(int64_t peerId);
  // Drops the peer and, when it was stored, writes the whole table; then
  // tells the chat service (onPeerDeleted).
  void delRecordByFriendID(int64_t peerId);

  bool isInitalize() const { return loaded_; }
  // Installed by the chat service: drops the peer from its private list.
  std::function<void(int64_t peerId)> onPeerDeleted;

 protected:
  void onClear() override;

 private:
  void ensureLoaded();
  bool select();
  static nlohmann::json toJson(const PrivatePeerRecord& peer);

  bool loaded_ = false;
  int64_t playerId_ = 0;
  std::map<int64_t, PrivatePeerRecord> data_;
};

inline ServiceRef<PrivateChatRecordModel> PrivateChatRecordM{"PrivateChatRecordM"};

}  // namespace orv::app
