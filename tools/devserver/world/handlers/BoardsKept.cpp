#include "world/handlers/BoardsKept.h"

#include "world/Exchange.h"
#include "world/ShownPlayers.h"
#include "world/World.h"

namespace orv::devserver::world {
namespace {

// The client reads frames of at most 1 MiB, its 8 header bytes included;
// the rest leaves room for the reply's other fields and the asker's own row.
constexpr std::size_t kRowsByteCap = (std::size_t{1} << 20) - 8 - 4096 - 256;
// Union chapters whose damage boards are kept at once.
constexpr std::size_t kKeptChapters = 8;

template <class Seat>
KeptBoard<Seat> keep(std::vector<Seat> seats, const BoardRow<Seat>& row, ShownPlayers& shown) {
  KeptBoard<Seat> kept;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const nlohmann::json made = row(seats[i], i, nullptr);
    std::string text = dumpBody(made);
    bytes += text.size() + 1;
    if (bytes > kRowsByteCap) break;
    shown.note(made);
    kept.texts.push_back(std::move(text));
  }
  kept.seats = std::move(seats);
  return kept;
}

}  // namespace

KeptBoards::KeptBoards(World& world) : shown_(world.shown()) {}

const KeptBoard<BoardSeat>& KeptBoards::players(Board board, int64_t chapter,
                                                const std::function<std::vector<BoardSeat>()>& make,
                                                const BoardRow<BoardSeat>& row) {
  const auto key = std::make_pair(board, chapter);
  if (auto it = players_.find(key); it != players_.end()) return it->second;
  if (chapter != 0) {
    if (chapters_.size() >= kKeptChapters) {
      players_.erase({board, chapters_.front()});
      chapters_.pop_front();
    }
    chapters_.push_back(chapter);
  }
  return players_.emplace(key, keep(make(), row, shown_)).first->second;
}

const KeptBoard<UnionSeat>& KeptBoards::unions(Board board, const std::function<std::vector<UnionSeat>()>& make,
                                               const BoardRow<UnionSeat>& row) {
  if (auto it = unions_.find(board); it != unions_.end()) return it->second;
  return unions_.emplace(board, keep(make(), row, shown_)).first->second;
}

}  // namespace orv::devserver::world
