/*
 * Adapts the guards' ranking list to the leaderboard: it builds the list on the controller's
 * content panel, gives it the size and place of the base list, and hands requests, redraws and
 * exits on to shopWeekRankScreen.
 */
#include "app/uitab/rankList/privateShop/shopWeekRank.h"

#include "app/uitab/rankList/UIRankListController.h"
#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app {

void shopWeekRank::init(UIRankListController& controller, RankBoard::Callback callback) {
  shopWeekRankScreen::Callback told;
  if (callback) told = [this, cb = std::move(callback)](shopWeekRankScreen&) { cb(*this); };
  initOn(controller.contentPanel(), controller.uiCPtr(), std::move(told));
}

void shopWeekRank::sendMsg(std::optional<int64_t>) { shopWeekRankScreen::sendMsg(); }

void shopWeekRank::_initCtrls() {
  shopWeekRankScreen::_initCtrls();
  if (!lst_) return;
  lst_->setContentSize({HpTopList::kListW, HpTopList::kListH});
  if (auto panel = panel_.lock()) {
    const engine::Size p = panel->getContentSize();
    lst_->setPosition((p.width - HpTopList::kListW) / 2, (p.height - HpTopList::kListH) / 2);
  }
}

void shopWeekRank::setVisible(bool flag) {
  if (lst_) lst_->setVisible(flag);
}

// ranklst_ stays, so setPanelData can list the same reply again; a scroll step in between finds no
// container and adds nothing.
void shopWeekRank::removeAllItems() {
  clearRows();
  if (lst_) lst_->refreshView();
}

}  // namespace orv::app
