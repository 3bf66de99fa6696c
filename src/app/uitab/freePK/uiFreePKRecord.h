#pragma once
// The player's free-duel record ("战记") over the free-duel screen: one row
// per duel of the server's reply, newest first. Reopening asks again and
// refills the rows in place, adding rows for further duels; rows left
// without an entry hide, so a shorter reply shows no stale duel.
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/uitab/freePK/freePKBoard.h"
#include "engine/ui/Text.h"

namespace orv::app {

class freePKRecord;
class uiFreePK;

class uiFreePKRecord : public freePKBoard {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLadder/uiPK_record.json";
  static constexpr const char* kName = "uiFreePKRecord";
  // A reply listing more duels than this is refused whole.
  static constexpr std::size_t kMaxEntries = 200;

  explicit uiFreePKRecord(std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<uiFreePKRecord> create(const std::shared_ptr<UIControl>& uiC);
  // The screen's record: made on first use, shown again later; either way
  // it asks for the log.
  static std::shared_ptr<uiFreePKRecord> show(uiFreePK& owner);
  // The same for the screen of that wrapper.
  static std::shared_ptr<uiFreePKRecord> show(const std::shared_ptr<UIControl>& uiC);
  const char* typeName() const override { return kName; }

  void sendMsg() override;
  // The reply {Num, LogLst}.
  void onReply(const nlohmann::json& ack);

  static constexpr const char* kEmptyText = "还没有切磋记录，去邀一位在线对手吧";
  static constexpr float kEmptySize = 24;

  std::size_t rowsMade() const { return rdLayout_.size(); }
  // The line the board shows while it lists no duel.
  engine::ui::Text* emptyLine() const { return empty_.get(); }
  std::size_t rowsShown() const;
  freePKRecord* row(std::size_t i) const { return i < rdLayout_.size() ? rdLayout_[i].get() : nullptr; }

 private:
  void build();

  std::vector<std::shared_ptr<freePKRecord>> rdLayout_;
  std::shared_ptr<engine::ui::Text> empty_;
};

}  // namespace orv::app
