#pragma once
// The widgets a mine page stands on its slots: the player flag of an
// occupied slot and the board of an empty one, each told the page's mine
// record. Kept in one place so that the pages do not depend on how a slot
// widget is built.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/ui/Widget.h"

namespace orv::app::mineUi {

class minePage;

engine::ui::WidgetPtr makeSlotPlayerView(minePage* page, int pos, const nlohmann::json& playerIf,
                                         const nlohmann::json& mineRecord);
engine::ui::WidgetPtr makeSlotBoard(minePage* page, int pos, const nlohmann::json& playerIf, int kind,
                                    const nlohmann::json& mineRecord);
// A board's invite button (1 union, 2 friends) cools down from that last
// invitation time (server seconds).
void setSlotBoardCold(engine::ui::Widget& board, int type, int64_t lastInviteTime);
// Seconds of cooldown the board's button shows (0 when ready or no board).
int64_t slotBoardColdSeconds(const engine::ui::Widget& board, int type);
// The slot widget's own end (its listeners and clocks), when the scene will
// not tell it (it is not on the running scene).
void exitSlotWidget(engine::ui::Widget& widget);

}  // namespace orv::app::mineUi
