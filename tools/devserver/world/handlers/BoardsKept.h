#pragma once
// The leaderboards' rows as the client reads them, made once per world: the
// generated rows of a board stay the same for the world's whole run, so each
// board's seats, and the JSON texts of the leading rows that fit the
// client's frame cap, are kept by board (and union chapter, the latest few
// of them). Only the asking player's own row is made again for him.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "world/handlers/BoardsRows.h"

namespace orv::devserver::world {

class World;
class ShownPlayers;
class PlayerRecord;

template <class Seat>
struct KeptBoard {
  std::vector<Seat> seats;         // every seat of the board, best first
  std::vector<std::string> texts;  // the rows of the leading seats that fit the frame cap, as anybody sees them
};

// A row of a board: the seat at `place` (from 0) as `asker` sees it (null:
// as anybody but its own player sees it).
template <class Seat>
using BoardRow = std::function<nlohmann::json(const Seat& seat, std::size_t place, const PlayerRecord* asker)>;

class KeptBoards {
 public:
  explicit KeptBoards(World& world);

  const KeptBoard<BoardSeat>& players(Board board, int64_t chapter, const std::function<std::vector<BoardSeat>()>& make,
                                      const BoardRow<BoardSeat>& row);
  const KeptBoard<UnionSeat>& unions(Board board, const std::function<std::vector<UnionSeat>()>& make,
                                     const BoardRow<UnionSeat>& row);

 private:
  std::map<std::pair<Board, int64_t>, KeptBoard<BoardSeat>> players_;
  std::map<Board, KeptBoard<UnionSeat>> unions_;
  std::deque<int64_t> chapters_;  // the chapters kept, oldest first
  // The rows go out as texts, past the replies' own noting: they are noted as they are made.
  ShownPlayers& shown_;
};

// The player whose record a seat's row shows (0: none).
inline int64_t seatPlayer(const BoardSeat& s) { return s.player.id; }
inline int64_t seatPlayer(const UnionSeat& s) { return s.info.chairmanRecord ? s.info.chairman.id : 0; }

}  // namespace orv::devserver::world
