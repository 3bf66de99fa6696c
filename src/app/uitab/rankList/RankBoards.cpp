/*
 * Fills the registry with makers for the board families, one set call per kind. Each maker comes
 * from the same template, so a board class needs only a default constructor and RankBoard as its
 * public base. Nothing is constructed while registering; a board comes into being when the
 * registry's make calls its maker.
 */
#include "app/uitab/rankList/RankBoardRegistry.h"
#include "app/uitab/rankList/arena/ArenaRank.h"
#include "app/uitab/rankList/evil/EvilRankLst.h"
#include "app/uitab/rankList/hero/AllHpList.h"
#include "app/uitab/rankList/hero/BestHeroList.h"
#include "app/uitab/rankList/recharge/PlayerLjrgLst.h"
#include "app/uitab/rankList/recharge/UnionPlayerLjrgLst.h"
#include "app/uitab/rankList/sky/skyRankList.h"
#include "app/uitab/rankList/union/UnionLjrgLst.h"
#include "app/uitab/rankList/union/UnionRankLst.h"
#include "app/uitab/rankList/unionDmg/DmgRankLst.h"
#include "app/uitab/rankList/worldboss/worldbossRankList.h"
#include "app/uitab/rankList/wushuang/WushuangIntegralList.h"
#include "app/uitab/rankList/wushuang/WushuangRankList.h"

namespace orv::app {

namespace {

template <class Board>
RankBoardMaker rankBoardMakerOf() {
  // The lambda returns a unique_ptr to the concrete class, which std::function converts to one of
  // RankBoard; deleting through that base relies on its virtual destructor.
  return [] { return std::make_unique<Board>(); };
}

}  // namespace

// Called from the set-up of rankBoardRegistry, so it must work on the registry passed in: calling
// rankBoardRegistry here would re-enter a static that is still being initialised.
void installRankBoards(RankBoardRegistry& registry) {
  registry.set(RankBoardKind::Arena, rankBoardMakerOf<ArenaRank>());
  registry.set(RankBoardKind::WushuangRank, rankBoardMakerOf<WushuangRankList>());
  registry.set(RankBoardKind::WushuangIntegral, rankBoardMakerOf<WushuangIntegralList>());
  registry.set(RankBoardKind::Sky, rankBoardMakerOf<skyRankList>());
  registry.set(RankBoardKind::AllHp, rankBoardMakerOf<AllHpList>());
  registry.set(RankBoardKind::Best, rankBoardMakerOf<BestHeroList>());
  registry.set(RankBoardKind::Union, rankBoardMakerOf<UnionRankLst>());
  registry.set(RankBoardKind::Evil, rankBoardMakerOf<EvilRankLst>());
  registry.set(RankBoardKind::WorldBoss, rankBoardMakerOf<worldbossRankList>());
  registry.set(RankBoardKind::Dmg, rankBoardMakerOf<DmgRankLst>());
  registry.set(RankBoardKind::UnionLjrg, rankBoardMakerOf<UnionLjrgLst>());
  registry.set(RankBoardKind::UnionPlayerLjrg, rankBoardMakerOf<UnionPlayerLjrgLst>());
  registry.set(RankBoardKind::PlayerLjrg, rankBoardMakerOf<PlayerLjrgLst>());
}

}  // namespace orv::app
