#pragma once
// A unit's portrait that tells about itself while touched: a press or a drag
// posts TOWER_SHOW_EMENY_INFO with the unit's tooltip record and where the
// icon stands on screen; a release or cancel posts it again with isShow
// false. An icon near the screen's edges (its lower-left corner more than
// 360 left or 160 right of the centre) asks for no tooltip. An empty slot
// (no id) takes no touch: it is a frame, not a control.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/privateShop/playerInfo/unitTip.h"

namespace orv::app::priShop {

// What one slot of an icon row shows and tells; every field optional.
struct HeroIconEntry {
  std::optional<int> id;  // hero 1-999, summon 1000-9999, monster 10000-99999; none = empty slot
  std::optional<int> star, color;
  std::optional<int> lvl;  // the unit's own level: a badge on the icon
  bool boss = false;
  bool isMecry = false;  // the mercenary mark
  std::optional<double> hp, maxHp;
  std::optional<int> Lvl;  // the level the tooltip tells when lvl is absent
  std::optional<int> monsterID;
  bool operator==(const HeroIconEntry&) const = default;
};

// The portrait record of a slot on the given background kind.
HeroIconParams heroIconParamsOf(const HeroIconEntry& e, int bgType);

class heroIcon : public myActorIconPlus {
 public:
  static constexpr float kShowLeftOfCentre = 360, kShowRightOfCentre = 160;
  static constexpr int kBgType = 2;

  heroIcon(const HeroIconParams& params, HeroIconEntry entry);
  static std::shared_ptr<heroIcon> create(HeroIconEntry entry, float size);
  const char* typeName() const override { return "priShopHeroIcon"; }

  const HeroIconEntry& entry() const { return entry_; }
  // The record built from the data (without the touch's fields).
  const UnitTip& tip() const { return tip_; }
  // The record of a touch at a screen position (isShow by the edge rule).
  UnitTip tipAt(engine::Vec2 world) const;
  nlohmann::json tooltipData(engine::Vec2 world) const { return tipAt(world).toJson(); }
  // What a touch began or moved does, and what its end or cancel does.
  void show_();
  void hidden_();
  // The unit's name in the build's language, by the id's range; empty
  // without a row.
  static std::string unitName(int id);
  // The same, none when the unit has no row.
  static std::optional<std::string> rowName(int id);
  static UnitTip tipOf(const HeroIconEntry& e);

 private:
  void onTouch(engine::ui::TouchEventType type);
  HeroIconEntry entry_;
  UnitTip tip_;
};

// A plain portrait of a slot (no touch, no tooltip), drawn at `size`.
std::shared_ptr<myActorIcon> plainHeroIcon(const HeroIconEntry& e, float size);

}  // namespace orv::app::priShop
