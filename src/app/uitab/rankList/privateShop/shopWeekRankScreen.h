#pragma once
// The mystery-shop guards' week ranking as a list: asks the server for the
// week's guards, keeps the rows in the order sent, finds the player's own
// row (its coins, diamonds and position; 0, 0 and 0 when he is not listed),
// writes them to RankM, tells the host, and lists the rows: 4 at once and
// at most 5 more at each scroll to the bottom, the list complete (bouncing
// again) once a step reaches past the last row. A list of 4 rows or fewer
// never listens and keeps its bounce off.
//
// The host here is a PvP-style owner whose history panel takes the list;
// the leaderboard's board (shopWeekRank) puts it on the leaderboard's
// content panel. A list over kMaxRows rows is refused whole (the rows stay);
// a row without PlayerIf is skipped. The reply handler and the scroll
// listener hold the list by an owner token; the registration ends with the
// host's wrapper.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/common/ScrollPager.h"
#include "app/uitab/rankList/privateShop/shopPlayerRank.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class PvpPanelOwner;
class UIControl;

class shopWeekRankScreen {
 public:
  static constexpr size_t kFirstRows = 4, kPageRows = 5;
  static constexpr size_t kMaxRows = 10000;
  static constexpr const char* kEmptyText = "本周还没有人守店";
  static constexpr float kRowH = playerRank::kHeight;
  // Called after each good reply, once RankM holds the own entry.
  using Callback = std::function<void(shopWeekRankScreen& list)>;

  shopWeekRankScreen();
  virtual ~shopWeekRankScreen();
  shopWeekRankScreen(const shopWeekRankScreen&) = delete;
  shopWeekRankScreen& operator=(const shopWeekRankScreen&) = delete;

  // Takes the owner's history panel and wrapper (the owner outlives the list).
  void init(PvpPanelOwner& owner, Callback callback);
  void sendMsg();
  // The reply (what the registered handler runs).
  void onReply(const nlohmann::json& reply);
  void setPanelData();
  // One step at a scroll to the bottom; true once the list is complete.
  bool nextPage();
  // Stops listening to the scroll and removes every row.
  virtual void onExit();

  // ---- state ----
  const std::optional<std::vector<nlohmann::json>>& ranklst() const { return ranklst_; }
  int64_t ownCoin() const { return coin_; }
  int64_t ownGold() const { return gold_; }
  int64_t ownRank() const { return rank_; }
  size_t idx() const { return rows_.size(); }
  bool finishLoad() const { return finishLoad_; }
  bool isPaging() const { return pager_.isPaging(); }
  engine::ui::ListView* lst() const { return lst_.get(); }
  engine::ui::Layout* container() const { return container_.get(); }
  const std::vector<shopPlayerRankPtr>& rows() const { return rows_; }
  const EmptyListNote& emptyNote() const { return empty_; }

 protected:
  // Registers the reply under `uiC` and builds the list on `panel`.
  void initOn(const std::shared_ptr<engine::ui::Widget>& panel, const std::shared_ptr<UIControl>& uiC,
              Callback callback);
  void resMsg();
  virtual void _initCtrls();
  void dataAnalysis();
  void startAsyncImg(size_t index);
  void asynLoad();
  void stopPaging();
  void clearRows();

  std::weak_ptr<engine::ui::Widget> panel_;
  std::weak_ptr<UIControl> uiC_;
  Callback callback_;
  std::optional<std::vector<nlohmann::json>> ranklst_;
  int64_t coin_ = 0, gold_ = 0, rank_ = 0;
  std::shared_ptr<engine::ui::ListView> lst_;
  std::shared_ptr<engine::ui::Layout> container_;
  std::vector<shopPlayerRankPtr> rows_;
  bool finishLoad_ = false;
  bool registered_ = false;
  ScrollPager pager_;
  EmptyListNote empty_;
  LifeToken alive_;
};

}  // namespace orv::app
