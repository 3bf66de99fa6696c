#pragma once
// The dimming layer a material sheet sits on while it is open: a screen-wide
// backdrop that swallows taps, with the sheet centred on it. Hiding keeps the
// layer for the next sheet; `remove` takes it off its parent for good.
#include <cstdint>
#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class EquipMaterialMsg;

class MaterialMasker {
 public:
  static constexpr uint8_t kOpacity = 180;

  explicit MaterialMasker(uint8_t opacity = kOpacity) : opacity_(opacity) {}

  // Lays `sheet` on a fresh layer under `host` at `z` (a null host keeps the
  // layer off-screen, for a screen being torn down).
  void show(EquipMaterialMsg& sheet, engine::Node* host, int z);
  void hide(EquipMaterialMsg& sheet);
  void remove();
  engine::ui::Layout* layer() const { return layer_.get(); }

 private:
  uint8_t opacity_;
  std::shared_ptr<engine::ui::Layout> layer_;
};

}  // namespace orv::app
