#pragma once
// Hands a free-slot offer {mid, AddValue, time} to the hero selection panel
// of the screen the join board stands on.
#include <memory>
#include <nlohmann/json.hpp>

namespace orv::app {
class UIControl;
}

namespace orv::app::mineUi {

// False (logged) when the screen has no hero selection panel.
bool openJoinPanel(const std::shared_ptr<UIControl>& screen, const nlohmann::json& offer);

}  // namespace orv::app::mineUi
