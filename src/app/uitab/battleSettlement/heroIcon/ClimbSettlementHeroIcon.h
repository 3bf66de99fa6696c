#pragma once
// The hero icons of the result screens. A settlement hero panel holds one
// icon and gives it the pop-in of the kit's animated base. The climb-tower
// and mine-robbery results use the climb settlement icon: the hero's HP and
// energy as they stand after the fight, the fallen greyed out, heroes hired
// from other players marked; the other results use the plain hero icon.
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/common/effect/AppearBases.h"

namespace orv::app {

// The line-up slot a hero fought in: its owner and hero.
struct SettleFmtValue {
  int64_t PlayerID = 0;
  int HeroID = 0;
};

struct SettleIconParams {
  HeroIconParams icon;  // id (and for the plain icon bgType, lvl, color, star)
  std::optional<SettleFmtValue> fmtValue;
  std::optional<int> type;  // FMT_ROB_MINE_INS for a mine robbery
};

class ClimbSettlementHeroIcon : public myActorIconPlus {
 public:
  explicit ClimbSettlementHeroIcon(const SettleIconParams& params);
  static std::shared_ptr<ClimbSettlementHeroIcon> create(const SettleIconParams& params);
  const char* typeName() const override { return "ClimbSettlementHeroIcon"; }
  bool isClimb() const { return true; }

  // The icon record of a hero after the fight: plate 1, the hired mark, the
  // HP and energy of the first record that applies (1, 1 and 0 without
  // one), the colour and stars of the mercenary's or the roster's hero.
  static HeroIconParams fillParams(const SettleIconParams& params);
};

class SettlementHeroPanel : public BaseUI_CCS {
 public:
  static constexpr const char* kClimbIcon = "ClimbSettlementHeroIcon";
  static constexpr const char* kPlainIcon = "myActorIcon";

  // Makes the icon of the named class (a plain icon for any other name).
  static std::shared_ptr<SettlementHeroPanel> create(const SettleIconParams& params, const std::string& iconClass);
  const char* typeName() const override { return "SettlementHeroPanel"; }
  myActorIcon* icon() const { return icon_.get(); }

 private:
  std::shared_ptr<myActorIcon> icon_;
};

}  // namespace orv::app
