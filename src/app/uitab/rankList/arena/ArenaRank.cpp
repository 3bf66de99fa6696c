#include "app/uitab/rankList/arena/ArenaRank.h"

#include "app/uitab/rankList/UIRankListController.h"
#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app {

void ArenaRank::init(UIRankListController& controller, RankBoard::Callback callback) {
  boardOwner.uiC = controller.uiCPtr();
  boardOwner.panel = controller.contentPanel();
  boardCallback_ = std::move(callback);
  // The ranking calls back with its panel; the screen wants the board. The
  // ranking is part of this board, so it never calls back after it.
  arenaRankScreen::init(boardOwner, [this](engine::ui::Widget&) {
    if (boardCallback_) boardCallback_(*this);
  });
  if (auto* list = lst()) {
    list->setContentSize({HpTopList::kListW, HpTopList::kListH});
    if (auto panel = controller.contentPanel()) {
      const engine::Size p = panel->getContentSize();
      list->setPosition((p.width - HpTopList::kListW) / 2, (p.height - HpTopList::kListH) / 2);
    }
  }
}

void ArenaRank::sendMsg(std::optional<int64_t>) { arenaRankScreen::sendMsg(); }

void ArenaRank::setPanelData() { arenaRankScreen::setPanelData(); }

void ArenaRank::setVisible(bool flag) {
  if (auto* list = lst()) list->setVisible(flag);
}

void ArenaRank::onExit() { stopPaging(); }

void ArenaRank::removeAllItems() {
  clearRows();
  if (auto* list = lst()) list->refreshView();
}

}  // namespace orv::app
