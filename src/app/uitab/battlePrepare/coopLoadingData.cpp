/*
 * Builds the start record of a co-operative fight from the player and line-up models, and holds
 * two separate optional slots that begin empty and keep their content until a caller replaces or
 * resets it.
 */
#include "app/uitab/battlePrepare/coopLoadingData.h"

#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"

namespace orv::app {

// The static lives as long as the program, and callers store and clear through the returned
// reference.
std::optional<PvpLoadingData>& EvilPvpData() {
  static std::optional<PvpLoadingData> data;
  return data;
}

std::optional<PvpLoadingData>& UnionPvpData() {
  static std::optional<PvpLoadingData> data;
  return data;
}

PvpLoadingData coopLoadingData(int fmtTyp, int id, int sid, int64_t playeID) {
  PvpLoadingData d;
  d.loadingID = basePvpLoading::kFirstNonHeroId;
  d.fmtTyp = fmtTyp;
  d.ID = id;
  d.SID = sid;
  d.PlayeID = playeID;
  d.tagerData = {" ", basePvpLoading::kFirstNonHeroId, 10003, ""};
  if (Player) d.myData = {Player->getNickname(), Player->getID(), 0, ""};
  if (FmtM && HeroM) {
    const LineUp l = FmtM->get(fmtTyp);
    // Slots count from 1. An empty slot, or a hero the roster lacks, is skipped without a log
    // line, so the list can be shorter than the line-up.
    for (int k = 1; k <= kLineUpSlots; ++k) {
      const SlotRecord* r = l.slot(k).record();
      const Hero* h = r ? HeroM->getHeroById(r->HeroID) : nullptr;
      if (!h) continue;
      const HeroData& data = h->getData();
      d.myHeroLst.push_back({data.id, data.lvl, data.color, data.star});
    }
  }
  return d;
}

}  // namespace orv::app
