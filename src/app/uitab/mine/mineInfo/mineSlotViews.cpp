#include "app/uitab/mine/mineInfo/mineSlotViews.h"

#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {
namespace {

// A flag with the slot's name until the boards' own views are placed.
engine::ui::WidgetPtr slotFlag(const std::string& picture, const nlohmann::json& playerIf) {
  auto w = engine::ui::Layout::create();
  w->setContentSize({120, 120});
  w->setAnchorPoint({0.5f, 0});
  auto flag = engine::ui::ImageView::create(picture);
  flag->setScale(0.35f);
  flag->setPosition(60, 60);
  w->addChild(flag);
  std::string name;
  if (playerIf.is_object() && playerIf.contains("Nickname") && playerIf["Nickname"].is_string())
    name = playerIf["Nickname"].get<std::string>();
  auto label = engine::ui::Text::create(name, "", 20);
  label->setPosition(60, 125);
  w->addChild(label);
  return w;
}

}  // namespace

engine::ui::WidgetPtr makeSlotPlayerView(minePage*, int pos, const nlohmann::json& playerIf) {
  return slotFlag(pos == 0 ? "res/uitab/uiMine/textures/fag_1.png" : "res/uitab/uiMine/textures/fag_2.png", playerIf);
}

engine::ui::WidgetPtr makeSlotBoard(minePage*, int, const nlohmann::json&, int) {
  return slotFlag("res/uitab/uiMine/textures/fag_3.png", nlohmann::json::object());
}

void setSlotBoardCold(engine::ui::Widget&, int, int64_t) {}

void exitSlotWidget(engine::ui::Widget&) {}

}  // namespace orv::app::mineUi
