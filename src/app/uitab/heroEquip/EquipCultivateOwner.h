#pragma once
// What the equipment and gem work panels ask of the screen that hosts them:
// its wrapper, its sounds, the ways-to-obtain popup, the coin-lack notice and
// the hooks around a composition. The catalogue, the bag's forge page and
// the equipment screens answer them; what a host does not offer stays at
// the defaults below. Panels hold their host weakly.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"

namespace orv::app {

class EquipCultivateOwner {
 public:
  virtual ~EquipCultivateOwner() = default;
  // The host screen's wrapper: popups go on its layer, replies are owned by it.
  virtual std::weak_ptr<UIControl> ownerUiC() const = 0;
  // Plays "res/common/sounds/effect/button/" + name + ".mp3".
  virtual void playSound(const std::string& name) = 0;
  virtual void showGoodSource(int64_t goodsId) = 0;
  virtual void showLackCoin(const std::string& text) = 0;
  // After a composition of equipment.
  virtual void reloadFromBag() {}
  virtual void refreshState() {}
  // When the compose page's effect has finished.
  virtual void onEquipComSus() {}
  // The worn gem a gem composition may count as one of its three.
  virtual std::optional<int64_t> gemPosID() const { return std::nullopt; }
};

}  // namespace orv::app
