#pragma once
// The own-text record: the texts of the player's last 50 channel lines, each
// under the index the server is expected to give the line, in the player's
// "chatRecord.txt". The chat service records every line it sends and looks a
// text up when one of the player's own lines comes back masked.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

struct OwnChatText {
  int64_t MsgIdx = 0;
  std::string Msg;
};

class ChatRecordModel : public SectionModel {
 public:
  static constexpr std::size_t kMaxRecordNum = 50;

  ChatRecordModel() : SectionModel("chatRecordM") {}

  // Appends {MsgIdx, Msg} (nothing without an index), drops the oldest beyond
  // 50 and saves the list in the player's file.
  void appendRecord(std::optional<int64_t> msgIdx, const std::string& msg);
  // The text of the oldest entry under that index; nothing without an index,
  // before anything was recorded or when no entry has it.
  std::optional<std::string> getMsgByMsgIdx(std::optional<int64_t> msgIdx);

  bool isInitalize() const { return loaded_; }
  // The entries, oldest first (loads first when not loaded).
  const std::vector<OwnChatText>& records();
  // The file's key of the player's list.
  static std::string recordKey(int64_t playerId);

 protected:
  void onClear() override;

 private:
  void ensureLoaded();

  bool loaded_ = false;
  int64_t playerId_ = 0;  // the file's player, fixed at the first use
  std::vector<OwnChatText> data_;
};

inline ServiceRef<ChatRecordModel> chatRecordM{"chatRecordM"};

}  // namespace orv::app
