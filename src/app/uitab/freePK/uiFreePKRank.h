#pragma once
// The free-duel ranking ("排行") over the free-duel screen: the board's
// ranked players, place by place, as rank rows in their ladder look, loaded
// ten at a time as the player scrolls. Entries with place 0 are unranked and
// left out. Reopening asks again and refills the rows already made in the
// new order; rows left without an entry hide, so a shorter board shows no
// stale player. A row's tap opens the player's detail popup of the screen
// (PLAYER_PK_DETAIL with the entry's duel record).
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/uitab/freePK/freePKBoard.h"

namespace orv::app {

class playerRank;
class uiFreePK;

class uiFreePKRank : public freePKBoard {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLadder/uiPK_rank.json";
  static constexpr const char* kName = "uiFreePKRank";
  static constexpr int kPage = 10;
  // A reply listing more entries than this is refused whole.
  static constexpr std::size_t kMaxEntries = 10000;
  // The share of the loaded rows taken while no more than a page is loaded,
  // and the share past which the next page loads.
  static constexpr int kFirstPageShare = 60, kNextPageShare = 50;

  explicit uiFreePKRank(std::weak_ptr<UIControl> uiC);
  // Builds the panel on the wrapper's layer, opens it and registers the
  // reply with the wrapper.
  static std::shared_ptr<uiFreePKRank> create(const std::shared_ptr<UIControl>& uiC);
  // The screen's ranking: made on first use, shown again later; either
  // way it asks for the board.
  static std::shared_ptr<uiFreePKRank> show(uiFreePK& owner);
  // The same for the screen of that wrapper.
  static std::shared_ptr<uiFreePKRank> show(const std::shared_ptr<UIControl>& uiC);
  const char* typeName() const override { return kName; }

  void sendMsg() override;
  // The reply {Num, TopLst}.
  void onReply(const nlohmann::json& ack);
  // A touch on the list ended or was cancelled; `touched` is the index from
  // 0 of the row last touched.
  void onListTouchEnd(std::size_t touched);

  // Entries that can be shown (Num less the unranked).
  int maxNum() const { return maxNum_; }
  // Replies taken, from 1.
  int count() const { return count_; }
  // The ranked entries of the last reply, by place.
  const std::vector<nlohmann::json>& ranklst() const { return ranklst_; }
  // Rows made, and those showing an entry.
  std::size_t rowsMade() const { return rankPanel_.size(); }
  std::size_t rowsShown() const;
  playerRank* row(std::size_t i) const { return i < rankPanel_.size() ? rankPanel_[i].get() : nullptr; }

 private:
  void build();
  // Rows from index `start` (from 0) up to `upTo`, never past maxNum.
  void addRows(std::size_t start, std::size_t upTo);
  void fillRow(std::size_t i);
  void onRowTouch(std::size_t i, bool ended, bool tapped);

  std::vector<std::shared_ptr<playerRank>> rankPanel_;
  std::vector<nlohmann::json> ranklst_;
  int maxNum_ = 0;
  int count_ = 0;
  std::optional<std::size_t> lastTouched_;
};

}  // namespace orv::app
