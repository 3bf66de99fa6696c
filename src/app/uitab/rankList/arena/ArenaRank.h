#pragma once
// The arena board of the leaderboard: the arena ranking (request, reply,
// own entry in RankM, rank rows and their paging, the tap on a row) placed
// on the leaderboard's content panel in a list of the list base's size and
// place. The leaderboard has no player-detail card, so none is handed on.
#include <memory>
#include <optional>

#include "app/uitab/arena/arenaRankScreen.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "app/uitab/rankList/RankBoard.h"

namespace orv::app {

namespace rankArena {

// What the arena ranking takes of its owner, answered from the leaderboard:
// the screen's wrapper and the content panel as its leaderboard panel.
class BoardOwner : public PvpPanelOwner {
 public:
  std::shared_ptr<UIControl> panelUiC() const override { return uiC.lock(); }
  engine::ui::WidgetPtr historyPanel() const override { return panel.lock(); }

  std::weak_ptr<UIControl> uiC;
  std::weak_ptr<engine::ui::Widget> panel;
};

// Holds the owner ahead of the ranking, so that it outlives it.
struct BoardOwnerHolder {
  BoardOwner boardOwner;
};

}  // namespace rankArena

class ArenaRank : private rankArena::BoardOwnerHolder, public arenaRankScreen, public RankBoard {
 public:
  ArenaRank() = default;
  using arenaRankScreen::init;
  using arenaRankScreen::sendMsg;

  void init(UIRankListController& controller, RankBoard::Callback callback) override;
  void sendMsg(std::optional<int64_t> chapterID) override;
  void setPanelData() override;
  void setVisible(bool flag) override;
  // Stops the paging; the rows stay until removeAllItems.
  void onExit() override;
  void removeAllItems() override;

 private:
  RankBoard::Callback boardCallback_;
};

}  // namespace orv::app
