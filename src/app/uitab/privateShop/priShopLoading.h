#pragma once
// The versus layer of a fight against the player who guards the shop. The
// player's side is the shop's attack line-up; the guard's side is what the
// caller gives. Half a second after the layer is made, a timer on the
// running scene asks the server to start the fight (801 of the shop's kind);
// the answer starts the battle on the shop's battlefield under the layer.
#include <memory>

#include "app/uitab/battlePrepare/basePvpLoading.h"

namespace orv::app::priShop {

class priShopLoading : public basePvpLoading {
 public:
  static constexpr float kStartDelay = 0.5f;
  static constexpr const char* kTimerName = "priShopLoadingStart";

  // `data` gives tagerData and tagerHeroLst; myData and myHeroLst are the
  // player's own and are replaced.
  priShopLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  static std::shared_ptr<priShopLoading> create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  const char* typeName() const override { return "priShopLoading"; }

  // The player's side: his id, avatar and nickname, and the heroes of the
  // shop's attack line-up in slot order.
  static PvpLoadingData withOwnSide(PvpLoadingData data);

 private:
  void scheduleStart();
};

}  // namespace orv::app::priShop
