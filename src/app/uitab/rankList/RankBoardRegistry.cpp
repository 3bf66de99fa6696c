/*
 * Maps each board kind to a function that makes it, in an array indexed by the enum's value. The
 * shared registry is filled once, on the first call of rankBoardRegistry, and is read-only to
 * callers afterwards.
 */
#include "app/uitab/rankList/RankBoardRegistry.h"

#include "app/uitab/rankList/hpTop10/HpTopList.h"
#include "app/uitab/rankList/privateShop/shopWeekRank.h"

namespace orv::app {

std::string_view rankBoardKindName(RankBoardKind kind) {
  switch (kind) {
    case RankBoardKind::Arena: return "showArena";
    case RankBoardKind::WushuangRank: return "showWushuangRank";
    case RankBoardKind::WushuangIntegral: return "showWushuangIntegralRank";
    case RankBoardKind::Sky: return "showSkyRank";
    case RankBoardKind::AllHp: return "showAllHp";
    case RankBoardKind::Best: return "showBest";
    case RankBoardKind::HpTop: return "showHpTop";
    case RankBoardKind::PrivateShop: return "showPrivateShop";
    case RankBoardKind::Union: return "showUnion";
    case RankBoardKind::Evil: return "showEvil";
    case RankBoardKind::WorldBoss: return "showWorldBoss";
    case RankBoardKind::Dmg: return "showDmg";
    case RankBoardKind::UnionLjrg: return "showUnionLjrg";
    case RankBoardKind::UnionPlayerLjrg: return "showUnionPlayerLjrg";
    case RankBoardKind::PlayerLjrg: return "showPlayerLjrg";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn about a kind left out.
  return "show?";
}

void RankBoardRegistry::set(RankBoardKind kind, RankBoardMaker maker) {
  // The enum value is the index, so kRankBoardKinds must grow with the enum: 15 kinds use slots 0
  // to 14.
  makers_[static_cast<size_t>(kind)] = std::move(maker);
}

bool RankBoardRegistry::has(RankBoardKind kind) const { return static_cast<bool>(makers_[static_cast<size_t>(kind)]); }

std::unique_ptr<RankBoard> RankBoardRegistry::make(RankBoardKind kind) const {
  const RankBoardMaker& maker = makers_[static_cast<size_t>(kind)];
  return maker ? maker() : nullptr;
}

const RankBoardRegistry& rankBoardRegistry() {
  // A function-local static is initialised once, even with several threads. installRankBoards runs
  // last, so a kind it sets again would replace the maker set above it.
  static const RankBoardRegistry registry = [] {
    RankBoardRegistry r;
    r.set(RankBoardKind::HpTop, [] { return std::make_unique<HpTopList>(); });
    r.set(RankBoardKind::PrivateShop, [] { return std::make_unique<shopWeekRank>(); });
    installRankBoards(r);
    return r;
  }();
  return registry;
}

}  // namespace orv::app
