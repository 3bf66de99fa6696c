#pragma once
// The button factory of the tower's information panels: as the strip's
// factory, with the plain button image when no normal image is given and a
// smaller title.
#include <memory>
#include <string>

#include "app/uitab/climbTower/btns/TowerButtonParams.h"
#include "engine/ui/Button.h"

namespace orv::app {

namespace BaseButton {

inline constexpr const char* kDefaultNormal = "res/common/texture/button/btn_1.png";
inline constexpr float kTitleSize = 18;

std::shared_ptr<engine::ui::Button> createButton(TowerButtonParams params);
void setBtnTitle(engine::ui::Button& obj, const std::string& title);

}  // namespace BaseButton

}  // namespace orv::app
