#pragma once
// What a PvP panel takes of the screen that made it (the PvP hall, or the
// arena screen for its sub-panels): the screen's wrapper, whose layer takes
// the panel's pop-ups and which owns its message registrations (they end
// with the screen); the screen's named panels the panel builds into; the
// detail card that rows and cards pop up; and the seconds the player last
// spent with the application in the background, which countdowns take off.
// A screen without one of these answers none (or 0).
#include <cstdint>
#include <memory>

#include "app/UIControl.h"
#include "engine/ui/Widget.h"

namespace orv::app {

namespace ladderCard {
class playerDetail;
}

class PvpPanelOwner {
 public:
  virtual ~PvpPanelOwner() = default;

  // The screen's wrapper; none once the screen has gone.
  virtual std::shared_ptr<UIControl> panelUiC() const = 0;
  // The layer of the wrapper, where pop-ups go; none once the screen has gone.
  ScreenLayerPtr panelLayer() const {
    auto ui = panelUiC();
    return ui ? ui->getLayer() : nullptr;
  }

  virtual engine::ui::WidgetPtr mainPanel() const { return nullptr; }
  virtual engine::ui::WidgetPtr historyPanel() const { return nullptr; }
  virtual engine::ui::WidgetPtr recordPanel() const { return nullptr; }
  virtual engine::ui::WidgetPtr rulesPanel() const { return nullptr; }
  virtual std::shared_ptr<ladderCard::playerDetail> intro() const { return nullptr; }

  // Seconds spent in the background, from the last return to the foreground.
  virtual int64_t backUseTime() const { return 0; }
  virtual void setBackUseTime(int64_t) {}
};

}  // namespace orv::app
