/*
 * Makes leaderboard rows out of seeded random numbers and small word tables, with a few fixture
 * players set among the generated ones. Each call starts a fresh generator from the board and
 * chapter, draws the falling values first, then shuffles who sits where, then fills in the board's
 * extra fields. What a generated player or union looks like comes from a hash of its number k
 * instead, so it is the same on whichever board it turns up. Since one generator serves a whole
 * call, an added, dropped or reordered draw changes what is drawn after it.
 */
#include "world/handlers/BoardsRows.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "world/FixtureTexts.h"

namespace orv::devserver::world {
namespace {
namespace boards_rows {

constexpr uint64_t kBoardsSeed = 0x5eed0b0a4d5ULL;
// Generated players' ids start above every fixture id.
constexpr int64_t kFirstGeneratedId = 700000;
// Generated players belong to the first unions of the union list.
constexpr int64_t kPlayerUnions = 12;

// A generated player's name is a first part and a second; in a Chinese world
// a family name and a given name.
constexpr std::array<WorldWord, 20> kFirst = {{
    {"王", "Quiet"}, {"李", "Amber"}, {"张", "Brisk"},  {"刘", "Cinder"}, {"陈", "Dusky"},
    {"杨", "Ember"}, {"赵", "Frost"}, {"黄", "Gilded"}, {"周", "Hollow"}, {"吴", "Ivory"},
    {"徐", "Jade"},  {"孙", "Keen"},  {"胡", "Lunar"},  {"朱", "Misty"},  {"高", "Noble"},
    {"林", "Opal"},  {"何", "Pale"},  {"郭", "Russet"}, {"马", "Silver"}, {"罗", "Tawny"},
}};
// Name making counts on 20 first and 20 second parts through the plain numbers 20 and 400, so a
// change of either table's size has to be carried there.
constexpr std::array<WorldWord, 20> kSecond = {{
    {"子墨", "Heron"}, {"若溪", "Badger"}, {"浩然", "Comet"}, {"思远", "Dune"},   {"雨桐", "Falcon"},
    {"明轩", "Grove"}, {"清欢", "Harbor"}, {"一鸣", "Iris"},  {"晓峰", "Jackal"}, {"语嫣", "Kestrel"},
    {"天佑", "Lynx"},  {"梦瑶", "Marten"}, {"景行", "Newt"},  {"书航", "Otter"},  {"婉清", "Pike"},
    {"致远", "Quill"}, {"星河", "Raven"},  {"锦程", "Stoat"}, {"慕白", "Thrush"}, {"听雪", "Vale"},
}};
constexpr std::array<WorldWord, 12> kUnionFirst = {{
    {"青灯", "Lantern"},
    {"赤铜", "Copper"},
    {"垂柳", "Willow"},
    {"磐石", "Granite"},
    {"丰年", "Harvest"},
    {"烽火", "Beacon"},
    {"荆棘", "Thorn"},
    {"红花", "Saffron"},
    {"苍蓝", "Cobalt"},
    {"青原", "Meadow"},
    {"铁砧", "Anvil"},
    {"潮汐", "Tide"},
}};
constexpr std::array<WorldWord, 6> kUnionSecond = {{
    {"堂", "Hall"},
    {"寨", "Keep"},
    {"会", "Circle"},
    {"居", "Lodge"},
    {"营", "Watch"},
    {"盟", "Guild"},
}};
constexpr std::array<int64_t, 12> kHeroIds = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14};
constexpr std::array<int64_t, 9> kColors = {10, 20, 21, 30, 31, 32, 40, 42, 50};  // colours of the colour table

// The rank counts from 1, and a placement past the board's last row is left out. On the member
// recharge board it settles the player's value but not his place, as the finished seats are
// shuffled once more.
struct Placement {
  int64_t playerId;
  Board board;
  std::size_t rank;
};

// Chapter-damage placements hold for chapter 1 only.
constexpr Placement kPlacements[] = {
    {23456, Board::Evil, 3},          {23456, Board::PlayerRecharge, 5}, {23456, Board::MemberRecharge, 8},
    {23456, Board::ChapterDamage, 4}, {23456, Board::GuardEarnings, 2},  {9404, Board::Evil, 1},
    {9404, Board::GuardEarnings, 1},  {9708, Board::Evil, 20},           {9708, Board::PlayerRecharge, 1},
    {9708, Board::MemberRecharge, 3}, {9606, Board::ChapterDamage, 1},
};

// The unionId is 0 or at least kBoardsHomeUnion, because the union's name is found by its distance
// from there: 8802 gives k = 2, "Copper Hall".
struct FixtureFace {
  int64_t id;
  WorldWord nickname;  // as the player's own fixture names him
  int64_t mid, lvl, vip, unionId;
};
constexpr FixtureFace kFixturePlayers[] = {
    {23456, {"金盏花", "Marigold"}, 6, 40, 3, 0}, {9505, {"石板", "Slate"}, 3, 50, 5, 8802},
    {9404, {"茴香", "Fennel"}, 3, 30, 2, 0},      {9708, {"鹪鹩", "Wren"}, 3, 30, 2, 8801},
    {9606, {"杜松", "Juniper"}, 3, 30, 2, 8803},
};

// The best value of each board; the rest fall away from it.
int64_t topValue(Board b) {
  switch (b) {
    case Board::Evil: return 900;
    case Board::PlayerRecharge: return 98000;
    case Board::MemberRecharge: return 50000;
    case Board::ChapterDamage: return 2000000;
    case Board::GuardEarnings: return 500000;
    case Board::UnionLiveness: return 40000;
    case Board::UnionRecharge: return 800000;
  }
  return 1000;
}

// The splitmix64 step: neighbouring inputs give unrelated outputs, so consecutive k can be hashed
// directly and separate bit ranges of one result used for separate fields.
uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// The enumerator's number goes into the seed, so reordering the boards changes their rows. The 1
// added keeps the first board, numbered 0, from dropping out of the mix.
std::mt19937_64 boardRandom(Board b, int64_t chapter) {
  return std::mt19937_64(
      mix(kBoardsSeed ^ (static_cast<uint64_t>(b) + 1) * 0x100000001b3ULL ^ (static_cast<uint64_t>(chapter) << 20)));
}

// A number of 0..n-1 from the generator, the same on every standard library.
int64_t below(std::mt19937_64& rng, int64_t n) {
  // With n of 0 or less nothing is drawn, and the generator stays where it was.
  return n <= 0 ? 0 : static_cast<int64_t>(rng() % static_cast<uint64_t>(n));
}

// English names' words stand apart; Chinese ones run together.
std::string unionName(std::string_view language, int64_t k) {
  // The first word changes fastest, then the second, then a number is added: k = 1 is "Lantern
  // Hall", k = 13 "Lantern Keep", and k = 73, after all 72 pairs, "Lantern Hall 2". k must be at
  // least 1, or the index turns negative.
  const int64_t i = k - 1;
  const std::string gap = worldText(language, "", " ");
  std::string name = worldText(language, kUnionFirst[i % kUnionFirst.size()]) + gap +
                     worldText(language, kUnionSecond[(i / kUnionFirst.size()) % kUnionSecond.size()]);
  const int64_t round = i / static_cast<int64_t>(kUnionFirst.size() * kUnionSecond.size());
  return round > 0 ? name + gap + std::to_string(round + 1) : name;
}

int64_t unionIdOf(int64_t k) { return kBoardsHomeUnion - 1 + k; }

BoardPlayer generatedPlayer(std::string_view language, int64_t k) {
  // The hash takes k alone, not the board or chapter, so a player keeps his level, VIP level and
  // union everywhere.
  const uint64_t h = mix(kBoardsSeed + static_cast<uint64_t>(k));
  // 157 is prime to 400: every pair comes once before a number is appended.
  const int64_t pair = (k - 1) * 157 % 400;
  BoardPlayer p;
  p.id = kFirstGeneratedId + k;
  // For k = 2 the pair is 157, so first part 7 and second part 17: "GildedStoat". At k = 401 the
  // pair is 0 again, as for k = 1, and the name becomes "QuietHeron2".
  p.nickname = worldText(language, kFirst[pair / 20]) + worldText(language, kSecond[pair % 20]);
  if (k > 400) p.nickname += std::to_string((k - 1) / 400 + 1);
  p.mid = 1 + static_cast<int64_t>(h % 6);
  p.lvl = 20 + static_cast<int64_t>((h >> 8) % 61);
  p.vip = (h >> 16) % 4 == 0 ? 0 : 1 + static_cast<int64_t>((h >> 20) % 12);
  if ((h >> 24) % 4 != 0) {
    const int64_t u = 1 + static_cast<int64_t>((h >> 28) % kPlayerUnions);
    p.unionId = unionIdOf(u);
    p.unionName = unionName(language, u);
  }
  return p;
}

BoardPlayer fixturePlayer(std::string_view language, const FixtureFace& f) {
  BoardPlayer p{f.id, worldText(language, f.nickname), f.mid, f.lvl, f.vip, f.unionId, ""};
  if (f.unionId != 0) p.unionName = unionName(language, f.unionId - kBoardsHomeUnion + 1);
  return p;
}

// Values best first, each at most the one before, none below 0.
std::vector<int64_t> fallingValues(std::mt19937_64& rng, int64_t top, std::size_t rows) {
  std::vector<int64_t> v(rows);
  // Drops average about top / (rows + 1), which brings the last row near 0. With top 900 and 99
  // rows the step is 19: drops of 0 to 18, 9 on average, about 891 in all. A drop of 0 gives equal
  // neighbours.
  const int64_t step = 2 * top / static_cast<int64_t>(rows + 1) + 1;
  int64_t cur = top - below(rng, step);
  for (std::size_t i = 0; i < rows; ++i) {
    v[i] = std::max<int64_t>(cur, 0);
    cur -= below(rng, step);
  }
  return v;
}

// Who sits at each place: the fixture players at theirs, the generated ones
// shuffled into the rest.
std::vector<BoardPlayer> seatPlayers(std::string_view language, std::mt19937_64& rng, Board b, int64_t chapter,
                                     std::size_t rows) {
  std::vector<std::optional<BoardPlayer>> seats(rows);
  if (b != Board::ChapterDamage || chapter == 1)
    for (const Placement& pl : kPlacements)
      if (pl.board == b && pl.rank >= 1 && pl.rank <= rows)
        if (auto p = boardFixturePlayer(language, pl.playerId)) seats[pl.rank - 1] = *p;
  // Holds 40 more numbers than there are seats, so it cannot run out and some generated players
  // stay off the board. Each number is in it once, so nobody sits twice.
  std::vector<int64_t> pool(rows + 40);
  for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<int64_t>(i) + 1;
  // Shuffled by hand, since the order std::shuffle gives may differ between standard libraries.
  for (std::size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[below(rng, static_cast<int64_t>(i))]);
  std::vector<BoardPlayer> out;
  out.reserve(rows);
  std::size_t next = 0;
  for (auto& s : seats) out.push_back(s ? std::move(*s) : generatedPlayer(language, pool[next++]));
  return out;
}

BoardHero randomHero(std::mt19937_64& rng, int64_t lvl) {
  // Braces evaluate their items from left to right, which fixes the order of the three draws.
  return {kHeroIds[below(rng, kHeroIds.size())], 1 + below(rng, 5), kColors[below(rng, kColors.size())], lvl};
}

}  // namespace boards_rows
}  // namespace

std::optional<BoardPlayer> boardFixturePlayer(std::string_view language, int64_t playerId) {
  for (const auto& f : boards_rows::kFixturePlayers)
    if (f.id == playerId) return boards_rows::fixturePlayer(language, f);
  return std::nullopt;
}

std::vector<BoardSeat> boardSeats(std::string_view language, Board board, int64_t chapter, std::size_t rows) {
  using namespace boards_rows;
  rows = std::min(rows, kMaxBoardRows);
  std::mt19937_64 rng = boardRandom(board, chapter);
  const std::vector<int64_t> values = fallingValues(rng, topValue(board), rows);
  std::vector<BoardPlayer> players = seatPlayers(language, rng, board, chapter, rows);
  std::vector<BoardSeat> seats(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    BoardSeat& s = seats[i];
    s.player = std::move(players[i]);
    s.value = values[i];
    switch (board) {
      // A value of 300000 gives 2000 to 2039 here.
      case Board::GuardEarnings: s.second = s.value / 150 + below(rng, 40); break;
      case Board::ChapterDamage: {
        const int64_t n = 3 + below(rng, 3);
        for (int64_t h = 0; h < n; ++h) s.lineup.push_back(randomHero(rng, s.player.lvl));
        s.lineupPower = 20000 + below(rng, 180000);
        break;
      }
      // Overrides the union each player came with, fixture players included: 23456 has none of his
      // own but is listed under the home union here.
      case Board::MemberRecharge:
        s.player.unionId = kBoardsHomeUnion;
        s.player.unionName = unionName(language, 1);
        break;
      default: break;
    }
  }
  // The member board comes in the order members joined, not by value.
  if (board == Board::MemberRecharge)
    for (std::size_t i = seats.size(); i > 1; --i) std::swap(seats[i - 1], seats[below(rng, static_cast<int64_t>(i))]);
  return seats;
}

std::vector<UnionSeat> unionSeats(std::string_view language, Board board, std::size_t rows) {
  using namespace boards_rows;
  rows = std::min(rows, kMaxBoardRows);
  std::mt19937_64 rng = boardRandom(board, 0);
  const std::vector<int64_t> values = fallingValues(rng, topValue(board), rows);
  // The home union at a fixed place, the others shuffled into the rest.
  const std::size_t homeRank = board == Board::UnionRecharge ? 2 : 3;
  std::vector<int64_t> pool;
  // Starts at 2 because 1 is the home union, which gets its place by rank. The rows + 19 numbers
  // are enough for every other seat.
  for (std::size_t k = 2; k <= rows + 20; ++k) pool.push_back(static_cast<int64_t>(k));
  for (std::size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[below(rng, static_cast<int64_t>(i))]);
  std::vector<UnionSeat> seats(rows);
  std::size_t next = 0;
  for (std::size_t i = 0; i < rows; ++i) {
    // A board with fewer rows than homeRank does not show the home union at all.
    const int64_t k = i + 1 == homeRank ? 1 : pool[next++];
    const uint64_t h = mix(kBoardsSeed ^ (static_cast<uint64_t>(k) << 32));
    UnionSeat& s = seats[i];
    s.info.id = unionIdOf(k);
    s.info.name = unionName(language, k);
    s.info.icon = 1 + static_cast<int64_t>(h % 10);
    s.info.lvl = 1 + static_cast<int64_t>((h >> 8) % 10);
    s.info.chairman = generatedPlayer(language, static_cast<int64_t>((h >> 16) % 400) + 1);
    // The chairman's own hash may have put him in another union or in none, so the row's union
    // replaces it.
    s.info.chairman.unionId = s.info.id;
    s.info.chairman.unionName = s.info.name;
    s.info.chairmanRecord = i % 2 == 0;
    s.value = values[i];
    const int64_t other =
        below(rng, topValue(board == Board::UnionRecharge ? Board::UnionLiveness : Board::UnionRecharge));
    // The board's own figure repeats the seat's value, and the other one is a random number below
    // the other board's top. Each board draws its own, so a union's figures differ between the two
    // boards.
    s.weLiveness = board == Board::UnionRecharge ? other : s.value;
    s.ljRecGold = board == Board::UnionRecharge ? s.value : other;
  }
  return seats;
}

}  // namespace orv::devserver::world
