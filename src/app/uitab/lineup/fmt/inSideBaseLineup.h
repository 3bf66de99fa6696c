#pragma once
// The line-up screen's editing operations on the working line-up: placing a
// picked hero, taking one off and moving one to another slot. Unless the
// player has arranged the heroes by hand (the open screen's manual flag),
// every placement and removal re-arranges the line-up automatically.
//
// A slot value names a hero and its owner (the player's own id for an own
// hero); a bare id is the player's own hero.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/uitab/lineup/fmt/outSideLineup.h"

namespace orv::app {

class inSideBaseLineup : public outSideLineup {
 public:
  explicit inSideBaseLineup(OutSideLineupParams params);

  // (heroes placed, maximum) as the last isFull found them.
  std::pair<int, int> getHeroNum() const { return {m_nNowNum, m_nMaxNum}; }
  // The slot the hero went to; 0 when the line-up has no free slot.
  int addHero(const FmtSlot& value);
  // The slot the hero left; 0 when it was not in the line-up.
  int rmvHero(const FmtSlot& value);
  // `from` takes what `to` held (or becomes empty) and `to` takes `from`'s hero.
  void exchangeHero(int from, int to);
  // The slot holding that hero of that owner.
  std::optional<int> getIdx(const FmtSlot& value) const;
  // The line-up's power: own heroes by their records, a hired hero by the
  // union's record of it (0 without one). A hired hero counts only when
  // the screen is left by OK (or no button is given) and always in the
  // climb tower, as only then does it stay in the saved line-up.
  double getPower(std::optional<int> mode = std::nullopt, std::optional<int> btnType = std::nullopt) const;
  // The hired heroes of the line-up in slot order.
  std::vector<SlotRecord> hiredHeroes() const;

  // Whether the saved line-up differs from the automatic arrangement of its
  // own heroes (some slot filled on both sides holds another hero).
  static bool arrangedByHand(const LineUp& lineUp);

 protected:
  // A slot's hero and owner (a bare id is the player's own hero).
  static SlotRecord slotRecordOf(const FmtSlot& s);
  // The same hero of the same owner.
  bool sameHero(const FmtSlot& a, const FmtSlot& b) const;
};

}  // namespace orv::app
