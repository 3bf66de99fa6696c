#pragma once
// The escort robbery report: a hidden panel whose list shows the player's
// robbery log, newest first. Each opening asks for the log again once the
// opening animation ends; a reply fills one row per entry it holds and
// removes rows beyond it.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Widget.h"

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

  // Fills the rows from a log reply (ErrCode 0).
  void applyLog(const nlohmann::json& reply);
  size_t rowCount() const { return rows_.size(); }
  const std::vector<std::shared_ptr<escortRecord>>& rows() const { return rows_; }

 private:
  std::weak_ptr<UIControl> uiC_;
  engine::ui::Widget* panel_ = nullptr;
  std::vector<std::shared_ptr<escortRecord>> rows_;
  bool shown_ = false;
  LifeToken alive_;
};

}  // namespace orv::app::escortUi
