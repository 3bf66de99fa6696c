#pragma once
// What the merchant's guard panels share: each is made with its owner's
// area, adds its own content layout there and takes it away again on exit.
#include <memory>

#include "engine/ui/Layout.h"

namespace orv::app {

class TowerInfoPanel {
 public:
  static constexpr float kTextSize = 22;
  explicit TowerInfoPanel(engine::ui::Layout* ownerArea);
  virtual ~TowerInfoPanel();
  TowerInfoPanel(const TowerInfoPanel&) = delete;
  TowerInfoPanel& operator=(const TowerInfoPanel&) = delete;

  virtual void doInit() = 0;
  // Removes the content from the owner's area.
  virtual void onExit();

  engine::ui::Layout* panelContent() const { return panelContent_.get(); }

 protected:
  engine::Size areaSize() const;

  std::shared_ptr<engine::ui::Layout> panelContent_;
};

}  // namespace orv::app
