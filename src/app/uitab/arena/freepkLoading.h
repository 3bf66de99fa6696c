#pragma once
// The free duel's versus layer against an opponent: the opponent's name on
// one side, the player's own on the other. It holds the opponent's card and
// line-up for the duel's start, which comes with the free duel's screens;
// until then the layer shows the pair, logs the start and is closed by a tap.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/UIControl.h"
#include "engine/ui/Layout.h"

namespace orv::app {

struct FreePkTarget {
  // {guildName, id, mid, nickname}
  nlohmann::json tagerData;
  // [{id, lvl, star, color}]
  nlohmann::json tagerHeroLst = nlohmann::json::array();
  int64_t loadingID = 0;
};

class freepkLoading : public engine::ui::Layout {
 public:
  static std::shared_ptr<freepkLoading> create(std::weak_ptr<UIControl> owner, FreePkTarget target);
  const char* typeName() const override { return "freepkLoading"; }
  const FreePkTarget& target() const { return target_; }

 private:
  void build();
  std::weak_ptr<UIControl> owner_;
  FreePkTarget target_;
};

}  // namespace orv::app
