#pragma once
// The ways to get stronger that a lost battle offers: seven tiles in a
// horizontal list, each leading to the screen that helps (summoning, the
// hero roster, the talent donations). A tile whose feature is not open yet
// at the player's level shows the unlock level in a passing notice instead.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/JumpButtonUI.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class SettleJumpList : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 620, kHeight = JumpButtonUI::kHeight, kMargin = 8;
  static constexpr const char* kIconDir = "res/common/texture/button/";
  // Where a tile leads.
  enum class Destination { Altar, HeroRoster, Quartermaster };
  struct Entry {
    int id;
    const char* title;
    const char* icon;
    std::optional<int> gate;  // the feature that must be open
    Destination destination;
  };
  static const std::vector<Entry>& entries();

  // `onSelect` is kept for the screens; a tap does not call it. Notices go
  // to `uiC`, or to the main city without one.
  SettleJumpList(std::function<void(int)> onSelect, std::optional<ScreenRef> uiC);
  static std::shared_ptr<SettleJumpList> create(std::function<void(int)> onSelect, std::optional<ScreenRef> uiC);
  const char* typeName() const override { return "JumpList"; }
  float getHeight() const { return kHeight; }

  JumpButtonUI* tile(int id) const;
  // The unlock notice of a closed feature; nothing when it is open.
  static std::optional<std::string> lockedNotice(int gate);
  // What a tap on the tile does.
  void select(int id) { selectFor(id, *uiC_); }
  static void selectFor(int id, const std::optional<ScreenRef>& uiC);

 private:
  std::function<void(int)> onSelect_;
  // Shared with the tiles' taps, which hold it weakly.
  std::shared_ptr<std::optional<ScreenRef>> uiC_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::map<int, std::shared_ptr<JumpButtonUI>> tiles_;
};

}  // namespace orv::app
