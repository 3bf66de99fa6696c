#pragma once
// The summon result: a full-screen overlay on the altar screen that applies
// what a summon reply drew to the client's records (new heroes to the hero
// list, a duplicate's shards and items to the bag), reveals the rewards one
// place at a time, hands every hero to the hero-obtained display and waits
// for the player there, and ends with "summon again" and confirm.
//
// Kinds as on the altar screen: 1 coin, 2 diamond, 3 soul.
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/ui/Layout.h"

namespace orv::app {
class UIControl;
}

namespace orv::app::altar {

class callArmPanel : public engine::ui::Layout {
 public:
  static constexpr int kCoin = 1, kDiamond = 2, kSoul = 3;

  // `uiC`: the altar screen's wrapper (its layer, sounds and pop-ups). The
  // caller adds the panel to the screen's layer.
  static std::shared_ptr<callArmPanel> create(UIControl* uiC);
  const char* typeName() const override { return "callArmPanel"; }

  // One reward for kinds 1 and 2, five for kind 3.
  void initOne(int kind, const nlohmann::json& reply);
  // Ten rewards (kinds 1 and 2).
  void initTen(int kind, const nlohmann::json& reply);
  // The owning panel's summon of the same count, run by "summon again".
  void againEvent(std::function<void()> action) { again_ = std::move(action); }
  const std::function<void()>& useAgainEvent() const { return again_; }

 protected:
  explicit callArmPanel(UIControl* uiC);

 private:
  [[maybe_unused]] UIControl* uiC_;
  std::function<void()> again_;
};

}  // namespace orv::app::altar
