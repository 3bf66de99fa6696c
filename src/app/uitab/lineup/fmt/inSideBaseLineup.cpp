/*
 * Edits the working line-up in one of two ways, chosen by the shared manual flag. Under manual
 * arrangement, adding and removing touch one slot where possible; otherwise lineupSortHero
 * rearranges the whole line-up after each change, so slot numbers held from before may be stale.
 * Heroes are compared as full records, with a bare id read as the player's own. Slot 0 means that
 * nothing was added or removed.
 */
#include "app/uitab/lineup/fmt/inSideBaseLineup.h"

#include "app/common/GameplayConstants.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/lineupSortHero.h"
#include "base/Log.h"

namespace orv::app {

namespace {

SlotRecord recordOf(const FmtSlot& s) {
  if (const SlotRecord* r = s.record()) return *r;
  return SlotRecord{Player ? Player->getID() : 0, s.bareId().value_or(0)};
}

int firstEmpty(const LineUp& l, int from, int to) {
  for (int k = from; k <= to; ++k)
    if (l.slot(k).empty()) return k;
  return 0;
}

}  // namespace

inSideBaseLineup::inSideBaseLineup(OutSideLineupParams params) : outSideLineup(std::move(params)) {
  // The flag lives in the shared record, so that must be installed before this model is built;
  // otherwise the result is dropped.
  setLineupManual(arrangedByHand(m_fmt));
}

SlotRecord inSideBaseLineup::slotRecordOf(const FmtSlot& s) { return recordOf(s); }

bool inSideBaseLineup::arrangedByHand(const LineUp& lineUp) {
  LineUp sorted = lineUp;
  lineupSortHero::Fmt(sorted);
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& a = lineUp.slot(k);
    const FmtSlot& b = sorted.slot(k);
    // Only slots filled both before and after sorting are compared, so a gap alone does not count
    // as arranging by hand.
    if (a.empty() || b.empty()) continue;
    if (recordOf(a).HeroID != recordOf(b).HeroID) return true;
  }
  return false;
}

bool inSideBaseLineup::sameHero(const FmtSlot& a, const FmtSlot& b) const {
  if (a.empty() || b.empty()) return false;
  return recordOf(a) == recordOf(b);
}

int inSideBaseLineup::addHero(const FmtSlot& value) {
  if (value.empty()) return 0;
  if (lineupManual()) {
    int k = 0;
    // Picks the first free slot of the hero's preferred range. For type 3 with 7 to 9 and 4 taken,
    // that is 5.
    switch (lineupSortHero::placeOf(recordOf(value).HeroID).posType) {
      case 2: k = firstEmpty(m_fmt, 4, 9); break;
      case 3:
        k = firstEmpty(m_fmt, 7, 9);
        if (!k) k = firstEmpty(m_fmt, 4, 6);
        break;
      default: k = firstEmpty(m_fmt, 1, 9); break;
    }
    if (k) {
      m_fmt.set(k, value);
      return k;
    }
  }
  // Reached without the manual flag, or when the preferred range is full; in the latter case the
  // sort below rearranges a manual line-up too.
  const int k = firstEmpty(m_fmt, 1, kLineUpSlots);
  if (!k) {
    logError("inSideBaseLineup: no free slot for hero %d", recordOf(value).HeroID);
    return 0;
  }
  m_fmt.set(k, value);
  lineupSortHero::Fmt(m_fmt);
  // Sorting may have moved the hero, so its slot is looked up again.
  return getIdx(value).value_or(0);
}

int inSideBaseLineup::rmvHero(const FmtSlot& value) {
  const std::optional<int> k = getIdx(value);
  if (!k) return 0;
  m_fmt.set(*k, FmtSlot{});
  if (!lineupManual()) lineupSortHero::Fmt(m_fmt);
  // This is the slot the hero left, even if sorting has since filled it.
  return *k;
}

void inSideBaseLineup::exchangeHero(int from, int to) {
  if (from < 1 || from > kLineUpSlots || to < 1 || to > kLineUpSlots) return;
  // Writing to a copy keeps both reads on the old state. Exchanging with an empty slot simply
  // moves the hero.
  LineUp copy = m_fmt;
  copy.set(from, m_fmt.slot(to));
  copy.set(to, m_fmt.slot(from));
  m_fmt = copy;
}

std::optional<int> inSideBaseLineup::getIdx(const FmtSlot& value) const {
  for (int k = 1; k <= kLineUpSlots; ++k)
    if (sameHero(m_fmt.slot(k), value)) return k;
  return std::nullopt;
}

double inSideBaseLineup::getPower(std::optional<int> mode, std::optional<int> btnType) const {
  // Hired heroes count when no button is given, for BTN_TYP_NEXT, or in the tower; otherwise only
  // own heroes add power.
  const bool countHired = !btnType || *btnType == BTN_TYP_NEXT || mode == LINEUP_TYPE_CLIMBTOWER;
  const int64_t me = Player ? Player->getID() : 0;
  double sum = 0;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = m_fmt.slot(k);
    if (s.empty()) continue;
    const SlotRecord r = recordOf(s);
    if (r.PlayerID == me) {
      if (const Hero* hero = HeroM ? HeroM->getHeroById(r.HeroID) : nullptr) sum += static_cast<double>(hero->getPower());
      continue;
    }
    if (!countHired || !UnionM) continue;
    const nlohmann::json* rec = UnionM->getAllMcryIfByPHID(r.PlayerID, r.HeroID);
    // A hired hero without a record adds nothing, so the sum can be lower than the line-up
    // suggests.
    if (!rec) continue;
    ServerFieldReader read("hired hero's power");
    const auto power = read.number(*rec, "Power", 0, 1e15);
    read.logFaults();
    if (power.present()) sum += *power.value;
  }
  return sum;
}

std::vector<SlotRecord> inSideBaseLineup::hiredHeroes() const {
  const int64_t me = Player ? Player->getID() : 0;
  std::vector<SlotRecord> out;
  for (int k = 1; k <= kLineUpSlots; ++k)
    if (const SlotRecord* r = m_fmt.slot(k).record(); r && r->PlayerID != me) out.push_back(*r);
  return out;
}

}  // namespace orv::app
