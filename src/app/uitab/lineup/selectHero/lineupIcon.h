#pragma once
// A hero's portrait as the line-up screen shows it: the common plate, the
// head, colour frame, stars and the level badge drawn above the rest, and
// in the modes that carry a fight's state over its HP and energy bars (at
// 0 HP it is shown dead).
#include <cstdint>
#include <memory>
#include <optional>

#include "app/models/FmtM.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"

namespace orv::app {

// What a line-up portrait is made from: the hero's look and its owner.
struct LineupIconData {
  HeroIconParams look;
  int64_t PlayerID = 0;
  // The portrait of a slot's hero in a mode: an own hero from the roster, a
  // hired one from the tower's or the union's record; nothing for a hero
  // the client knows nothing of.
  static std::optional<LineupIconData> ofSlot(const SlotRecord& slot, int mode);
};

class lineupIcon : public myActorIconPlus {
 public:
  static constexpr int kLvlZ = 50;

  // `mode` chooses whether the bars show (the open screen's mode by default).
  explicit lineupIcon(const LineupIconData& data, std::optional<int> mode = std::nullopt);
  static std::shared_ptr<lineupIcon> create(const LineupIconData& data, std::optional<int> mode = std::nullopt);
  const char* typeName() const override { return "lineupIcon"; }

  const LineupIconData& data() const { return data_; }
  int64_t ownerId() const { return data_.PlayerID; }

 private:
  static HeroIconParams withHealth(const LineupIconData& data, std::optional<int> mode);
  LineupIconData data_;
};

}  // namespace orv::app
