#pragma once
// A unit's portrait that tells about itself while touched: a press or a
// drag posts TOWER_SHOW_EMENY_INFO with the unit's tooltip data and where it
// stands on screen; a release or cancel posts it again with isShow false.
// Far left or right of the screen's centre it asks no tooltip (isShow false).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/uitab/common/actorIcon/superActorIcon.h"

namespace orv::app::priShop {

// What an icon of an enemy row shows and tells.
struct HeroIconEntry {
  int id = 0;  // hero 1-999, summon 1000-9999, monster 10000-99999
  std::optional<int> star, color;
  bool boss = false;
  std::optional<double> hp, maxHp;
  std::optional<int> Lvl;  // the team's level (the tooltip's)
  std::optional<int> monsterID;
  std::optional<int> lvl;  // the unit's own level (a badge on the icon)
};

class heroIcon : public myActorIconPlus {
 public:
  static constexpr float kShowLeftOfCentre = 360, kShowRightOfCentre = 160;

  heroIcon(const HeroIconParams& params, HeroIconEntry entry);
  static std::shared_ptr<heroIcon> create(HeroIconEntry entry, float size);
  const char* typeName() const override { return "priShopHeroIcon"; }

  const HeroIconEntry& entry() const { return entry_; }
  // The tooltip record at a screen position (isShow by where it stands).
  nlohmann::json tooltipData(engine::Vec2 world) const;
  // The unit's name in the build's language, by the id's range.
  static std::string unitName(int id);

 private:
  void onTouch(engine::ui::Widget& w, engine::ui::TouchEventType type);
  HeroIconEntry entry_;
};

}  // namespace orv::app::priShop
