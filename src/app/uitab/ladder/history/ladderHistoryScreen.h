#pragma once
// The ladder history, the PvP hall's second tab in its ladder model: the
// season list on the left, the chosen season and group's top ten as ladder
// rank rows on the right, and three list tabs: this scoreboard, the player's
// own past seasons and a friends' list that is not open yet (a toast).
//
// It builds into the owner's history panel, the layout kLayout, whose
// widgets it finds by name:
//   "rankPanel"                  the scoreboard panel, holding
//     "seasonPanel"              the slot of the season list (125 x 430)
//     "rankLv"                   the list of rank rows
//   "minePanel" > "mineLv"       the own-seasons panel and its list
//   "firLv"                      the friends' list (never opened)
//   "listTab_1" .. "listTab_3"   the list tabs, each with its pressed image
//     "listTabPress"             as a child
// The owner calls sendMsg each time its history tab is chosen, and removes
// the LADDER_HISTORY listener (key kHistoryKey) when it exits.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <utility>

#include "app/models/ladder/ladderM.h"
#include "app/uitab/ladder/history/myHistory.h"
#include "app/uitab/ladder/history/seasonButtons.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class PvpPanelOwner;
class UIControl;
class playerRank;
namespace ladderCard {
class playerDetail;
}

class ladderHistoryScreen {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLadder/UILadderHistory.json";
  static constexpr const char* kHistoryKey = "ladder_history";
  static constexpr const char* kTabSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kFriendsToast = "好友榜单暂未开放";
  static constexpr int kRows = 10;
  static constexpr int kTabs = 3;
  static constexpr int kDefaultGroup = 6;
  static constexpr int kCatcherZ = 100;
  static constexpr double kFriendsRestore = 0.8;
  static constexpr int kFriendsActionTag = 0x4c48;

  ladderHistoryScreen();
  ~ladderHistoryScreen();
  ladderHistoryScreen(const ladderHistoryScreen&) = delete;
  ladderHistoryScreen& operator=(const ladderHistoryScreen&) = delete;

  // Keeps the owner (which outlives this), its history panel and detail
  // card; registers the replies and the listener, finds the widgets and
  // builds the season list, which opens the current season at group 6.
  void init(PvpPanelOwner& owner);
  // Asks for group 6 of the standing's season. The first call after init
  // sends nothing when the season list's opening asked for the same.
  void sendMsg();
  // The scoreboard reply (what the registered handler runs).
  void onScoreboard(const nlohmann::json& reply);
  // A LADDER_HISTORY payload {ssID, secID}.
  void onHistoryEvent(const nlohmann::json& payload);
  // Removes the listener (the owner may do so by key as well).
  void onExit();

  // A list tab's touch (1 to 3), as its handler runs it.
  void tabTouched(int tab, engine::ui::TouchEventType type);
  // A touch on the catcher while the card is up closes the card.
  void closeIntro();

  PvpPanelOwner* owner() const { return owner_; }
  int count() const { return count_; }
  int chosenTab() const { return chosen_; }
  ladderHistory::listButton* seasons() const { return listBtn_.get(); }
  ladderHistory::myHistory* mine() const { return myHistory_.get(); }
  // Rows 1 to 10; null before the first reply.
  playerRank* row(int i) const;
  engine::ui::ListView* rankLv() const { return rankLv_.get(); }
  engine::ui::ListView* mineLv() const { return mineLv_.get(); }
  engine::ui::Widget* rankPanel() const { return rankPanel_.get(); }
  engine::ui::Widget* minePanel() const { return minePanel_.get(); }
  engine::ui::Widget* firLv() const { return firLv_.get(); }
  engine::ui::Widget* rankLayer() const { return rankLayer_.get(); }
  engine::ui::Widget* tab(int i) const { return btn_.at(static_cast<size_t>(i - 1)).get(); }
  engine::ui::Widget* tabPress(int i) const { return press_.at(static_cast<size_t>(i - 1)).get(); }
  engine::ui::Text* tabLab(int i) const { return lab_.at(static_cast<size_t>(i - 1)).get(); }
  // The last request sent {SeasonID, LvlGroup}.
  std::optional<std::pair<int64_t, int>> lastRequest() const { return lastRequest_; }
  const LadderIfRecord& ladderIf() const { return ladderIf_; }

 private:
  void resMsg();
  void initCtrls();
  void initListBtn();
  void btnEvent();
  void initPlayer();
  void setInfoData(const nlohmann::json& reply);
  void request(int64_t season, int group);
  void chooseTab(int tab);
  void showFriendsToast();
  void setTabLook(int tab, bool chosen);
  void playSound(const char* file);

  PvpPanelOwner* owner_ = nullptr;
  engine::ui::WidgetPtr panel_;
  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<ladderCard::playerDetail> intro_;
  int count_ = 1;
  int chosen_ = 1;
  // The requests still expected while the first opening runs: its first
  // reply only builds the rows when a second one follows.
  bool firstOpening_ = false;
  bool secondAwaited_ = false;
  std::optional<std::pair<int64_t, int>> lastRequest_;
  LadderIfRecord ladderIf_;
  std::shared_ptr<engine::ui::Widget> rankPanel_, minePanel_, firLv_;
  std::shared_ptr<engine::ui::ListView> rankLv_, mineLv_;
  std::shared_ptr<engine::ui::Widget> seasonSlot_;
  std::array<std::shared_ptr<engine::ui::Widget>, kTabs> btn_{}, press_{};
  std::array<std::shared_ptr<engine::ui::Text>, kTabs> lab_{};
  std::shared_ptr<ladderHistory::listButton> listBtn_;
  std::array<std::shared_ptr<playerRank>, kRows> playerInfo_{};
  std::shared_ptr<engine::ui::Layout> rankLayer_;
  std::unique_ptr<ladderHistory::myHistory> myHistory_;
  bool listening_ = false;
  LifeToken alive_;
};

}  // namespace orv::app
