/*
 * Answers each power board with one JSON text that its askers share. The reply hands out the kept
 * text while the directory's version still matches; otherwise the players are ranked, the leading
 * ones turned into row texts, and as many of these joined as fit the frame cap. One mutex covers
 * both the check and the making, so threads that ask at the same moment do not make a board twice,
 * but wait for the one at work.
 */
#include "world/handlers/BoardsPower.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "world/Say.h"
#include "world/World.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

// The client reads frames of at most 1 MiB, its 8 header bytes included;
// the rest leaves room for the reply's other fields.
constexpr std::size_t kReplyBodyCap = (std::size_t{1} << 20) - 8 - 4096;

int64_t powerOf(const PlayerSummary& s, PowerBoard b) {
  switch (b) {
    case PowerBoard::TopTen: return s.topTenPower;
    case PowerBoard::All: return s.allPower;
    case PowerBoard::BestHero: return s.best.power;
  }
  return 0;
}

json summaryIf(const PlayerSummary& s) {
  return {{"PlayerID", s.id}, {"MID", s.mid},     {"Lvl", s.lvl},    {"VipLvl", s.vip},
          {"Nickname", s.nickname}, {"UnionID", 0}, {"UnionNi", ""}};
}

std::string rowText(const PlayerSummary& s, PowerBoard board) {
  json row{{"PlayerIf", summaryIf(s)}, {"Power", powerOf(s, board)}};
  if (board == PowerBoard::BestHero)
    row["HeroIf"] = {{"HeroID", s.best.heroId}, {"Star", s.best.star}, {"Color", s.best.color}, {"Lvl", s.best.lvl}};
  return dumpBody(row);
}

}  // namespace

std::shared_ptr<const std::string> PowerBoards::reply(PowerBoard board) {
  std::lock_guard lock(mutex_);
  // The enumerator is the index into the three slots of made_, so a further board needs a slot
  // there too.
  Made& m = made_[static_cast<int>(board)];
  // The version is read first: a change after it makes the board once more.
  const uint64_t version = world_.directory().version();
  if (!m.made || m.version != version) {
    // A new string takes the old one's place instead of changing it, since earlier askers may
    // still hold and read the old text outside the lock.
    m.text = std::make_shared<const std::string>(make(board));
    m.version = version;
    m.made = true;
  }
  return m.text;
}

std::string PowerBoards::make(PowerBoard board) const {
  const std::size_t most = world_.config().boardRows;
  std::vector<std::string> rows;
  world_.directory().read([&](const auto& all) {
    std::vector<const PlayerSummary*> ranked;
    // The pointers lead into the directory's own entries, so the ranking and the row texts are
    // finished inside this callback.
    for (const auto& [id, summary] : all)
      if (powerOf(summary, board) > 0) ranked.push_back(&summary);
    const std::size_t n = std::min(most, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(n), ranked.end(),
                      [board](const PlayerSummary* x, const PlayerSummary* y) {
                        const int64_t px = powerOf(*x, board), py = powerOf(*y, board);
                        return px != py ? px > py : x->id < y->id;
                      });
    for (std::size_t i = 0; i < n; ++i) rows.push_back(rowText(*ranked[i], board));
  });
  // The leading rows that fit the client's frame cap.
  std::size_t bytes = 64, fit = 0;
  // The 64 bytes cover the text around the rows: 33 fixed characters and the digits of Num. The 1
  // added per row is its comma.
  for (const std::string& row : rows) {
    bytes += row.size() + 1;
    if (bytes > kReplyBodyCap) break;
    ++fit;
  }
  if (fit < rows.size())
    say("a power board of " + std::to_string(rows.size()) + " rows passes the client's frame cap; the first " +
        std::to_string(fit) + " go");
  std::string text = R"({"ErrCode":0,"Num":)" + std::to_string(fit) + R"(,"RankLst":[)";
  for (std::size_t i = 0; i < fit; ++i) {
    if (i > 0) text += ',';
    text += rows[i];
  }
  text += "]}";
  return text;
}

}  // namespace orv::devserver::world
