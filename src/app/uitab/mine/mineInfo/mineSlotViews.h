#pragma once
// The widgets a mine page stands on its slots: the player view of an
// occupied slot and the board of an empty (or beaten) one, made through the
// slot views of the boards' family. Kept in one place so that the pages do
// not depend on how a view is built.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/ui/Widget.h"

namespace orv::app::mineUi {

class minePage;

engine::ui::WidgetPtr makeSlotPlayerView(minePage* page, int pos, const nlohmann::json& playerIf);
engine::ui::WidgetPtr makeSlotBoard(minePage* page, int pos, const nlohmann::json& playerIf, int kind);
// A board's invite button (1 union, 2 friends) cools down from that last
// invitation time (server seconds).
void setSlotBoardCold(engine::ui::Widget& board, int type, int64_t lastInviteTime);
// The slot widget's own end (its listeners and clocks).
void exitSlotWidget(engine::ui::Widget& widget);

}  // namespace orv::app::mineUi
