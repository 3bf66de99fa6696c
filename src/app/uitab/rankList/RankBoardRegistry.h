#pragma once
// Which board class the leaderboard screen makes for each of its show
// operations. The screen reads one registry; the list bases register the
// top-10 power board and the guard week ranking themselves, and the other
// boards are registered by installRankBoards, which the boards' own file
// defines (src/app/uitab/rankList/RankBoards.cpp). A kind without a maker
// shows an empty board with "未上榜" and no value, and logs once.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/uitab/rankList/RankBoard.h"

namespace orv::app {

// One per show operation of the screen; each reads one RankM entry.
enum class RankBoardKind {
  Arena,             // showArena: getArenaInfo
  WushuangRank,      // showWushuangRank: getWushuangRank
  WushuangIntegral,  // showWushuangIntegralRank: getWushuangIntegralRank
  Sky,               // showSkyRank: getSkyRank
  AllHp,             // showAllHp: getAllHpInfo
  Best,              // showBest: getBestHeroInfo
  HpTop,             // showHpTop: getHpTopInfo
  PrivateShop,       // showPrivateShop: getShopWeekRankInfo
  Union,             // showUnion: getUnionInfo
  Evil,              // showEvil: getEvilInfo
  WorldBoss,         // showWorldBoss: getWorldboss
  Dmg,               // showDmg: getDmgInfo
  UnionLjrg,         // showUnionLjrg: getUnionLJRecGoldInfo
  UnionPlayerLjrg,   // showUnionPlayerLjrg: getUnionPlayerLJRecGoldInfo
  PlayerLjrg,        // showPlayerLjrg: getPlayerLJRecGoldInfo
};
inline constexpr size_t kRankBoardKinds = 15;

// The show operation's name, for log lines.
std::string_view rankBoardKindName(RankBoardKind kind);

using RankBoardMaker = std::function<std::unique_ptr<RankBoard>()>;

class RankBoardRegistry {
 public:
  // Replaces the maker of `kind`; none removes it.
  void set(RankBoardKind kind, RankBoardMaker maker);
  bool has(RankBoardKind kind) const;
  // A new board of `kind`; none when no maker is registered (or it made none).
  std::unique_ptr<RankBoard> make(RankBoardKind kind) const;

 private:
  std::array<RankBoardMaker, kRankBoardKinds> makers_{};
};

// The registry of the process, filled on first use: the bases' own boards,
// then installRankBoards.
const RankBoardRegistry& rankBoardRegistry();

// Registers the boards of the board families (defined in RankBoards.cpp,
// owned by the boards).
void installRankBoards(RankBoardRegistry& registry);

}  // namespace orv::app
