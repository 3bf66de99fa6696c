#pragma once
// The escort robbery report: a hidden panel whose list shows the player's
// robbery log, newest first. Each opening asks for the log again once the
// opening animation ends; a reply fills one row per entry it holds and
// removes rows beyond it.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/common/EmptyListNote.h"
#include "base/LifeToken.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {
class ListView;
}
namespace orv::app {
class escortRecord;
}

namespace orv::app::escortUi {

class EscortReport {
 public:
  static constexpr const char* kPanel = "Panel_report_main";

  static std::shared_ptr<EscortReport> create(std::weak_ptr<UIControl> uiC);
  explicit EscortReport(std::weak_ptr<UIControl> uiC);
  ~EscortReport();

  // Opens the panel and, when its animation ends, asks for the log.
  void show();
  // Shrinks the panel, then hides it and the screen's dimmed background.
  void hide();
  bool isShown() const { return shown_; }
  void onExit();

  // Fills the rows from a log reply (ErrCode 0): one row per entry with a
  // robbery (LogIf), up to the reply's Num, newest first; rows beyond those
  // are removed, so the list shows this reply alone.
  void applyLog(const nlohmann::json& reply);
  size_t rowCount() const { return rows_.size(); }
  // In list order, newest first.
  const std::vector<std::shared_ptr<escortRecord>>& rows() const { return rows_; }
  engine::ui::ListView* list() const { return list_.get(); }
  // The line an answered log without robberies shows on the list.
  const EmptyListNote& emptyNote() const { return empty_; }

 private:
  void build();
  void askLog();

  std::weak_ptr<UIControl> uiC_;
  engine::ui::Widget* panel_ = nullptr;
  std::shared_ptr<engine::ui::ListView> list_;
  std::vector<std::shared_ptr<escortRecord>> rows_;
  EmptyListNote empty_;
  bool shown_ = false;
  LifeToken alive_;
};

}  // namespace orv::app::escortUi
