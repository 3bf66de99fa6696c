#pragma once
// A screen that offers a history panel and a record panel, as the arena
// screen, the hall and the leaderboard do, for the PvP-style panels that
// build into them.
#include <memory>

#include "app/UIControl.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "engine/ui/Layout.h"

namespace orv::app::test_hosts {

class RankRecordHost : public UIController, public PvpPanelOwner {
 public:
  RankRecordHost() {
    history = engine::ui::Layout::create();
    history->setContentSize({750, 480});
    records = engine::ui::Layout::create();
    records->setContentSize({750, 480});
  }
  const char* className() const override { return "RankRecordHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
  std::shared_ptr<UIControl> panelUiC() const override { return uiCPtr(); }
  engine::ui::WidgetPtr historyPanel() const override { return history; }
  engine::ui::WidgetPtr recordPanel() const override { return records; }

  std::shared_ptr<engine::ui::Layout> history, records;
};

}  // namespace orv::app::test_hosts
