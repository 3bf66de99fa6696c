/*
 * Builds the widgets that stand on a mine page's slots and reaches into them later through the
 * plain Widget type. The two makers create the view and hand it the page's mine record; the
 * cooldown helpers cast back to the board and do nothing, or answer 0, for a widget of another
 * class.
 */
#include "app/uitab/mine/mineInfo/mineSlotViews.h"

#include "app/uitab/mine/minePlayerInfo/boardInfo.h"
#include "app/uitab/mine/minePlayerInfo/mineButton.h"
#include "app/uitab/mine/minePlayerInfo/minePlayerInfo.h"

namespace orv::app::mineUi {

engine::ui::WidgetPtr makeSlotPlayerView(minePage* page, int pos, const nlohmann::json& playerIf,
                                         const nlohmann::json& mineRecord) {
  auto flag = minePlayerInfo::create(page, pos, playerIf);
  if (flag && mineRecord.is_object() && !mineRecord.empty()) flag->setMineInfo(mineRecord);
  return flag;
}

engine::ui::WidgetPtr makeSlotBoard(minePage* page, int pos, const nlohmann::json& playerIf, int kind,
                                    const nlohmann::json& mineRecord) {
  auto board = boardInfo::create(page, pos, playerIf, kind);
  // An empty record is held back, because a board without its own record reads the model's shown
  // mine instead.
  if (board && mineRecord.is_object() && !mineRecord.empty()) board->setMineInfo(mineRecord);
  return board;
}

void setSlotBoardCold(engine::ui::Widget& board, int type, int64_t lastInviteTime) {
  if (auto* b = dynamic_cast<boardInfo*>(&board)) b->setBtnCold(type, lastInviteTime);
}

int64_t slotBoardColdSeconds(const engine::ui::Widget& board, int type) {
  const auto* b = dynamic_cast<const boardInfo*>(&board);
  // Any type other than kUnion reads the friends' button.
  const mineButton* btn = b ? (type == mineButton::kUnion ? b->unionBtn() : b->friendBtn()) : nullptr;
  return btn ? btn->coldTime() : 0;
}

void exitSlotWidget(engine::ui::Widget& widget) {
  if (!widget.isRunning()) widget.onExit();
}

}  // namespace orv::app::mineUi
