#pragma once
// The rows of the leaderboards of what this world keeps no state for (the
// unions, the recharges, the seals, the union chapters' damage, the guards'
// earnings): made, not stored. Each board has its own seeded generator, so
// the same world answers the same rows on every request and every run; a
// board's rows are `rows` long and best first. The fixture players sit at
// fixed places on some boards and are absent from others, so a client sees
// both its listed and its unlisted paths. The boards of the world's players
// (power, best hero, world boss) are made from the players themselves
// (Boards.cpp).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::devserver::world {

enum class Board {
  Evil,
  PlayerRecharge,
  MemberRecharge,
  ChapterDamage,
  GuardEarnings,
  UnionLiveness,
  UnionRecharge,
};

// The largest board the world makes.
inline constexpr std::size_t kMaxBoardRows = 10000;
// The union whose members the member recharge board lists.
inline constexpr int64_t kBoardsHomeUnion = 8801;

struct BoardPlayer {
  int64_t id = 0;
  std::string nickname;
  int64_t mid = 1, lvl = 1, vip = 0;
  int64_t unionId = 0;  // 0: in no union
  std::string unionName;
};

struct BoardHero {
  int64_t heroId = 0, star = 1, color = 10, lvl = 1;
};

struct BoardUnion {
  int64_t id = 0;
  std::string name;
  int64_t icon = 1, lvl = 1;
  BoardPlayer chairman;
  bool chairmanRecord = false;  // the row carries the chairman's record
};

// One place of a player board: who, the board's value and, for the boards
// that show one, a line-up.
struct BoardSeat {
  BoardPlayer player;
  int64_t value = 0;
  int64_t second = 0;  // guard earnings: the diamonds beside the coins
  int64_t lineupPower = 0;
  std::vector<BoardHero> lineup;
};

struct UnionSeat {
  BoardUnion info;
  int64_t value = 0;  // liveness or recharge, by the board
  int64_t weLiveness = 0, ljRecGold = 0;
};

// The seats of a player board (chapter: the union chapter of the damage
// board, else 0), best first; the member recharge board comes unsorted. The
// names are in `language`, the world's.
std::vector<BoardSeat> boardSeats(std::string_view language, Board board, int64_t chapter, std::size_t rows);
// The seats of a union board, best first.
std::vector<UnionSeat> unionSeats(std::string_view language, Board board, std::size_t rows);
// The fixture player of that id, as the boards show him.
std::optional<BoardPlayer> boardFixturePlayer(std::string_view language, int64_t playerId);

}  // namespace orv::devserver::world
