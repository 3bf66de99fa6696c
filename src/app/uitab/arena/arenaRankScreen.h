#pragma once
// The arena ranking: asks the server for the arena leaderboard and lists it
// in rank rows (arena mode) on the owner's leaderboard panel, four rows at
// once and five more at each scroll to the bottom, so that a long board
// opens at once. The player's own rank and defence power, found in the
// reply, go to the leaderboard record (RankM).
//
// The reply handler and the scroll listener hold the screen by an owner
// token; the handler is registered under the owner's screen wrapper and ends
// with it. A board over kMaxRankLst entries is refused whole (the rows
// shown stay); an entry without its player record is skipped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/uitab/arena/ArenaSubPanels.h"
#include "app/uitab/common/ScrollPager.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "app/uitab/ladder/playerRank.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class arenaRankScreen : public ArenaSubScreen {
 public:
  static constexpr size_t kFirstRows = 4;
  static constexpr size_t kPageRows = 5;
  static constexpr size_t kMaxRankLst = 10000;
  static constexpr float kListW = 715, kListH = 425;
  static constexpr float kRowH = playerRank::kHeight;
  // Called with the panel after each reply, before the rows are built.
  using Callback = std::function<void(engine::ui::Widget& panel)>;

  arenaRankScreen();
  ~arenaRankScreen() override;
  arenaRankScreen(const arenaRankScreen&) = delete;
  arenaRankScreen& operator=(const arenaRankScreen&) = delete;

  // Keeps the owner's leaderboard panel and detail card, registers the
  // reply and builds the list view. The owner outlives the screen.
  void init(PvpPanelOwner& owner, Callback callback = nullptr);
  void sendMsg() override;
  // Stops the paging and removes every row; the board is kept, so
  // setPanelData can show it again without a request.
  void onExit() override;

  // The reply (also what the registered handler runs); the board is moved
  // out of it.
  void resMsg(nlohmann::json reply);
  // Rebuilds the rows from the board kept: the first four, and the paging
  // when there are more.
  void setPanelData();
  // Builds up to five more rows; true once the end of the board was found.
  bool nextPage();

  engine::ui::ListView* lst() const { return lst_.get(); }
  engine::ui::Layout* lvLayout() const { return lvLayout_.get(); }
  engine::ui::Layout* listLayout() const { return listLayout_.get(); }
  // The board of the last reply, in its order.
  const std::vector<nlohmann::json>& ranklst() const { return ranklst_; }
  // The rows built, by position.
  const std::vector<playerRankPtr>& rankPanel() const { return rankPanel_; }
  size_t idx() const { return rankPanel_.size(); }
  float layoutH() const { return layoutH_; }
  bool finishLoad() const { return finishLoad_; }
  bool isPaging() const { return pager_.isPaging(); }
  const std::optional<int64_t>& rank() const { return rank_; }
  const std::optional<int64_t>& power() const { return power_; }

 protected:
  // The leaderboard's arena board stops the paging and removes the rows as
  // two steps of its own.
  void stopPaging();
  void clearRows();

 private:
  void dataAnalysis();
  void startAsyncImg(size_t i);
  void asynLoad();

  PvpPanelOwner* super_ = nullptr;
  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<engine::ui::Widget> panel_;
  std::weak_ptr<ladderCard::playerDetail> intro_;
  Callback callback_;
  std::vector<nlohmann::json> ranklst_;
  std::optional<int64_t> rank_, power_;
  std::shared_ptr<engine::ui::ListView> lst_;
  std::shared_ptr<engine::ui::Layout> lvLayout_, listLayout_;
  std::vector<playerRankPtr> rankPanel_;
  float layoutH_ = 0;
  bool finishLoad_ = false;
  bool registered_ = false;
  ScrollPager pager_;
  LifeToken alive_;
};

}  // namespace orv::app
