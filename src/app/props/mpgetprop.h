#pragma once
// The battle's energy economy in one row: the energy (the manual skill's bar)
// and AI energy (the automatic energy skill's bar) a unit gains by attacking,
// by killing and by being hit, on the scale of a full bar of 1000.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct MPGetRow {
  int NormalAGetMP = 0;     // effect phase of a normal attack
  int NormalAGetAIMP = 0;
  int PassiveAGetMP = 0;    // effect phase of a passive skill
  int PassiveAGetAIMP = 0;
  int KillGetMP = 0;        // the dead unit was a hero
  int KillMonsterMP = 0;    // any other unit
  // Energy per full HP bar of damage taken, by the hero's row position
  // (front, middle, any other unit).
  int FrontRowHP2MP = 0;
  int MidRowHP2MP = 0;
  int LastRowHP2MP = 0;
  int FrontRowHP2AIMP = 0;
  int MidRowHP2AIMP = 0;
  int LastRowHP2AIMP = 0;
  int MinHP2MP = 0;    // least energy one hit gives
  int MinHP2AIMP = 0;  // least AI energy one hit gives
};

class MPGetProp : public SettingsTable<MPGetRow> {
 public:
  static constexpr std::string_view kName = "mpgetprop";
  static LoadResult<MPGetProp> load(std::string_view text, const std::string& file);
};

const MPGetProp& mpgetprop();

}  // namespace orv::app::props
