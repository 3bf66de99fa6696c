#pragma once
// The duel log panel: a vertical list in its owner's record panel, the log
// request and the reply handling that keeps one row per duel, newest at the
// top. Any owner that offers its screen wrapper (for the message
// registration) and its record panel holds it. The log keeps at most 20
// duels; rows are reused and never removed, and rows beyond a shorter reply
// are hidden.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/models/ServerFields.h"
#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/ladder/recordDetail.h"
#include "base/LifeToken.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class MsgOwner;

// What the panel needs of its owner.
class RecordPanelOwner {
 public:
  virtual ~RecordPanelOwner() = default;
  // The screen wrapper the reply handler is registered under; null: none.
  virtual MsgOwner* uiC() = 0;
  // The panel the list is built in.
  virtual engine::ui::Layout* recordPanel() = 0;
};

class ladderRecordScreen {
 public:
  static constexpr int kMaxLog = 20;
  static constexpr size_t kMaxLogLst = 200;  // a longer reply is refused whole
  static constexpr float kListW = 715, kListH = 425;
  // What the log says before the player's first duel.
  static constexpr const char* kNoDuelText = "还没有天梯对战记录，去战场大厅开战吧";

  ladderRecordScreen();
  virtual ~ladderRecordScreen();
  ladderRecordScreen(const ladderRecordScreen&) = delete;
  ladderRecordScreen& operator=(const ladderRecordScreen&) = delete;

  const std::string& name() const { return name_; }
  // Keeps the owner, builds the list and registers the reply handler. The
  // owner outlives the panel.
  void init(RecordPanelOwner& owner);
  // Asks for the log; the owner calls it each time the tab is chosen.
  virtual void sendMsg();
  // The reply (also what the registered handler runs).
  virtual void resMsg(const nlohmann::json& reply);
  // The server's wall clock, in seconds (TimeEventM unless replaced).
  void setClock(std::function<int64_t()> now) { now_ = std::move(now); }

  engine::ui::ListView* lst() const { return lst_.get(); }
  // The rows from the top.
  const std::vector<recordDetailPtr>& rdLayout() const { return rdLayout_; }
  int count() const { return count_; }
  int num1() const { return num1_; }
  int num2() const { return num2_; }
  const EmptyListNote& noDuelNote() const { return noDuel_; }

 protected:
  // What a log reply {ErrCode, Num, LogLst} carries, read the same way for
  // every log: none (logged as `what`, the log kept) for a reply that is no
  // record, is refused, or lists more than kMaxLogLst entries. Faults of the
  // fields are left in `r` for the caller to log.
  struct LogReplyHead {
    const nlohmann::json* lst = nullptr;  // none: the reply lists nothing
    std::optional<int64_t> num;
  };
  static std::optional<LogReplyHead> readLogReplyHead(const nlohmann::json& reply, ServerFieldReader& r,
                                                      const char* what);

  virtual void _initCtrls();
  // The three ways a reply changes the rows (`log` newest first, at most 20).
  void _initRecord(const std::vector<LadderLogEntry>& log);
  void _insertRecord(const std::vector<LadderLogEntry>& log);
  void setRdData(const std::vector<LadderLogEntry>& log);
  recordDetailPtr makeRow();
  // Fills the first rows with the log, in order, and hides the rest.
  void fillRows(const std::vector<LadderLogEntry>& log);
  int64_t now() const;

  std::string name_ = "ladderRecordScreen";
  RecordPanelOwner* super_ = nullptr;
  engine::ui::Layout* panel_ = nullptr;
  std::shared_ptr<engine::ui::ListView> lst_;
  std::vector<recordDetailPtr> rdLayout_;
  int count_ = 1;
  int num1_ = 0;
  int num2_ = 0;
  bool registered_ = false;
  EmptyListNote noDuel_;
  std::function<int64_t()> now_;
  LifeToken alive_;
};

}  // namespace orv::app
