#pragma once
// The arena battle record: asks for the player's challenge log and lists it
// newest first on the owner's record panel, one arena record row per fight
// (whose replay button plays the stored log), in the list view of the duel
// log panel it derives from.
//
// The rows always show exactly the log, at most MAX_CHLG_LOG_NUM: while the
// log grows the new fights get rows on top and the rows below keep theirs;
// once full, every reply refills the rows in place; a reply that lists fewer
// fights than the rows shown rebuilds them. A log entry whose challenge time
// is not a whole number is dropped (logged).
#include <cstddef>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/GameplayConstants.h"
#include "app/uitab/arena/ArenaSubPanels.h"
#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/common/recordPanel/arenaRecord.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "app/uitab/ladder/ladderRecordScreen.h"

namespace orv::app {

class arenaRecordScreen : public ladderRecordScreen, public ArenaSubScreen {
 public:
  static constexpr int kMaxLog = MAX_CHLG_LOG_NUM;
  static constexpr const char* kEmptyText = "还没有竞技场战斗记录，去挑战一位对手吧";

  arenaRecordScreen();
  ~arenaRecordScreen() override;

  // Keeps the owner's record panel, registers the reply and builds the list
  // view. The owner outlives the screen.
  void init(PvpPanelOwner& owner);
  void sendMsg() override;
  void resMsg(const nlohmann::json& reply) override;

  // The rows from the top (hides the duel rows of the base, which stay empty).
  const std::vector<std::shared_ptr<arenaRecord>>& rdLayout() const { return rows_; }
  const EmptyListNote& emptyNote() const { return empty_; }

 private:
  // The three ways a reply changes the rows (`log` newest first).
  void _initRecord(const std::vector<nlohmann::json>& log);
  void _insertRecord(const std::vector<nlohmann::json>& log);
  void setRdData(const std::vector<nlohmann::json>& log);
  // A shorter log than the rows shown: the rows go and are built again.
  void rebuild(const std::vector<nlohmann::json>& log);
  std::shared_ptr<arenaRecord> addRowOnTop();

  std::weak_ptr<UIControl> uiC_;
  std::vector<std::shared_ptr<arenaRecord>> rows_;
  bool arenaRegistered_ = false;
  EmptyListNote empty_;
};

}  // namespace orv::app
