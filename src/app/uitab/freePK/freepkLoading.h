#pragma once
// The free duel's versus layer, on both sides once an invitation has been
// accepted: the player and his free-duel line-up on the left, the opponent
// the opener names on the right. The inviting side's layer (loading id =
// the invited player) asks the server for the duel; the invited side's
// (loading id = the player himself) sends nothing and waits. Both start the
// battle on the server's battle data and go once both bars are full; the
// layer has no time-out of its own beyond the common one of the request.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/uitab/freePK/ladderLoadingLayout.h"

namespace orv::app {

class ladderPlayer;

// The opponent of the duel, as the opener gives him.
struct FreePkTarget {
  PvpLoadingPlayer tagerData;  // {guildName, id, mid, nickname}
  std::vector<PvpLoadingHero> tagerHeroLst;
  // The invited player's id, on both sides.
  int64_t loadingID = 0;

  // The player of that duel record with its line-up (getFmtID).
  static FreePkTarget against(const ladderPlayer& enemy, int64_t loadingID);
};

class freepkLoading : public ladderLoading::myLoadingLayout {
 public:
  // On the opener's layer (or the running scene), above everything else.
  static constexpr int kZ = 999;

  // `uiC` owns the layer's message handlers; none: the main city's wrapper.
  freepkLoading(const std::shared_ptr<UIControl>& uiC, FreePkTarget target);
  static std::shared_ptr<freepkLoading> create(std::shared_ptr<UIControl> uiC, FreePkTarget target);
  // create(), then added to `parent` at kZ.
  static std::shared_ptr<freepkLoading> open(engine::Node& parent, std::shared_ptr<UIControl> uiC, FreePkTarget target);
  const char* typeName() const override { return "freepkLoading"; }

  // What the layer shows: the player from his record, his side's heroes
  // from the free-duel line-up and the roster, in slot order; the
  // opponent's side and the loading id from `target`.
  static PvpLoadingData loadingData(FreePkTarget target);
};

}  // namespace orv::app
