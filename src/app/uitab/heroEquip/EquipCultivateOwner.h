#pragma once
// What the equipment and gem work panels and the cultivate pages ask of the
// screen that hosts them: its wrapper, its sounds, the ways-to-obtain popup,
// the coin-lack notice, the dimmed sheet layer and the hooks around a
// composition and a strengthening. The catalogue, the bag's forge page and
// the equipment screens answer them; what a host does not offer stays at
// the defaults below. Panels and pages hold their host weakly.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class EquipMaterialMsg;
class HeroEquip;

class EquipCultivateOwner {
 public:
  virtual ~EquipCultivateOwner() = default;
  // The host screen's wrapper: popups go on its layer, replies are owned by it.
  virtual std::weak_ptr<UIControl> ownerUiC() const = 0;
  // Plays "res/common/sounds/effect/button/" + name + ".mp3".
  virtual void playSound(const std::string& name) = 0;
  virtual void showGoodSource(int64_t goodsId) = 0;
  virtual void showLackCoin(const std::string& text) = 0;
  // A confirmation sheet centred over a dark mask that takes every touch,
  // on the host screen's layer; hideMaskerWith takes both away.
  virtual void showMaskerWith(EquipMaterialMsg& sheet);
  virtual void hideMaskerWith(EquipMaterialMsg& sheet);
  // After a composition of equipment.
  virtual void reloadFromBag() {}
  virtual void refreshState() {}
  // When the compose page's top target has been composed.
  virtual void onEquipComSus() {}
  // The worn item of the served slot; none from the bag and the catalogue.
  virtual const HeroEquip* getCurEquip() const { return nullptr; }
  // The worn item leaves its slot before a composition that uses it: the
  // refund dialog first (`next` on confirm, at once for an item neither
  // strengthened nor holding gems), then the take-off (`next` once the
  // server confirmed). A host without a worn item never calls `next`.
  virtual void rmvRuturnGoods(std::function<void()> next);
  virtual void do_rmv(std::function<void()> next);
  // The comparison popup of the worn item and `itemId`, by touch phase.
  virtual bool offersCompare() const { return false; }
  virtual void doCompairEquip(engine::ui::TouchEventType, int64_t) {}
  // The strengthening page's caption of the worn item's kind, and its news.
  virtual std::string getEquipSubKindName() const { return {}; }
  virtual void onStrenSuccess() {}
  // The worn gem a gem composition may count as one of its three.
  virtual std::optional<int64_t> gemPosID() const { return std::nullopt; }
};

}  // namespace orv::app
