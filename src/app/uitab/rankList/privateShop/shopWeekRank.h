#pragma once
// The guards' week ranking as a leaderboard board: the list of
// shopWeekRankScreen on the leaderboard's content panel, in the size and
// place of the list base's list, with the board contract the screen calls.
#include "app/uitab/rankList/RankBoard.h"
#include "app/uitab/rankList/privateShop/shopWeekRankScreen.h"

namespace orv::app {

class shopWeekRank : public shopWeekRankScreen, public RankBoard {
 public:
  void init(UIRankListController& controller, RankBoard::Callback callback) override;
  void sendMsg(std::optional<int64_t> chapterID) override;
  void setPanelData() override { shopWeekRankScreen::setPanelData(); }
  void setVisible(bool flag) override;
  void onExit() override { shopWeekRankScreen::onExit(); }
  void removeAllItems() override;

 protected:
  void _initCtrls() override;
};

}  // namespace orv::app
