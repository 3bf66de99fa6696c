#pragma once
// The compose-equipment page as the bag opens it from a scroll's "锻造": the
// page over the bag screen's root, answered by a host that composes from the
// bag alone. The host plays the page's sounds, opens the coin-lack dialog
// for a coin shortage and the ways-to-obtain popup above the page, closes
// the page once a composition has finished, and keeps the page's material
// counts in step with the bag while the page is open.
#include <cstdint>
#include <memory>

#include "app/UIControl.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class EquipComMain;

namespace bagForge {
inline constexpr int kPageZ = 1000, kSourceZ = 1001;
inline constexpr const char* kBagAddKey = "BG_SCROLL_BAG_ADD_GOODS";
// The page for `productId` over the screen of `uiC`; null without the screen.
// The caller adds it to the screen's layer at kPageZ; removing it from there
// closes it.
std::shared_ptr<EquipComMain> openPage(std::weak_ptr<UIControl> uiC, int64_t productId);
}  // namespace bagForge

}  // namespace orv::app
