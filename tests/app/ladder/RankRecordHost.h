#pragma once
// A screen that offers a history panel and a record panel, as the arena
// screen, the hall and the leaderboard do, for the PvP-style panels that
// build into them, and the detail card that their rows pop up (none until a
// test gives it one). A test may put a panel loaded from its layout in place
// of either blank panel.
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
  std::shared_ptr<ladderCard::playerDetail> intro() const override { return card; }

  engine::ui::WidgetPtr history, records;
  std::shared_ptr<ladderCard::playerDetail> card;
};

}  // namespace orv::app::test_hosts
