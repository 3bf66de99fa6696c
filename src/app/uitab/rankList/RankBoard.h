#pragma once
// What the leaderboard screen calls on every board it shows. A board asks
// the server for one ranking, records the player's own standing in RankM,
// tells the screen through its callback and lists the rows on the screen's
// content panel. The screen makes a board the first time its key and class
// are chosen, keeps it until it closes and shows it again without a new
// request.
//
// Order of calls: init, sendMsg once; then, each time the screen leaves the
// board, onExit and removeAllItems; each time it comes back, setPanelData
// and setVisible(true). At close the screen calls onExit of every board.
#include <cstdint>
#include <functional>
#include <optional>

namespace orv::app {

class UIRankListController;

class RankBoard {
 public:
  // Called with the board after each good reply, once its RankM entry is
  // written (the screen reads RankM in it). Never called after the screen
  // has gone: the screen's callback holds it by an owner token.
  using Callback = std::function<void(RankBoard& board)>;

  virtual ~RankBoard() = default;

  // Keeps the controller (which outlives the board) and the callback,
  // registers the reply under the controller's screen wrapper (the
  // registration ends with the screen) and builds the list view on the
  // controller's content panel.
  virtual void init(UIRankListController& controller, Callback callback) = 0;
  // Sends the board's request; `chapterID` is the union chapter of the
  // union damage board, every other board ignores it.
  virtual void sendMsg(std::optional<int64_t> chapterID) = 0;
  // Rebuilds the rows from the last good reply; no rows before one came.
  virtual void setPanelData() = 0;
  virtual void setVisible(bool flag) = 0;
  // Stops step loading (the scroll listener does nothing any more).
  virtual void onExit() = 0;
  // Removes every row from the list view and lays it out again.
  virtual void removeAllItems() = 0;
};

}  // namespace orv::app
